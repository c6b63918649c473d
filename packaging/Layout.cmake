# Where an install puts the game's files, after GNUInstallDirs, and the same places seen
# from the installed program's folder: the program finds its content and icon relative to
# itself, so an installed tree can be moved or unpacked anywhere.
include(GNUInstallDirs)

# The reverse-DNS id names the desktop file, the icon and the metainfo. It is the package
# id of the default settings, so the store page and the desktop agree.
file(STRINGS "${CMAKE_SOURCE_DIR}/content/settings.toml" package_id_line
     REGEX "^package_id *= *\"[^\"]+\"")
string(REGEX REPLACE "^package_id *= *\"([^\"]+)\".*" "\\1" HOVERBOARD_APP_ID "${package_id_line}")
if(NOT HOVERBOARD_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_-]*(\\.[A-Za-z][A-Za-z0-9_-]*)+$")
    message(FATAL_ERROR "content/settings.toml: [store] package_id is not a reverse-DNS id")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/settings.toml")

# A distribution that keeps games apart can say, for instance, CMAKE_INSTALL_BINDIR=games
# and HOVERBOARD_INSTALL_DATADIR=share/games/hoverboard.
set(HOVERBOARD_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/hoverboard" CACHE STRING
    "Where the game's own data goes, under the install prefix")
set(HOVERBOARD_INSTALL_CONTENT "${HOVERBOARD_INSTALL_DATADIR}/content")
set(HOVERBOARD_INSTALL_ICONS "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
set(HOVERBOARD_SOURCE_ICON "${CMAKE_SOURCE_DIR}/packaging/icons/icon.svg")

cmake_path(ABSOLUTE_PATH HOVERBOARD_INSTALL_CONTENT BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE content_full)
file(RELATIVE_PATH HOVERBOARD_CONTENT_BESIDE_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}" "${content_full}")
file(RELATIVE_PATH HOVERBOARD_ICON_BESIDE_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/icons/hicolor/scalable/apps/${HOVERBOARD_APP_ID}.svg")
# The message catalogues, in the system's locale folder, found the same way.
file(RELATIVE_PATH HOVERBOARD_LOCALE_BESIDE_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LOCALEDIR}")

# What an install holds is split in components, so a distribution can split its packages
# the same way: `game` (the program and its desktop files; every rule that names none),
# `data` (the content, the same on every architecture) and `boards` (the board server).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)

# A man page installs compressed, as distributions ship them; -n keeps the name and time
# out of the gzip header, so the same page always gives the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(hoverboard_install_man_page page section component)
    cmake_path(GET page FILENAME name)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${GZIP_PROGRAM} -9 -n -c ${page} > ${page}.gz
        DEPENDS ${page}
        COMMENT "Compressing the man page ${name}")
    add_custom_target(${name}_compressed ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${section} COMPONENT ${component})
endfunction()
