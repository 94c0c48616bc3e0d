#include "gtfs/GtfsCsv.h"

#include <algorithm>
#include <vector>

// The matching of a feed's header names to the standard names of its file, read leniently.

namespace DataIo {

namespace {

// A header name as compared: without a byte order mark and blanks around it, in lower case,
// blanks and hyphens inside it read as underscores.
QByteArray columnKey(QByteArrayView name) {
    QByteArray key = name.toByteArray();
    while (key.startsWith("\xEF\xBB\xBF"))
        key.remove(0, 3);
    key = key.trimmed().toLower();
    for (char& c : key)
        if (c == ' ' || c == '-' || c == '\t')
            c = '_';
    return key;
}

// The letters to change, add, leave out or swap (two next to each other) to make `a` of `b`.
int editDistance(QByteArrayView a, QByteArrayView b) {
    const qsizetype n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i)
        d[size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            int& v = d[size_t(i)][size_t(j)];
            v = std::min({d[size_t(i - 1)][size_t(j)] + 1, d[size_t(i)][size_t(j - 1)] + 1,
                          d[size_t(i - 1)][size_t(j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                v = std::min(v, d[size_t(i - 2)][size_t(j - 2)] + 1);
        }
    }
    return d[size_t(n)][size_t(m)];
}

} // namespace

const char* matchGtfsColumn(QByteArrayView name, std::span<const char* const> known, bool* exact) {
    const QByteArray key = columnKey(name);
    if (exact)
        *exact = false;
    if (key.isEmpty())
        return nullptr;
    for (const char* k : known) {
        if (key == k) {
            if (exact)
                *exact = true;
            return k;
        }
    }
    // A misspelling is taken for the known name nearest it when no other is as near: one
    // letter off in a name of six to eight letters, two in a longer one. A name of five
    // letters or fewer is taken only as it is, so that "price" is never read as "prices".
    const int most = key.size() <= 5 ? 0 : key.size() < 9 ? 1 : 2;
    const char* best = nullptr;
    int bestDistance = most + 1;
    bool tie = false;
    for (const char* k : known) {
        const int d = editDistance(key, QByteArrayView(k));
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
            tie = false;
        } else if (d == bestDistance) {
            tie = true;
        }
    }
    return best && !tie ? best : nullptr;
}

} // namespace DataIo
