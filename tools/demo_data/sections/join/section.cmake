# The players joining near the level's exit (demo_data --join): each
# hero comes into play beside player 0's.
zok_demo_section(ROAD_TEST demo_join_road DemoJoinRoadTest.cmake 600)
