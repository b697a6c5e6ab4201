# Run by CTest (tools/CMakeLists.txt): the world map's section, as
# demo_data --worldmap writes it, run by the program on the virtual clock
# with the demo's controllers' script. After the first level the leader
# walks onto the world's spot: the world recap fades in, opens its two
# elements (demo_level completed, demo_level_2 at half alpha) and shows;
# leaving it closes them and fades out. Down the branch, the bonus spot
# demo_bonus stays locked (it asks for 5 Brizzles), its sign shown and its
# gate off; its bubble says the first locked line, then on the second
# arrival the second. The closing report gathers the board, the recap and
# the bonus spot.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoWorldMapRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(worldmap "${WORK_DIR}" out)

# The recap's states in order, with the world's two levels. State 3 (the
# elements told to close) lasts from the departure to the recap's next
# update, which may come in the same frame: the frame line shows 3 or 4.
in_order("${out}" "--worldmap, the recap"
  "  recap 0 levels 2"
  "  recap 1 levels 2"
  "  recap 2 levels 2 demo_level 1\\.00 demo_level_2 0\\.50"
  "  recap [34] levels 2"
  "  recap 4 levels 2"
  "  recap 5 levels 2"
  "  recap 6 levels 2")
# The bonus spot, locked with its sign shown and its gate off, says its
# locked lines in turn.
in_order("${out}" "--worldmap, the bonus spot"
  "  bonus Locked blocker off line -1 sign on"
  "  bonus Locked blocker off line 0 sign on \"Five Brizzles open this gate\\.\""
  "  bonus Locked blocker off line 1 sign on \"Come back with more Brizzles\\.\"")
if(out MATCHES "  bonus (Open|Started|Completed)")
  fail("--worldmap: the bonus spot does not stay locked")
endif()
if(NOT out MATCHES "\nzok: world map: stats cages [0-9]+ teeth [0-9]+; recap shown 1 hidden 1; bonus demo_bonus lines said 2, blocker sends 0\n")
  fail("--worldmap: the closing report does not give the board, one show and one hide, two lines said and no blocker send")
endif()
road_finish("demo_data --worldmap road")
file(REMOVE_RECURSE "${WORK_DIR}")
