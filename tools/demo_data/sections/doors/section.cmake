# The page door (demo_data --doors): the hero flown through it behind the
# fade to the second page above, out at its checkpoint.
zok_demo_section(SOURCES DemoDoorData.cpp DemoFunnel.cpp ROAD_TEST demo_doors_road DemoDoorsRoadTest.cmake 600)
