# The rescue (demo_data --cage): the cage's two locks broken by punches,
# the smash, three Brizzles released and landing, the medal shown and
# ended, the cage recorded broken.
zok_demo_section(SOURCES DemoCageData.cpp ROAD_TEST demo_cage_road DemoCageRoadTest.cmake 600)
