# The floors of the house, and the check that every #include keeps to them.
#
#   cmake -DROOT=<source tree> -P tests/CheckFloors.cmake
#
# reads every header and source of engine/, SDK/, game/ and app/ and fails with one line per fault,
# "file:line: ...", naming the include that goes where it may not; it also holds the floor table of
# docs/ARCHITECTURE.md to the list below. The suite runs it as IncludeFloors.

# Ground first. Each line: a folder, then the folders right below it; a folder may include itself and
# every floor below it, and nothing else. Battle and Logic stand side by side and do not see each other.
set(FLOORS
  "engine:"
  "SDK: engine"
  "game/Frame: SDK"
  "game/Data: game/Frame"
  "game/Battle: game/Data"
  "game/Logic: game/Data"
  "game/Park: game/Battle game/Logic"
  "game/UI: game/Park"
  "game/Boot: game/UI"
  "game/Scenario: game/Boot"
  "app: game/Scenario")
# The platform's headers: only the engine's own files include them, and a file outside the engine may
# not include an engine header that does.
set(PLATFORM_HEADER "^(SDL[^/]*|SDL2/.*|GL/.*|GLES.*|EGL/.*|KHR/.*|sqlite3[^/]*)$")
# A quoted include names a file beside the including one, from the tree's root, or from game/.
set(INCLUDE_ROOTS "" "game/")

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "give the source tree: cmake -DROOT=<dir> -P CheckFloors.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

# What each floor may include, itself and the floors below (each line names only floors above it).
set(FLOOR_NAMES "")
foreach(line IN LISTS FLOORS)
  string(REGEX MATCH "^([^:]+):(.*)$" _ "${line}")
  set(floor "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" below)
  separate_arguments(below UNIX_COMMAND "${below}")
  set(allowed "${floor}")
  foreach(b IN LISTS below)
    if(NOT b IN_LIST FLOOR_NAMES)
      message(FATAL_ERROR "the floor list names ${b} below ${floor} before ${b} has a line of its own")
    endif()
    list(APPEND allowed ${ALLOWED_${b}})
  endforeach()
  list(APPEND FLOOR_NAMES "${floor}")
  set(ALLOWED_${floor} "")
  foreach(f IN LISTS FLOOR_NAMES)  # in floor order, ground first
    if(f IN_LIST allowed)
      list(APPEND ALLOWED_${floor} "${f}")
    endif()
  endforeach()
endforeach()

# The floor of a path from the root: the longest floor folder it lies in, or "" for none.
function(floor_of path out)
  set(best "")
  foreach(f IN LISTS FLOOR_NAMES)
    string(LENGTH "${f}" n)
    string(LENGTH "${best}" bn)
    string(LENGTH "${path}" pn)
    if(pn GREATER n AND n GREATER bn)
      string(SUBSTRING "${path}" 0 ${n} head)
      string(SUBSTRING "${path}" ${n} 1 sep)
      if(head STREQUAL f AND sep STREQUAL "/")
        set(best "${f}")
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The include lines of a file as "line|kind|name" (kind is " for quoted, < for angled).
function(includes_of file out)
  file(READ "${file}" text)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(found "")
  set(from 0)
  foreach(l IN LISTS lines)
    if(NOT l MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(kind "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    # The line number: the newlines before the line's first place at or after the last one found.
    string(SUBSTRING "${text}" ${from} -1 rest)
    string(FIND "${rest}" "${l}" at)
    if(at LESS 0)
      set(at 0)
    endif()
    math(EXPR pos "${from} + ${at}")
    string(SUBSTRING "${text}" 0 ${pos} before)
    string(REGEX REPLACE "[^\n]" "" newlines "${before}")
    string(LENGTH "${newlines}" n)
    math(EXPR number "${n} + 1")
    math(EXPR from "${pos} + 1")
    list(APPEND found "${number}|${kind}|${name}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The file a quoted include names, as a path from the root, or "" when it is not in the tree.
function(resolve file name out)
  get_filename_component(dir "${file}" DIRECTORY)
  set(result "")
  if(EXISTS "${ROOT}/${dir}/${name}" AND NOT IS_DIRECTORY "${ROOT}/${dir}/${name}")
    set(result "${dir}/${name}")
  else()
    foreach(r IN LISTS INCLUDE_ROOTS)
      if(EXISTS "${ROOT}/${r}${name}" AND NOT IS_DIRECTORY "${ROOT}/${r}${name}")
        set(result "${r}${name}")
        break()
      endif()
    endforeach()
  endif()
  if(result)
    file(REAL_PATH "${ROOT}/${result}" real)
    file(RELATIVE_PATH result "${ROOT}" "${real}")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(files "")
foreach(top IN ITEMS engine SDK game app)
  file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.hpp" "${ROOT}/${top}/*.cpp")
  list(APPEND files ${found})
endforeach()
list(SORT files)

set(faults "")
# The engine's headers that include the platform.
set(platform_headers "")
foreach(file IN LISTS files)
  floor_of("${file}" floor)
  if(floor STREQUAL "engine" AND file MATCHES "\\.(h|hpp)$")
    includes_of("${ROOT}/${file}" incs)
    foreach(inc IN LISTS incs)
      string(REPLACE "|" ";" parts "${inc}")
      list(GET parts 2 name)
      if(name MATCHES "${PLATFORM_HEADER}")
        list(APPEND platform_headers "${file}")
        set(PLATFORM_OF_${file} "${name}")
        break()
      endif()
    endforeach()
  endif()
endforeach()

foreach(file IN LISTS files)
  floor_of("${file}" floor)
  if(NOT floor)
    list(APPEND faults "${file}: lies in no floor (give its folder a line in the floor list of CheckFloors.cmake)")
    continue()
  endif()
  includes_of("${ROOT}/${file}" incs)
  foreach(inc IN LISTS incs)
    string(REPLACE "|" ";" parts "${inc}")
    list(GET parts 0 line)
    list(GET parts 1 kind)
    list(GET parts 2 name)
    if(kind STREQUAL "<")
      set(where "${file}:${line}: #include <${name}>")
    else()
      set(where "${file}:${line}: #include \"${name}\"")
    endif()
    if(name MATCHES "${PLATFORM_HEADER}")
      if(NOT floor STREQUAL "engine")
        list(APPEND faults "${where}: only the engine includes SDL, OpenGL or SQLite (ask the engine for what is needed)")
      endif()
      continue()
    endif()
    if(NOT kind STREQUAL "\"")
      continue()
    endif()
    resolve("${file}" "${name}" target)
    if(NOT target)
      continue()  # not a file of the tree
    endif()
    floor_of("${target}" to)
    if(NOT to)
      list(APPEND faults "${where}: ${target} lies in no floor")
    elseif(NOT to IN_LIST ALLOWED_${floor})
      string(REPLACE ";" ", " may "${ALLOWED_${floor}}")
      list(APPEND faults "${where}: ${floor} may not include ${to} (it may include ${may})")
    elseif(NOT floor STREQUAL "engine" AND target IN_LIST platform_headers)
      list(APPEND faults
           "${where}: ${target} includes <${PLATFORM_OF_${target}}>, which only the engine's own files may see")
    endif()
  endforeach()
endforeach()

# The architecture page draws the same floors, top first, one table row each: it must not drift.
set(DOC "${ROOT}/docs/ARCHITECTURE.md")
if(EXISTS "${DOC}")
  file(STRINGS "${DOC}" rows REGEX "^\\| `[^`]+/` \\|")
  set(drawn "")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^\\| `([^`]+)/` \\|" _ "${row}")
    list(PREPEND drawn "${CMAKE_MATCH_1}")
  endforeach()
  if(NOT drawn STREQUAL FLOOR_NAMES)
    string(REPLACE ";" ", " d "${drawn}")
    string(REPLACE ";" ", " f "${FLOOR_NAMES}")
    list(APPEND faults "docs/ARCHITECTURE.md: its floor table, ground first, reads ${d}, but the floors are ${f}")
  endif()
endif()

list(LENGTH files checked)
if(faults)
  list(LENGTH faults n)
  string(REPLACE ";" "\n" text "${faults}")
  message("${text}")
  message(FATAL_ERROR "${n} include(s) break the floors (${checked} files checked)")
endif()
message(STATUS "the includes of ${checked} files keep to the floors")
