# Run by CTest (tools/CMakeLists.txt): the cut scene, as demo_data
# --sequence writes it, run by the program on the virtual clock with the
# demo's controllers' script. The hero walks right from checkpoint_00 into
# the launcher's box (x -4.5); the launcher starts seq_intro, which takes
# the players out of play (the frame line's "seq seq_intro <frame>
# <state>", the hero "not in play") while the lever plays its pose; its
# banner shows line 4001; the camera pans to the ledge (x 9), where the
# score swings the lantern at frame 70 and waits at frame 90 until the
# lantern's tween says the swing is over; the pan back is skipped by the
# script's A (frame 150, "skip"); the players and the camera are given back
# and the hero walks on; the closing report names the cut scene seen and
# its jingle. A second run (demo_data --sequence --no-skip) plays the whole
# pan back.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoSequenceRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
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
# after frame 0, frame 199 the last.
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
if(NOT out MATCHES "  seq seq_intro 199 playing")
  fail("seq_intro does not play its last frame, 199")
endif()
if(out MATCHES "  seq seq_intro 200 ")
  fail("seq_intro plays past its score's end")
endif()
# While it plays or waits the players are out of play: the hero takes no
# input.
road_lines(out "  seq seq_intro [0-9]+ (playing|paused)" held)
foreach(line IN LISTS held)
  if(NOT line MATCHES "hero not in play")
    string(SUBSTRING "${line}" 0 40 head)
    fail("the hero is in play during seq_intro (${head})")
    break()
  endif()
endforeach()
# The banner's line while the camera goes to the ledge, then no more.
if(NOT out MATCHES "  seq seq_intro 1 playing banner 4001 " OR NOT out MATCHES "  seq seq_intro 89 playing banner 4001 ")
  fail("seq_intro's banner does not show line 4001 over its span")
endif()
if(out MATCHES "  seq seq_intro (9[1-9]|1[0-9][0-9]) [a-z]+ banner")
  fail("seq_intro's banner stays after its span")
endif()
# The camera on the trajectory: from the sequence (x -4, y -0.5) at
# (0, 2), at the ledge (13, 3.5) by frame 60, half way back at frame 120.
if(NOT out MATCHES "  seq seq_intro 30 playing[^\n]* cam 2\\.50 2\\.25")
  fail("the camera is not half way to the ledge at seq_intro's frame 30")
endif()
if(NOT out MATCHES "  seq seq_intro 60 playing[^\n]* cam 9\\.00 3\\.00")
  fail("the camera is not at the ledge at seq_intro's frame 60")
endif()
# The lantern swings from the gameplay event's frame, 70.
if(NOT out MATCHES "tween tween_lantern bob [^\n]*  seq seq_intro 69 playing[^\n]*\nframe [^\n]*tween tween_lantern swing [^\n]*  seq seq_intro 70 playing")
  fail("the lantern does not start its swing at seq_intro's frame 70")
endif()
# The wait at frame 90 holds the sequence, the camera at the ledge, until
# the swing ends; the next frame plays 91.
string(REGEX MATCHALL "  seq seq_intro 90 paused wait cam 9\\.00 3\\.00" waits "${out}")
list(LENGTH waits wait_lines)
if(wait_lines LESS 100)
  fail("seq_intro waits ${wait_lines} frames at frame 90, not the lantern's swing")
endif()
if(NOT out MATCHES "tween tween_lantern swing [^\n]*  seq seq_intro 90 paused wait[^\n]*\nframe [^\n]*tween tween_lantern bob [^\n]*  seq seq_intro 91 playing")
  fail("the wait does not end with the lantern's swing")
endif()
# The skip: A in the span [100, 150) lands on its end, 150.
if(NOT out MATCHES "  seq seq_intro 1[0-4][0-9] playing[^\n]*\nframe [^\n]*  seq seq_intro 150 playing skip")
  fail("the skip does not jump from inside its span to frame 150")
endif()
# Given back: the frame after its last the hero is in play again, the
# camera back on him (the platformer camera's view, whose centre trails a
# walking hero, within two units of him, far from the ledge), and he walks
# on.
if(NOT out MATCHES "  seq seq_intro 199 playing[^\n]*\nframe [^\n]*camera at z 0: \\((-?[0-9]+)\\.([0-9]), [^)]*\\) to \\((-?[0-9]+)\\.([0-9]),[^\n]*hero State[A-Za-z]+ (-?[0-9]+)\\.([0-9])")
  fail("the players are not given back at seq_intro's end")
else()
  # Tenths of a unit; a leading minus applies to the whole number. The
  # matches are kept first: the next MATCHES clears them.
  foreach(i 1 2 3 4 5 6)
    set(m${i} ${CMAKE_MATCH_${i}})
  endforeach()
  foreach(i 1 3 5)
    math(EXPR j "${i} + 1")
    set(whole ${m${i}})
    set(tenths ${m${j}})
    if(whole MATCHES "^-")
      math(EXPR v${i} "${whole} * 10 - ${tenths}")
    else()
      math(EXPR v${i} "${whole} * 10 + ${tenths}")
    endif()
  endforeach()
  math(EXPR centre "(${v1} + ${v3}) / 2")
  math(EXPR off "${centre} - ${v5}")
  if(off LESS -20 OR off GREATER 20)
    fail("the camera is not back on the hero after the give-back (centre ${centre}, hero ${v5}, in tenths)")
  endif()
endif()
in_order(out "--sequence" "  seq seq_intro 199 playing" "hero State[A-Za-z]+ -[0-3]\\.[0-9][0-9] ")
if(NOT out MATCHES "\nzok: sequences seen: seq_intro\n")
  fail("the closing report does not name seq_intro seen")
endif()
if(NOT out MATCHES "\nzok: sounds played: [^\n]*; seq_intro jingle 1\n")
  fail("the closing report's sounds do not name seq_intro's jingle")
endif()

# Without the A: no skip, every frame of the pan back plays.
road_option_run("sequence;no-skip" "${WORK_DIR}/no-skip" whole)
if(whole MATCHES " skip")
  fail("--no-skip still skips")
endif()
foreach(frame 100 120 149 150)
  if(NOT whole MATCHES "  seq seq_intro ${frame} playing")
    fail("--no-skip does not play the pan back's frame ${frame}")
  endif()
endforeach()
if(NOT whole MATCHES "  seq seq_intro 120 playing[^\n]* cam 2\\.50 2\\.25")
  fail("--no-skip: the camera is not half way back at frame 120")
endif()

road_finish("the cut scene's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
