# The Debian package: `cpack --preset release` (or `cpack -G DEB` in a build folder) makes
# ringside_VERSION_ARCH.deb of what `cmake --install` puts under /usr, with the
# dependencies that dpkg-shlibdeps finds in the program and its modules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ringside)
set(CPACK_PACKAGE_VENDOR "Ringside")
set(CPACK_PACKAGE_CONTACT "Ringside developers <ringside@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-on-one fighting game for the terminal and a window")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program uses without linking it: the window's font, the opener of addresses.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "openmpi-bin")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "one-on-one fighting game for the terminal and a window
 Ringside is a one-on-one fighting game: a story of levels to win, versus against
 the computer or a second player on the same keyboard, and a training room. Fighters
 and levels unlock as the player wins, coins are earned in battles and spent in a
 showroom. It plays on a terminal (ncurses) or in a window (SDL2).
 .
 For the game's makers it also carries scenario scripts (ringside run), the report
 over players' data folders (ringside report), an economy simulator that runs on one
 machine or under MPI (ringside simulate) and a server of the shipped feeds.")
include(CPack)
