# The ground creatures (demo_data --ground): the watcher, the roamer, the
# bubbler, the crushed grub, the grub that wakes and punches the hero, the
# critter in the creek, on that option's own road at the level's end.
zok_demo_section(SOURCES DemoGroundData.cpp DemoGrunts.cpp ROAD_TEST demo_ground_road DemoGroundRoadTest.cmake 600)
