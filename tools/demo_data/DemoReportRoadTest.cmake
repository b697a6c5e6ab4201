# Run by CTest (tools/CMakeLists.txt): what the closing report says is what
# the run did. The default road runs twice on one storage folder, as two
# `make run` in a row without emptying it: the first, demo_level_road's run
# of `make run`'s road (kept in SHARE_DIR), starts a new game and saves
# slot 0; the second loads that slot (the controllers' script lets A
# go on slot 0 again), and the world map opens on the level the save left
# it at, which is played. Both exit 0: the road's check reads the players'
# heroes' updates, not the demo level's own movers. Then the road runs on
# the demo data without the save banner's picture: saving is off (named on
# stderr, so the run exits 1), and the level's end is not reported saved.
# In every run each report line says what that run did: the players joined
# and their heroes, the level completed and its save, the main menu's states
# as they happened (the intro movie's state, which lasts less than a frame
# when the movie does not start, included). All on the virtual clock.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -DSHARE_DIR=... -P DemoReportRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR SHARE_DIR)

file(REMOVE_RECURSE "${WORK_DIR}")
if(NOT EXISTS "${SHARE_DIR}/first_out.txt")
  message(FATAL_ERROR "demo_level_road's run is not in ${SHARE_DIR} (run that test first)")
endif()
set(data "${SHARE_DIR}/demo-data")
set(nand "${WORK_DIR}/nand")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${SHARE_DIR}/nand/" DESTINATION "${nand}")

# Runs the road on `data_dir` with the storage folder `nand_dir`; sets
# ${name}_out and ${name}_err, and fails unless it exits `status`.
function(run_road name data_dir nand_dir status)
  execute_process(COMMAND "${PROGRAM}" --data "${data_dir}" --nand "${nand_dir}" --pads "${data_dir}/demo_pads.txt"
      --virtual-clock fastexit=0
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  file(WRITE "${WORK_DIR}/${name}.txt" "${out}\n--- stderr:\n${err}")
  if(NOT rc EQUAL status)
    message(FATAL_ERROR "the ${name} run exited ${rc}, not ${status} (its output: ${WORK_DIR}/${name}.txt):\n${err}")
  endif()
  set(${name}_out "${out}" PARENT_SCOPE)
  set(${name}_err "${err}" PARENT_SCOPE)
endfunction()

# The lines of one run that must agree with each other and with what it did.
function(check_report name)
  set(out "${${name}_out}")
  # The players: the count, the players named and the heroes in play come
  # from one record.
  if(NOT out MATCHES "zok:   pauses opened [0-9]+, closed [0-9]+; players joined ([0-9]+)\n")
    fail("${name}: no count of the players joined")
    return()
  endif()
  set(count "${CMAKE_MATCH_1}")
  if(NOT out MATCHES "\nzok: players joined: (none|p[1-3]( p[1-3])*), heroes in play beside p0: (none|p[1-3]( p[1-3])*)(, and elsewhere: p[1-3]( p[1-3])*)?\n")
    fail("${name}: no line of the players joined and their heroes")
  else()
    set(named 0)
    if(NOT CMAKE_MATCH_1 STREQUAL "none")
      string(REGEX MATCHALL "p[1-3]" players "${CMAKE_MATCH_1}")
      list(LENGTH players named)
    endif()
    if(NOT named EQUAL count)
      fail("${name}: ${count} players joined, but the joins line names ${named}")
    endif()
  endif()
  # The level's end: completed only when this run reached a level's end.
  if(NOT out MATCHES "\nzok: checkpoints: [^\n]*; level ends ([0-9]+);")
    fail("${name}: no checkpoints line")
    return()
  endif()
  set(ends "${CMAKE_MATCH_1}")
  if(ends EQUAL 0 AND out MATCHES "\nzok: level [a-z_0-9]+ completed")
    fail("${name}: a level reported completed in a run that reached no level's end")
  endif()
  if(NOT ends EQUAL 0 AND NOT out MATCHES "\nzok: level [a-z_0-9]+ completed at frame [0-9]+\n")
    fail("${name}: ${ends} level end(s), but no level completed at a frame of the run")
  endif()
  # The road passed on what the game did.
  if(NOT out MATCHES "\nzok:   player heroes' updates in the levels: [1-9][0-9]*\n")
    fail("${name}: the players' heroes did not update")
  endif()
endfunction()

# The first run (demo_level_road's, which exited 0): a new game on the empty
# storage, slot 0 saved at the level's end; the intro movie's state listed
# between the prologue's wait and the new game ready.
file(READ "${SHARE_DIR}/first_out.txt" first_out)
file(READ "${SHARE_DIR}/first_err.txt" first_err)
check_report(first)
if(NOT first_out MATCHES "\nzok: level demo_level completed, saved to slot 0, ")
  fail("first: the level's end is not reported saved to slot 0")
endif()
if(NOT first_out MATCHES "zok:   main menu states: [^\n]* -> ShowingMainMenu_NewGame_WaitPrologueLoad -> PlayingIntroVideo -> ShowingMainMenu_NewGame_Ready -> Exited\n")
  fail("first: the main menu's states lack the intro movie's between the prologue's wait and the new game")
endif()
in_order(first_out "first: the intro movie's state as it happened"
  "zok: main menu PlayingIntroVideo at frame ([0-9]+)\n"
  "zok: main menu ShowingMainMenu_NewGame_Ready at frame ")

# The second run on the same storage: slot 0 loads, the world map opens,
# its level is played; the save's level end is not this run's.
run_road(second "${data}" "${nand}" 0)
check_report(second)
in_order(second_out "second: slot 0 loaded to the world map"
  "zok: main menu ShowingMainMenu_Load_WaitLoaded at frame "
  "zok: main menu Exited at frame "
  "zok: screen WorldMap at frame "
  "zok: screen Gameplay at frame ")
if(second_out MATCHES "zok: main menu (ShowingMainMenu_NewGame_Action|ShowingMainMenu_Load_Error) at frame")
  fail("second: slot 0 did not load")
endif()

# No save banner picture on the disc: saving is off, named on stderr; the
# level's end is played but not saved.
set(nobanner "${WORK_DIR}/demo-data-no-banner")
file(COPY "${data}/" DESTINATION "${nobanner}")
file(REMOVE "${nobanner}/nand/nand.tpl")
file(MAKE_DIRECTORY "${WORK_DIR}/nand-no-banner")
run_road(nobanner "${nobanner}" "${WORK_DIR}/nand-no-banner" 1)
check_report(nobanner)
if(NOT nobanner_err MATCHES "zok: nand/nand.tpl: missing; the save banner is not written and saving is off\n")
  fail("no banner: the missing picture is not named on stderr:\n${nobanner_err}")
endif()
if(NOT nobanner_out MATCHES "\nzok: level demo_level completed, not saved, ")
  fail("no banner: the level's end is reported saved with saving off")
endif()

road_finish("the report road")
file(REMOVE_RECURSE "${WORK_DIR}")
