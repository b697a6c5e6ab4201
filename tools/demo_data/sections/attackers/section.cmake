# The creatures that strike (demo_data --attackers): the boxer's jab
# hurts the hero once, the puffball explodes into debris and Glets, the
# spitter's seeds end at the cliff.
zok_demo_section(SOURCES DemoAttackersData.cpp ROAD_TEST demo_attackers_road DemoAttackersRoadTest.cmake 600)
