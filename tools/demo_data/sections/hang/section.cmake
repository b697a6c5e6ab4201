# The co-op hang climb (demo_data --hang): player 1 hangs from the hero
# hanging from the cliff's corner and climbs past him onto it.
zok_demo_section(ROAD_TEST demo_hang_road DemoHangRoadTest.cmake 600)
