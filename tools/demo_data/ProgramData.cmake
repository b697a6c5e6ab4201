# Run by CTest (tools/CMakeLists.txt): the set-up of the program tests that
# share their data. The demo data tool writes the demo level once without
# the console's screens into WORK_DIR/clean, once with them (the logos and
# the home-button menu's folder) into WORK_DIR/full and once per damage
# kind into WORK_DIR/damaged/KIND; the tests only read those folders (the
# program reads its disc and writes nothing there). With -DCLEANUP=1 it removes
# WORK_DIR instead, once those tests are done. Each run may take up to the
# test's own limit (a loaded machine under ThreadSanitizer takes minutes).
#   cmake -DDEMO_DATA=... -DWORK_DIR=... [-DCLEANUP=1] -P ProgramData.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA WORK_DIR)

file(REMOVE_RECURSE "${WORK_DIR}")
if(CLEANUP)
  return()
endif()
foreach(run "clean|--no-logos" "full" "damaged|--no-logos;--each-damage")
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 folder)
  set(options "")
  list(LENGTH fields n)
  if(n GREATER 1)
    list(SUBLIST fields 1 -1 options)
  endif()
  execute_process(COMMAND "${DEMO_DATA}" ${options} "${WORK_DIR}/${folder}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 290)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "demo_data ${options} ${folder} failed (${rc}):\n${out}\n${err}")
  endif()
endforeach()
