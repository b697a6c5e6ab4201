# The water and swing road (demo_data --water): the hero swims under water
# and jumps out, swings over a pit and jumps off past it, and dances.
zok_demo_section(SOURCES DemoWaterRoad.cpp ROAD_TEST demo_water_road DemoWaterRoadTest.cmake 600)
