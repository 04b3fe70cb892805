# The two programs as the build and a designer run them: a description
# compiled, dumped, the dump compiled again to the same file; a faulty
# description fails and leaves no file behind.
#   cmake -DLEVELC=... -DLEVELDUMP=... -DDESCRIPTION=... -DWORK=... -P level_cli_roundtrip.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${code}): ${err}")
  endif()
endfunction()

run(${LEVELC} --in ${DESCRIPTION} --out ${WORK}/first.lvl)
run(${LEVELDUMP} ${WORK}/first.lvl --out ${WORK}/dump.txt)
run(${LEVELC} --in ${WORK}/dump.txt --out ${WORK}/second.lvl)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.lvl ${WORK}/second.lvl RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the dump of ${DESCRIPTION} compiles to other bytes")
endif()

# The dump on standard output is the same text.
execute_process(COMMAND ${LEVELDUMP} ${WORK}/first.lvl OUTPUT_VARIABLE printed RESULT_VARIABLE code)
file(READ ${WORK}/dump.txt written)
if(NOT code EQUAL 0 OR NOT printed STREQUAL written)
  message(FATAL_ERROR "leveldump prints another text than it writes")
endif()

file(WRITE ${WORK}/bad.txt "level \"600\"\nlayer 5\nworker id=1\nworker id=1\n")
execute_process(COMMAND ${LEVELC} --in ${WORK}/bad.txt --out ${WORK}/bad.lvl
  RESULT_VARIABLE code ERROR_VARIABLE err)
if(code EQUAL 0 OR EXISTS ${WORK}/bad.lvl OR NOT err MATCHES "line 4: object id 1 given twice")
  message(FATAL_ERROR "levelc accepted a description with an id given twice (${code}): ${err}")
endif()

# Two bytes of a version and nothing more.
file(WRITE ${WORK}/cut.lvl "-A")
execute_process(COMMAND ${LEVELDUMP} ${WORK}/cut.lvl RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT out STREQUAL "" OR NOT err MATCHES "cut short")
  message(FATAL_ERROR "leveldump gave a cut file (${code}): ${out} ${err}")
endif()

# The build names the level that a file's place asks for.
execute_process(COMMAND ${LEVELC} --in ${DESCRIPTION} --out ${WORK}/named.lvl --name 601
  RESULT_VARIABLE code ERROR_VARIABLE err)
if(code EQUAL 0 OR EXISTS ${WORK}/named.lvl OR NOT err MATCHES "its file wants \"601\"")
  message(FATAL_ERROR "levelc took a level under another name (${code}): ${err}")
endif()
run(${LEVELC} --in ${DESCRIPTION} --out ${WORK}/named.lvl --name 600)
