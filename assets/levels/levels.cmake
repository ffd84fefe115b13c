# Compiles the level sources beside this file into data/levels/levelNNN.map with tools/levelc,
# linting each on the way, so a level that breaks a rule fails the build.
file(GLOB BRELLOX_LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/level[0-9][0-9][0-9].lvl)
file(MAKE_DIRECTORY ${BRELLOX_DATA_DIR}/levels)
foreach(source ${BRELLOX_LEVEL_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  set(output ${BRELLOX_DATA_DIR}/levels/${name}.map)
  add_custom_command(OUTPUT ${output}
    COMMAND levelc compile ${source} ${output} --lint
    DEPENDS levelc ${source}
    COMMENT "Compiling level ${name}.map")
  list(APPEND BRELLOX_LEVEL_OUTPUTS ${output})
endforeach()

# Par times from the person's routes, played by the person model on the compiled levels: the
# median of its seeded runs, so the numbers follow the levels and are never typed in.
set(BRELLOX_PAR_TIMES ${BRELLOX_DATA_DIR}/levels/par.txt)
file(GLOB BRELLOX_PERSON_ROUTES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/level[0-9][0-9][0-9].person)
set(par_levels ${BRELLOX_LEVEL_OUTPUTS})
add_custom_command(OUTPUT ${BRELLOX_PAR_TIMES}
  COMMAND autoplay --par ${CMAKE_CURRENT_LIST_DIR} ${BRELLOX_PAR_TIMES} ${par_levels}
  DEPENDS autoplay ${par_levels} ${BRELLOX_PERSON_ROUTES}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Writing the levels' par times")
list(APPEND BRELLOX_LEVEL_OUTPUTS ${BRELLOX_PAR_TIMES})
