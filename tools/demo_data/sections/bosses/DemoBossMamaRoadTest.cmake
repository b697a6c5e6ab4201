# Run by CTest (tools/CMakeLists.txt): Big Mama's level, as demo_data
# --boss mama writes it, run by the program on the virtual clock with the
# demo's controllers' script. A new game opens demo_bosses at Big Mama's
# arena; the hero walks into the zone that wakes her and punches her three
# times: each punch moves the damage stage and throws five eyes, the third
# opens phase 1. Her marker shows weak point A, which he punches (the
# players ejected, phase 2), then the final weak point (the players ejected,
# reward action 26, phase 3), whose links are Big Mama and map_end_mama:
# the boss medal, the closing sequence, the level's end.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBossMamaRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run("boss mama" "${WORK_DIR}" out)

if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_bosses\\.isc\" loaded")
  fail("the gameplay screen did not load the boss level")
endif()

# --- the punches: the damage stages of three punches needed, five eyes a
# punch, phase 1 after the third.
in_order("${out}" "Big Mama's punches"
  "  boss mama phase 0 hits 3 stage 0 eyes 0"
  "  boss mama phase 0 hits 2 stage 2 eyes 5"
  "  boss mama phase 0 hits 1 stage 3 eyes 10"
  "  boss mama phase 1 hits 0 stage 5 eyes 15"
  "  boss mama phase 2 hits 0 stage 5 eyes 15"
  "  boss mama phase 3 hits 0 stage 5 eyes 15")

if(NOT out MATCHES "zok: level [^\n]* completed at frame [0-9]+\n")
  fail("the boss level was not completed")
endif()
if(NOT out MATCHES "\nzok: bosses: mama phases 3 eyes 15 ejected 2 rewarded 1 medal\n")
  string(REGEX MATCH "zok: bosses:[^\n]*" found "${out}")
  fail("the closing report does not give Big Mama's phases, her eyes, the two ejections, action 26 and the medal: ${found}")
endif()
road_finish("demo_data --boss mama")
