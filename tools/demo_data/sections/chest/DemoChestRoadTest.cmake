# Run by CTest (tools/CMakeLists.txt): the fleeing chest, as demo_data
# --chest writes it, run by the program on the virtual clock with the
# demo's controllers' script. The hero walks through the chest's box: the
# chest waits (state 1), flees along its graph (2), thinks at its think node
# (13, node 2) while the hero stands behind it inside the hiding spot
# straight on (node 3), then hops to the other spot (2), where it waits,
# vulnerable (12, node 5). The hero's punch breaks it (14, then 15); the
# relic rises out of it and the hero walks through it: its bit (index 4) is
# set in the level's relic mask, the tooth counted, and the bonus skull
# pulses (state 2, growing past its rest size) and stays. Past it the
# hero brings the tooth back to the dead guy.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoChestRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(chest "${WORK_DIR}" out)

set(none "relics 0x0000000000000000")
set(taken "relics 0x0000000000000010")
in_order(out "--chest, the chest's states"
  "  chest 1 node -?[0-9]  ${none}  skull 1 150"
  "  chest 2 node [01]  ${none}  "
  "  chest 13 node 2  ${none}  "
  # not the spot straight on, which the hero holds: the hop to node 5
  "  chest 2 node 4  ${none}  "
  "  chest 12 node 5  ${none}  "
  "  chest 14 node "
  "  chest 15 node [^\n]*  ${taken}  ")
if(out MATCHES "  chest [0-9]+ node 3  ")
  fail("--chest: the chest ran to the hiding spot the hero held")
endif()
# The bonus skull's pulse as the hero walks on past the relic: from its
# rest size (0.33 of the screen's height of 456) up to its peak (0.5), back
# down, then shown at rest.
in_order(out "--chest, the bonus skull"
  "  ${taken}  skull 2 1[5-9][0-9]  "
  "  ${taken}  skull 2 22[0-8]  "
  "  ${taken}  skull 2 1[6-9][0-9]  "
  "  ${taken}  skull 3 150  ")
if(NOT out MATCHES "\nzok: chest: states 1 2 13 2 12 14 15; relics taken 1 \\(mask 0x0000000000000010\\), teeth taken 1; skull shown 1, 228 pixels at most\n")
  fail("--chest: the closing report lacks the chest's line (its states, the relic and the tooth taken, the skull shown)")
endif()
# The chest's eyes follow the hero: left of it at the start, right of
# its middle once he has walked past it to the far spot.
in_order(out "--chest, the chest's eyes"
  "hero StateIdle -6\\.00 -0\\.50 [^\n]*  eyes chest 0\\.[0-2][0-9] "
  "hero [A-Za-z]+ 7\\.[0-9][0-9] [^\n]*  eyes chest 0\\.[5-9][0-9] ")
# The dead guy past the skull: the hero brings him the chest's tooth; the
# return runs, slot 1 is thrown on the return track's first marker and taken
# in on its second, and the run ends with the game's count up by one.
in_order(out "--chest, the dead guy"
  "  deadguy 0/10 returnTeeth 0"
  "  deadguy 0/10 returnTeeth 1"
  "  deadguy 1/10 returnTeeth 0")
if(NOT out MATCHES "\nzok: dead guy: returns 1, slots thrown 1 and returned 1; teeth returned 1 \\(from 0\\)\n")
  fail("--chest: the closing report lacks the dead guy's line (one return, slot 1 thrown then returned, the count up by one)")
endif()
road_finish("demo_data --chest road")
