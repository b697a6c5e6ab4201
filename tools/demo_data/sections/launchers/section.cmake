# The spiky shells (demo_data --launchers): a row on the ground wakes for
# a creature dropped onto it, thrusts and punches it.
zok_demo_section(SOURCES DemoLaunchers.cpp ROAD_TEST demo_launchers_road DemoLaunchersRoadTest.cmake 600)
