# Checks every #include "..." and #include <...> in the folders of the layer table (Layers.cmake) against
# its arrows. A folder includes its own headers and those of the folders it reaches by the arrows, by
# their path from the repository root; only tests include a helper of their own folder by its bare name.
# No include is a relative path ("." or ".."): a quoted path relative to the including file is found before any
# include root, so only this check refuses it. An include <...> that is no header of the tree is a
# library's, and left alone. Fails naming each include that breaks the table by file and line.
#   cmake [-DSOURCES=<tree>] [-DSTAMP=<file>] -P CheckIncludes.cmake
# SOURCES is the tree checked (the repository by default; the layering tests check trees of their own),
# whose includes name headers of the repository. STAMP is written when every include follows the table.
cmake_minimum_required(VERSION 3.25)
set(repository ${CMAKE_CURRENT_LIST_DIR})
include(${repository}/Layers.cmake)
if(NOT SOURCES)
    set(SOURCES ${repository})
endif()

# include_fault(<var> <folder> <file> <spelling> <path>): why the include of <path> (spelled <spelling>,
# with its delimiters) from <file> in <folder> breaks the table, or empty when it does not; an include
# <...> of a header outside the tree is no fault.
function(include_fault var folder file spelling path)
    set(${var} "" PARENT_SCOPE)
    set(header "")
    string(SUBSTRING "${spelling}" 0 1 delimiter)
    if(path MATCHES "(^|/)\\.\\.?(/|$)")
        set(${var} "${spelling} is a relative path: a header is included by its path from the repository root"
            PARENT_SCOPE)
    elseif(EXISTS ${repository}/${path} AND NOT IS_DIRECTORY ${repository}/${path})
        set(header ${path})
    elseif(EXISTS ${repository}/include/${path} AND NOT IS_DIRECTORY ${repository}/include/${path})
        set(header include/${path})
    elseif(NOT delimiter STREQUAL "\"")
        return()
    elseif(path MATCHES "/")
        set(${var} "${spelling} is no header of the tree" PARENT_SCOPE)
    else()
        get_filename_component(directory ${SOURCES}/${file} DIRECTORY)
        if(NOT folder STREQUAL "tests" OR NOT EXISTS ${directory}/${path})
            set(${var} "${spelling} is not spelled by its path from the repository root" PARENT_SCOPE)
        endif()
    endif()
    if(header)
        mocuna_owner(owner ${header})
        if(NOT owner)
            set(${var} "${spelling} is in no folder of the layer table" PARENT_SCOPE)
        elseif(NOT owner IN_LIST reach_${folder})
            mocuna_arrow(arrow ${folder})
            list(JOIN arrow ", " arrow)
            set(${var} "${spelling}: ${folder} may not include ${owner} (its arrow: ${folder} -> ${arrow})"
                PARENT_SCOPE)
        endif()
    endif()
endfunction()

# line_of(<var> <file> <line text>): the number of the first line of the file that is the text.
function(line_of var file text)
    file(READ ${file} content)
    string(FIND "\n${content}" "\n${text}" at)
    string(SUBSTRING "\n${content}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks number)
    math(EXPR number "${number} + 1")
    set(${var} ${number} PARENT_SCOPE)
endfunction()

mocuna_layer_folders(folders)
foreach(folder ${folders})
    mocuna_reach(reach_${folder} ${folder})
endforeach()

set(faults "")
set(checked 0)
foreach(folder ${folders})
    mocuna_layer_files(files ${SOURCES} ${folder} *.h *.cpp)
    foreach(file ${files})
        math(EXPR checked "${checked} + 1")
        file(STRINGS ${SOURCES}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line ${lines})
            if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*(\"([^\"]*)\"|<([^>]*)>)")
                continue()
            endif()
            set(spelling "${CMAKE_MATCH_1}")
            set(path "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
            include_fault(fault ${folder} ${file} "${spelling}" "${path}")
            if(fault)
                line_of(number ${SOURCES}/${file} "${line}")
                list(APPEND faults "${file}:${number}: #include ${fault}")
            endif()
        endforeach()
    endforeach()
endforeach()

# One line each, unwrapped, that editors open at the line.
foreach(fault ${faults})
    message(NOTICE ${fault})
endforeach()
list(LENGTH faults count)
if(count)
    message(FATAL_ERROR "${count} includes break the layer table in Layers.cmake")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
message(STATUS "${checked} files follow the layer table")
