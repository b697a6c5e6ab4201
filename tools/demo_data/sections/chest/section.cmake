# The fleeing chest (demo_data --chest): it runs from the hero, thinks,
# takes the free hiding spot, is punched, breaks, and its relic is taken.
zok_demo_section(SOURCES DemoChest.cpp ROAD_TEST demo_chest_road DemoChestRoadTest.cmake 600)
