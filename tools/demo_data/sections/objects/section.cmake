# The level mechanisms the main road leaves out (demo_data --objects):
# the bramble before the exit, whose stims reach the hero.
zok_demo_section(
  SOURCES DemoGeyserRoad.cpp DemoDarkDoor.cpp DemoStringWaves.cpp DemoSpikeBalls.cpp
  ROAD_TEST demo_objects_road DemoObjectsRoadTest.cmake 600)
