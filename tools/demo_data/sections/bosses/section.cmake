# The boss levels (demo_data --boss NAME): demo_bosses, a level of its own,
# at the arena of the boss named; one road test a boss.
zok_demo_section(
  SOURCES DemoBosses.cpp DemoBossMoray.cpp DemoBossGmoray.cpp DemoBossBird.cpp DemoBossPlant.cpp DemoBossMama.cpp
  ROAD_TEST demo_boss_moray_road DemoBossMorayRoadTest.cmake 600)
zok_demo_section(ROAD_TEST demo_boss_gmoray_road DemoBossGmorayRoadTest.cmake 600)
zok_demo_section(
  SOURCES DemoBossHunter.cpp
  ROAD_TEST demo_boss_hunter_road DemoBossHunterRoadTest.cmake 600)
zok_demo_section(ROAD_TEST demo_boss_bird_road DemoBossBirdRoadTest.cmake 600)
zok_demo_section(ROAD_TEST demo_boss_plant_road DemoBossPlantRoadTest.cmake 600)
zok_demo_section(ROAD_TEST demo_boss_mama_road DemoBossMamaRoadTest.cmake 600)
zok_demo_section(
  SOURCES DemoBossGolem.cpp
  ROAD_TEST demo_boss_golem_road DemoBossGolemRoadTest.cmake 600)
zok_demo_section(
  SOURCES DemoBossJalapeno.cpp
  ROAD_TEST demo_boss_jalapeno_road DemoBossJalapenoRoadTest.cmake 600)
