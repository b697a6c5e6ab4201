# Run by CTest (tools/CMakeLists.txt): the checkpoint with a presentation,
# as demo_data --rank writes it, run by the program on the virtual clock
# with the demo's controllers' script. Player 1 joins at the start; the hero
# walks along the Glets' row, jumps onto the ledge past checkpoint_01 (whose
# save credits the Glets flown to the score) and into checkpoint_rank
# (x 11): it ranks the active players by their Glets (the hero's 10 before
# player 1's none), starts the checkpoint sequence with its score and asks
# for the score screen, whose page shows over the paused level; A on its
# first item resumes the level, where the score ceremony goes on: without
# podiums its first step cannot play, so the scores are hidden, the
# checkpoint sequence resumes (its cut-scene makes checkpoint_rank current),
# the continue prompt shows and A ends the level, back to the main menu.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoRankRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(rank "${WORK_DIR}" out)

in_order("${out}" "--rank, the ranking and the presentation"
  "zok: checkpoint checkpoint_01 current at frame [0-9]+\n"
  "zok: checkpoint_rank presentation starts at frame [0-9]+, ranking 0:10 1:0\n"
  "  kind plain  rank 0:10 1:0  [^\n]*  players 2/4  "
  "zok: screen Bor_GameScreen_CheckpointScore at frame [0-9]+\n"
  "  score Start rank -1  "
  "  menu ScoreRecap resume  "
  "  score ContinueDelay rank 1  "
  "  score WaitButton rank 1  "
  "zok: checkpoint checkpoint_rank current at frame [0-9]+\n"
  "zok: checkpoint_rank presentation ends at frame [0-9]+\n"
  "zok: screen MainMenu at frame [0-9]+\n")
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
