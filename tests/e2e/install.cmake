# A fresh installation of the build for the end-to-end tests: the portable
# folder in PREFIX and, with TREE, the usual tree there.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --component portable
    OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
if(NOT EXISTS "${PREFIX}/zor-world")
    message(FATAL_ERROR "the installation has no program")
endif()

# And the usual tree (bin/, share/), as a system-wide installation.
if(TREE)
    file(REMOVE_RECURSE "${TREE}")
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${TREE}"
        OUTPUT_QUIET RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR NOT EXISTS "${TREE}/bin/zor-world")
        message(FATAL_ERROR "cmake --install of the usual tree failed: ${result}")
    endif()
endif()
