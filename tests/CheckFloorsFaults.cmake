# The floor check finds what it must: run over a small tree that breaks every rule once
# (floors-fixture/), it fails and names each fault as expected.txt lists it, file and line.
#
#   cmake -DCHECK=tests/CheckFloors.cmake -DFIXTURE=tests/floors-fixture -P tests/CheckFloorsFaults.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${FIXTURE} -P "${CHECK}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "the check passed a tree whose includes break the floors:\n${out}${err}")
endif()
file(STRINGS "${FIXTURE}/expected.txt" expected)
set(faults "")
foreach(e IN LISTS expected)
  string(FIND "${err}" "${e}\n" at)
  if(at LESS 0)
    list(APPEND faults "not reported: ${e}")
  endif()
endforeach()
# Nothing beyond the expected faults: each reported line is one of them.
string(REPLACE "\n" ";" lines "${err}")
foreach(l IN LISTS lines)
  if(l MATCHES "^[^ ]+(:[0-9]+)?: " AND NOT l IN_LIST expected)
    list(APPEND faults "reported but not a fault: ${l}")
  endif()
endforeach()
if(faults)
  string(REPLACE ";" "\n" text "${faults}")
  message(FATAL_ERROR "${text}\n--- the check said:\n${err}")
endif()
list(LENGTH expected n)
message(STATUS "the check names all ${n} faults of the fixture")
