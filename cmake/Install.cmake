# What `cmake --install` puts under the prefix, in the usual places of a desktop game:
#   bin/lanerush                                   the game
#   share/lanerush/                                its data: the splash video (media/), an
#                                                  example input script
#   share/applications/org.lanerush.LaneRush.desktop
#   share/icons/hicolor/<N>x<N>/apps/org.lanerush.LaneRush.png
#   share/metainfo/org.lanerush.LaneRush.metainfo.xml
#   share/man/man6/lanerush.6                      made from `lanerush --help`
#   share/doc/lanerush/README.md
# The icons are painted at build time by tools/icon/MakeIcon.cpp; the man page is written by
# cmake/ManPage.cmake from the built executable's usage text.
include(GNUInstallDirs)

set(LANERUSH_APP_ID org.lanerush.LaneRush)
set(LANERUSH_ICON_SIZES 16 24 32 48 64 128 256 512)

add_executable(lanerush_icon tools/icon/MakeIcon.cpp)
target_link_libraries(lanerush_icon PRIVATE lr_engine)

set(icon_files "")
foreach(size IN LISTS LANERUSH_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${LANERUSH_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND lanerush_icon ${size} ${png}
    DEPENDS lanerush_icon VERBATIM)
  list(APPEND icon_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(lanerush_icons ALL DEPENDS ${icon_files})

set(man_page ${CMAKE_BINARY_DIR}/man/lanerush.6)
add_custom_command(OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:lanerush> -DOUT=${man_page}
    -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  DEPENDS lanerush ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake VERBATIM)
add_custom_target(lanerush_man ALL DEPENDS ${man_page})

string(TIMESTAMP LANERUSH_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(dist/${LANERUSH_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/dist/${LANERUSH_APP_ID}.metainfo.xml @ONLY)

install(TARGETS lanerush RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES dist/demo-input.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/lanerush)
install(FILES ${LANERUSH_SPLASH} DESTINATION ${CMAKE_INSTALL_DATADIR}/lanerush/media)
install(FILES dist/${LANERUSH_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${LANERUSH_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lanerush)
