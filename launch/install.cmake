# `cmake --install` puts the game in the usual places under the prefix:
#   bin/hoshikuzu                                  the program
#   share/hoshikuzu/data/                          what it reads
#   share/applications/<id>.desktop                the menu entry
#   share/metainfo/<id>.metainfo.xml               AppStream metadata
#   share/icons/hicolor/<n>x<n>/apps/<id>.png      the icon, 32 to 256 pixels
# The program finds share/hoshikuzu/data from its own folder, so the tree
# may be moved as a whole; it keeps its save in the player's XDG data folder.

install(TARGETS hoshikuzu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${HOSHI_SHARE_DIR}/data
        PATTERN "*.tmp*" EXCLUDE)

# The menu entry names the program by its full path under the prefix given
# at install time (cmake --install --prefix may differ from the configured one).
set(HOSHI_DESKTOP_IN ${CMAKE_SOURCE_DIR}/launch/hoshikuzu.desktop.in)
set(HOSHI_DESKTOP_OUT ${CMAKE_BINARY_DIR}/launch/${HOSHI_APP_ID}.desktop)
install(CODE "
  set(HOSHI_INSTALLED_BIN \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/hoshikuzu\")
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
    set(HOSHI_INSTALLED_BIN \"${CMAKE_INSTALL_BINDIR}/hoshikuzu\")
  endif()
  set(HOSHI_APP_ID \"${HOSHI_APP_ID}\")
  configure_file(\"${HOSHI_DESKTOP_IN}\" \"${HOSHI_DESKTOP_OUT}\" @ONLY)
")
install(FILES ${HOSHI_DESKTOP_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${CMAKE_SOURCE_DIR}/launch/hoshikuzu.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/launch/${HOSHI_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/launch/${HOSHI_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn with the pictures (tools/art); a build without the
# generated data has none to install.
if(HOSHI_DATA)
  foreach(size 32 64 128 256)
    install(FILES ${HOSHI_ICON_DIR}/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${HOSHI_APP_ID}.png)
  endforeach()
endif()

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
