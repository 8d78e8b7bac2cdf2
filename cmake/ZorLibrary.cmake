# zor_folder_library(<folder>
#     [CORE <sources...>]    widget-free part: Qt Core and Gui only
#     [CORE_USES <folders...>]
#     [WIDGETS <sources...>] the windows and widgets of the folder
#     [USES <folders...>])
#
# Every folder under src/ builds as its own library: zor_<folder>_core for the
# widget-free part and zor_<folder> for the widget part, which links the core
# part. A folder's headers are seen as "<folder>/Header.h" only by the folder
# itself and by the libraries that name it in USES or CORE_USES, so an include
# against the direction of the arrows does not compile.
function(zor_folder_library folder)
    cmake_parse_arguments(L "" "" "CORE;CORE_USES;WIDGETS;USES" ${ARGN})
    # The include root of a folder holds one link, named after the folder, to
    # the folder's sources.
    set(root ${CMAKE_BINARY_DIR}/include-roots/${folder})
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${folder})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    endif()

    if(L_CORE)
        set(core zor_${folder}_core)
        add_library(${core} STATIC ${L_CORE})
        target_include_directories(${core} PUBLIC ${root})
        target_link_libraries(${core} PUBLIC Qt6::Core Qt6::Gui)
        foreach(used ${L_CORE_USES})
            target_link_libraries(${core} PUBLIC zor_${used}_core)
        endforeach()
        target_precompile_headers(${core} REUSE_FROM zor_pch_core)
        zor_warnings(${core})
        set_property(GLOBAL APPEND PROPERTY ZOR_CORE_LIBRARIES ${core})
    endif()

    if(L_WIDGETS)
        set(lib zor_${folder})
        add_library(${lib} STATIC ${L_WIDGETS})
        target_include_directories(${lib} PUBLIC ${root})
        target_link_libraries(${lib} PUBLIC Qt6::Widgets)
        if(L_CORE)
            target_link_libraries(${lib} PUBLIC ${core})
        endif()
        foreach(used ${L_USES})
            if(TARGET zor_${used})
                target_link_libraries(${lib} PUBLIC zor_${used})
            else()
                target_link_libraries(${lib} PUBLIC zor_${used}_core)
            endif()
        endforeach()
        target_precompile_headers(${lib} REUSE_FROM zor_pch_widgets)
        zor_warnings(${lib})
    endif()
endfunction()
