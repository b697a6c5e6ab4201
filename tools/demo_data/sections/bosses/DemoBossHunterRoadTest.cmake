# Run by CTest (tools/CMakeLists.txt): the hunter's boss level, as demo_data
# --boss hunter writes it, run by the program on the virtual clock with the
# demo's controllers' script. The hero walks past the two hunter holes (each
# attacks him, then idles), waits in the boss's sight at slot 1 while it
# fires a burst and then holds its fire with two seeds alive, punches it
# there (it leaves), walks under it hanging at slot 2 (it flees), punches it
# down at slot 0 and walks into the exit trigger linked to map_end_hunter,
# which shows the boss medal.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBossHunterRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run("boss hunter" "${WORK_DIR}" out)

if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_bosses\\.isc\" loaded")
  fail("the gameplay screen did not load the boss level")
endif()

# --- the holes: both attacked the hero walking past and idled again.
if(NOT out MATCHES "; holes attacked 2\n")
  string(REGEX MATCH "zok: bosses:[^\n]*" found "${out}")
  fail("the two hunter holes did not both attack and idle again: ${found}")
endif()

# --- the fight, frame by frame: the arrivals at slots 1, 2 and 0, the shots
# held while two seeds live, the flight from the hanging node at close range,
# the death.
in_order(out "--boss hunter, the fight"
  "boss hunter idle node 1 dmg 0/40 hanging 0  hunter "
  "boss hunter attack node 1 dmg 0/40 hanging 0  hunter aim shots 2/2 bursts 1 missiles 2 "
  "boss hunter attack node 1 dmg 0/40 hanging 0  hunter aim shots 2/2 bursts 1 missiles 2 "
  "boss hunter attack node 1 dmg 0/40 hanging 0  hunter shot shots 0/2 bursts 1 missiles 1 "
  "boss hunter idle node 2 dmg 0/40 hanging 1  hunter "
  "boss hunter hanging_attack node 2 dmg 0/40 hanging 1  hunter [a-z_]+ shots [0-9]/2 bursts 0 missiles [0-9] cursor [0-9.]+[^\n]*\n[^\n]*boss hunter travel node 0 dmg 0/40 hanging 1 "
  "boss hunter (idle|attack|close_range) node 0 dmg 0/40 hanging 0  hunter "
  "boss hunter close_range node 0 dmg 25/40 hanging 0 "
  "boss hunter death node 0 dmg 25/40 hanging 0 ")
# No shot starts in a frame where two of its seeds live.
if(out MATCHES "hunter shot shots 0/2 bursts 1 missiles 2 ")
  fail("a shot started while two of the boss's seeds lived")
endif()

# --- the map end: the boss medal from map_end_hunter, the level ended.
if(NOT out MATCHES "zok: level [^\n]* completed at frame [0-9]+\n")
  fail("the boss level was not completed")
endif()
if(NOT out MATCHES "\nzok: bosses: hunter nodes 1 2 0 bursts [1-9][0-9]* missiles [1-9][0-9]* died medal; holes attacked 2\n")
  string(REGEX MATCH "zok: bosses:[^\n]*" found "${out}")
  fail("the closing report's hunter line: ${found}")
endif()
road_finish("demo_data --boss hunter")
