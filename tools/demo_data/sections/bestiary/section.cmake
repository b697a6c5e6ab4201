# The bestiary (demo_data --bestiary): its own level, one section per
# enemy family, each checked in turn.
zok_demo_section(
  SOURCES DemoBestiary.cpp DemoBestiaryMurkeled.cpp DemoBestiaryRoamer.cpp DemoBestiaryMurkels.cpp
    DemoBestiarySkorbos.cpp DemoBestiaryFixed.cpp DemoBestiaryFixedTraps.cpp DemoBestiaryGrumbels.cpp
    DemoBestiaryCoward.cpp DemoBestiaryFruits.cpp DemoBestiaryPokkas.cpp DemoBestiaryLooseFruits.cpp
    DemoBestiaryWater.cpp DemoBestiarySnake.cpp DemoBestiaryWeakPoint.cpp
  ROAD_TEST demo_bestiary_road DemoBestiaryRoadTest.cmake 600)
