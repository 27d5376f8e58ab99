# The layers and the arrows between them: which folders a folder's sources may include (besides its
# own), directly or through the layers below. The build links the same arrows; tests/layering checks
# every #include "..." in the tree against this table.
set(MOCUNA_LAYER_ARROWS
    "platform/rtl:"
    "platform/db:platform/rtl"
    "platform/forms:platform/rtl"
    "platform/grid:platform/db,platform/forms"
    "platform/report:platform/db,platform/forms"
    "sql:platform/db"
    "data:platform/db,platform/forms"
    "workspace:data,platform/grid,platform/report"
    "include/mocuna:"
    "entry:workspace,include/mocuna"
    "host:entry,sql"
    "fuzz:platform/report,platform/db"
    "relay:"
    "bench:workspace,sql,relay"
    "tests:workspace,host,sql,relay")

# mocuna_include_root(<target> <PUBLIC|PRIVATE|INTERFACE> FOLDER <folder> [FILES <file>...]): gives the
# target an include root of its own under the build folder that holds <folder> under its own path, as a
# link to the source folder, or to the listed files of it alone when a folder holds more than one target.
# The public header folder include/mocuna is held as mocuna, the path a host includes it by.
function(mocuna_include_root target scope)
    cmake_parse_arguments(ARG "" "FOLDER" "FILES" ${ARGN})
    set(root ${PROJECT_BINARY_DIR}/include-roots/${target})
    string(REGEX REPLACE "^include/" "" exposed ${ARG_FOLDER})
    if(ARG_FILES)
        file(MAKE_DIRECTORY ${root}/${exposed})
        foreach(file ${ARG_FILES})
            mocuna_link(${PROJECT_SOURCE_DIR}/${ARG_FOLDER}/${file} ${root}/${exposed}/${file})
        endforeach()
    else()
        get_filename_component(parent ${root}/${exposed} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        mocuna_link(${PROJECT_SOURCE_DIR}/${ARG_FOLDER} ${root}/${exposed})
    endif()
    target_include_directories(${target} ${scope} ${root})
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
