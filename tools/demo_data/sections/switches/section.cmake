# The switches (demo_data --switches): the pressure plate stood on starts
# the spawner's three creatures, the field they lock opens as the last
# dies, and the conditional trigger opens the gate after it.
zok_demo_section(SOURCES DemoSwitches.cpp ROAD_TEST demo_switches_road DemoSwitchesRoadTest.cmake 600)
