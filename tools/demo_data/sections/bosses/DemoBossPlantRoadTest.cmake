# Run by CTest (tools/CMakeLists.txt): the plant boss's level, as demo_data
# --boss plant writes it, run by the program on the virtual clock with the
# demo's controllers' script. A new game opens demo_bosses at the plant's
# arena; the hero walks into the zones that start the plant boss's path and
# wake the arena. The boss walks its three nodes in order, its animation
# slowed below rate 1 while the hero is near; the arena shows its weak
# point on its phase's bone and hides it, then shows it twice more, the
# hero punching it each time (phases 1 and 2), each phase with its music,
# and its end marker starts its
# linked cinematic, which triggers map_end_plant: the boss medal, the
# closing sequence, the level's end.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBossPlantRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run("boss plant" "${WORK_DIR}" out)

if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_bosses\\.isc\" loaded")
  fail("the gameplay screen did not load the boss level")
endif()

# --- the plant boss: its nodes in order, two cycles on the walking one,
# slowed near the hero.
in_order(out "the plant boss's nodes"
  "  boss plant node plant_node_1 cycle 0/2 rate "
  "  boss plant node plant_node_1 cycle 1/2 rate "
  "  boss plant node plant_node_2 cycle 0/0 "
  "  boss plant node plant_node_3 cycle 0/0 ")
if(NOT out MATCHES "  boss plant node plant_node_1 cycle [01]/2 rate 0\\.[0-9][0-9]")
  fail("the plant boss's play rate never fell below 1 near the hero")
endif()

# --- the arena: started, its weak point shown on bone 0 and hidden again;
# shown again, punched by the hero (phase 1), shown on the next phase's
# bone, punched again (phase 2).
in_order(out "the arena"
  "  boss plant arena phase 0 wp 0 bone 0"
  "  boss plant arena phase 0 wp 1 bone 0"
  "  boss plant arena phase 0 wp 0 bone 0"
  "  boss plant arena phase 0 wp 1 bone 0"
  "  boss plant arena phase 1 wp 0 bone 0"
  "  boss plant arena phase 1 wp 1 bone 1"
  "  boss plant arena phase 2 wp 0 bone 1")

# --- the arena's music: one event a phase (its start and two defeats),
# the first starting the demo's music in slot 0, silent before.
in_order(out "the arena's music"
  "music slot0 none "
  "music slot0 intro ")

# --- the end: the cinematic's trigger reaches map_end_plant, whose medal
# plays the closing sequence and ends the level.
if(NOT out MATCHES "zok: level [^\n]* completed at frame [0-9]+\n")
  fail("the boss level was not completed")
endif()
if(NOT out MATCHES "\nzok: bosses: plant nodes 3 arena phases 2 music 3 medal\n")
  string(REGEX MATCH "zok: bosses:[^\n]*" found "${out}")
  fail("the closing report does not give the plant's three nodes, its arena, its three music events and the medal: ${found}")
endif()
road_finish("demo_data --boss plant")
