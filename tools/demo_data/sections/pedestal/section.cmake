# The pedestal section (demo_data --pedestal): player 1 supports, the
# hero stands on his head and jumps off.
zok_demo_section(ROAD_TEST demo_pedestal_road DemoPedestalRoadTest.cmake 600)
