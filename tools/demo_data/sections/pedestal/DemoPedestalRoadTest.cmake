# Run by CTest (tools/CMakeLists.txt): the pedestal section, as demo_data
# --pedestal writes it, run by the program on the virtual clock with the
# demo's controllers' script. Player 1 joins at the level's start at x 1 and
# holds his stick up: he supports (move flag 0x20). The hero walks up beside
# him, jumps, comes down onto his head and stands there (the pedestal state,
# the frame line's "pedestal p0 on p1"), then jumps off with A and lands on
# the ground past him. Two hops from the right bring it back onto his head;
# his stick down lays it down (the laying-down flag 0x80 while his track
# plays), and once the track has played out he supports no more and the
# hero falls to the ground beside him.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoPedestalRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(pedestal "${WORK_DIR}" out)

if(NOT out MATCHES "zok: player 1 joins at frame [0-9]+, its hero placed at \\(1\\.00, -0\\.50\\), hp 3\n")
  fail("player 1 does not join at the pedestal spot")
endif()
# A move-flags field with 0x20 set: its second hex digit from the right odd
# in its upper half (2, 3, 6, 7, a, b, e, f).
set(supporting "p1 StateIdle [-0-9.]+ [-0-9.]+ flags 0x[0-9a-f][0-9a-f][2367abef][0-9a-f]")
in_order_overlapping(out "--pedestal"
  # the hero on the ground short of him, player 1 supporting
  "hero StateIdle -[0-9.]+ -0\\.50 [^\n]*  ${supporting}  wm level\n"
  # in the air, then caught on his head: the hop onto it, then standing
  # on its top (the head's top at 0.5, the hero's circle of 0.5 above it)
  "hero StateJump [^\n]*  ${supporting}  wm level\n"
  "hero StateOnPedestal [^\n]*  ${supporting}  pedestal p0 on p1  wm level\n"
  "hero StateOnPedestal 1\\.00 1\\.00 [^\n]*  ${supporting}  pedestal p0 on p1  wm level\n"
  # off with A, no longer on him
  "hero StateJump [^\n]*  p1 StateIdle [-0-9.]+ [-0-9.]+ flags 0x[0-9a-f]+  wm level\n"
  # down on the ground past him
  "hero StateIdle ([2-9]\\.[0-9][0-9]) -0\\.50 "
  # back onto his head with two hops from the right
  "hero StateOnPedestal [^\n]*  ${supporting}  pedestal p0 on p1  wm level\n"
  # he lays the hero down: the laying-down flag 0x80 beside 0x20 while
  # the track plays, the hero carried along by his head
  "hero StateOnPedestal [^\n]*  p1 StateIdle [-0-9.]+ [-0-9.]+ flags 0x[0-9a-f][0-9a-f][abef][0-9a-f]  pedestal p0 on p1  wm level\n"
  # then he supports no more and the hero falls to the ground beside him
  "hero StateFalling [^\n]*  p1 StateIdle [-0-9.]+ [-0-9.]+ flags 0x[0-9a-f][0-9a-f][014589cd][0-9a-f]  wm level\n"
  "hero StateIdle [0-2]\\.[0-9][0-9] -0\\.50 ")
if(NOT out MATCHES "\nzok: pedestal: p0 on p1 ([6-9][0-9]|[1-9][0-9][0-9]+) frames\n")
  fail("the closing report does not count a second or more of the hero on player 1's head")
endif()

road_finish("the pedestal's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
