# The rescue's return (demo_data --cages): the cage stone of the rescue's
# cage shows nothing until the level's end has saved the cage broken,
# then, the level entered again from the world map, its row.
zok_demo_section(ROAD_TEST demo_cages_road DemoCagesRoadTest.cmake 600)
