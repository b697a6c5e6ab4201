# Run by CTest (tools/CMakeLists.txt): the bird boss's level, as demo_data
# --boss bird writes it, run by the program on the virtual clock with the
# demo's controllers' script. A new game opens demo_bosses at the bird's
# arena; the hero walks into the zone that wakes the bird, whose fight
# animation drops a volley of five eggs from its body bone, sends a flock
# of three birds, drops a second volley, and shows the boss medal naming
# its closing sequence, which ends the level.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBossBirdRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run("boss bird" "${WORK_DIR}" out)

if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_bosses\\.isc\" loaded")
  fail("the gameplay screen did not load the boss level")
endif()

# --- the bird: asleep (no field) until the hero's zone wakes it, then in
# phase 0 with the fight's Glet budget.
if(NOT out MATCHES "  boss bird phase 0 eggs [0-9]+ glets 50 tail 0")
  fail("the frame line never showed the bird awake in phase 0")
endif()
# A volley running: eggs left to drop.
if(NOT out MATCHES "  boss bird phase 0 eggs [1-5] glets")
  fail("the frame line never showed a volley of eggs under way")
endif()

# --- the medal: shown by the bird's medal marker, the closing sequence
# played, the level ended; the closing report's tallies.
if(NOT out MATCHES "zok: level [^\n]* completed at frame [0-9]+\n")
  fail("the boss level was not completed")
endif()
if(NOT out MATCHES "\nzok: bosses: bird phases 0 eggs 10 birds 3 coins 0 medal\n")
  string(REGEX MATCH "zok: bosses:[^\n]*" found "${out}")
  fail("the closing report does not give the bird's two volleys, its flock and its medal: ${found}")
endif()
road_finish("demo_data --boss bird")
