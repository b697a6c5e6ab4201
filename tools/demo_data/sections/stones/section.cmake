# The stones (demo_data --stones): the dance door warms up and dances
# once the hero steps onto its stone, his stick in time with the bar; it
# opens, and the two activation stones the hero and player 1 hold open
# the gate before the exit.
zok_demo_section(SOURCES DemoStones.cpp ROAD_TEST demo_stones_road DemoStonesRoadTest.cmake 600)
