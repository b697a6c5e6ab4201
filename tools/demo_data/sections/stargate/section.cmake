# The star gate (demo_data --stargate): the hero gathers above the gate,
# flies its nodes and a teleport node behind a fade, and lands at the exit.
zok_demo_section(SOURCES DemoStargate.cpp ROAD_TEST demo_stargate_road DemoStargateRoadTest.cmake 600)
