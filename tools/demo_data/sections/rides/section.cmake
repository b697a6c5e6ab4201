# The rides (demo_data --rides): the Drowzo squashed by the hero's weight
# bounces him off; its bubble grows, is let go and floats up.
zok_demo_section(SOURCES DemoRides.cpp ROAD_TEST demo_rides_road DemoRidesRoadTest.cmake 600)
