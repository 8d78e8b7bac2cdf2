# Builds the Debian package with cpack and checks its contents and its
# dependencies.
#   cmake -DBUILD_DIR=build -DWORK=dir -DDPKG_DEB=dpkg-deb [-DLINTIAN=lintian -DREADME=README.md]
#         [...] -P package_deb.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
if(NOT DPKG_DEB)
    message("SKIPPED: dpkg-deb is not installed")
    return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(problems "")

get_filename_component(cmake_dir ${CMAKE_COMMAND} DIRECTORY)
execute_process(COMMAND ${cmake_dir}/cpack -G DEB -B ${WORK} --config ${BUILD_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB packages ${WORK}/zor-world_*.deb)
list(LENGTH packages count)
if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack -G DEB failed (${rc}), packages: ${packages}\n${out}")
endif()
if(out MATCHES "dpkg-shlibdeps" AND out MATCHES "[Nn]ot found|[Ww]arning")
    string(APPEND problems "  cpack reports about dpkg-shlibdeps:\n${out}\n")
endif()

# Contents: the usual tree under usr/, nothing elsewhere.
execute_process(COMMAND ${DPKG_DEB} --contents ${packages} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --contents failed")
endif()
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(paths "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^.* \\./" "" path "${line}")
    if(path STREQUAL "" OR path MATCHES "/$")
        continue() # folders
    endif()
    list(APPEND paths ${path})
    if(NOT path MATCHES "^usr/")
        string(APPEND problems "  package: ${path} lies outside usr/\n")
    endif()
endforeach()
set(expected "")
foreach(name IN LISTS ZOR_TREE_FILES)
    list(APPEND expected usr/${name})
endforeach()
zor_expect_files("${paths}" "${expected}" "package")

# Dependencies: the libraries the programs link (found by dpkg-shlibdeps)
# and Qt's display plugins.
execute_process(COMMAND ${DPKG_DEB} --field ${packages} Depends Package Architecture
    OUTPUT_VARIABLE fields RESULT_VARIABLE rc)
foreach(dependency libqt6widgets6 libqt6core6 libturbojpeg0 libc6 libstdc\\+\\+6 qt6-qpa-plugins)
    if(NOT fields MATCHES "Depends:.*[ ,]${dependency}[ ,(\n]")
        string(APPEND problems "  package: no dependency on ${dependency}\n")
    endif()
endforeach()
# The programs use no networking library (the second start talks over a
# plain Unix socket).
if(fields MATCHES "Depends:[^\n]*libqt6network")
    string(APPEND problems "  package: depends on Qt's network library:\n${fields}\n")
endif()
if(NOT fields MATCHES "Package: zor-world\n")
    string(APPEND problems "  package: named otherwise:\n${fields}\n")
endif()

# The desktop entry names the program as installed, by name.
execute_process(COMMAND ${DPKG_DEB} --extract ${packages} ${WORK}/root RESULT_VARIABLE rc)
file(READ ${WORK}/root/usr/share/applications/zor-world.desktop desktop)
zor_desktop_value("${desktop}" Exec exec)
zor_desktop_value("${desktop}" Icon icon)
if(NOT exec STREQUAL "zor-world" OR NOT icon STREQUAL "zor-world")
    string(APPEND problems "  package: desktop entry with Exec=${exec} Icon=${icon}\n")
endif()
zor_validate(${WORK}/root/usr/share/applications/zor-world.desktop
    ${WORK}/root/usr/share/metainfo/org.zor_world.ZORWorld.metainfo.xml)

# Debian's own check: no error, and every warning left is one the README's
# packaging section explains.
if(LINTIAN)
    execute_process(COMMAND ${LINTIAN} --no-tag-display-limit ${packages}
        OUTPUT_VARIABLE report ERROR_VARIABLE lintian_err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 AND NOT report MATCHES "(^|\n)E: ")
        string(APPEND problems "  lintian failed (${rc}):\n${lintian_err}\n")
    endif()
    file(READ ${README} readme)
    string(REGEX MATCH "\n## Packaging\n.*" packaging_section "${readme}")
    string(REGEX REPLACE "(.)\n## .*" "\\1" packaging_section "${packaging_section}")
    string(REPLACE "\n" ";" report_lines "${report}")
    foreach(line IN LISTS report_lines)
        if(line MATCHES "^E: ")
            string(APPEND problems "  lintian: ${line}\n")
        elseif(line MATCHES "^W: [^ ]+ ([a-z0-9-]+)")
            if(NOT packaging_section MATCHES "`${CMAKE_MATCH_1}`")
                string(APPEND problems "  lintian: ${line} (not explained in the README's packaging section)\n")
            endif()
        endif()
    endforeach()
    message(STATUS "lintian:\n${report}")
else()
    message(STATUS "lintian not installed: the package is not checked by it")
endif()

if(problems)
    message(FATAL_ERROR "The package is not as it should be:\n${problems}")
endif()
message(STATUS "${packages}:\n${fields}")
