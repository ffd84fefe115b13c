# What `cmake --install` puts where: the two programs, the generated data (the shipped packs
# among it) and instruments, the menu entry, the icons drawn from the hero, the AppStream metadata
# and the manual page.
set(BRELLOX_SHARE_DIR ${BRELLOX_DATA_INSTALL_DIR})
set(BRELLOX_DIST_DIR ${CMAKE_SOURCE_DIR}/dist)
set(BRELLOX_APP_ID io.github.brellox.Brellox)
set(BRELLOX_HOMEPAGE "https://brellox.example/" CACHE STRING "Web page named by the AppStream metadata")
set(BRELLOX_SCREENSHOT_URL "https://brellox.example/screenshots" CACHE STRING
    "Web folder holding docs/screenshots/*.png, for the AppStream metadata")

install(TARGETS brellox brellox-windowed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Only what the build generated, with the sums the game checks each datafile against: a log, a
# saved table or a level saved into build/data by a run of the game stays out.
foreach(output ${BRELLOX_DATAFILE_OUTPUTS} ${BRELLOX_DATAFILE_SUMS} ${BRELLOX_LEVEL_OUTPUTS} ${BRELLOX_HIGHSCORES}
               ${BRELLOX_TILED_OUTPUTS} ${BRELLOX_PACK_OUTPUTS})
  file(RELATIVE_PATH relative ${BRELLOX_DATA_DIR} ${output})
  get_filename_component(folder ${relative} DIRECTORY)
  install(FILES ${output} DESTINATION ${BRELLOX_SHARE_DIR}/data/${folder})
endforeach()
if(BRELLOX_PATCHES)
  install(FILES ${BRELLOX_PATCHES} DESTINATION ${BRELLOX_SHARE_DIR})
endif()

# The icons follow the hero's sprite source.
set(BRELLOX_ICON_DIR ${CMAKE_BINARY_DIR}/gen/icons/hicolor)
set(BRELLOX_ICONS "")
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND BRELLOX_ICONS ${BRELLOX_ICON_DIR}/${size}x${size}/apps/brellox.png)
endforeach()
add_custom_command(OUTPUT ${BRELLOX_ICONS}
  COMMAND artc icons ${CMAKE_SOURCE_DIR}/assets/art player_stand ${BRELLOX_ICON_DIR}
  DEPENDS artc ${CMAKE_SOURCE_DIR}/assets/art/palette.txt ${CMAKE_SOURCE_DIR}/assets/art/sprites/player.px
  COMMENT "Drawing the desktop icons")
add_custom_target(brellox_icons ALL DEPENDS ${BRELLOX_ICONS})
install(DIRECTORY ${BRELLOX_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Dates written into the installed files: the release's own, and the manual page's month from
# SOURCE_DATE_EPOCH when a build sets it (a package build takes it from its changelog), never the
# day of the build.
set(BRELLOX_RELEASE_DATE 2026-12-16)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP page_month "%Y-%m" UTC)
else()
  string(SUBSTRING ${BRELLOX_RELEASE_DATE} 0 7 page_month)
endif()
# Month names spelled here, not by the build machine's locale.
string(REPLACE "-" ";" page_month "${page_month}")
list(GET page_month 0 page_year)
list(GET page_month 1 page_month_number)
math(EXPR page_month_index "${page_month_number} - 1")
set(month_names January February March April May June July August September October November December)
list(GET month_names ${page_month_index} page_month_name)
set(BRELLOX_PAGE_DATE "${page_month_name} ${page_year}")

configure_file(${BRELLOX_DIST_DIR}/${BRELLOX_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/${BRELLOX_APP_ID}.metainfo.xml @ONLY)
configure_file(${BRELLOX_DIST_DIR}/brellox.6.in ${CMAKE_BINARY_DIR}/dist/brellox.6 @ONLY)
install(FILES ${BRELLOX_DIST_DIR}/${BRELLOX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${BRELLOX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/dist/brellox.6 ${BRELLOX_DIST_DIR}/brellox-windowed.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
