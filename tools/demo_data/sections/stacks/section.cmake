# The breakable stack (demo_data --stacks): a block punched away, the one
# on it falling a cell and landing.
zok_demo_section(SOURCES DemoStacks.cpp ROAD_TEST demo_stacks_road DemoStacksRoadTest.cmake 600)
