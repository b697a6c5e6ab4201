# Run by CTest (tools/CMakeLists.txt): Big Mama's level, as demo_data
# --boss mama writes it, run by the program on the virtual clock with the
# demo's controllers' script. A new game opens demo_bosses at Big Mama's
# arena; she is placed disabled, and the zone the hero walks into wakes
# her. He punches her three times: each punch moves the damage stage and
# throws five eyes, the third opens phase 1. Her animation graph plays one
# animation per phase: phase 1's shows weak point A, which he punches (the
# players ejected, phase 2); phase 2's ejects the players and shows A again
# (phase 3); the fight's end shows weak point B (phase 4), steps a phase
# back with an ejection, starts her cinematic and shows the final weak
# point (the players ejected, reward action 26, phase 4 again), whose links
# are Big Mama and map_end_mama: the boss medal, the closing sequence, the
# level's end.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBossMamaRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run("boss mama" "${WORK_DIR}" out)

if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_bosses\\.isc\" loaded")
  fail("the gameplay screen did not load the boss level")
endif()

# --- asleep: no field of hers until the hero has walked into the zone
# (from x -4 to the zone's edge at x -1).
string(REGEX MATCH "\nframe [0-9]+ [^\n]* hero State[A-Za-z]+ (-?[0-9.]+) [^\n]*  boss mama phase 0 hits 3" woke "${out}")
if(NOT woke)
  fail("the frame line never showed Big Mama awake")
elseif(CMAKE_MATCH_1 LESS -2.5)
  fail("Big Mama was awake before the hero reached the zone that wakes her (hero at ${CMAKE_MATCH_1})")
endif()

# --- the punches: the damage stages of three punches needed, five eyes a
# punch, phase 1 after the third; then the weak points' phases, the step
# back and the final weak point's phase.
in_order(out "Big Mama's phases"
  "  boss mama phase 0 hits 3 stage 0 eyes 0"
  "  boss mama phase 0 hits 2 stage 2 eyes 5"
  "  boss mama phase 0 hits 1 stage 3 eyes 10"
  "  boss mama phase 1 hits 0 stage 5 eyes 15"
  "  boss mama phase 2 hits 0 stage 5 eyes 15"
  "  boss mama phase 3 hits 0 stage 5 eyes 15"
  "  boss mama phase 4 hits 0 stage 5 eyes 15"
  "  boss mama phase 3 hits 0 stage 5 eyes 15"
  "  seq seq_mama_cine 1 playing"
  "  boss mama phase 4 hits 0 stage 5 eyes 15"
  "  seq seq_mama_end 0 playing")

# --- the ejections: the hero bounced back to his place after weak point
# A's first defeat.
in_order(out "the first ejection"
  "  boss mama phase 2 hits 0"
  "hero StateBounceToLayer ")

if(NOT out MATCHES "zok: level [^\n]* completed at frame [0-9]+\n")
  fail("the boss level was not completed")
endif()
# Six ejections: after A twice and B, phase 2's marker, the step back and
# the final weak point; action 26 once in the reward manager, for player 0
# (the main player); weak point A shown twice (phases 1 and 2), B once
# (from phase 3), the final one once.
if(NOT out MATCHES "\nzok: bosses: mama phases 4 eyes 15 ejected 6 rewarded 1 shown A 2 B 1 final 1 medal\n")
  string(REGEX MATCH "zok: bosses:[^\n]*" found "${out}")
  fail("the closing report does not give Big Mama's phases, her eyes, the six ejections, action 26, her weak points' shows and the medal: ${found}")
endif()
road_finish("demo_data --boss mama")
