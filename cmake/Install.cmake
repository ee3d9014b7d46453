# Installing the game like any desktop game: the launcher on PATH, the executable beside it
# in libexec, the pictures and the shipped settings in share/orbafulm, a menu entry with its
# icons and the software-centre description. `cpack -G DEB` packs the same tree.
include(GNUInstallDirs)

set(OF_APP_ID org.orbafulm.OrbaFulm)
set(OF_DATA_DIR ${CMAKE_INSTALL_DATADIR}/orbafulm)
set(OF_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/orbafulm)

# The menu icons, drawn from the game's pictures by the asset tool at build time.
set(OF_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(OF_ICON_PICTURES players.bmp bombfir2.bmp map.bmp)
list(TRANSFORM OF_ICON_PICTURES PREPEND ${CMAKE_SOURCE_DIR}/assets/)
add_custom_command(
  OUTPUT ${OF_ICON_DIR}/hicolor/256x256/apps/orbafulm.png
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:orbafulm-assetgen> --icons ${CMAKE_SOURCE_DIR}/assets ${OF_ICON_DIR}
  DEPENDS orbafulm-assetgen ${OF_ICON_PICTURES}
  COMMENT "Drawing the menu icons")
add_custom_target(orbafulm_icons ALL DEPENDS ${OF_ICON_DIR}/hicolor/256x256/apps/orbafulm.png)

# The launcher finds the game and its files relative to its own place.
configure_file(${CMAKE_SOURCE_DIR}/dist/orbafulm.in ${CMAKE_BINARY_DIR}/dist/orbafulm @ONLY)

install(TARGETS orbafulm RUNTIME DESTINATION ${OF_GAME_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/dist/orbafulm DESTINATION ${CMAKE_INSTALL_BINDIR})
file(GLOB OF_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.bmp)
install(FILES ${OF_PICTURES} ${CMAKE_SOURCE_DIR}/assets/fulm.ini DESTINATION ${OF_DATA_DIR})
install(FILES dist/${OF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${OF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${OF_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The dedicated server beside the game, its server file and its system service. The unit names
# the server where the package puts it (OF_SERVICE_PREFIX, /usr), whatever the local prefix.
set(OF_SERVICE_PREFIX /usr CACHE STRING "Where the service unit finds orbafulm-server")
set(OF_SERVER_BIN ${OF_SERVICE_PREFIX}/bin/orbafulm-server)
set(OF_SERVER_INI ${OF_SERVICE_PREFIX}/share/orbafulm/server.ini)
set(OF_SERVER_SETTINGS ${OF_SERVICE_PREFIX}/share/orbafulm/fulm.ini)
configure_file(${CMAKE_SOURCE_DIR}/dist/orbafulm-server.service.in
               ${CMAKE_BINARY_DIR}/dist/orbafulm-server.service @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/server.ini.in ${CMAKE_BINARY_DIR}/dist/server.ini @ONLY)
install(TARGETS orbafulm-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/dist/server.ini DESTINATION ${OF_DATA_DIR})
install(FILES ${CMAKE_BINARY_DIR}/dist/orbafulm-server.service DESTINATION lib/systemd/system)

# The Debian package. The libraries' packages come from the executable (dpkg-shlibdeps);
# Qt's platform plugins, the fonts the windows are laid out with and SDL with its mixer (which
# the game loads itself once its window is up, for the pads and the sounds) are named here.
set(CPACK_PACKAGE_NAME orbafulm)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "OrbaFulm")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade bomb game for up to four players")
set(CPACK_PACKAGE_DESCRIPTION
    "Walk the arena, lay bombs, burn the wooden blocks, pick up the bonuses they hide and be\n\
the last one standing. Up to four players share one keyboard and gamepads, or play over a\n\
local network.")
set(CPACK_PACKAGE_CONTACT "OrbaFulm developers <dev@orbafulm.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Packing needs only the game, the server and the icons built, not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-dejavu-core, fonts-dejavu-extra, libsdl2-2.0-0, libsdl2-mixer-2.0-0, libssl3")
include(CPack)

# The installed tree, its menu entry and the launcher's per-user folder.
if(BUILD_TESTING OR NOT DEFINED BUILD_TESTING)
  add_test(NAME InstalledTree
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/installed-tree ${CMAKE_BINARY_DIR})
  set_tests_properties(InstalledTree PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
  # The service unit as systemd reads it (skipped where systemd-analyze is not installed).
  add_test(NAME ServerUnit
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/server-unit ${CMAKE_BINARY_DIR})
  set_tests_properties(ServerUnit PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
endif()
