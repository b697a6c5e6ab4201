# Run by CTest (tools/CMakeLists.txt): the geysers' road, as demo_data
# --geysers writes it, run by the program on the virtual clock with the
# demo's controllers' script. The column right of the start is closed and
# of no length until the hero walks into its box; then its length rises
# towards its full 4.5 and he, jumping onto the platform at its top, rides
# it up past the ledge (the level's platform above the start, at 3): on a
# frame where he stands on it above the ledge (his centre above 3.5) its
# users count him. He steps off onto the ledge and walks on: the waterfall
# there opens as he comes (deploying, then complete) and closes behind him
# (draining).
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoGeysersRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(geysers "${WORK_DIR}" out)

in_order(out "--geysers, the column"
  "  geyser closed length 0\\.00 users 0"
  "  geyser open length 0\\.[0-9]+ users"
  "  geyser open length [1-2]\\.[0-9]+ users"
  "  geyser open length [34]\\.[0-9]+ users")
# Standing on the platform above the ledge: his centre above 3 + 0.5.
if(NOT out MATCHES "hero StateIdle -[23]\\.[0-9]+ 3\\.(5[1-9]|[6-9][0-9]) [^\n]*  geyser open length 4\\.[0-9]+ users [1-9]")
  fail("the hero is never seen standing on the column's platform above the ledge")
endif()
in_order(out "--geysers, the waterfall"
  "  fall 0"
  "  fall 2"
  "  fall 3"
  "  fall 4")
if(NOT out MATCHES "\nzok: geysers opened 1, falls completed 1\n")
  string(REGEX MATCH "zok: geysers [^\n]*" found "${out}")
  fail("the closing report does not count the column opened and the waterfall completed: ${found}")
endif()

road_finish("the geysers' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
