# The sound maker as the build runs it: a good recipe gives its sound and no
# temporary file; a line with a number out of range fails, names its line and
# writes nothing.
#   cmake -DSOUNDMAKE=... -DWORK=... -P sound_cli_check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

file(WRITE ${WORK}/good.txt "# a comment\nbeep wave=square freq=880 seconds=0.05 rate=22050 channels=2 seed=4294967295\n")
execute_process(COMMAND ${SOUNDMAKE} --recipe ${WORK}/good.txt --out ${WORK} RESULT_VARIABLE code ERROR_VARIABLE err)
file(GLOB made RELATIVE ${WORK} ${WORK}/*.ogg ${WORK}/*.part)
if(NOT code EQUAL 0 OR NOT made STREQUAL "beep.ogg")
  message(FATAL_ERROR "soundmake did not make beep.ogg alone (${code}, ${made}): ${err}")
endif()
file(READ ${WORK}/beep.ogg head LIMIT 4 HEX)
if(NOT head STREQUAL "4f676753")
  message(FATAL_ERROR "beep.ogg is no Ogg stream")
endif()
file(REMOVE ${WORK}/beep.ogg)

# Whole-number keys are range-checked before they are converted.
foreach(field IN ITEMS "rate=1e20" "rate=-1e20" "rate=7999" "channels=3" "channels=1e12" "seed=-1" "seed=1e10"
                       "seconds=0" "amp=2")
  file(WRITE ${WORK}/bad.txt "ok wave=sine\nbad wave=sine ${field}\n")
  execute_process(COMMAND ${SOUNDMAKE} --recipe ${WORK}/bad.txt --out ${WORK} --only bad
    RESULT_VARIABLE code ERROR_VARIABLE err)
  file(GLOB made ${WORK}/*.ogg ${WORK}/*.part)
  if(code EQUAL 0 OR made OR NOT err MATCHES "bad.txt: line 2: a value is out of range")
    message(FATAL_ERROR "soundmake took ${field} (${code}, ${made}): ${err}")
  endif()
endforeach()
