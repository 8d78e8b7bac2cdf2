# The installation is the program's own folder: the executable at the top,
# the data files in data/, and a desktop entry with the icon under share/.
# Pictures are compiled in. Started with the installation folder as its
# working directory, the program finds data/ and creates questprofile/ there.
install(TARGETS zor-world RUNTIME DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION data OPTIONAL
    FILES_MATCHING PATTERN "*.tbr")
install(FILES ${PROJECT_SOURCE_DIR}/assets/ui/zor-world.png
    DESTINATION share/icons/hicolor/256x256/apps OPTIONAL)

# The desktop entry names the installation folder, which is known only when
# installing (cmake --install --prefix DIR).
install(CODE "set(ZOR_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/packaging/zor-world.desktop.in\")")
install(CODE [[
    get_filename_component(ZOR_PREFIX "${CMAKE_INSTALL_PREFIX}" ABSOLUTE BASE_DIR "$ENV{PWD}")
    set(ZOR_DESKTOP_FILE "$ENV{DESTDIR}${ZOR_PREFIX}/share/applications/zor-world.desktop")
    message(STATUS "Installing: ${ZOR_DESKTOP_FILE}")
    configure_file("${ZOR_DESKTOP_TEMPLATE}" "${ZOR_DESKTOP_FILE}" @ONLY)
]])
