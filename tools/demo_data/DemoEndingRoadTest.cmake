# Run by CTest (tools/CMakeLists.txt): the end of the game, as demo_data
# --ending writes it, run by the program on the virtual clock with the
# demo's controllers' script. The level's exit sends the end sequence in
# place of the end of the level: the game manager lists its end-game
# sequence, the closing movie plays (state 1, the game not pausable), the
# script's PLUS let go 2 s into the movie is ignored and the one 5 s in
# stops it (past the 4 s a press needs), no medal follows (the demo's mission has no medal slots), the
# credits level is preloaded (state 7) and switched to (state 8), and the
# sequence leaves the list with the credits level current.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoEndingRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(ending "${WORK_DIR}" out)

in_order("${out}" "--ending"
  "seq EndGame 1"
  "seq EndGame 7"
  "seq EndGame 8"
  "seq none")
# The movie's frames: from the first to the last with state 1, at least the
# 4 s before a press may skip it, and less than its 8 s (the press skips it).
string(REGEX MATCHALL "frame [0-9]+ [^\n]*  seq EndGame 1  " movie_lines "${out}")
set(first "")
set(last "")
foreach(line IN LISTS movie_lines)
  string(REGEX MATCH "^frame ([0-9]+)" found "${line}")
  if(first STREQUAL "")
    set(first ${CMAKE_MATCH_1})
  endif()
  set(last ${CMAKE_MATCH_1})
endforeach()
if(first STREQUAL "")
  fail("--ending: no frame shows the closing movie")
else()
  math(EXPR movie_frames "${last} - ${first} + 1")
  if(movie_frames LESS 240 OR movie_frames GREATER 420)
    fail("--ending: the closing movie played ${movie_frames} frames (4 s to 7 s expected: skipped 5 s in)")
  endif()
endif()
if(out MATCHES "seq WMUnlock")
  fail("--ending: the world map came up")
endif()
if(NOT out MATCHES "\nzok: world-map unlock done 0, end of the game done 1, credits level current\n")
  fail("--ending: the closing report does not have the ending done with the credits level current")
endif()
road_finish("demo_data --ending road")
