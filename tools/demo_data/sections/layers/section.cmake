# The throws onto another layer (demo_data --layers): the hero and
# player 1 onto a platform at another depth and back onto the road.
zok_demo_section(SOURCES DemoLayersRoad.cpp ROAD_TEST demo_layers_road DemoLayersRoadTest.cmake 600)
