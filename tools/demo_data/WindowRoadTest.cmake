# Run by CTest (tools/CMakeLists.txt): the program in its window mode
# (--window) on SDL's dummy video and sound drivers, the demo level without
# its logos, on the virtual clock. Events go into the window's event queue
# as a player's would (ZOK_WINDOW_EVENTS, sdk/host/HostWindow.cpp): Space
# ends the hero's level-start state, the right arrow walks him right, Space
# jumps; then a gamepad is plugged in (remote 1), its A joins player 1, and
# pulling it out shows the game's message for a lost remote. Every frame
# drawn is shown, and the last one shown is the last one drawn.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P WindowRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)

set(data "${WORK_DIR}/demo-data")
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${DEMO_DATA}" --no-logos "${data}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "demo_data --no-logos failed (${rc}):\n${out}\n${err}")
endif()
set(events "150 key down Space;156 key up Space;200 key down Right;300 key down Space;306 key up Space"
  ";380 key up Right;390 pad in;400 pad 0 down a;406 pad 0 up a;450 pad out 0")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    "ZOK_WINDOW_EVENTS=${events}"
    "${PROGRAM}" --data "${data}" --nand "${WORK_DIR}/nand" --window --virtual-clock --frame-line every
    --frame-limit 540 map=world/demo/demo_level.isc fastexit=0
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program failed in its window (${rc}):\n${out}\n${err}")
endif()
if(NOT out MATCHES "zok: window open: remote 0 on the keyboard")
  fail("the window does not open")
endif()

# The hero's x and state, frame by frame.
string(REGEX MATCHALL "  hero State[A-Za-z]+ [-0-9.]+ [-0-9.]+" heroes "${out}")
set(first_x "")
set(last_x "")
set(top_y -100)
set(jumped FALSE)
foreach(h IN LISTS heroes)
  string(REGEX REPLACE "  hero (State[A-Za-z]+) ([-0-9.]+) ([-0-9.]+)" "\\1;\\2;\\3" fields "${h}")
  list(GET fields 0 state)
  list(GET fields 1 x)
  list(GET fields 2 y)
  if(state STREQUAL "StateJump")
    set(jumped TRUE)
  endif()
  if(NOT state STREQUAL "StateStartLevel" AND first_x STREQUAL "")
    set(first_x ${x})
  endif()
  set(last_x ${x})
  if(y GREATER top_y)
    set(top_y ${y})
  endif()
endforeach()
if(first_x STREQUAL "")
  fail("the hero never leaves his level-start state (Space in the window)")
else()
  if(NOT last_x GREATER first_x OR last_x LESS 0)
    fail("the hero does not walk right with the right arrow: from x ${first_x} to ${last_x}")
  endif()
endif()
if(NOT jumped OR NOT top_y GREATER 0.3)
  fail("the hero does not jump with Space (jump state seen: ${jumped}, highest y ${top_y})")
endif()

# The gamepad: remote 1 connects, its A joins player 1, its removal shows
# the pad-disconnection message on the one-button page.
in_order(out "the gamepad" "zok: player 1 joined at frame [0-9]+: 2 of 4 active\n"
  "zok: system message 0 shown at frame [0-9]+: page TRCMessage_OneButton\n")
if(NOT out MATCHES "input p0 NUNCHUCK p1 NUNCHUCK")
  fail("remote 1 (the gamepad) does not show as a remote with a Nunchuk")
endif()

# Every frame drawn is shown, the last one last.
string(REGEX MATCHALL "gx frame +[0-9]+ hash [0-9a-f]+" drawn "${out}")
list(GET drawn -1 last_drawn)
string(REGEX REPLACE "gx frame +([0-9]+) hash ([0-9a-f]+)" "\\1;\\2" last_drawn "${last_drawn}")
list(GET last_drawn 0 drawn_count)
list(GET last_drawn 1 drawn_hash)
if(NOT out MATCHES "zok: window: ([0-9]+) frame\\(s\\) shown, the last hash ([0-9a-f]+)\n")
  fail("the closing report does not give the frames the window showed")
else()
  set(shown_count ${CMAKE_MATCH_1})
  set(shown_hash ${CMAKE_MATCH_2})
  if(NOT shown_count EQUAL drawn_count OR NOT shown_hash STREQUAL drawn_hash)
    fail("the window showed ${shown_count} frames, the last hash ${shown_hash}; the last frame line drew "
      "${drawn_count}, hash ${drawn_hash}")
  endif()
endif()

road_finish("the window's road")
