# The shooter (demo_data --shooter): its own level, where the hero walks
# into his flyer and flies the shooter mode's stretch to its exit.
zok_demo_section(
  SOURCES DemoShooterSection.cpp DemoShooterWaves.cpp DemoShooterArmour.cpp DemoShooterEnemies.cpp
  ROAD_TEST demo_shooter_road DemoShooterRoadTest.cmake 600)
