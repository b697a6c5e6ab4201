# The world map's section (demo_data --worldmap): after the first level the
# leader walks onto the world's spot, whose recap lists the world's levels,
# back and down a branch onto the bonus-level spot demo_bonus twice (its
# bubble says the locked lines in turn), and back to the first level's spot.
zok_demo_section(SOURCES DemoWorldMapSection.cpp ROAD_TEST demo_worldmap_road DemoWorldMapRoadTest.cmake 600)
