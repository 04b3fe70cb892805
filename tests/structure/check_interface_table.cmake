# Holds the table of installed interfaces in ARCHITECTURE.md to the code: one
# row for each, none twice, each naming the header that declares it.
#
# What counts as installed, read from the headers of the layer folders
# (platform, engine, app, scene, objects, rules, screens):
# - a class cX declared without a base ("class cX {") for which some header
#   declares a setter whose name ends in X and whose one parameter is a cX
#   pointer: SetLevelRules(cLevelRules* rules), SetLiveLoadQueue(cLoadQueue*
#   queue), cBaseWidget::SetLevelServices(cLevelServices* services). A setter
#   that links one level object to another (SetHeliport(cHeliport*)) takes a
#   class with a base, and so is none;
# - a hook: a function "void Set...Hook(" declared at namespace scope; its
#   row is named by the setter.
# The table is the one whose heading row is "| interface | header |
# installer |"; each row starts with the name and the header, each in
# backticks. A row may name an interface that the rule does not find (one
# handed over in a set-up record); its header must exist and name it.
#
#   cmake -DROOT=<tree> [-DDOC=<file>] [-DEXPECTED=<file>] -P check_interface_table.cmake
#
# DOC defaults to ROOT/ARCHITECTURE.md. Without EXPECTED every fault is
# printed and the run fails. With EXPECTED the run passes only when the
# faults found are exactly the lines of that file.

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
if(NOT DOC)
  set(DOC "${ROOT}/ARCHITECTURE.md")
endif()
get_filename_component(doc_name "${DOC}" NAME)

set(layers platform engine app scene objects rules screens)

# The lines of a file as a list; characters that CMake's lists treat
# specially (";", "[", "]", "\") become harmless ones first.
function(read_lines path out_var)
  file(READ "${path}" text)
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Scanned folder by folder so that a build tree inside the source tree is
# never read.
set(headers)
foreach(folder IN LISTS layers)
  if(IS_DIRECTORY "${ROOT}/${folder}")
    file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h")
    list(APPEND headers ${found})
  endif()
endforeach()
list(SORT headers)

# What the headers declare: base-less classes with their header, setters'
# (name suffix, class) pairs, hooks with their header.
set(setter_classes)
set(found_names)
foreach(header IN LISTS headers)
  read_lines("${ROOT}/${header}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^class (c[A-Z][A-Za-z0-9_]*)( final)? {")
      set(class "${CMAKE_MATCH_1}")
      if(NOT DEFINED class_header_${class})
        set(class_header_${class} "${header}")
      endif()
    endif()
    if(line MATCHES "^(inline )?void (Set[A-Za-z0-9_]*Hook)\\(")
      set(hook "${CMAKE_MATCH_2}")
      if(NOT DEFINED found_header_${hook})
        set(found_header_${hook} "${header}")
        list(APPEND found_names "${hook}")
      endif()
    endif()
    if(line MATCHES "void Set([A-Za-z0-9_]+)\\(([A-Za-z_][A-Za-z0-9_]*::)?c([A-Z][A-Za-z0-9_]*) ?\\* ?[A-Za-z0-9_]*\\)")
      set(setter_name "${CMAKE_MATCH_1}")
      set(stem "${CMAKE_MATCH_3}")
      string(LENGTH "${setter_name}" setter_length)
      string(LENGTH "${stem}" stem_length)
      if(NOT stem_length GREATER setter_length)
        math(EXPR start "${setter_length} - ${stem_length}")
        string(SUBSTRING "${setter_name}" ${start} -1 ending)
        if(ending STREQUAL stem)
          list(APPEND setter_classes "c${stem}")
        endif()
      endif()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES setter_classes)
foreach(class IN LISTS setter_classes)
  if(DEFINED class_header_${class})
    set(found_header_${class} "${class_header_${class}}")
    list(APPEND found_names "${class}")
  endif()
endforeach()
list(SORT found_names)

# The rows of the table.
set(faults)
set(row_names)
set(in_table FALSE)
set(seen_table FALSE)
if(EXISTS "${DOC}")
  read_lines("${DOC}" doc_lines)
else()
  set(doc_lines)
  list(APPEND faults "${doc_name}: missing")
endif()
foreach(line IN LISTS doc_lines)
  if(line MATCHES "^\\| *interface *\\| *header *\\| *installer *\\|")
    set(in_table TRUE)
    set(seen_table TRUE)
    continue()
  endif()
  if(NOT in_table)
    continue()
  endif()
  if(NOT line MATCHES "^\\|")
    set(in_table FALSE)
    continue()
  endif()
  if(line MATCHES "^\\|[ :|-]*$")
    continue() # the line under the heading
  endif()
  if(NOT line MATCHES "^\\| *`([^`]+)` *\\| *`([^`]+)` *\\|")
    list(APPEND faults "${doc_name}: a row without a name and a header in backticks: ${line}")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(row_header "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "^.*::" "" name "${name}")
  list(FIND row_names "${name}" earlier)
  if(earlier GREATER -1)
    list(APPEND faults "${doc_name}: ${name} has more than one row")
    continue()
  endif()
  list(APPEND row_names "${name}")

  if(NOT EXISTS "${ROOT}/${row_header}" OR IS_DIRECTORY "${ROOT}/${row_header}")
    list(APPEND faults "${doc_name}: the row of ${name} names ${row_header}, which does not exist")
  elseif(DEFINED found_header_${name})
    if(NOT row_header STREQUAL found_header_${name})
      list(APPEND faults "${doc_name}: the row of ${name} names ${row_header}, but ${found_header_${name}} declares it")
    endif()
  else()
    file(STRINGS "${ROOT}/${row_header}" mentions REGEX "(^|[^A-Za-z0-9_])${name}([^A-Za-z0-9_]|$)")
    if(NOT mentions)
      list(APPEND faults "${doc_name}: the row of ${name} names ${row_header}, which does not declare it")
    endif()
  endif()
endforeach()
if(EXISTS "${DOC}" AND NOT seen_table)
  list(APPEND faults "${doc_name}: no table with the heading | interface | header | installer |")
endif()

foreach(name IN LISTS found_names)
  list(FIND row_names "${name}" row)
  if(row EQUAL -1)
    list(APPEND faults "${doc_name}: ${name} (${found_header_${name}}) has an installer in the code but no row")
  endif()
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
  message(FATAL_ERROR "The interface table does not match the code:\n  ${text}")
endif()
string(REPLACE ";" ", " names_text "${found_names}")
message(STATUS "Every installed interface has its row: ${names_text}")
