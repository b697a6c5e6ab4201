# Run by CTest (tools/CMakeLists.txt): the main menu's attract movies, as
# demo_data --attract writes them, run by the program on the virtual clock
# with the demo's controllers' script up to the hero's road. On the
# press-start page the pads rest: 3 s later the attract actor plays movie 1
# (the fixed order's first of two) to its end, 1 s later movie 0, which a
# stick push half a second in stops; the main menu hears each start and end
# (its video flag on, then off). Then A goes on to the slot page and a new
# game, whose intro movie (skippable after 1 s) PLUS let go 1.5 s in skips;
# the level loads. The demo menu's actor started its animation.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoAttractRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
set(road_until "# The hero's road.")
road_option_run(attract "${WORK_DIR}" out)

in_order(out "--attract, the front end"
  "zok: main menu ShowingPressStart at frame "
  "zok: attract movie 1 playing at frame [0-9]+ \\(main menu video 1\\)\n"
  "zok: attract movie 1 ended at frame [0-9]+ \\(main menu video 0\\)\n"
  "zok: attract movie 0 playing at frame [0-9]+ \\(main menu video 1\\)\n"
  "zok: attract movie 0 ended at frame [0-9]+ \\(main menu video 0\\)\n"
  "zok: main menu ShowingMainMenu_SaveLoad_WaitingForAction at frame "
  "zok: main menu PlayingIntroVideo at frame "
  "zok: main menu ShowingMainMenu_NewGame_Ready at frame "
  "zok: screen Gameplay at frame ")
in_order(out "--attract, the frame line"
  "  attract mode 2 movie -1"
  "  attract mode 1 movie 1"
  "  attract mode 2 movie -1"
  "  attract mode 1 movie 0"
  "  attract mode 2 movie -1")

# The waits, in frames of 1/60 s: the idle delay of 3 s before the first
# movie (from the intro movie's last frame, when the script lets the stick
# go), the movie's 1 s, the between delay of 1 s, the stop half a second
# into the second.
function(frame_of pattern var)
  if(NOT out MATCHES "${pattern} at frame ([0-9]+)")
    fail("--attract: no line \"${pattern}\"")
    set(${var} 0 PARENT_SCOPE)
    return()
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
string(REGEX MATCHALL "\nframe [0-9]+ [^\n]*  movie intro frame" intro_frames "${out}")
set(start 0)
foreach(line IN LISTS intro_frames)
  string(REGEX MATCH "frame ([0-9]+) " found "${line}")
  set(start ${CMAKE_MATCH_1})
endforeach()
if(start EQUAL 0)
  fail("--attract: no frame shows the intro movie")
endif()
frame_of("zok: attract movie 1 playing" first)
frame_of("zok: attract movie 1 ended" first_end)
frame_of("zok: attract movie 0 playing" second)
frame_of("zok: attract movie 0 ended" second_end)
foreach(gap "start;first;170;200;the idle delay" "first;first_end;50;75;movie 1"
    "first_end;second;55;70;the between delay" "second;second_end;25;45;the stop into movie 0")
  list(GET gap 0 from)
  list(GET gap 1 to)
  list(GET gap 2 least)
  list(GET gap 3 most)
  list(GET gap 4 what)
  math(EXPR frames "${${to}} - ${${from}}")
  if(frames LESS least OR frames GREATER most)
    fail("--attract: ${what} took ${frames} frames, not ${least} to ${most}")
  endif()
endforeach()

if(NOT out MATCHES "\nzok: attract: movies played 1 0, stopped 1, intro ended by PLUS at 1\\.[4-6] s; demo menu anim started\n")
  string(REGEX MATCH "zok: attract:[^\n]*" line "${out}")
  fail("--attract: the closing line is not the movies 1 and 0, one stop, the intro skipped 1.5 s in and the demo menu's animation: ${line}")
endif()
road_finish("the attract road")
file(REMOVE_RECURSE "${WORK_DIR}")
