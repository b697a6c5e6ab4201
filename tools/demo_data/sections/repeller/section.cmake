# The swarm repeller (demo_data --repeller): given at the start, it
# floats beside the hero just in front of it.
zok_demo_section(ROAD_TEST demo_repeller_road DemoRepellerRoadTest.cmake 600)
