# The cage map (demo_data --cagemap): on the rescue's road with a second
# cage, breaking the first tints the scene cold and fades a decor group out,
# breaking the second tints it warm and fades the other group in.
zok_demo_section(SOURCES DemoCageMap.cpp ROAD_TEST demo_cagemap_road DemoCageMapRoadTest.cmake 600)
