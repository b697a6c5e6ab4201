# Run by CTest (tools/CMakeLists.txt): the moray's boss level, as demo_data
# --boss moray writes it, run by the program on the virtual clock with the
# demo's controllers' script. A new game opens demo_bosses, a level of its
# own, at the moray's arena; the hero walks through the first step's zone
# (the moray sets off on its nodes) to the pool's edge, where he punches
# the weak point the step shows as the moray swims by: the hit stops the
# step (state 1, between steps). He walks back left to the next step's
# zone, behind the start, and on to the edge again, three times; the last
# hit stops the last step, whose stop trigger reaches map_end_moray, and
# starts the death (shrink, retract, finished); the map end shows the boss
# medal, which plays the closing sequence its first link names and ends the
# level.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBossMorayRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run("boss moray" "${WORK_DIR}" out)

# --- the level: its own, from its own bundle, the hero at its start.
if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_bosses\\.isc\" loaded")
  fail("the gameplay screen did not load the boss level")
endif()
if(NOT out MATCHES "bundles registered: bundle, demo_bosses;")
  string(REGEX MATCH "bundles registered:[^\n]*" found "${out}")
  fail("the boss level does not read from its own bundle: ${found}")
endif()
if(NOT out MATCHES "zok: player 0's hero placed at \\(-4\\.00, -0\\.50\\)")
  fail("the hero does not start at the boss level's checkpoint")
endif()

# --- the fight: each zone the hero walks into starts the next step and its
# music (the death's after the last hit; the moray sets off on its first
# node with the first); the second part's weak point is spawned on its bone
# and shown by each step's tween set, and each hit stops the step: the
# moray between steps, the weak point hidden until the next step shows it.
in_order(out "--boss moray, the steps started in order with their music, the weak point shown and hit in each, the death"
  "  boss moray sequence step 0/3 parts 4 music -1 "
  "  boss moray sequence step 1/3 parts 4 music 0 [a-z]+ [a-z]+ tobbo shown at "
  "  boss moray between step 1/3 parts 4 music 0 [a-z]+ [a-z]+ tobbo hidden "
  "  boss moray sequence step 2/3 parts 4 music 1 [a-z]+ [a-z]+ tobbo shown at "
  "  boss moray between step 2/3 parts 4 music 1 [a-z]+ [a-z]+ tobbo hidden "
  "  boss moray sequence step 3/3 parts 4 music 2 [a-z]+ [a-z]+ tobbo shown at "
  "  boss moray shrinking step 3/3 parts 4 music 3 [a-z]+ [a-z]+ tobbo hidden "
  "  boss moray retracting step 3/3 parts 4 music 3 "
  "  boss moray finished step 3/3 ")
# No step starts while the one before it runs: the next step's first line
# comes after the hit that stopped the one before.
foreach(step 1 2)
  math(EXPR next "${step} + 1")
  string(FIND "${out}" "  boss moray between step ${step}/3 " hit_at)
  string(FIND "${out}" "  boss moray sequence step ${next}/3 " next_at)
  if(hit_at LESS 0 OR next_at LESS hit_at)
    fail("step ${next} started before step ${step}'s weak point was hit")
  endif()
endforeach()
# The hit ending the last step fires its stop trigger, map_end_moray.
if(out MATCHES "  boss moray shrinking [^\n]*\n(.*)")
  if(NOT CMAKE_MATCH_1 MATCHES "zok: level [^\n]* completed at frame")
    fail("the level was not completed after the moray's death began")
  endif()
endif()

# --- the map end: the boss medal shown once, from map_end_moray, and the
# level ended after its closing sequence.
if(NOT out MATCHES "zok: level [^\n]* completed at frame [0-9]+\n")
  fail("the boss level was not completed")
endif()
if(NOT out MATCHES "\nzok: bosses: moray steps 3 hits 3 died medal\n")
  string(REGEX MATCH "zok: bosses:[^\n]*" found "${out}")
  fail("the closing report has not the three steps, three hits, the death and the medal: ${found}")
endif()
road_finish("demo_data --boss moray")
