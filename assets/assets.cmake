# Every picture under assets/ is compiled into the program as :/assets/<file>.
# Absolute paths: the list is used from src/, and BASE makes the aliases
# relative to the project root again.
file(GLOB ZOR_ASSET_FILES
    CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/assets/*.jpg
    ${PROJECT_SOURCE_DIR}/assets/*.png
    ${PROJECT_SOURCE_DIR}/assets/*/*.jpg
    ${PROJECT_SOURCE_DIR}/assets/*/*.png
    ${PROJECT_SOURCE_DIR}/assets/*/*/*.jpg)
# The world map paints from its tiles (assets/world/); its whole pictures are
# the generator's reference, compiled only into the tests and the benchmark
# that compare with them.
list(FILTER ZOR_ASSET_FILES EXCLUDE REGEX "/assets/world(@2x)?\\.jpg$")
if(ZOR_ASSET_FILES)
    qt_add_resources(${ZOR_ASSET_TARGET} zor_assets
        PREFIX "/"
        BASE ${PROJECT_SOURCE_DIR}
        BIG_RESOURCES
        FILES ${ZOR_ASSET_FILES})
endif()
