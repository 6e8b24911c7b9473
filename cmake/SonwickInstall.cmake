# Install rules: the program, its shipped data under share/sonwick, and what
# the desktop needs to list it (desktop file, metainfo, icons, man page).
# Tests, benchmarks and their tools are never installed.
if(NOT TARGET sonwick)
  return()
endif()

set(SONWICK_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/sonwick)

install(TARGETS sonwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/lang ${CMAKE_SOURCE_DIR}/data/help
        DESTINATION ${SONWICK_SHARE_DIR})

install(FILES ${CMAKE_SOURCE_DIR}/data/${SONWICK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${SONWICK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/sonwick.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${SONWICK_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/sonwick.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${SONWICK_APP_ID}.png)
install(FILES ${CMAKE_SOURCE_DIR}/data/sonwick.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
