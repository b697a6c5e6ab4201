# The hurt section's pit (demo_data --revive, --solo): the death there,
# the soul with player 1 alive, the restore asked when alone.
zok_demo_section(ROAD_TEST demo_pit_road DemoPitRoadTest.cmake 600)
