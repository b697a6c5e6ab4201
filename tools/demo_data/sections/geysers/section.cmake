# The geysers (demo_data --geysers): a column opened by its box carries
# the hero up on its platform above a ledge; a waterfall on the ledge
# opens as he comes and closes behind him.
zok_demo_section(SOURCES DemoGeysers.cpp ROAD_TEST demo_geysers_road DemoGeysersRoadTest.cmake 600)
