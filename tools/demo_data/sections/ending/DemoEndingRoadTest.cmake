# Run by CTest (tools/CMakeLists.txt): the end of the game, as demo_data
# --ending writes it, run by the program on the virtual clock with the
# demo's controllers' script. The level's exit sends the end sequence in
# place of the end of the level: the game manager lists its end-game
# sequence, the closing movie plays (state 1, the game not pausable), the
# script's PLUS let go 2 s into the movie is ignored and the one 5 s in
# stops it (past the 4 s a press needs), no medal follows (the demo's mission has no medal slots), the
# credits level is preloaded (state 7) and switched to (state 8), and the
# sequence leaves the list with the credits level current. There a 20 x 12
# stack scrolls up a row each half second and the credits write their six
# lines into it, one a row; the hero's punch breaks the first line's first
# letters (an A and an N, each a reward). Once the last line has left the
# grid the logo shows, 5 s later the end target is triggered, and 25 s
# after that the world map is asked for (resetToWorldMap(1)) and comes up.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoEndingRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(ending "${WORK_DIR}" out)

in_order(out "--ending"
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
# The credits: the lines written in order, one per stack row.
in_order(out "--ending, the credit lines"
  "  stack blocks 0 falling 0  credits line 0 ending 0"
  "  credits line 1 ending 0"
  "  credits line 2 ending 0"
  "  credits line 3 ending 0"
  "  credits line 4 ending 0"
  "  credits line 5 ending 0"
  "  credits line 6 ending 0")
# The punched letters' rewards: two more than the level brought.
string(REGEX MATCH "rewards spawned ([0-9]+)[^\n]*  credits line 0 " before "${out}")
set(before_rewards "${CMAKE_MATCH_1}")
string(REGEX MATCH "rewards spawned ([0-9]+)[^\n]*  credits line 3 " after "${out}")
set(after_rewards "${CMAKE_MATCH_1}")
if(before_rewards STREQUAL "" OR after_rewards STREQUAL "")
  fail("--ending: no rewards count around the credits")
else()
  math(EXPR gained "${after_rewards} - ${before_rewards}")
  if(NOT gained EQUAL 2)
    fail("--ending: the punched letters A and N gave ${gained} rewards, 2 expected")
  endif()
endif()
# The logo after the last line has left the grid (12 rows and 6 lines: past
# 14 rows), the end 5 s later, the world map 25 s after that.
string(REGEX MATCH "time +([0-9.]+)[^\n]*  credits line 15 ending 1 ended 0" logo "${out}")
set(logo_time "${CMAKE_MATCH_1}")
string(REGEX MATCH "time +([0-9.]+)[^\n]*  credits line [0-9]+ ending 1 ended 1 leaving 0" ended "${out}")
set(ended_time "${CMAKE_MATCH_1}")
string(REGEX MATCH "time +([0-9.]+)[^\n]*  credits line [0-9]+ ending 1 ended 1 leaving 1" leaving "${out}")
set(leaving_time "${CMAKE_MATCH_1}")
if(logo_time STREQUAL "" OR ended_time STREQUAL "" OR leaving_time STREQUAL "")
  fail("--ending: the credits do not show the logo, end and ask for the world map")
else()
  string(REGEX REPLACE "\\..*" "" logo_s "${logo_time}")
  string(REGEX REPLACE "\\..*" "" ended_s "${ended_time}")
  string(REGEX REPLACE "\\..*" "" leaving_s "${leaving_time}")
  math(EXPR to_end "${ended_s} - ${logo_s}")
  math(EXPR to_leave "${leaving_s} - ${logo_s}")
  if(to_end LESS 4 OR to_end GREATER 6)
    fail("--ending: the end target came ${to_end} s after the logo, 5 expected")
  endif()
  if(to_leave LESS 29 OR to_leave GREATER 31)
    fail("--ending: the world map was asked ${to_leave} s after the logo, 30 expected")
  endif()
endif()
in_order(out "--ending, back to the world map"
  "  credits line [0-9]+ ending 1 ended 1 leaving 1"
  "seq WMUnlock")
if(NOT out MATCHES "\nzok: world-map unlock done 1, end of the game done 1, credits level not current\n")
  fail("--ending: the closing report does not have the ending done and the world map back")
endif()
if(NOT out MATCHES "\nzok: stack blocks destroyed 2, landed 0, credits lines [0-9]+\n")
  fail("--ending: the closing report does not count the two letters broken")
endif()
road_finish("demo_data --ending road")
