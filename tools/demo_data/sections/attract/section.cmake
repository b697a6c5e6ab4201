# The attract movies (demo_data --attract): the pads left idle on the
# press-start page, the movies, the stop and the new game's intro skipped.
zok_demo_section(ROAD_TEST demo_attract_road DemoAttractRoadTest.cmake 600)
