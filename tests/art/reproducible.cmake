# Runs the picture generator on a copy of its inputs in WORK and compares
# every file it writes with the committed file of the same name in SOURCE.
#   cmake -DART=zor-art -DSOURCE=dir -DWORK=dir -P reproducible.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/content ${WORK}/assets ${WORK}/src/gamedata)
file(COPY ${SOURCE}/content/npc-roles.txt DESTINATION ${WORK}/content)

execute_process(COMMAND ${ART} ${WORK} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE log)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "zor-art failed (${status}):\n${log}")
endif()

file(GLOB_RECURSE written RELATIVE ${WORK} ${WORK}/assets/* ${WORK}/content/* ${WORK}/src/* ${WORK}/packaging/*)
list(REMOVE_ITEM written content/npc-roles.txt)
set(differ "")
foreach(name IN LISTS written)
    if(NOT EXISTS ${SOURCE}/${name})
        string(APPEND differ "  ${name}: not committed\n")
        continue()
    endif()
    file(SHA256 ${WORK}/${name} made)
    file(SHA256 ${SOURCE}/${name} committed)
    if(NOT made STREQUAL committed)
        string(APPEND differ "  ${name}: differs from the committed file\n")
    endif()
endforeach()

# Every committed picture comes from the generator.
file(GLOB_RECURSE pictures RELATIVE ${SOURCE} ${SOURCE}/assets/*.jpg ${SOURCE}/assets/*.png
    ${SOURCE}/packaging/icons/*.png)
foreach(name IN LISTS pictures)
    if(NOT name IN_LIST written)
        string(APPEND differ "  ${name}: committed but not generated\n")
    endif()
endforeach()

list(LENGTH written count)
if(count EQUAL 0)
    message(FATAL_ERROR "zor-art wrote nothing into ${WORK}")
endif()
if(differ)
    message(FATAL_ERROR "The generated files do not match the committed ones:\n${differ}")
endif()
message(STATUS "${count} generated files match the committed ones")
