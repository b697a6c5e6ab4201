# Run by CTest (tools/CMakeLists.txt): the cut scene, as demo_data
# --sequence writes it, run by the program on the virtual clock with the
# demo's controllers' script. The hero walks right from checkpoint_00 into
# the launcher's box (x -4.5); the launcher starts seq_intro, which takes
# the players out of play for its two seconds (the frame line's "seq
# seq_intro <frame> playing", the hero "not in play") while the lever
# plays its pose, then gives them back: the hero is in play again and walks
# on; the closing report names the cut scene seen.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoSequenceRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(sequence "${WORK_DIR}" out)

# The frame before the cut scene: the hero in play past checkpoint_00, at
# the launcher's box; the next frame plays the score's frame 0.
if(NOT out MATCHES "\nframe +([0-9]+)  time +([0-9.]+) [^\n]*hero State[A-Za-z]+ -(5\\.[0-4]|4\\.[5-9])[0-9] [^\n]*\nframe +([0-9]+)  time +([0-9.]+) [^\n]*hero not in play[^\n]*  seq seq_intro 0 playing")
  fail("seq_intro does not start on the frame after the hero walks into the launcher")
else()
  set(start_frame ${CMAKE_MATCH_4})
  set(start_time ${CMAKE_MATCH_5})
endif()
# Its frames count 60 a second of the virtual clock: frame 60 a second
# after frame 0, frame 119 the last.
if(NOT out MATCHES "\nframe +[0-9]+  time +([0-9.]+) [^\n]*  seq seq_intro 60 playing")
  fail("seq_intro never shows its frame 60")
elseif(DEFINED start_time)
  # The frame line's times have three decimals: milliseconds without the point.
  string(REPLACE "." "" a "${CMAKE_MATCH_1}")
  string(REPLACE "." "" b "${start_time}")
  math(EXPR ms "${a} - ${b}")
  if(ms LESS 990 OR ms GREATER 1010)
    fail("seq_intro's frame 60 comes ${ms} ms after its frame 0, not a second")
  endif()
endif()
if(NOT out MATCHES "  seq seq_intro 119 playing")
  fail("seq_intro does not play its last frame, 119")
endif()
if(out MATCHES "  seq seq_intro 120 ")
  fail("seq_intro plays past its score's end")
endif()
# While it plays the players are out of play: the hero takes no input.
string(REGEX MATCHALL "[^\n]*  seq seq_intro [0-9]+ playing[^\n]*" playing "${out}")
list(LENGTH playing playing_lines)
if(NOT playing_lines EQUAL 120)
  fail("seq_intro shows ${playing_lines} frame lines, not its 120")
endif()
foreach(line IN LISTS playing)
  if(NOT line MATCHES "hero not in play")
    string(SUBSTRING "${line}" 0 40 head)
    fail("the hero is in play during seq_intro (${head})")
    break()
  endif()
endforeach()
# Given back: the frame after its last the hero is in play again, and walks
# on (the stick still right).
if(NOT out MATCHES "  seq seq_intro 119 playing[^\n]*\nframe [^\n]*hero State[A-Za-z]+ -5\\.[0-9][0-9] ")
  fail("the players are not given back at seq_intro's end")
endif()
in_order("${out}" "--sequence" "  seq seq_intro 119 playing" "hero State[A-Za-z]+ -[0-3]\\.[0-9][0-9] ")
if(NOT out MATCHES "\nzok: sequences seen: seq_intro\n")
  fail("the closing report does not name seq_intro seen")
endif()

road_finish("the cut scene's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
