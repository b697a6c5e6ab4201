# Run by CTest (tools/CMakeLists.txt): the platforms' road, as demo_data
# --platforms writes it, run by the program on the virtual clock with the
# demo's controllers' script. The hero walks from his start and jumps onto
# the seesaw's plank left of its pivot, where he stands and it tilts to his
# side (its left side down, a negative tilt); past the pivot he stands again
# and it tilts the other way; he walks off its far end onto the ground and
# into the crate, which he pushes to the right from x 1 past x 3, never
# faster than its cap of 2.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoPlatformsRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(platforms "${WORK_DIR}" out)

in_order("${out}" "--platforms, the seesaw"
  "  seesaw tilt -0\\.[0-9][1-9]"
  "  seesaw tilt 0\\.[0-9][1-9]")
in_order("${out}" "--platforms, the crate"
  "  crate 1\\.00 speed 0\\.00"
  "  crate 1\\.[1-9][0-9] speed [01]\\.[0-9][0-9]"
  "  crate [3-9]\\.[0-9][0-9] speed")
string(REGEX MATCH "\nzok: platforms: seesaw tilt (-0\\.[0-9][0-9]) to (0\\.[0-9][0-9]); crate 1\\.00 to ([0-9]+\\.[0-9][0-9]), top speed ([0-9]\\.[0-9][0-9])\n" line "${out}")
if(NOT line)
  fail("the closing report lacks the platforms' line (the seesaw's tilt both ways, the crate pushed from 1.00)")
elseif(CMAKE_MATCH_4 GREATER 2.0001)
  fail("the crate went faster than its cap of 2: ${CMAKE_MATCH_4}")
endif()

road_finish("the platforms' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
