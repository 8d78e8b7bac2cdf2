# Two ways to install ZOR-World.
#
# The usual tree of a desktop program (cmake --install build --prefix /usr, and
# the Debian package): the programs in bin/, the data files in
# share/zor-world/data/, the desktop entry, the icons in several sizes and the
# AppStream metainfo under share/. The program finds its data in the share
# folder of its prefix and keeps quest profiles in the user's data folder.
#
# The portable folder (component "portable": cmake --install build --prefix out
# --component portable): the program at the top with data/ beside it, and a
# desktop entry with the icon under share/. The program keeps quest profiles
# in questprofile/ beside it when the player owns the folder.
#
# Pictures are compiled in; only the desktop's icons are installed as files.

set(ZOR_METAINFO_ID org.zor_world.ZORWorld)
set(ZOR_ICON_SIZES 16 22 24 32 48 64 128)

# --- the usual tree ----------------------------------------------------------
install(TARGETS zor-world RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zor-world/data
    FILES_MATCHING PATTERN "*.tbr")
foreach(size ${ZOR_ICON_SIZES})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}/zor-world.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/ui/zor-world.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${ZOR_METAINFO_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The copyright file, the changelog and the manual pages, as Debian keeps
# them: the changelog and the pages compressed at the highest level, without
# a name or a time in the header, so a build gives the same bytes each time.
find_program(ZOR_GZIP gzip REQUIRED)
set(zor_compressed "")
foreach(source packaging/changelog packaging/man/zor-world.1 packaging/man/zor-data.1)
    get_filename_component(name ${source} NAME)
    set(compressed ${PROJECT_BINARY_DIR}/packaging/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${source} ${PROJECT_BINARY_DIR}/packaging/${name}
        COMMAND ${ZOR_GZIP} -9 -n -f ${PROJECT_BINARY_DIR}/packaging/${name}
        DEPENDS ${PROJECT_SOURCE_DIR}/${source}
        VERBATIM)
    list(APPEND zor_compressed ${compressed})
endforeach()
add_custom_target(zor_packaging_docs ALL DEPENDS ${zor_compressed})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zor-world)
install(FILES ${PROJECT_BINARY_DIR}/packaging/zor-world.1.gz ${PROJECT_BINARY_DIR}/packaging/zor-data.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# --- the portable folder -----------------------------------------------------
install(TARGETS zor-world RUNTIME DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION data COMPONENT portable EXCLUDE_FROM_ALL
    FILES_MATCHING PATTERN "*.tbr")
install(FILES ${PROJECT_SOURCE_DIR}/assets/ui/zor-world.png
    DESTINATION share/icons/hicolor/256x256/apps COMPONENT portable EXCLUDE_FROM_ALL)

# --- the desktop entry ---------------------------------------------------------
# It names the program by its place, which is known only when installing
# (--prefix): by name alone in /usr and /usr/local, where the desktop finds
# program and icon by itself, and by its full path anywhere else.
install(CODE "set(ZOR_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/packaging/zor-world.desktop.in\")
    set(ZOR_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(ZOR_DATADIR \"${CMAKE_INSTALL_DATADIR}\")" ALL_COMPONENTS)
install(CODE [[
    get_filename_component(ZOR_PREFIX "${CMAKE_INSTALL_PREFIX}" ABSOLUTE BASE_DIR "$ENV{PWD}")
    if(CMAKE_INSTALL_COMPONENT STREQUAL "portable")
        set(ZOR_EXEC "\"${ZOR_PREFIX}/zor-world\"")
        set(ZOR_ICON "${ZOR_PREFIX}/share/icons/hicolor/256x256/apps/zor-world.png")
        set(ZOR_APPLICATIONS "${ZOR_PREFIX}/share/applications")
    else()
        if(ZOR_PREFIX STREQUAL "/usr" OR ZOR_PREFIX STREQUAL "/usr/local")
            set(ZOR_EXEC "zor-world")
            set(ZOR_ICON "zor-world")
        else()
            set(ZOR_EXEC "\"${ZOR_PREFIX}/${ZOR_BINDIR}/zor-world\"")
            set(ZOR_ICON "${ZOR_PREFIX}/${ZOR_DATADIR}/icons/hicolor/256x256/apps/zor-world.png")
        endif()
        set(ZOR_APPLICATIONS "${ZOR_PREFIX}/${ZOR_DATADIR}/applications")
    endif()
    set(ZOR_DESKTOP_FILE "$ENV{DESTDIR}${ZOR_APPLICATIONS}/zor-world.desktop")
    message(STATUS "Installing: ${ZOR_DESKTOP_FILE}")
    configure_file("${ZOR_DESKTOP_TEMPLATE}" "${ZOR_DESKTOP_FILE}" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${ZOR_DESKTOP_FILE}")
]] ALL_COMPONENTS)
