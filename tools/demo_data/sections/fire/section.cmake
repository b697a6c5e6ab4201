# The fire (demo_data --fire): a fire patch lit by a box the hero walks
# through, its front running along its curve, put out by a second box.
zok_demo_section(SOURCES DemoFire.cpp ROAD_TEST demo_fire_road DemoFireRoadTest.cmake 600)
