# cmake -DIN=userdic.csv -DOUT=userdic.mecab.csv -P MakeUserDic.cmake
# Turns the readable list (surface,reading) into MeCab's dictionary rows. Every word is a
# proper noun (ipadic's context id 1288) at a low cost, so that it wins over the pieces the
# system dictionary would cut it into; the reading is both its reading and its pronunciation.
file(STRINGS "${IN}" lines ENCODING UTF-8)
set(rows "")
foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
        continue()
    endif()
    if(NOT line MATCHES "^([^,]+),([^,]+)$")
        message(FATAL_ERROR "${IN}: not surface,reading: ${line}")
    endif()
    set(surface "${CMAKE_MATCH_1}")
    set(reading "${CMAKE_MATCH_2}")
    string(APPEND rows
        "${surface},1288,1288,1000,名詞,固有名詞,一般,*,*,*,${surface},${reading},${reading}\n")
endforeach()
file(WRITE "${OUT}" "${rows}")
