# Run by CTest (tools/CMakeLists.txt): the golem's level, as demo_data
# --boss golem writes it, run by the program on the virtual clock with the
# demo's controllers' script. A new game opens demo_bosses at the golem's
# arena; the hero walks into the zone that wakes it: its face appears when
# the wake-up ends, it winds up, closing its weak point, and strikes; the
# hero steps back from the blow, comes back and punches the weak point it
# opens three times:
# the first punch knocks two face pieces off, the second three, the third
# kills it, and the last weak point's links, the golem and map_end_golem,
# end the fight with the boss medal, the closing sequence, the level's end.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBossGolemRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run("boss golem" "${WORK_DIR}" out)

if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_bosses\\.isc\" loaded")
  fail("the gameplay screen did not load the boss level")
endif()

# --- the fight: asleep with its five pieces hidden on the face, awake, the
# first wind-up and blow before any hit, then each punch's pieces knocked
# off (two, then three), the hit played, and the third punch's death.
in_order(out "the golem's states and its pieces"
  "  boss golem waiting hits 0 pieces 5/0"
  "  boss golem waking hits 0 pieces 5/0"
  "  boss golem windup hits 0 pieces 5/0"
  "  boss golem attack hits 0 pieces 5/0"
  "  boss golem standing hits 0 pieces 5/0"
  "  boss golem hit hits 1 pieces 3/2"
  "  boss golem standing hits 1 pieces 3/[0-2]"
  "  boss golem hit hits 2 pieces 0/[3-5]"
  "  boss golem dead hits 3 pieces 0/[0-5]"
  "  boss golem dead hits 3 pieces 0/0")

if(NOT out MATCHES "zok: level [^\n]* completed at frame [0-9]+\n")
  fail("the boss level was not completed")
endif()
if(NOT out MATCHES "\nzok: bosses: golem hits 3 pieces flown 5 medal\n")
  string(REGEX MATCH "zok: bosses:[^\n]*" found "${out}")
  fail("the closing report does not give the golem's three hits, its five pieces flown and the medal: ${found}")
endif()
road_finish("demo_data --boss golem")
