# The trees (demo_data --trees): a trigger grows a platform tree's planks
# out to their places, another opens a Bezier vine the hero walks across.
zok_demo_section(SOURCES DemoTrees.cpp ROAD_TEST demo_trees_road DemoTreesRoadTest.cmake 600)
