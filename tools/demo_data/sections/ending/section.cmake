# The end of the game (demo_data --ending): the closing movie, skipped
# past its first 4 s, then the credits level.
zok_demo_section(ROAD_TEST demo_ending_road DemoEndingRoadTest.cmake 600)
