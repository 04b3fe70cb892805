# Holds the folder order: platform < engine < app < scene < objects < rules
# < screens. A folder includes only itself and the folders below it; tests/,
# bench/, fuzz/, tools/ and the files at the top (main.cpp and its start-up
# wiring) include anything. SDL and OpenGL headers stay in platform/, the top
# files, tests/ and bench/.
#
#   cmake -DROOT=<tree> [-DEXPECTED=<file>] -P check_includes.cmake
#
# Without EXPECTED every fault is printed and the run fails. With EXPECTED the
# run passes only when the faults found are exactly the lines of that file
# (the checker's own fixture shows that it catches what it should).

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(layers platform engine app scene objects rules screens)
set(free_folders tests bench fuzz tools)
set(window_folders platform tests bench)

# Scanned folder by folder so that a build tree inside the source tree is
# never read.
set(files)
foreach(folder IN LISTS layers free_folders)
  if(IS_DIRECTORY "${ROOT}/${folder}")
    file(GLOB_RECURSE found RELATIVE "${ROOT}"
      "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp" "${ROOT}/${folder}/*.inc"
      "${ROOT}/${folder}/*.c" "${ROOT}/${folder}/*.cc" "${ROOT}/${folder}/*.cpp")
    list(APPEND files ${found})
  endif()
endforeach()
file(GLOB top_files RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.c" "${ROOT}/*.cpp")
list(APPEND files ${top_files})
list(SORT files)

# The first folder of a path inside the tree; "" for a file at the top.
function(top_folder path out_var)
  if(path MATCHES "^([^/]+)/")
    set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out_var} "" PARENT_SCOPE)
  endif()
endfunction()

set(faults)
foreach(file IN LISTS files)
  top_folder("${file}" own)
  list(FIND layers "${own}" own_rank)
  get_filename_component(dir "${ROOT}/${file}" DIRECTORY)

  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^\">]+)[\">]")
      continue()
    endif()
    set(target "${CMAKE_MATCH_2}")

    if(target MATCHES "^(SDL2?/|SDL[_.A-Za-z0-9]*\\.h$|GL/|GLES[0-9]*/|EGL/|KHR/|glad/)")
      list(FIND window_folders "${own}" window_ok)
      if(NOT own STREQUAL "" AND window_ok EQUAL -1)
        list(APPEND faults "${file}: #include <${target}>: SDL and OpenGL headers belong in platform/")
      endif()
      continue()
    endif()

    if(own_rank EQUAL -1)
      continue() # tests, tools and the rest include anything
    endif()

    # A path that exists beside the file is read from there; otherwise it
    # names a folder of the tree (or an outside library's header).
    set(named "")
    if(EXISTS "${dir}/${target}" AND NOT IS_DIRECTORY "${dir}/${target}")
      get_filename_component(resolved "${dir}/${target}" ABSOLUTE)
      file(RELATIVE_PATH named "${ROOT}" "${resolved}")
    elseif(EXISTS "${ROOT}/${target}" OR target MATCHES "^[^/]+/")
      set(named "${target}")
    endif()
    if(named STREQUAL "")
      continue()
    endif()
    top_folder("${named}" other)
    if(other STREQUAL own)
      continue()
    endif()
    list(FIND layers "${other}" other_rank)
    list(FIND free_folders "${other}" other_free)
    if(other_rank GREATER own_rank)
      list(APPEND faults "${file}: #include \"${target}\": ${own}/ may not include ${other}/, which is above it")
    elseif(other_free GREATER -1 OR other STREQUAL "")
      list(APPEND faults "${file}: #include \"${target}\": ${own}/ may not include ${named}")
    endif()
  endforeach()
endforeach()

if(DEFINED EXPECTED)
  file(STRINGS "${EXPECTED}" expected REGEX "^[^#]")
  list(SORT expected)
  set(found_faults ${faults})
  list(SORT found_faults)
  if(NOT found_faults STREQUAL expected)
    string(REPLACE ";" "\n  " found_text "${found_faults}")
    string(REPLACE ";" "\n  " expected_text "${expected}")
    message(FATAL_ERROR "The faults found differ from the expected ones.\nFound:\n  ${found_text}\nExpected:\n  ${expected_text}")
  endif()
  message(STATUS "Exactly the expected faults were found.")
  return()
endif()

if(faults)
  string(REPLACE ";" "\n  " text "${faults}")
  message(FATAL_ERROR "Includes against the folder order:\n  ${text}")
endif()
