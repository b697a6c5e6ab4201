# The results stage (demo_data --results): the first level's exit goes
# through the end-of-level map, whose count displays pour the players'
# Glets into the gauge; the gauge awards the medals and the trophy at the
# level's thresholds, and A on remote 0 saves and goes on to the world map.
zok_demo_section(SOURCES DemoResults.cpp ROAD_TEST demo_results_road DemoResultsRoadTest.cmake 600)
