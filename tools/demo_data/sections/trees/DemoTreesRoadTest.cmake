# Run by CTest (tools/CMakeLists.txt): the trees' road, as demo_data --trees
# writes it, run by the program on the virtual clock with the demo's
# controllers' script. On the second level, past the dance, the hero walks
# through the platform tree's trigger: the tree, closed until then, opens,
# its three planks coming out one by one along their curves to their
# places, a stair up to the perch, and stands open with all three there. He
# jumps up the planks one by one onto the perch, through the vine's
# trigger: the vine, closed since the level's start with its polyline out
# of the world, grows from its root at the perch's far end to full length,
# its polyline in the world; he walks across it, his feet on its polyline,
# until a third trigger closes it under him: its polyline leaves the world
# at once and he falls, while it shrinks back to its root. The pipe takes
# him on to the level's exit.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoTreesRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(trees "${WORK_DIR}" out)

in_order(out "--trees, the platform tree"
  "hero StateIdle -5\\.[0-9]+ -0\\.50 [^\n]*  tree Closed open 0/3  vine Closed ratio 0\\.00 polyline off"
  "  tree OpeningLoop open 0/3"
  "  tree OpeningLoop open 1/3"
  "  tree OpeningLoop open 2/3"
  "  tree OpeningWait open [23]/3"
  "  tree Open open 3/3")
in_order(out "--trees, the hero up the planks onto the perch"
  "hero StateJump [^\n]*  tree Open open 3/3"
  "hero StateIdle -[0-9.]+ 0\\.25 on edge 0 of tree_plank_a "
  "hero StateJump "
  "hero StateIdle -[0-9.]+ 1\\.05 on edge 0 of tree_plank_b "
  "hero StateJump "
  "hero StateIdle [0-9.]+ 1\\.85 on edge 0 of tree_plank_c "
  "hero StateJump "
  "hero StateIdle [0-9.]+ 2\\.50 on edge 0 of perch ")
in_order(out "--trees, the vine"
  "on edge 0 of tree_plank_a [^\n]*  vine Closed ratio 0\\.00 polyline off"
  "  vine OpeningLoop ratio 0\\.[0-9][0-9] "
  "  vine OpeningLoop ratio 0\\.[5-9][0-9] polyline on"
  "  vine Open ratio 1\\.00 polyline on"
  "hero StateIdle [0-9.]+ 2\\.50 on edge [0-9]+ of vine [^\n]*  vine Open ratio 1\\.00 polyline on hero on"
  "hero StateFalling [^\n]*  vine ClosingLoop ratio 0\\.[5-9][0-9] polyline off"
  "  vine ClosingLoop ratio 0\\.[0-4][0-9] polyline off"
  "  vine Closed ratio 0\\.00 polyline off")
string(REGEX MATCH "\nzok: platform and Bezier trees: tree platform_tree Closed > OpeningLoop > OpeningWait > Open, open 3/3, at their places 3/3; vine vine Closed > OpeningLoop > OpeningWait > Open > ClosingLoop > ClosingWait > Closed, ratio 0\\.00 to 1\\.00, hero on it ([0-9]+) frames\n" line "${out}")
if(NOT line)
  fail("the closing report lacks the trees' line (the tree closed, opening and open with its three planks at their places, the vine closed, grown to 1.00, walked on and closed again)")
elseif(CMAKE_MATCH_1 LESS 10)
  fail("the hero stood on the vine only ${CMAKE_MATCH_1} frames")
endif()
# On past the trees, the second level ends at its exit as on the main road.
if(NOT out MATCHES "\nzok:   world world_01 1: demo_level 4, demo_level_2 4\n")
  fail("the second level did not end at its exit past the trees")
endif()

road_finish("the trees' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
