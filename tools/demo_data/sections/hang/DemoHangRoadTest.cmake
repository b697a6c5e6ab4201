# Run by CTest (tools/CMakeLists.txt): the co-op hang climb, as demo_data
# --hang writes it, run by the program on the virtual clock with the demo's
# controllers' script. Player 1 joins as the hero reaches the hurt section,
# standing under the ledges' cliff's near corner (x 41.5, its top at 1.8)
# facing back. The hero's running jump hangs it from that corner; player 1
# jumps and hangs from the hero's hand (the frame line's "hang p1 on p0"),
# climbs past him (StateCoopHangClimb, "hang p1 climbs past p0") onto the
# corner, climbs up onto the cliff's top while the hero still hangs below
# him, and walks on along it; then the hero climbs up after him.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoHangRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(hang "${WORK_DIR}" out)

if(NOT out MATCHES "zok: player 1 joins at frame [0-9]+, its hero placed at \\(41\\.25, -0\\.50\\), hp 3\n")
  fail("player 1 does not join under the cliff's corner")
endif()
# The hero's field, then player 1's with his move flags, then the hang field
# (when there is one), then the world map's.
set(hero_hangs "hero StateHanging 41\\.[5-9][0-9] 0\\.[0-9][0-9] on the corner of cliff ")
set(p1 "  p1 State")
in_order(out "--hang"
  # the hero hangs from the corner, player 1 still on the ground below it
  "${hero_hangs}[^\n]*${p1}Idle 41\\.25 -0\\.50 flags 0x[0-9a-f]+  wm level\n"
  # player 1 jumps, and hangs from the hero's hand
  "${hero_hangs}[^\n]*${p1}Jump "
  "${hero_hangs}[^\n]*${p1}Hanging [-0-9.]+ [-0-9.]+ flags 0x[0-9a-f]+  hang p1 on p0  wm level\n"
  # climbs past him onto the corner, above him, the hero still hanging
  "${hero_hangs}[^\n]*${p1}CoopHangClimb [-0-9.]+ [-0-9.]+ flags 0x[0-9a-f]+  hang p1 climbs past p0  wm level\n"
  "${hero_hangs}[^\n]*${p1}Hanging 41\\.[5-9][0-9] [-0-9.]+ flags 0x[0-9a-f]+  wm level\n"
  # up onto the cliff's top (the hero's circle of 0.5 on it), the hero
  # still hanging below
  "${hero_hangs}[^\n]*${p1}HangToIdle "
  "${hero_hangs}[^\n]*${p1}Idle 4[12]\\.[0-9][0-9] 2\\.[0-9][0-9] flags "
  # walked on along it; then the hero climbs up after him
  "${p1}Idle 42\\.[0-9][0-9] 2\\.[0-9][0-9] flags "
  "hero StateHangToIdle "
  "hero StateIdle 41\\.[0-9][0-9] 2\\.[0-9][0-9] on edge [0-9]+ of cliff [^\n]*${p1}Idle 42\\.[0-9][0-9] 2\\.[0-9][0-9] ")
# About a second on the hero's hand at the demo's 60 frames a second, and
# one climb past him.
if(NOT out MATCHES "\nzok: co-op hang: p1 on p0 ([0-9]+) frames, climbs past him ([0-9]+)\n")
  fail("the closing report lacks the co-op hang line")
elseif(CMAKE_MATCH_1 LESS 20 OR CMAKE_MATCH_1 GREATER 120 OR NOT CMAKE_MATCH_2 EQUAL 1)
  fail("the closing report counts ${CMAKE_MATCH_1} frames on the hero and ${CMAKE_MATCH_2} climbs past him, not a second or so and one")
endif()

road_finish("the co-op hang climb's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
