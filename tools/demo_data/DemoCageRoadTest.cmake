# Run by CTest (tools/CMakeLists.txt): the rescue, as demo_data --cage
# writes it, run by the program on the virtual clock with the demo's
# controllers' script (the road ends past the cage). The hero punches the
# cage's left lock, which breaks, walks into the cage and punches the right
# lock: both gone, the cage smashes and releases its three Brizzles, which
# land; the level's medal hears the cage's show event, opens (state 2),
# shows the one Brizzle won (state 3), closes (state 4) and answers the
# cage (stage 2, back to state 1); the cage is recorded broken in the
# level's progress, and the broken cage's standing Brizzles stand beside
# its rescue place. The default level has no cage (its road test's
# closing line "cages broken: none").
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoCageRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(cage "${WORK_DIR}" out)

# A lock broken per punch, the left one first: no frame shows the cage
# smashed before a second punch.
in_order("${out}" "the locks"
  "hero StatePunch[^\n]*cage 2 brizzles 0 "
  "cage 1 brizzles 0 "
  "hero StateIdle[^\n]*cage 1 brizzles 0 "
  "hero StatePunch[^\n]*cage 1 brizzles 0 "
  "cage 0 brizzles 0 ")
string(REGEX MATCH "hero [A-Za-z]+ ([0-9.]+) [^\n]*cage 1 brizzles 0 " first "${out}")
set(first_x "${CMAKE_MATCH_1}")
string(REGEX MATCH "hero [A-Za-z]+ ([0-9.]+) [^\n]*cage 0 brizzles 0 " second "${out}")
set(second_x "${CMAKE_MATCH_1}")
if(first_x STREQUAL "" OR second_x STREQUAL "" OR NOT first_x LESS 27 OR second_x LESS 27)
  fail("the left lock did not break left of the cage (x ${first_x}) and the right one inside it (x ${second_x})")
endif()

# The smash: three Brizzles released, then landing; the medal hears the
# cage, shows the one Brizzle won and answers.
in_order("${out}" "the rescue"
  "cage 0 brizzles 3 medal 1 stage 0"
  "cage 0 brizzles 3 medal 2 stage 1 shown for cage_01"
  "medal 3 stage 1 shown for cage_01"
  "medal 4 stage 1 shown for cage_01"
  "medal 1 stage 2 shown for cage_01")
if(NOT out MATCHES "cage 0 brizzles 3 [^\n]*brizzles down 3 standing 3 ")
  fail("no frame shows the three released Brizzles down beside the three standing ones")
endif()
if(out MATCHES "cage 0 brizzles [4-9]")
  fail("the cage released more than its three Brizzles")
endif()
if(out MATCHES "medal [56] ")
  fail("the medal showed a second Brizzle: the cage's is the only one won")
endif()

# The closing report: the cage recorded broken, its standing Brizzles.
if(NOT out MATCHES "zok: cages broken: cage_01 \\(standing Brizzles 3\\)")
  fail("the closing report does not name cage_01 broken with its three standing Brizzles")
endif()

road_finish("the cage's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
