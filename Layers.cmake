# The layers and the arrows between them: which folders a folder's sources may include (besides its
# own), directly or through the layers below. The build links the same arrows (mocuna_link_layers), and
# before it compiles anything checks every #include in the tree against this table (CheckIncludes.cmake).
set(MOCUNA_LAYER_ARROWS
    "platform/rtl:"
    "platform/db:platform/rtl"
    "platform/forms:platform/rtl"
    "platform/grid:platform/db,platform/forms"
    "platform/report:platform/db,platform/forms"
    "sql:platform/db"
    "data:platform/db,platform/forms"
    "workspace:data,platform/grid,platform/report"
    "include/mocuna:platform/db,platform/forms"
    "entry:workspace,include/mocuna"
    "host:entry,sql"
    "fuzz:platform/report,platform/db"
    "relay:"
    "bench:workspace,sql,relay"
    "tests:workspace,host,sql,relay")

# mocuna_layer_folders(<var>): the folders of the table.
function(mocuna_layer_folders var)
    list(TRANSFORM MOCUNA_LAYER_ARROWS REPLACE ":.*$" "" OUTPUT_VARIABLE folders)
    set(${var} ${folders} PARENT_SCOPE)
endfunction()

# mocuna_arrow(<var> <folder>): the folders the folder's arrow names.
function(mocuna_arrow var folder)
    foreach(row ${MOCUNA_LAYER_ARROWS})
        string(REGEX MATCH "^([^:]+):(.*)$" _ ${row})
        if(CMAKE_MATCH_1 STREQUAL folder)
            string(REPLACE "," ";" names "${CMAKE_MATCH_2}")
            set(${var} ${names} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "${folder} has no row in the layer table (Layers.cmake)")
endfunction()

# mocuna_reach(<var> <folder>): the folders the folder reaches by the arrows, itself first.
function(mocuna_reach var folder)
    set(reach ${folder})
    mocuna_arrow(queue ${folder})
    while(queue)
        list(POP_FRONT queue next)
        if(NOT next IN_LIST reach)
            list(APPEND reach ${next})
            mocuna_arrow(names ${next})
            list(APPEND queue ${names})
        endif()
    endwhile()
    set(${var} ${reach} PARENT_SCOPE)
endfunction()

# mocuna_owner(<var> <path>): the table folder a path from the repository root belongs to (the longest
# that holds it), or empty.
function(mocuna_owner var path)
    mocuna_layer_folders(folders)
    set(best "")
    foreach(folder ${folders})
        string(LENGTH "${folder}" length)
        string(LENGTH "${best}" bestLength)
        if(path MATCHES "^${folder}/" AND length GREATER bestLength)
            set(best ${folder})
        endif()
    endforeach()
    set(${var} ${best} PARENT_SCOPE)
endfunction()

# mocuna_layer_files(<var> <tree> <folder> <pattern>...): the files of the folder (paths from the tree)
# that match a pattern ("*.h"), in its subfolders too but for those with a row of their own. A file
# added or removed reconfigures the build.
function(mocuna_layer_files var tree folder)
    list(TRANSFORM ARGN PREPEND ${tree}/${folder}/ OUTPUT_VARIABLE globs)
    if(CMAKE_SCRIPT_MODE_FILE)
        file(GLOB_RECURSE files RELATIVE ${tree} ${globs})
    else()
        file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${tree} ${globs})
    endif()
    set(own "")
    foreach(file ${files})
        mocuna_owner(owner ${file})
        if(owner STREQUAL folder)
            list(APPEND own ${file})
        endif()
    endforeach()
    set(${var} ${own} PARENT_SCOPE)
endfunction()

# mocuna_include_root(<target> <PUBLIC|PRIVATE|INTERFACE> FOLDER <folder> [FILES <file>...]): gives the
# target an include root of its own under the build folder that holds the headers of <folder> under
# their own path, each a link to its source: the listed files when a folder holds more than one target,
# else every header of the folder. The root holds no folder of the tree, so no path climbs out of it
# with "..". The public header folder include/mocuna is held as mocuna, the path a host includes it by.
# The target is built after the include check (mocuna_include_check).
function(mocuna_include_root target scope)
    cmake_parse_arguments(ARG "" "FOLDER" "FILES" ${ARGN})
    set(root ${PROJECT_BINARY_DIR}/include-roots/${target})
    string(REGEX REPLACE "^include/" "" exposed ${ARG_FOLDER})
    set(headers ${ARG_FILES})
    if(NOT headers)
        mocuna_layer_files(headers ${PROJECT_SOURCE_DIR} ${ARG_FOLDER} *.h)
        list(TRANSFORM headers REPLACE "^${ARG_FOLDER}/" "")
    endif()
    # An older root linked the whole folder: that link goes (the link alone, not what it points to).
    if(IS_SYMLINK ${root}/${exposed})
        file(REMOVE ${root}/${exposed})
    endif()
    file(GLOB_RECURSE links RELATIVE ${root}/${exposed} ${root}/${exposed}/*)
    foreach(link ${links})
        if(IS_SYMLINK ${root}/${exposed}/${link} AND NOT link IN_LIST headers)
            file(REMOVE ${root}/${exposed}/${link})
        endif()
    endforeach()
    foreach(header ${headers})
        get_filename_component(folder ${root}/${exposed}/${header} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        mocuna_link(${PROJECT_SOURCE_DIR}/${ARG_FOLDER}/${header} ${root}/${exposed}/${header})
    endforeach()
    target_include_directories(${target} ${scope} ${root})
    add_dependencies(${target} mocuna_include_check)
endfunction()

# mocuna_link(<source> <link>): a symbolic link to the source, left alone when it already points there.
function(mocuna_link source link)
    if(IS_SYMLINK ${link})
        file(READ_SYMLINK ${link} current)
        if(current STREQUAL source)
            return()
        endif()
        file(REMOVE ${link})
    endif()
    file(CREATE_LINK ${source} ${link} SYMBOLIC)
endfunction()

# mocuna_layer_api(<folder> <target>): the target through which the folders above link <folder>.
function(mocuna_layer_api folder target)
    set_property(GLOBAL PROPERTY MOCUNA_LAYER_API_${folder} ${target})
endfunction()

# mocuna_link_layers(<target> <PUBLIC|PRIVATE|INTERFACE> FOLDER <folder> [ONLY <folder>...]): links the
# target with the api targets (mocuna_layer_api) of the folders its folder's arrow names, or with those
# of the ONLY folders alone (see mocuna_used_folders).
function(mocuna_link_layers target scope)
    cmake_parse_arguments(ARG "" "FOLDER" "ONLY" ${ARGN})
    mocuna_used_folders(used ${ARG_FOLDER} ${ARG_ONLY})
    set(apis "")
    foreach(name ${used})
        get_property(api GLOBAL PROPERTY MOCUNA_LAYER_API_${name})
        if(NOT api)
            message(FATAL_ERROR "${ARG_FOLDER} links ${name}, which has no api target yet (mocuna_layer_api)")
        endif()
        list(APPEND apis ${api})
    endforeach()
    target_link_libraries(${target} ${scope} ${apis})
endfunction()

# mocuna_used_folders(<var> <folder> [<folder>...]): the folders the folder's arrow names; or, for a
# target that needs less than its folder, the folders given, each of which the arrows must reach.
function(mocuna_used_folders var folder)
    mocuna_arrow(used ${folder})
    if(ARGN)
        mocuna_reach(reach ${folder})
        foreach(name ${ARGN})
            if(NOT name IN_LIST reach)
                message(FATAL_ERROR "${folder} does not reach ${name} in the layer table (Layers.cmake)")
            endif()
        endforeach()
        set(used ${ARGN})
    endif()
    set(${var} ${used} PARENT_SCOPE)
endfunction()

# mocuna_include_check(<target> [SOURCES <tree>]): a target that checks the includes of the tree (the
# repository by default) against the table, again whenever a file or the table changes. It fails naming
# each include that breaks the table, by file and line; what depends on it is not built then.
function(mocuna_include_check target)
    cmake_parse_arguments(ARG "" "SOURCES" "" ${ARGN})
    if(NOT ARG_SOURCES)
        set(ARG_SOURCES ${PROJECT_SOURCE_DIR})
    endif()
    mocuna_layer_folders(folders)
    set(files "")
    foreach(folder ${folders})
        mocuna_layer_files(own ${ARG_SOURCES} ${folder} *.h *.cpp)
        list(TRANSFORM own PREPEND ${ARG_SOURCES}/)
        list(APPEND files ${own})
    endforeach()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSOURCES=${ARG_SOURCES} -DSTAMP=${stamp}
                -P ${PROJECT_SOURCE_DIR}/CheckIncludes.cmake
        DEPENDS ${files} ${PROJECT_SOURCE_DIR}/Layers.cmake ${PROJECT_SOURCE_DIR}/CheckIncludes.cmake
        COMMENT "Checking the includes of ${ARG_SOURCES} against the layer table"
        VERBATIM)
    add_custom_target(${target} DEPENDS ${stamp})
endfunction()
