# Packages of an install: `cpack -G TGZ` and `cpack -G DEB` in the build folder. Every
# install rule of the project goes in, so a program added beside app/ ships in them too.
set(CPACK_PACKAGE_NAME hoverboard)
set(CPACK_PACKAGE_VENDOR "The Hover Rider developers")
set(HOVERBOARD_MAINTAINER "The Hover Rider developers <developers@hoverrider.net>" CACHE STRING
    "Who answers for the packages: a name and an address")
set(CPACK_PACKAGE_CONTACT "${HOVERBOARD_MAINTAINER}")
# A package's synopsis is one short line (under 80 characters), its description the rest
# (debian/control says the same).
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game of a rider on a hover board")
set(CPACK_PACKAGE_DESCRIPTION [=[Hover Rider is a 2D arcade game: a rider on a hover board crosses three
worlds of three levels each, jumping, firing and raising a shield. Survival
mode lasts as long as the rider does, and fight mode is a duel with an
opponent. Crystals buy costumes, worlds and modes in the shop; wins earn
stars and open levels.]=])
set(CPACK_PACKAGE_HOMEPAGE_URL "https://hoverrider.net")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY hoverboard)
set(CPACK_PACKAGE_FILE_NAME "hoverboard-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")

# The tarball unpacks anywhere: the program finds its content relative to itself.
set(CPACK_GENERATOR TGZ DEB)

# A package in section games keeps its programs in /usr/games: so configured
# (-DCMAKE_INSTALL_BINDIR=games), it is one; else it is filed with the rest.
if(CMAKE_INSTALL_BINDIR STREQUAL "games")
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
else()
    set(CPACK_DEBIAN_PACKAGE_SECTION misc)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps names the libraries the programs link (SDL2 and its image, ttf and mixer
# libraries, SQLite, fontconfig, the C++ runtime); the font is found at run time, so it
# is named here, as any other need of a program that no library link shows would be.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(HOVERBOARD_BOARD_SERVER)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${HOVERBOARD_DEB_CONFFILES})
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

include(CPack)
