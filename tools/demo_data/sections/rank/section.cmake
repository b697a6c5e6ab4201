# The checkpoint with a presentation (demo_data --rank): checkpoint_rank
# ranks the hero and player 1 by their Glets and its presentation starts
# and ends with the checkpoint sequence.
zok_demo_section(SOURCES DemoPodiums.cpp ROAD_TEST demo_rank_road DemoRankRoadTest.cmake 600)
