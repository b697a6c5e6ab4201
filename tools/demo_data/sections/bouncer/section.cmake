# The bouncer at the level's end (demo_data --bouncer): its AI's bounce
# keeps it bouncing off the ground near its spot.
zok_demo_section(ROAD_TEST demo_bouncer_road DemoBouncerRoadTest.cmake 600)
