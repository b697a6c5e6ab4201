# Run by CTest (tools/CMakeLists.txt): the results stage, as demo_data
# --results writes it, run by the program on the virtual clock with the
# demo's controllers' script up to the world map's first walk. The first
# level's exit switches to the end-of-level map; the four count displays
# show the four joined players by rank (best count first, ties the lower
# player first) and pour their Glets into the gauge, which counts up to the
# players' total, awards the two medals and the trophy at the thresholds 5,
# 10 and 15 in that order, and fills its glass (the frames written show
# it); once the four have finished, A on remote 0 saves and the game goes
# back to the world map.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoResultsRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
set(road_until "55600 0 stick 1 0")
road_option_run(results "${WORK_DIR}" out --frames-out "${WORK_DIR}/frames" --frame-every 30)

# The four displays in rank order: player 0 (the only one with Glets) first,
# then the others by index; the gauge counts up while they pour.
in_order(out "--results, the stage"
  "  gauge waiting count 0/0 fill 0\\.00 medals 0 trophy 0 jar 0  display 0 player 0 left [1-9][0-9]*  display 1 player 1 left 0  display 2 player 2 left 0  display 3 player 3 left 0"
  "  gauge recap count [1-9][0-9]*/15 fill 0\\.[0-9][0-9] medals [01] trophy 0"
  "  gauge recap count [5-6]/15 fill [.0-9]+ medals 1 trophy 0"
  "  gauge recap count [0-9]+/15 fill 0\\.[4-9][0-9] medals [12] trophy 0 jar [1-9][0-9]*"
  "  gauge recap count 1[01]/15 fill [.0-9]+ medals 2 trophy 0"
  "  gauge recap count 1[56]/15 fill [.0-9]+ medals 2 trophy 1"
  "  gauge recap count [0-9]+/15 fill 1\\.00 medals 2 trophy 1"
  "  display 0 player 0 left 0  display 1 player 1 left 0")
# Then the save and the world map.
string(FIND "${out}" "medals 2 trophy 1" full_at)
if(full_at LESS 0)
  fail("--results: the gauge never awards both medals and the trophy")
else()
  string(SUBSTRING "${out}" ${full_at} -1 after_full)
  in_order(after_full "--results, the way out"
    "save slot 0 writing"
    "zok: screen WorldMap at frame")
endif()
# The gauge's count reaches the players' total, which the closing line gives.
if(NOT out MATCHES "\nzok: results: total ([0-9]+) of 15, medals 0 1, trophy won, displays finished 4, confirm -> WorldMap\n")
  fail("--results: the closing report does not give the total, medals 0 1, the trophy won, four displays and the world map")
else()
  set(total "${CMAKE_MATCH_1}")
  if(NOT out MATCHES "  gauge recap count ${total}/15 fill 1\\.00")
    fail("--results: the gauge's count never reaches the players' total ${total}")
  endif()
endif()
# The frames written while the glass fills: one of the frames whose line
# shows the gauge part full with its jar's Glets drawn.
if(NOT out MATCHES "\nframe ([0-9]+) [^\n]*  gauge recap count [0-9]+/15 fill 0\\.[5-9][0-9] [^\n]* jar [1-9]")
  fail("--results: no frame shows the glass part full")
else()
  set(filling "${CMAKE_MATCH_1}")
  file(GLOB frames "${WORK_DIR}/frames/*.png")
  set(written "")
  foreach(f IN LISTS frames)
    if(f MATCHES "frame_0*([0-9]+)\\.png$" AND CMAKE_MATCH_1 GREATER_EQUAL filling)
      set(written "${f}")
      break()
    endif()
  endforeach()
  list(LENGTH frames frame_count)
  if(frame_count LESS 1 OR NOT written)
    fail("--results: no frame written from the filling glass on (frame ${filling})")
  endif()
endif()
road_finish("demo_data --results road")
file(REMOVE_RECURSE "${WORK_DIR}")
