# The abyss (demo_data --abyss): its own dark water level, one row per
# creature of the dark and the water, each checked in turn.
zok_demo_section(
  SOURCES DemoAbyss.cpp DemoAbyssDark.cpp DemoAbyssSlumbrel.cpp DemoAbyssBasin.cpp DemoAbyssPiranhas.cpp DemoAbyssFish.cpp DemoAbyssChase.cpp
    DemoAbyssRockFish.cpp DemoAbyssNoteBird.cpp
  ROAD_TEST demo_abyss_road DemoAbyssRoadTest.cmake 600)
