# Run by CTest (tools/CMakeLists.txt): the moray's boss level, as demo_data
# --boss moray writes it, run by the program on the virtual clock with the
# demo's controllers' script. A new game opens demo_bosses, a level of its
# own, at the moray's arena; the hero walks into the fight's end, whose
# trigger reaches map_end_moray: it shows the boss medal, which plays the
# closing sequence its first link names and ends the level.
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

# --- the map end: the boss medal shown once, from map_end_moray, and the
# level ended after its closing sequence.
if(NOT out MATCHES "zok: level [^\n]* completed at frame [0-9]+\n")
  fail("the boss level was not completed")
endif()
if(NOT out MATCHES "\nzok: bosses: moray medal\n")
  string(REGEX MATCH "zok: bosses:[^\n]*" found "${out}")
  fail("the closing report has no medal from map_end_moray: ${found}")
endif()
road_finish("demo_data --boss moray")
