# Run by CTest (tools/CMakeLists.txt): the breakable stack's road, as
# demo_data --stacks writes it, run by the program on the virtual clock with
# the demo's controllers' script. In front of the hero's start a stack holds
# a 2 x 1 block on the ground and a 1 x 1 block on its right half. His punch
# from the side destroys the lower block: it flies apart (state 3) and is
# gone (4). The upper block, held by nothing, is about to fall (1), falls
# (2) and lands on the ground (0) in the cell below.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoStacksRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(stacks "${WORK_DIR}" out)

in_order(out "--stacks, the two blocks at start"
  "  stack blocks 2 falling 0 block 0 state 0 cell 0,0 block 1 state 0 cell 1,1")
in_order(out "--stacks, the lower block punched away"
  "hero StatePunch[^\n]*  stack blocks 2 falling [01] block 0 state 3 cell 0,0"
  "  stack blocks 1 falling 0 block 0 state 4 cell 0,0")
in_order(out "--stacks, the upper block's fall"
  "block 1 state 1 cell 1,1"
  "block 1 state 2 cell 0,1"
  "block 1 state 0 cell 0,1")
if(out MATCHES "block 1 state [34]")
  fail("the upper block is destroyed, not landed")
endif()
if(out MATCHES "dropped quads")
  fail("the stack's buffers dropped quads")
endif()
if(NOT out MATCHES "\nzok: stack blocks destroyed 1, landed 1, credits lines 0\n")
  string(REGEX MATCH "zok: stack [^\n]*" found "${out}")
  fail("the closing report does not count one block destroyed and one landed: ${found}")
endif()

road_finish("the breakable stack's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
