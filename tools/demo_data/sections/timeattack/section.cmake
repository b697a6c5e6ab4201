# The demo level's time attack (demo_data --timeattack): back in the first
# level from the world map, the hero punches the chrono, runs to the finish
# flag, and the results store his time and take the game back to the world
# map.
zok_demo_section(SOURCES DemoTimeAttack.cpp ROAD_TEST demo_timeattack_road DemoTimeAttackRoadTest.cmake 600)
