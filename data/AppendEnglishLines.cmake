# Appends the English announcement lines of a sample route (LINES, the English file's Line
# records) to the English file to-hy3 has just written with the route's names (ENGLISH).
file(READ ${LINES} lines)
file(APPEND ${ENGLISH} "${lines}")
