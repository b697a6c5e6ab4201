# Run by CTest (tools/CMakeLists.txt): the checkpoint with a presentation,
# as demo_data --rank writes it, run by the program on the virtual clock
# with the demo's controllers' script. Player 1 joins at the start; the hero
# walks along the Glets' row, jumps onto the ledge past checkpoint_01 (whose
# save credits the Glets flown to the score) and into checkpoint_rank
# (x 11): it ranks the active players by their Glets (the hero's 10 before
# player 1's none), starts the checkpoint sequence with its score and asks
# for the score screen, whose page shows over the paused level; A on its
# first item resumes the level, where the score ceremony goes on: each
# player stands frozen on his podium at his rank's bone of the checkpoint's
# look; the podiums play from the last rank up, each score told to the HUD
# as its podium's animation ends ("GletCounter2" for player 1's none, then
# "GletCounter1" for the hero's 10); then the scores are hidden, the
# checkpoint sequence resumes (its cut-scene makes checkpoint_rank current),
# the continue prompt (HUD elements 4 and 6) shows and A hides the scores
# and the prompt and ends the level, back to the main menu.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoRankRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(rank "${WORK_DIR}" out)

in_order(out "--rank, the ranking and the presentation"
  "zok: checkpoint checkpoint_01 current at frame [0-9]+\n"
  "zok: checkpoint_rank presentation starts at frame [0-9]+, ranking 0:10 1:0\n"
  "zok: rank 1 podium at [^\n]*, player 0 at [^\n]*, frozen\n"
  "zok: rank 2 podium at [^\n]*, player 1 at [^\n]*, frozen\n"
  "  kind plain  rank 0:10 1:0  [^\n]*  players 2/4  "
  "zok: screen Bor_GameScreen_CheckpointScore at frame [0-9]+\n"
  "  score Start rank -1  "
  "  menu ScoreRecap resume  "
  "  score StepAnim rank 1  "
  "zok: hud text GletCounter2 0 at frame [0-9]+\n"
  "zok: hud element 1 shown at frame [0-9]+\n"
  "  score Shown rank 1  "
  "  score StepAnim rank 0  "
  "zok: hud text GletCounter1 10 at frame [0-9]+\n"
  "zok: hud element 0 shown at frame [0-9]+\n"
  "  score Shown rank 0  "
  "zok: hud element 0 hidden at frame [0-9]+\n"
  "zok: hud element 1 hidden at frame [0-9]+\n"
  "  score ContinueDelay rank -1  "
  "zok: hud element 4 shown at frame [0-9]+\n"
  "zok: hud element 6 shown at frame [0-9]+\n"
  "  score WaitButton rank -1  "
  "zok: hud element 4 hidden at frame [0-9]+\n"
  "zok: hud element 6 hidden at frame [0-9]+\n"
  "zok: checkpoint_rank presentation ends at frame [0-9]+\n"
  "zok: screen MainMenu at frame [0-9]+\n")
# The presentation's cut-scene makes checkpoint_rank current while the
# ceremony runs.
string(FIND "${out}" "zok: checkpoint_rank presentation starts at frame" starts_at)
string(FIND "${out}" "zok: checkpoint checkpoint_rank current at frame" current_at)
string(FIND "${out}" "zok: checkpoint_rank presentation ends at frame" ends_at)
if(starts_at LESS 0 OR current_at LESS starts_at OR ends_at LESS current_at)
  fail("checkpoint_rank is not made current during its presentation")
endif()
# Each player stands where his podium was put, on its own spot.
set(podium_spots "")
foreach(rank 1 2)
  if(out MATCHES "zok: rank ${rank} podium at \\(([-0-9.]+), ([-0-9.]+)\\), player [01] at \\(([-0-9.]+), ([-0-9.]+)\\)")
    if(NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_3 OR NOT CMAKE_MATCH_2 STREQUAL CMAKE_MATCH_4)
      fail("rank ${rank}'s player does not stand at his podium (${CMAKE_MATCH_1}, ${CMAKE_MATCH_2})")
    endif()
    list(APPEND podium_spots "${CMAKE_MATCH_1},${CMAKE_MATCH_2}")
  endif()
endforeach()
list(REMOVE_DUPLICATES podium_spots)
list(LENGTH podium_spots podium_spot_count)
if(NOT podium_spot_count EQUAL 2)
  fail("the two podiums do not stand at two rank bones: ${podium_spots}")
endif()
# The spawn points come from the spawn polyline of the checkpoint's look:
# the two rank bones and the checkpoint (x 11); a player index past the
# polyline's end gets its last point.
if(NOT out MATCHES "zok: checkpoint_rank spawn points p0 \\(12\\.50, 0\\.25\\) p1 \\(9\\.50, 0\\.25\\) p2 \\(11\\.00, 0\\.25\\) p5 \\(11\\.00, 0\\.25\\), 3 kept\n")
  fail("checkpoint_rank's spawn points are not its polyline's three points")
endif()
# The HUD hears each score once.
foreach(counter GletCounter1 GletCounter2)
  string(REGEX MATCHALL "zok: hud text ${counter} " told "${out}")
  list(LENGTH told told_count)
  if(NOT told_count EQUAL 1)
    fail("the HUD is told ${counter} ${told_count} times")
  endif()
endforeach()
# The ranking is shown only while the presentation runs.
string(REGEX MATCHALL "  rank 0:10 1:0  " ranked "${out}")
list(LENGTH ranked ranked_lines)
if(ranked_lines LESS 10)
  fail("the ranking shows on ${ranked_lines} frame lines")
endif()
string(REGEX MATCH "presentation ends at frame [0-9]+\n.*" after_end "${out}")
if(after_end MATCHES "  rank 0:10 1:0  ")
  fail("the ranking still shows after the presentation ended")
endif()
if(NOT out MATCHES "\nzok: checkpoints: ranking 0:10 1:0 at checkpoint_rank, presentations 1 ended 1; level ends 0; slot 0 writes 1; last player not reached\n")
  fail("the closing report lacks the checkpoints' line (the ranking, one presentation begun and ended)")
endif()

road_finish("the checkpoint with a presentation failed")
file(REMOVE_RECURSE "${WORK_DIR}")
