# Run by CTest (tools/CMakeLists.txt): the shooter, as demo_data --shooter
# writes it, run by the program on the virtual clock with the demo's
# controllers' script.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoShooterRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(shooter "${WORK_DIR}" out)
road_finish("demo_data --shooter")
