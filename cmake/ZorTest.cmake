# zor_add_test(NAME <name> SOURCES <files...> [GUI] [LIBS <targets...>] [DATA_DIR <dir>])
#
# One QtTest executable per area, registered with CTest under its own name.
# Core tests link zor_core only; GUI tests link zor_gui and run on the offscreen platform.
function(zor_add_test)
    cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    zor_warnings(${T_NAME})
    target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    target_compile_definitions(${T_NAME} PRIVATE
        ZOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ZOR_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    if(T_GUI)
        target_link_libraries(${T_NAME} PRIVATE zor_gui zor_testsupport Qt6::Test ${T_LIBS})
    else()
        target_link_libraries(${T_NAME} PRIVATE zor_core Qt6::Test ${T_LIBS})
    endif()
    # Every test runs in a folder of its own holding the shipped data files, as
    # the program runs in its installation folder.
    set(run_dir ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}.run)
    file(GLOB data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.tbr)
    set(copies)
    foreach(source ${data_files})
        get_filename_component(name ${source} NAME)
        add_custom_command(OUTPUT ${run_dir}/data/${name}
            COMMAND ${CMAKE_COMMAND} -E copy ${source} ${run_dir}/data/${name}
            DEPENDS ${source} VERBATIM)
        list(APPEND copies ${run_dir}/data/${name})
    endforeach()
    file(MAKE_DIRECTORY ${run_dir})
    add_custom_target(${T_NAME}_run_data DEPENDS ${copies})
    add_dependencies(${T_NAME} ${T_NAME}_run_data)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${run_dir})
    set(env "QT_QPA_PLATFORM=offscreen;QT_FATAL_WARNINGS=0;LC_ALL=C.UTF-8")
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}")
    if(T_TIMEOUT)
        set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
    else()
        set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 120)
    endif()
    if(T_LABELS)
        set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()
