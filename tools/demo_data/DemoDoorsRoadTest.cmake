# Run by CTest (tools/CMakeLists.txt): the page door's road, as demo_data
# --doors writes it, run by the program on the virtual clock with the demo's
# controllers' script. The hero walks from his start into the page door
# (door_page_a, x -4.5): the change-page sequence flies him into it alone
# (one living player: no grace time), fades the screen while the second
# page high above loads, teleports him onto its door (door_page_b), lets
# him out and walks him to its checkpoint (checkpoint_page_b, which becomes
# current); the door is recorded in the saved progress once.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoDoorsRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(doors "${WORK_DIR}" out)

# The states the frame line shows, in order: the travel, the fade-out
# while the destination loads (the screen covered), the frame on the
# destination door, the exit walk and the end. (AllArrived and FadeIn pass
# within the frame that enters them.)
in_order("${out}" "--doors"
  "hero State[A-Za-z]+ -[4-6]\\.[0-9][0-9] -0\\.50 [^\n]*  seq ChangePage AllPlayersTravel"
  "  fade Fade_Default [^\n]*  seq ChangePage FadeOut"
  "  fade Fade_Default covered 1\\.00[^\n]*  seq ChangePage FadeOut"
  "  seq ChangePage Teleported"
  "  seq ChangePage Enter"
  "  seq ChangePage Done"
  "  fade none[^\n]*  seq none")
# Out on the second page (its ground's top at 19), at the checkpoint.
if(NOT out MATCHES "hero StateIdle -[12]\\.[0-9][0-9] 19\\.50 [^\n]*  seq none")
  fail("the hero does not stand on the second page at its checkpoint once the door is behind him")
endif()
if(NOT out MATCHES "zok: checkpoint checkpoint_page_b current at frame [0-9]+\n")
  fail("the destination's checkpoint does not become current")
endif()
if(NOT out MATCHES "\nzok: doors: page door_page_a -> door_page_b, travellers 1, used doors 1\n")
  fail("the closing report lacks the page door's line (one traveller, the door used once)")
endif()

road_finish("the page door's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
