# Run by CTest (tools/CMakeLists.txt): on the virtual clock a run repeats,
# however busy the machine. Busy loops (one a core the test may run on, up
# to eight, started here and stopped at the end) make the loading threads run
# late and slow against the main thread, which is what the virtual clock's
# waits must hide. The scripted road's first 15 s (--frame-limit 900: the
# logo screen, the main menu, the home-button menu, the new game's load, the
# pause and the hero's first steps and jump; demo_level_road runs the whole
# road) runs twice on the same data and script; the report lines, frame
# hashes included, the frames written and the sound written (--audio-out)
# must be the same, and the sound must last as long as the frames it was
# mixed for (1/60 s a frame: the game's and the home-button menu's). Then
# the level alone runs twice drawing every frame (--raster), whose lines
# must agree in every frame's hash, and once drawing only the frames it
# writes: the frames written must be the same too. Those stop at
# frame 200 (--frame-limit), the level loaded and on screen for some 100
# frames, its actors, friezes and effects drawn: drawing every frame is most
# of a run's time (about 130 ms a frame under the sanitizers on two cores),
# and the whole level's 643 frames passed the runs' time limit there.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P RepeatRunTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)

file(REMOVE_RECURSE "${WORK_DIR}")

# The busy loops: each under `timeout`, so that none outlives a test that
# stops early (CTest's own time limit included); killing `timeout` ends its
# loop too.
# The cores this test may run on (nproc follows the process's affinity, as
# `taskset` sets it), not the machine's.
execute_process(COMMAND nproc OUTPUT_VARIABLE cores OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE nproc_rc)
if(NOT nproc_rc EQUAL 0 OR NOT cores MATCHES "^[0-9]+$")
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
endif()
if(cores GREATER 8)
  set(cores 8)
endif()
set(hogs "")
foreach(i RANGE 1 ${cores})
  execute_process(COMMAND sh -c "timeout 400 sh -c 'while :; do :; done' >/dev/null 2>&1 & echo $!"
    OUTPUT_VARIABLE pid OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND hogs ${pid})
endforeach()
function(stop_hogs)
  if(hogs)
    execute_process(COMMAND kill ${hogs} OUTPUT_QUIET ERROR_QUIET)
  endif()
endfunction()
# Every failure stops the busy loops first.
function(repeat_fail text)
  stop_hogs()
  message(FATAL_ERROR "${text}")
endfunction()

# Runs the program into the frame folder ${WORK_DIR}/${name}; sets
# ${name}_lines to its report without what may differ between runs (the
# load times, the frame times, the folders' names) and ${name}_frames to the frames written.
function(run_program name)
  execute_process(COMMAND "${PROGRAM}" ${ARGN} --nand "${WORK_DIR}/nand-${name}" --frames-out "${WORK_DIR}/${name}"
      --audio-out "${WORK_DIR}/${name}.wav" --frame-line every fastexit=0
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  if(NOT rc EQUAL 0)
    repeat_fail("${name}: the program failed (${rc}):\n${out}\n${err}")
  endif()
  string(REGEX REPLACE "in [0-9.]+ ms" "in - ms" out "${out}")
  # The run's own frame times (their frame counts stay).
  string(REGEX REPLACE "(frame times \\([^)]*\\))[^\n]*" "\\1: TIMES" out "${out}")
  string(REPLACE "${WORK_DIR}/${name}.wav" "SOUND" out "${out}")
  string(REPLACE "${WORK_DIR}/${name}" "FRAMES" out "${out}")
  string(REGEX REPLACE "zok: frames to FRAMES, every ([0-9]+)[^\n]*" "zok: frames to FRAMES, every \\1" out "${out}")
  set(${name}_lines "${out}" PARENT_SCOPE)
  file(GLOB frames RELATIVE "${WORK_DIR}/${name}" "${WORK_DIR}/${name}/frame_*.png")
  list(SORT frames)
  set(${name}_frames "${frames}" PARENT_SCOPE)
endfunction()

# The two frame folders hold the same frames, pixel for pixel.
function(compare_frames a b)
  if(NOT "${${a}_frames}" STREQUAL "${${b}_frames}" OR NOT ${a}_frames)
    repeat_fail("${a} and ${b} wrote other frames: [${${a}_frames}] and [${${b}_frames}]")
  endif()
  execute_process(COMMAND "${PYTHON}" "${COMPARE_FRAMES}" "${WORK_DIR}/${a}" "${WORK_DIR}/${b}"
    RESULT_VARIABLE differ OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(differ)
    repeat_fail("the frames of ${a} and ${b} differ:\n${report}")
  endif()
endfunction()

# The scripted road twice.
set(data "${WORK_DIR}/demo-data")
execute_process(COMMAND "${DEMO_DATA}" "${data}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  repeat_fail("demo_data failed (${rc}):\n${err}")
endif()
foreach(name first second)
  run_program(${name} --data "${data}" --pads "${data}/demo_pads.txt" --virtual-clock --frames 20 --frame-every 60
    --frame-limit 900)
endforeach()
if(NOT first_lines MATCHES "gx frame [0-9]+ hash [0-9a-f]+[^\n]*\n[^\n]*home-button menu opened at frame")
  repeat_fail("the report lacks the frame hashes or the home-button menu:\n${first_lines}")
endif()
# The frame lines agree, every frame's hash included, but for the first
# frame's count of resources pending: the start-up world's load hands its
# resources to the loading thread while that frame runs, how many before its
# line depends on that thread.
function(compare_lines a b)
  foreach(name ${a} ${b})
    string(REGEX REPLACE "(^|\n)(frame +1  [^\n]*  resources pending )[0-9]+" "\\1\\2-" ${name}_compared
      "${${name}_lines}")
  endforeach()
  if(NOT ${a}_compared STREQUAL ${b}_compared)
    file(WRITE "${WORK_DIR}/${a}.txt" "${${a}_lines}")
    file(WRITE "${WORK_DIR}/${b}.txt" "${${b}_lines}")
    repeat_fail("two runs of the same road differ: see ${WORK_DIR}/${a}.txt and ${b}.txt")
  endif()
endfunction()
compare_lines(first second)
compare_frames(first second)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/first.wav" "${WORK_DIR}/second.wav"
  RESULT_VARIABLE differ)
if(differ)
  repeat_fail("the two runs wrote other sound: first.wav and second.wav differ")
endif()
# The file holds what the report says was mixed, 44 bytes of header then 4
# bytes a stereo sample, and that lasts as long as the frames it was mixed
# for: the game's frames and the home-button menu's, within the two frames
# of start-up's loading screen before the first counted one.
# The frame limit ends the run before the road's closing report: the loop's
# last line counts the frames run.
if(NOT first_lines MATCHES "zok: the loop ended at frame ([0-9]+), before the demo road was over\n" )
  repeat_fail("the report lacks the frames run:\n${first_lines}")
endif()
set(frames_run ${CMAKE_MATCH_1})
set(menu_frames 0)
string(REGEX MATCHALL "menu opened at frame [0-9]+ and closed after [0-9]+ frame" openings "${first_lines}")
foreach(opening IN LISTS openings)
  string(REGEX REPLACE ".* after ([0-9]+) frame" "\\1" drawn "${opening}")
  math(EXPR menu_frames "${menu_frames} + ${drawn}")
endforeach()
if(NOT first_lines MATCHES "zok: audio mixed [0-9.]+ s \\(([0-9]+) stereo samples at 32000 Hz\\)[^\n]*. written to SOUND\n")
  repeat_fail("the report lacks the sound mixed:\n${first_lines}")
endif()
set(samples ${CMAKE_MATCH_1})
file(SIZE "${WORK_DIR}/first.wav" wav_bytes)
math(EXPR expected_bytes "44 + 4 * ${samples}")
if(NOT wav_bytes EQUAL expected_bytes)
  repeat_fail("first.wav holds ${wav_bytes} bytes, not the ${expected_bytes} of ${samples} samples")
endif()
# 32000 / 60 samples a frame.
math(EXPR frame_samples "(${frames_run} + ${menu_frames}) * 32000 / 60")
math(EXPR off "${samples} - ${frame_samples}")
if(off LESS -1067 OR off GREATER 1067)
  repeat_fail("${samples} samples for ${frames_run} frames and ${menu_frames} menu frames (${frame_samples})")
endif()

# The level alone, every frame drawn or only those written.
set(level "${WORK_DIR}/level-data")
execute_process(COMMAND "${DEMO_DATA}" --no-logos "${level}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT rc EQUAL 0)
  repeat_fail("demo_data --no-logos failed (${rc}):\n${err}")
endif()
run_program(drawn --data "${level}" --virtual-clock --frames 8 --frame-every 4 --frame-limit 200)
foreach(name all all_again)
  run_program(${name} --data "${level}" --virtual-clock --frames 8 --frame-every 4 --frame-limit 200 --raster)
endforeach()
compare_lines(all all_again)
compare_frames(drawn all)
stop_hogs()
file(REMOVE_RECURSE "${WORK_DIR}")
