# Run by CTest (tools/CMakeLists.txt): the water and swing road, as demo_data
# --water writes it and plays it. In this order the frame lines show: the
# hero in water below the surface (StateSwimIdle "in water"), on the bank
# past the pool after jumping out of it, swinging with an angle that changes
# sign (StateSwing "swing angle"), on the ground past the pit after jumping
# off the swing, and held still in the dance (StateSnapDance) for its 1.5 s;
# the closing report counts a swim, a swing and a dance.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoWaterRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/DemoWaterStages.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(water "${WORK_DIR}" out)

# The road's landmarks (tools/demo_data/DemoWaterRoad.h): walking left,
# the pool's far edge, the pit's near and far edges.
string(REGEX MATCHALL "frame [^\n]*\n" frame_lines "${out}")
water_stages(frame_lines "--water" -1 -27 -35 -40)
if(NOT out MATCHES "zok: hero swims ([0-9]+), swings ([0-9]+), dances ([0-9]+)\n")
  fail("the closing report lacks the swims, swings and dances")
elseif(CMAKE_MATCH_1 LESS 1 OR NOT CMAKE_MATCH_2 EQUAL 1 OR NOT CMAKE_MATCH_3 EQUAL 1)
  fail("the closing report counts swims ${CMAKE_MATCH_1}, swings ${CMAKE_MATCH_2}, dances ${CMAKE_MATCH_3}")
endif()
road_finish("demo_water_road")
file(REMOVE_RECURSE "${WORK_DIR}")
