# The pictures and fonts of the datafiles, drawn by tools/artc from the sources in assets/art/.
# One artc run writes them all; the list of outputs comes from the BMP and FONT lines of the
# manifests, so a picture named there and not drawn fails the build.
set(BRELLOX_ART_DIR ${CMAKE_SOURCE_DIR}/assets/art)
file(GLOB_RECURSE BRELLOX_ART_SOURCES CONFIGURE_DEPENDS
  ${BRELLOX_ART_DIR}/*.txt ${BRELLOX_ART_DIR}/*.fnt ${BRELLOX_ART_DIR}/*.px ${BRELLOX_ART_DIR}/*.scn)

file(GLOB BRELLOX_MANIFESTS ${CMAKE_SOURCE_DIR}/assets/datafiles/*.txt)
set(BRELLOX_ART_FILES "")
foreach(manifest ${BRELLOX_MANIFESTS})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(STRINGS ${manifest} lines REGEX "^[0-9]+[ \t]+(BMP|FONT)[ \t]+art/")
  foreach(line ${lines})
    string(REGEX REPLACE "^[0-9]+[ \t]+[A-Z]+[ \t]+([^ \t#]+).*$" "\\1" source "${line}")
    list(APPEND BRELLOX_ART_FILES ${BRELLOX_GEN_DIR}/${source})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES BRELLOX_ART_FILES)

add_custom_command(OUTPUT ${BRELLOX_ART_FILES}
  COMMAND artc build ${BRELLOX_ART_DIR} ${BRELLOX_GEN_DIR}/art
  DEPENDS artc ${BRELLOX_ART_SOURCES}
  COMMENT "Drawing the game's pictures and fonts")
list(APPEND BRELLOX_ART_OUTPUTS ${BRELLOX_ART_FILES})

# The contact sheet: every object of every built datafile at its index, and a sample scene.
# The screen previews of assets/art/scenes/95_preview.scn land beside it as preview_*.png.
set(BRELLOX_PREVIEWS level menu continue highscores name_entry ending)
set(BRELLOX_PREVIEW_COMMANDS "")
foreach(name ${BRELLOX_PREVIEWS})
  list(APPEND BRELLOX_PREVIEW_COMMANDS
    COMMAND convert ${BRELLOX_GEN_DIR}/art/preview_${name}.bmp ${CMAKE_BINARY_DIR}/preview_${name}.png)
endforeach()
add_custom_target(contact_sheet
  COMMAND artc contact ${BRELLOX_DATA_DIR} ${CMAKE_BINARY_DIR}/contact_sheet.bmp
          ${BRELLOX_GEN_DIR}/art/preview_level.bmp
  COMMAND convert ${CMAKE_BINARY_DIR}/contact_sheet.bmp ${CMAKE_BINARY_DIR}/contact_sheet.png
  COMMAND ${CMAKE_COMMAND} -E remove ${CMAKE_BINARY_DIR}/contact_sheet.bmp
  ${BRELLOX_PREVIEW_COMMANDS}
  DEPENDS brellox_data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Drawing build/contact_sheet.png")
