# Run by CTest (tools/CMakeLists.txt): the breakables' road, as demo_data
# --breakables writes it, run by the program on the virtual clock with the
# demo's controllers' script. The hero's first punch from his start reaches
# the two-stage crate and the dispenser behind it: the crate's stages play
# one after the other to its last, it dies and its 3-Glet reward is spawned
# for him, and the dispenser hands out its first good; his next two punches
# empty the dispenser (the last leaves it emptied). He jumps onto the cage
# plank (a first landing, which does not count), then jumps on it again
# twice: cracking, damaged, breaking, broken. The cage stone at the start
# shows nothing on a new game.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBreakablesRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(breakables "${WORK_DIR}" out)

in_order(out "--breakables, the crate"
  "hero StateIdle -6\\.00 -0\\.50 [^\n]*  breakable crate stage 0/2"
  "hero StatePunch[^\n]*  breakable crate stage 1/2"
  "hero StatePunch[^\n]*  breakable crate stage 2/2"
  "  rewards spawned [3-9] ")
in_order(out "--breakables, the dispenser"
  "  dispenser dispenser state 1 left 3"
  "  dispenser dispenser state 1 left 2"
  "  dispenser dispenser state 1 left 1"
  "  dispenser dispenser state 5 left 0")
in_order(out "--breakables, the cage"
  "hero StateJump[^\n]*  cage cage_plank state 0"
  "hero StateIdle -[34]\\.[0-9]+ 0\\.30 [^\n]*  cage cage_plank state 0"
  "  cage cage_plank state 1"
  "  cage cage_plank state 2"
  "  cage cage_plank state 3"
  "  cage cage_plank state 4")
# A reward of three Glets for the crate, one a dispense: six in all.
if(NOT out MATCHES "  rewards spawned 6 ")
  fail("the crate's three Glets and the dispenser's three goods are not all spawned")
endif()
if(out MATCHES "  rewards spawned [7-9] ")
  fail("more rewards than the crate's and the dispenser's")
endif()
# The cage stone's row waits for a cage saved as broken: none on a new
# game, so the stone's friends never appear.
if(out MATCHES "cage_stone_friend")
  fail("the cage stone shows its row on a new game")
endif()
if(NOT out MATCHES "\nzok: breakables destroyed 1, dispensed 3, cages broken 1\n")
  string(REGEX MATCH "zok: breakables [^\n]*" found "${out}")
  fail("the closing report does not count the crate, the three dispenses and the cage: ${found}")
endif()

road_finish("the breakables' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
