# The generated game data: build/gen holds the outputs of the asset tools, build/data the
# ten datafiles, the level files and the high-score file that the game reads at run time.
set(BRELLOX_GEN_DIR ${CMAKE_BINARY_DIR}/gen)
set(BRELLOX_DATA_DIR ${CMAKE_BINARY_DIR}/data)
set(BRELLOX_ART_OUTPUTS "")
set(BRELLOX_AUDIO_OUTPUTS "")
set(BRELLOX_LEVEL_OUTPUTS "")
set(BRELLOX_PACK_LEVEL_OUTPUTS "")
set(BRELLOX_PACK_OUTPUTS "")

# Each asset family appends what it generates to its *_OUTPUTS list.
include(${CMAKE_SOURCE_DIR}/assets/art/art.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/assets/audio/audio.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/assets/levels/levels.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/assets/packs/packs.cmake OPTIONAL)

set(BRELLOX_DATAFILES
  "dude|player/dude.dat"
  "reddude|enemys/reddude.dat"
  "greendude|enemys/greendude.dat"
  "yellowdude|enemys/yellowdude.dat"
  "greydude|enemys/greydude.dat"
  "items|items/items.dat"
  "music|sfx/music.dat"
  "tiles|levels/tiles.dat"
  "interface|misc/interface.dat"
  "menus|misc/menus.dat")

set(BRELLOX_DATAFILE_OUTPUTS "")
if(NOT EXISTS ${CMAKE_SOURCE_DIR}/assets/art/art.cmake OR NOT EXISTS ${CMAKE_SOURCE_DIR}/assets/audio/audio.cmake)
  message(WARNING "Art or audio sources are missing: the datafiles are not built")
  set(BRELLOX_DATAFILES "")
endif()
foreach(entry ${BRELLOX_DATAFILES})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 manifest)
  list(GET parts 1 path)
  set(output ${BRELLOX_DATA_DIR}/${path})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_SOURCE_DIR}/assets/datafiles/${manifest}.txt
            -DGEN_DIR=${BRELLOX_GEN_DIR} -DSTAGE_DIR=${CMAKE_BINARY_DIR}/stage/${manifest}
            -DOUTPUT=${output} -P ${CMAKE_SOURCE_DIR}/cmake/build_datafile.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/datafiles/${manifest}.txt
            ${CMAKE_SOURCE_DIR}/cmake/build_datafile.cmake
            ${BRELLOX_ART_OUTPUTS} ${BRELLOX_AUDIO_OUTPUTS}
    COMMENT "Building datafile ${path}")
  list(APPEND BRELLOX_DATAFILE_OUTPUTS ${output})
endforeach()

# Sizes and digests of the datafiles: the game loads none that does not match.
set(BRELLOX_DATAFILE_SUMS ${BRELLOX_DATA_DIR}/datafiles.sums)
set(sum_names "")
foreach(entry ${BRELLOX_DATAFILES})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 1 path)
  list(APPEND sum_names ${path})
endforeach()
string(REPLACE ";" "," sum_names "${sum_names}")
add_custom_command(OUTPUT ${BRELLOX_DATAFILE_SUMS}
  COMMAND ${CMAKE_COMMAND} -DDATA_DIR=${BRELLOX_DATA_DIR} "-DFILES=${sum_names}" -DOUTPUT=${BRELLOX_DATAFILE_SUMS}
          -P ${CMAKE_SOURCE_DIR}/cmake/write_datafile_sums.cmake
  DEPENDS ${BRELLOX_DATAFILE_OUTPUTS} ${CMAKE_SOURCE_DIR}/cmake/write_datafile_sums.cmake
  COMMENT "Writing the datafile sums"
  VERBATIM)

# The delivered high-score table; the game rewrites this copy when a score enters.
set(BRELLOX_HIGHSCORES ${BRELLOX_DATA_DIR}/misc/highscores.dat)
add_custom_command(OUTPUT ${BRELLOX_HIGHSCORES}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/misc/highscores.txt ${BRELLOX_HIGHSCORES}
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/misc/highscores.txt
  COMMENT "Writing the high-score table")

# The levels' tilesets and project for Tiled, drawn from the datafiles the game draws from.
set(BRELLOX_TILED_DIR ${BRELLOX_DATA_DIR}/tiled)
set(BRELLOX_TILED_OUTPUTS "")
if(BRELLOX_DATAFILES)
  foreach(name brellox-tiles brellox-types brellox-enemies brellox-items)
    list(APPEND BRELLOX_TILED_OUTPUTS ${BRELLOX_TILED_DIR}/${name}.tsx ${BRELLOX_TILED_DIR}/${name}.png)
  endforeach()
  list(APPEND BRELLOX_TILED_OUTPUTS ${BRELLOX_TILED_DIR}/brellox.tiled-project)
  add_custom_command(OUTPUT ${BRELLOX_TILED_OUTPUTS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BRELLOX_TILED_DIR}
    COMMAND tiledset ${BRELLOX_TILED_DIR}
    DEPENDS tiledset ${BRELLOX_DATAFILE_OUTPUTS} ${BRELLOX_DATAFILE_SUMS}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Drawing the Tiled tilesets")
endif()

add_custom_target(brellox_data ALL DEPENDS
  ${BRELLOX_DATAFILE_OUTPUTS} ${BRELLOX_DATAFILE_SUMS} ${BRELLOX_LEVEL_OUTPUTS} ${BRELLOX_HIGHSCORES}
  ${BRELLOX_TILED_OUTPUTS} ${BRELLOX_PACK_LEVEL_OUTPUTS})

# The shipped packs are made by the game itself, from the levels brellox_data compiled.
add_custom_target(brellox_packs ALL DEPENDS ${BRELLOX_PACK_OUTPUTS})
add_dependencies(brellox_packs brellox_data)
