# Run by CTest (tools/CMakeLists.txt): the rescue's return, as demo_data
# --cages writes it (the road of --cage, its cage given index 1, with a
# cage stone of that cage at the level's start, x -7, spacing 0.5), run by the program on the virtual
# clock with the demo's controllers' script. On the way to the cage the
# stone shows nothing: the level's saved progress has no cage broken yet.
# The hero breaks the cage, the exit ends the level and saves it to slot 0,
# and on the world map, once the unlock has opened the paths, A enters the
# level again: the stone reads its cage broken and shows its row, two
# actors (the index plus one) at x - 0.25 and x + 0.25.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoCagesRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(cages "${WORK_DIR}" run_out)
string(FIND "${run_out}" "zok: level demo_level completed at frame" level_end)
if(level_end EQUAL -1)
  fail("the level did not end at the exit past the cage")
  set(out "${run_out}")
  set(after "")
else()
  string(SUBSTRING "${run_out}" 0 ${level_end} out)
  string(SUBSTRING "${run_out}" ${level_end} -1 after)
endif()

# The first visit: the stone is there and shows nothing, the cage breaks.
if(NOT out MATCHES "  stone cage_stone shown 0")
  fail("the first visit's frame lines have no cage stone")
endif()
if(out MATCHES "  stone cage_stone shown [1-9]")
  fail("the stone shows its row before its cage is saved broken")
endif()
if(NOT run_out MATCHES "\nzok: level demo_level completed, saved to slot 0")
  fail("the level's end does not save slot 0")
endif()
if(NOT run_out MATCHES "screens reached: [^\n]*WorldMap -> WorldMapLoading -> Gameplay\n")
  fail("the road does not go back into the level from the world map")
endif()

# Back in the level from the world map: the stone's two actors about x -7.
in_order(after "--cages, back in the level"
  "  wm map "
  "  stone cage_stone shown 2 x -7\\.25 x -6\\.75[^0-9]")
if(after MATCHES "  stone cage_stone shown ([13-9]|2 x -7\\.25 x -6\\.75 x)")
  fail("the stone of cage 1 shows other than its two actors")
endif()

road_finish("the rescue's return failed")
file(REMOVE_RECURSE "${WORK_DIR}")
