# The platforms (demo_data --platforms): the seesaw tilted to each side
# as the hero crosses it, the crate pushed along the ground, the state
# platform opened by its switch and stood on, the chain appearing link by
# link under the hero.
zok_demo_section(SOURCES DemoPlatformsData.cpp ROAD_TEST demo_platforms_road DemoPlatformsRoadTest.cmake 600)
