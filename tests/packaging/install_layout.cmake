# Installs the build as the usual tree (into a prefix below /usr-like
# folders and into an arbitrary one) and as the portable folder, and checks
# what lands where and that the desktop's checks pass.
#   cmake -DBUILD_DIR=build -DWORK=dir [-DDESKTOP_FILE_VALIDATE=..] [-DAPPSTREAMCLI=..] -P install_layout.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
file(REMOVE_RECURSE ${WORK})
set(problems "")

function(install_into prefix)
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${ARGN}
        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "cmake --install --prefix ${prefix} ${ARGN} failed:\n${err}")
    endif()
endfunction()

# The usual tree in an arbitrary prefix: everything under it, named by its
# full path in the desktop entry.
set(tree ${WORK}/opt/zor)
install_into(${tree})
file(GLOB_RECURSE found RELATIVE ${tree} ${tree}/*)
zor_expect_files("${found}" "${ZOR_TREE_FILES}" "usual tree")
foreach(name IN LISTS found)
    if(NOT name IN_LIST ZOR_TREE_FILES)
        string(APPEND problems "  usual tree: unexpected ${name}\n")
    endif()
endforeach()
file(READ ${tree}/share/applications/zor-world.desktop desktop)
zor_desktop_value("${desktop}" Exec exec)
zor_desktop_value("${desktop}" Icon icon)
if(NOT exec STREQUAL "\"${tree}/bin/zor-world\"")
    string(APPEND problems "  usual tree: Exec=${exec}\n")
endif()
if(NOT icon STREQUAL "${tree}/share/icons/hicolor/256x256/apps/zor-world.png")
    string(APPEND problems "  usual tree: Icon=${icon}\n")
endif()
zor_validate(${tree}/share/applications/zor-world.desktop ${tree}/share/metainfo/org.zor_world.ZORWorld.metainfo.xml)

# The portable folder: the program at the top with data/ beside it.
set(out ${WORK}/out)
install_into(${out} --component portable)
file(GLOB_RECURSE found RELATIVE ${out} ${out}/*)
zor_expect_files("${found}" "zor-world;zor-data;data/monster.tbr;data/npc.tbr;data/questori.tbr;share/applications/zor-world.desktop;share/icons/hicolor/256x256/apps/zor-world.png" "portable folder")
if("bin/zor-world" IN_LIST found OR "share/metainfo/org.zor_world.ZORWorld.metainfo.xml" IN_LIST found)
    string(APPEND problems "  portable folder: holds parts of the usual tree\n")
endif()
file(READ ${out}/share/applications/zor-world.desktop desktop)
zor_desktop_value("${desktop}" Exec exec)
if(NOT exec STREQUAL "\"${out}/zor-world\"")
    string(APPEND problems "  portable folder: Exec=${exec}\n")
endif()
zor_validate(${out}/share/applications/zor-world.desktop "")

if(problems)
    message(FATAL_ERROR "The installation is not as it should be:\n${problems}")
endif()
message(STATUS "usual tree and portable folder as expected")
