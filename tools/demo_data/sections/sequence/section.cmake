# The cut scene (demo_data --sequence): a launcher past checkpoint_00
# starts seq_intro, which takes the players for two seconds while the
# lever swings, and gives them back.
zok_demo_section(SOURCES DemoSequence.cpp ROAD_TEST demo_sequence_road DemoSequenceRoadTest.cmake 600)
