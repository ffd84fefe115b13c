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
