# The packs that come with the game: each folder beside this file with a pack.ini has the levels
# it names (FOO.map, from the source FOO.lvl beside it) compiled and linted into gen/packs/FOLDER/
# with its pack.ini; the game's own --make-pack, which checks every level, then writes that folder
# as data/game-packs/FOLDER.brxpack, and the person model their par into FOLDER-par.txt beside it.
# The archive holds one fixed time whatever SOURCE_DATE_EPOCH a packager sets, so every build ships
# the same bytes.
file(GLOB BRELLOX_PACK_MANIFESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/pack.ini)
set(BRELLOX_PACK_DIR ${BRELLOX_DATA_DIR}/game-packs)
foreach(manifest ${BRELLOX_PACK_MANIFESTS})
  get_filename_component(source_dir ${manifest} DIRECTORY)
  get_filename_component(pack ${source_dir} NAME)
  set(stage ${BRELLOX_GEN_DIR}/packs/${pack})
  # The levels are read from pack.ini here, so a changed list configures the build anew.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(STRINGS ${manifest} levels_line REGEX "^[ \t]*levels[ \t]*=")
  string(REGEX REPLACE "^[ \t]*levels[ \t]*=[ \t]*" "" levels_line "${levels_line}")
  string(REPLACE "," ";" level_names "${levels_line}")
  add_custom_command(OUTPUT ${stage}/pack.ini
    COMMAND ${CMAKE_COMMAND} -E copy ${manifest} ${stage}/pack.ini
    DEPENDS ${manifest}
    COMMENT "Copying the ${pack} pack's pack.ini")
  set(stage_files ${stage}/pack.ini)
  set(stage_levels "")
  set(unpacked_levels "")
  set(unpacked ${BRELLOX_PACK_DIR}/${pack})
  foreach(name ${level_names})
    string(STRIP "${name}" name)
    get_filename_component(stem ${name} NAME_WE)
    add_custom_command(OUTPUT ${stage}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
      COMMAND levelc compile ${source_dir}/${stem}.lvl ${stage}/${name} --lint
      DEPENDS levelc ${source_dir}/${stem}.lvl
      COMMENT "Compiling level ${name} of the ${pack} pack")
    list(APPEND stage_files ${stage}/${name})
    list(APPEND stage_levels ${stage}/${name})
    list(APPEND unpacked_levels ${unpacked}/${name})
  endforeach()
  list(APPEND BRELLOX_PACK_LEVEL_OUTPUTS ${stage_files})
  set(archive ${BRELLOX_PACK_DIR}/${pack}.brxpack)
  # The archive is also unpacked beside it, as an installed pack is: that folder is what the Levels
  # screen plays, read-only with the rest of the data. Every file of it is an output, so that it is
  # installed.
  set(unpacked_files ${unpacked}/pack.ini ${unpacked}/proofs.ini ${unpacked_levels})
  add_custom_command(OUTPUT ${archive} ${unpacked_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BRELLOX_PACK_DIR}
    COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH $<TARGET_FILE:brellox> --make-pack ${stage} ${archive}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${unpacked}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${unpacked}
    COMMAND ${CMAKE_COMMAND} -E chdir ${unpacked} ${CMAKE_COMMAND} -E tar xf ${archive}
    DEPENDS brellox ${stage_files}
    COMMENT "Making the ${pack} pack")
  list(APPEND BRELLOX_PACK_OUTPUTS ${archive} ${unpacked_files})
  # Par of each level from its person's route, as for the shipped levels, beside the pack.
  set(par ${BRELLOX_PACK_DIR}/${pack}-par.txt)
  brellox_par_times(${par} ${source_dir} "the ${pack} pack's" ${stage_levels})
  list(APPEND BRELLOX_PACK_OUTPUTS ${par})
endforeach()
