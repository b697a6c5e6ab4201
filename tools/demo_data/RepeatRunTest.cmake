# Run by CTest (tools/CMakeLists.txt): on the virtual clock a run repeats.
# The scripted road (the logo screen, the home-button menu, both loads) runs
# twice on the same data and script; the report lines, frame hashes
# included, and the frames written must be the same. Then the level alone
# runs once drawing every frame (--raster) and once drawing only the frames
# it writes: the frames written must be the same too.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P RepeatRunTest.cmake
foreach(var DEMO_DATA PROGRAM WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")

# Runs the program into the frame folder ${WORK_DIR}/${name}; sets
# ${name}_lines to its report without what may differ between runs (the
# load times, the folders' names) and ${name}_frames to the frames written.
function(run_program name)
  execute_process(COMMAND "${PROGRAM}" ${ARGN} --nand "${WORK_DIR}/nand-${name}" --frames-out "${WORK_DIR}/${name}"
      fastexit=0
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the program failed (${rc}):\n${out}\n${err}")
  endif()
  string(REGEX REPLACE "in [0-9.]+ ms" "in - ms" out "${out}")
  string(REPLACE "${WORK_DIR}/${name}" "FRAMES" out "${out}")
  string(REGEX REPLACE "zok: frames to FRAMES, every ([0-9]+)[^\n]*" "zok: frames to FRAMES, every \\1" out "${out}")
  set(${name}_lines "${out}" PARENT_SCOPE)
  file(GLOB frames RELATIVE "${WORK_DIR}/${name}" "${WORK_DIR}/${name}/frame_*.png")
  list(SORT frames)
  set(${name}_frames "${frames}" PARENT_SCOPE)
endfunction()

# The two frame folders hold the same frames, byte for byte.
function(compare_frames a b)
  if(NOT "${${a}_frames}" STREQUAL "${${b}_frames}" OR NOT ${a}_frames)
    message(FATAL_ERROR "${a} and ${b} wrote other frames: [${${a}_frames}] and [${${b}_frames}]")
  endif()
  foreach(frame IN LISTS ${a}_frames)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/${a}/${frame}" "${WORK_DIR}/${b}/${frame}"
      RESULT_VARIABLE differ)
    if(differ)
      message(FATAL_ERROR "${frame} differs between ${a} and ${b}")
    endif()
  endforeach()
endfunction()

# The scripted road twice.
set(data "${WORK_DIR}/demo-data")
execute_process(COMMAND "${DEMO_DATA}" "${data}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "demo_data failed (${rc}):\n${err}")
endif()
foreach(name first second)
  run_program(${name} --data "${data}" --pads "${data}/demo_pads.txt" --virtual-clock --frames 20 --frame-every 60)
endforeach()
if(NOT first_lines MATCHES "gx frame [0-9]+ hash [0-9a-f]+[^\n]*\n[^\n]*home-button menu opened at frame")
  message(FATAL_ERROR "the report lacks the frame hashes or the home-button menu:\n${first_lines}")
endif()
if(NOT first_lines STREQUAL second_lines)
  file(WRITE "${WORK_DIR}/first.txt" "${first_lines}")
  file(WRITE "${WORK_DIR}/second.txt" "${second_lines}")
  message(FATAL_ERROR "two runs of the same road differ: see ${WORK_DIR}/first.txt and second.txt")
endif()
compare_frames(first second)

# The level alone, every frame drawn or only those written.
set(level "${WORK_DIR}/level-data")
execute_process(COMMAND "${DEMO_DATA}" --no-logos "${level}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "demo_data --no-logos failed (${rc}):\n${err}")
endif()
run_program(drawn --data "${level}" --virtual-clock --frames 8 --frame-every 4)
run_program(all --data "${level}" --virtual-clock --frames 8 --frame-every 4 --raster)
compare_frames(drawn all)
file(REMOVE_RECURSE "${WORK_DIR}")
