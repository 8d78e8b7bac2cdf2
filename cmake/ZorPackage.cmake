# The Debian package: cpack -G DEB in the build folder makes
# zor-world_<version>_<arch>.deb from the usual tree under /usr
# (cmake/ZorInstall.cmake), with the libraries it needs found by
# dpkg-shlibdeps. Install it with: apt install ./zor-world_*.deb
set(CPACK_PACKAGE_NAME zor-world)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ZOR-World developers")
set(CPACK_PACKAGE_CONTACT "The ZOR-World developers <zor-world@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion for the online role-playing game ZOR-Online")
set(CPACK_PACKAGE_DESCRIPTION "ZOR-World shows the world of ZOR-Online on a large scrollable map:
where monsters appear and NPCs stand, what a monster drops and who drops an
item, and how far each character is with its quests. It needs no network.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zor-world)
# The desktop entry is written for the prefix the package installs into, not
# for the folder the package is put together in: install into /usr below a
# staging DESTDIR.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A companion to a game, not a game: Debian's games section is for games.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zor-world.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its display plugin at run time, which dpkg-shlibdeps cannot see;
# the layouts want a sans-serif face of Arial's widths, or DejaVu narrowed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2 | fonts-dejavu-core")

include(CPack)
