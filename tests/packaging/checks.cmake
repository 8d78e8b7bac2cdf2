# Shared by the packaging tests.

# The files every usual tree holds, relative to its prefix.
set(ZOR_TREE_FILES
    bin/zor-world
    bin/zor-data
    share/zor-world/data/monster.tbr
    share/zor-world/data/npc.tbr
    share/zor-world/data/questori.tbr
    share/applications/zor-world.desktop
    share/metainfo/org.zor_world.ZORWorld.metainfo.xml
    share/doc/zor-world/copyright
    share/doc/zor-world/changelog.gz
    share/man/man1/zor-world.1.gz
    share/man/man1/zor-data.1.gz)
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND ZOR_TREE_FILES share/icons/hicolor/${size}x${size}/apps/zor-world.png)
endforeach()

# Adds a line to `problems` for every entry of `expected` missing in `found`.
function(zor_expect_files found expected what)
    foreach(name IN LISTS expected)
        if(NOT name IN_LIST found)
            string(APPEND problems "  ${what}: ${name} missing\n")
        endif()
    endforeach()
    set(problems "${problems}" PARENT_SCOPE)
endfunction()

# Runs the desktop's checks on a desktop entry and a metainfo file, where the
# tools are installed.
function(zor_validate desktop metainfo)
    if(DESKTOP_FILE_VALIDATE)
        execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop} RESULT_VARIABLE rc OUTPUT_VARIABLE out
            ERROR_VARIABLE out)
        if(NOT rc EQUAL 0 OR out MATCHES "error")
            set(problems "${problems}  desktop-file-validate ${desktop}:\n${out}\n")
        endif()
    else()
        message(STATUS "desktop-file-validate not installed: ${desktop} not checked")
    endif()
    if(metainfo AND APPSTREAMCLI)
        execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo} RESULT_VARIABLE rc
            OUTPUT_VARIABLE out ERROR_VARIABLE out)
        if(NOT rc EQUAL 0)
            set(problems "${problems}  appstreamcli validate ${metainfo}:\n${out}\n")
        endif()
    elseif(metainfo)
        message(STATUS "appstreamcli not installed: ${metainfo} not checked")
    endif()
    set(problems "${problems}" PARENT_SCOPE)
endfunction()

# The value of `key` in a desktop entry's text.
function(zor_desktop_value text key out)
    string(REGEX MATCH "\n${key}=([^\n]*)" _ "\n${text}")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
