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

# Par times from the person's routes (NAME.person in `route_dir` for each NAME.map), played by the
# person model on the compiled levels: the median of its seeded runs, so the numbers follow the
# levels and are never typed in.
function(brellox_par_times output route_dir what)
  set(routes "")
  foreach(level ${ARGN})
    get_filename_component(stem ${level} NAME_WE)
    list(APPEND routes ${route_dir}/${stem}.person)
  endforeach()
  add_custom_command(OUTPUT ${output}
    COMMAND autoplay --par ${route_dir} ${output} ${ARGN}
    DEPENDS autoplay ${ARGN} ${routes}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Writing ${what} par times")
endfunction()

set(BRELLOX_PAR_TIMES ${BRELLOX_DATA_DIR}/levels/par.txt)
brellox_par_times(${BRELLOX_PAR_TIMES} ${CMAKE_CURRENT_LIST_DIR} "the levels'" ${BRELLOX_LEVEL_OUTPUTS})
list(APPEND BRELLOX_LEVEL_OUTPUTS ${BRELLOX_PAR_TIMES})
