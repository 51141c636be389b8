# cmake -DROOT=<source folder> -P include_order.cmake
#
# Fails when a source includes a folder above its own: the layers from the top down, a folder
# including only those on the rows below its own (folders sharing a row include neither the
# other; a row names them apart with |). Only platform/ and app/ include SDL.
set(layers
    "app"
    "cards"
    "battle"
    "map"
    "quests"
    "screens"
    "ui"
    "game"
    "services"
    "core|framework/core"
    "framework/data"
    "platform")

# Each folder's row, in `row_<folder>`; the folders, longest first, so that framework/core is
# found before a shorter folder could match.
set(folders "")
set(row 0)
foreach(entry IN LISTS layers)
    string(REPLACE "|" ";" members "${entry}")
    foreach(folder IN LISTS members)
        set(row_${folder} ${row})
        list(APPEND folders ${folder})
    endforeach()
    math(EXPR row "${row} + 1")
endforeach()
list(SORT folders COMPARE NATURAL ORDER DESCENDING)

function(folder_of path out)
    foreach(folder IN LISTS folders)
        string(LENGTH "${folder}/" length)
        string(SUBSTRING "${path}" 0 ${length} head)
        if(head STREQUAL "${folder}/")
            set(${out} ${folder} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

set(wrong "")
foreach(top IN ITEMS app cards battle map quests screens ui game services core framework platform)
    file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${top}/*.hpp" "${ROOT}/${top}/*.cpp" "${ROOT}/${top}/*.h")
    foreach(source IN LISTS sources)
        folder_of("${source}" from)
        file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line IN LISTS includes)
            if(line MATCHES "#[ \t]*include[ \t]*<(SDL[^>]*)>")
                if(NOT from STREQUAL "platform" AND NOT from STREQUAL "app")
                    list(APPEND wrong "${source} includes <${CMAKE_MATCH_1}> (only platform/ and app/ include SDL)")
                endif()
            elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
                set(header "${CMAKE_MATCH_1}")
                folder_of("${header}" to)
                if(NOT to STREQUAL "" AND NOT to STREQUAL from AND NOT row_${to} GREATER row_${from})
                    list(APPEND wrong "${source} includes ${header} (${from}/ stands below ${to}/ or beside it)")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(wrong)
    list(LENGTH wrong count)
    list(JOIN wrong "\n  " listed)
    message(FATAL_ERROR "${count} wrong-way include(s):\n  ${listed}")
endif()
message(STATUS "Every include runs down the layers")
