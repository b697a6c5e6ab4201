# Run by CTest (tools/CMakeLists.txt): the jalapeno king's level, as
# demo_data --boss jalapeno writes it, run by the program on the virtual
# clock with the demo's controllers' script. A new game opens demo_bosses at
# the king's arena; its idle animation's markers open and close its two
# linked fires; the hero waits the burst out before the left fire, walks up
# to the king and punches it down (its hit reaction on the first hit, the
# defeat on its last health, with its reward), then walks into the exit zone
# linked to map_end_jalapeno: the boss medal, the closing sequence, the
# level's end.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBossJalapenoRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run("boss jalapeno" "${WORK_DIR}" out)

if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_bosses\\.isc\" loaded")
  fail("the gameplay screen did not load the boss level")
endif()

# --- the fire opened and closed, then the punches: the hit reaction, the
# defeat at health 0.
in_order(out "the king's fire and its defeat"
  "  boss jalapeno idle hp 3"
  "  boss jalapeno firing hp 3"
  "  boss jalapeno idle hp 3"
  "  boss jalapeno hit hp 2"
  "  boss jalapeno defeated hp 0")
# The hero waited the burst out: the fire never burnt him.
if(out MATCHES " p0 hp 4/8 ")
  fail("the hero was hurt: he did not wait the fire out")
endif()

if(NOT out MATCHES "zok: level [^\n]* completed at frame [0-9]+\n")
  fail("the boss level was not completed")
endif()
if(NOT out MATCHES "\nzok: bosses: jalapeno fires [1-9] hits 3 defeated reward medal\n")
  string(REGEX MATCH "zok: bosses:[^\n]*" found "${out}")
  fail("the closing report does not give the king's fire, its three hits, its defeat with its reward and the medal: ${found}")
endif()
road_finish("demo_data --boss jalapeno")
