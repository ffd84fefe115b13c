# Generates the game's tunes (MIDI) and sound effects (WAV) into build/gen/audio from the
# readable sources beside this file, and the DIGMID instrument set build/patches.dat.
set(BRELLOX_AUDIO_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(BRELLOX_AUDIO_GEN_DIR ${BRELLOX_GEN_DIR}/audio)
file(MAKE_DIRECTORY ${BRELLOX_AUDIO_GEN_DIR})

# Level tunes loop for as long as a level lasts: shorter than this and the repeat is tiresome.
set(BRELLOX_LEVEL_TUNE_MIN_SECONDS 30)
set(BRELLOX_LEVEL_TUNES level1 level2 level3 level4 level5 level6 level7 level8)
set(BRELLOX_SCREEN_TUNES intro continue ending1 ending2 jingle1 jingle2 jingle3 jingle4 jingle5)
set(BRELLOX_SOUNDS sfx_coin sfx_health sfx_extra_life sfx_checkpoint sfx_hurt sfx_jump sfx_level_done)

set(BRELLOX_TUNE_FILES "")
foreach(tune ${BRELLOX_LEVEL_TUNES} ${BRELLOX_SCREEN_TUNES})
  set(source ${BRELLOX_AUDIO_SOURCE_DIR}/tunes/${tune}.tune)
  set(output ${BRELLOX_AUDIO_GEN_DIR}/${tune}.mid)
  set(extra "")
  if(tune IN_LIST BRELLOX_LEVEL_TUNES)
    set(extra --min-seconds ${BRELLOX_LEVEL_TUNE_MIN_SECONDS})
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND $<TARGET_FILE:midi_compiler> ${source} ${output} ${extra}
    DEPENDS midi_compiler ${source}
    COMMENT "Compiling tune ${tune}.mid")
  list(APPEND BRELLOX_AUDIO_OUTPUTS ${output})
  list(APPEND BRELLOX_TUNE_FILES ${output})
endforeach()

foreach(sound ${BRELLOX_SOUNDS})
  set(source ${BRELLOX_AUDIO_SOURCE_DIR}/sfx/${sound}.sfx)
  set(output ${BRELLOX_AUDIO_GEN_DIR}/${sound}.wav)
  add_custom_command(OUTPUT ${output}
    COMMAND $<TARGET_FILE:sfx_synth> ${source} ${output}
    DEPENDS sfx_synth ${source}
    COMMENT "Synthesizing ${sound}.wav")
  list(APPEND BRELLOX_AUDIO_OUTPUTS ${output})
endforeach()

# The software MIDI driver (DIGMID) finds its instruments in patches.dat beside the executable,
# so music is heard on any machine with a sound card and no hardware synthesizer.
set(BRELLOX_PATCHES ${CMAKE_BINARY_DIR}/patches.dat)
set(BRELLOX_FREEPATS_CFG /etc/timidity/freepats.cfg)
string(REPLACE ";" "\\;" tuneList "${BRELLOX_TUNE_FILES}")
add_custom_command(OUTPUT ${BRELLOX_PATCHES}
  COMMAND ${CMAKE_COMMAND} -DFREEPATS_CFG=${BRELLOX_FREEPATS_CFG} -DWORK_DIR=${BRELLOX_GEN_DIR}/patches
          -DOUTPUT=${BRELLOX_PATCHES} "-DTUNES=${tuneList}" -P ${BRELLOX_AUDIO_SOURCE_DIR}/make_patches.cmake
  DEPENDS ${BRELLOX_TUNE_FILES} ${BRELLOX_AUDIO_SOURCE_DIR}/make_patches.cmake
  COMMENT "Building the DIGMID instrument set patches.dat")
list(APPEND BRELLOX_AUDIO_OUTPUTS ${BRELLOX_PATCHES})
