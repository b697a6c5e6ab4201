# Run by CTest (tools/CMakeLists.txt): the throws onto another layer, as
# demo_data --layers writes them, run by the program on the virtual clock
# with the demo's controllers' script. Player 1 joins at the level's start,
# standing at x -5. The hero walks right into the bouncer at x 0.5, which
# throws it (StateBounceToLayer) onto the platform of the farther layer, a
# sub-scene at depth -3 ("z -3.00" on the hero's and player 1's fields),
# player 1 carried along to a spot above the target (x 8.5); walking on,
# the hero comes to the second bouncer there, which throws both back onto
# the road's layer at x 3. Walking on along the road, the hero comes to a
# third bouncer (x 7), a plain one: its bounce stim sends him up and on to
# the right, and he lands further on. All three are bounce triggers
# ("bounce bouncer_near layer", "bounce bouncer_road stim" on the frame
# line, "bounces 3" closing).
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoLayersRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(layers "${WORK_DIR}" out)

if(NOT out MATCHES "zok: player 1 joins at frame [0-9]+, its hero placed at \\(-5\\.00, -0\\.50\\), hp 3\n")
  fail("player 1 does not join at the layers spot")
endif()
set(p1 "  p1 State")
in_order(out "--layers"
  # both on the road's layer, player 1 standing at his spot
  "hero StateIdle [^\n]* on edge [0-9]+ of ground_left [^\n]*${p1}Idle -5\\.00 -0\\.50 flags 0x[0-9a-f]+  wm level\n"
  # the flight to the farther layer, player 1 carried
  "hero StateBounceToLayer [^\n]* z -[0-2]\\.[0-9][0-9][^\n]*${p1}[A-Za-z]+ [-0-9.]+ [-0-9.]+ flags 0x[0-9a-f]+ z -"
  # both on the farther layer's platform (its top at 4.5), the hero
  # walking on past the target, player 1 standing on it
  "hero StateIdle (9|1[0-2])\\.[0-9][0-9] 5\\.00 on edge 0 of far_platform z -3\\.00 [^\n]*${p1}Idle 8\\.50 5\\.00 flags 0x[0-9a-f]+ z -3\\.00  wm level\n"
  # the flight back
  "hero StateBounceToLayer [^\n]* z -[0-2]\\.[0-9][0-9]"
  # both back on the road's layer, on ground_right at x 3 (no depth on
  # either field)
  "hero StateIdle 3\\.[0-9][0-9] -0\\.50 on edge [0-9]+ of ground_right in view [^\n]*${p1}Idle 3\\.[0-9][0-9] -0\\.50 flags 0x[0-9a-f]+  wm level\n")
# The first two bouncers throw to their linked layer targets; the third,
# back on the road, sends a bounce stim: the hero, walking into it on the
# ground, rises above it and comes down standing further on.
in_order(out "--layers bounces"
  "  bounce bouncer_near layer"
  "  bounce bouncer_far layer"
  "hero StateIdle [0-9]\\.[0-9][0-9] -0\\.50 [^\n]*  bounce bouncer_road stim"
  "hero StateJump [0-9]\\.[0-9][0-9] [12]\\.[0-9][0-9] "
  "hero StateIdle (9|1[0-2])\\.[0-9][0-9] ")
if(NOT out MATCHES "\nzok: bounces 3, geyser launched 0, teleports 0\n")
  fail("the closing report does not count the three bounces")
endif()
if(NOT out MATCHES "\nzok: +hero wall slides 0, glides 0; bounce to layer 2, players carried 2\n")
  fail("the closing report does not count two bounces to a layer carrying player 1 each time")
endif()

# The tutorial zone over the start: the hero's Nunchuk prompt alone, then,
# with player 1 in play on the Classic Controller, the two prompts in turn;
# gone once the hero has walked out of the zone.
in_order(out "--layers, the start's tutorial"
  "hero StateIdle -6\\.00 -0\\.50 [^\n]*  tutorial 4  "
  "  tutorial 5  "
  "  tutorial 4  "
  "  tutorial 5  "
  "hero StateIdle [0-9]\\.[0-9][0-9] -0\\.50 on edge [0-9]+ of ground_right[^\n]*lastplayer [a-z]+ [0-9]+ [a-z]+${p1}")
if(NOT out MATCHES "\nzok: tutorials shown: tutorial_start \\(pad types 4 5\\); sprint tutorial on; prompt drew \"Move with the Control Stick, jump with A\", \"Move with the left stick, jump with b\"\n")
  fail("--layers: the closing report does not name the start's tutorial with both pad types and the two lines its prompt drew")
endif()
road_finish("the layers' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
