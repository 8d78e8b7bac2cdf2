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
if(ZOR_ASSET_FILES)
    qt_add_resources(${ZOR_ASSET_TARGET} zor_assets
        PREFIX "/"
        BASE ${PROJECT_SOURCE_DIR}
        BIG_RESOURCES
        FILES ${ZOR_ASSET_FILES})
endif()
