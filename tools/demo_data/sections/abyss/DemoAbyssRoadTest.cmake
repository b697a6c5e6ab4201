# Run by CTest (tools/CMakeLists.txt): the abyss, as demo_data --abyss
# writes it, run by the program on the virtual clock with the demo's
# controllers' script. A new game opens demo_abyss, a dark water level of
# its own: the hero goes right from its checkpoint through one row after
# another (tools/demo_data/sections/abyss/DemoAbyss.cpp's table) to its exit.
# The level's checks come first, then one block per row in the level's
# order: a row added to the table adds its block at the end.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoAbyssRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(abyss "${WORK_DIR}" out)
# The frame lines read one to a list entry, with their ";" out of the way.
string(REPLACE ";" "," lines_out "${out}")

# --- the level: a new game's prologue is the abyss's own level, the hero
# placed at its checkpoint, and its exit reached past the last row.
if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_abyss\\.isc\" loaded")
  fail("the gameplay screen did not load the abyss's level")
endif()
if(NOT out MATCHES "bundles registered: bundle, demo_abyss;")
  string(REGEX MATCH "bundles registered:[^\n]*" found "${out}")
  fail("the abyss's level does not read from its own bundle: ${found}")
endif()
if(NOT out MATCHES "zok: player 0's hero placed at \\(-4\\.00, -0\\.50\\)\nzok:   by the game manager at checkpoint checkpoint_00")
  fail("the hero does not start at the abyss's checkpoint")
endif()
if(NOT out MATCHES "\nzok: level 0x[0-9A-F]+ completed at frame")
  fail("the hero did not reach the abyss's exit")
endif()
if(out MATCHES "hero StateDeath")
  fail("the hero died in the abyss")
endif()

# --- the dark zone (from x 0): its region from x 6 to 30, the swarm of
# 300 + 200 particles set up in it as the level loads, the gong repeller at
# x 18 whose open circle (5.5) spans the region's height. The hero takes
# the power-up's box, waits out of the swarm's sight, walks in while the
# gong is open and crosses under its circle, where nothing hits him; the
# swarm, held off by the circle, hits him once beyond it, and the
# protection that hit gives him sees him out.
set(GONG_X 18)
string(REGEX MATCH "  swarm alive [0-9]+ spread [0-9.]+ close [0-9.]+ far [0-9.]+" first_swarm "${out}")
if(NOT first_swarm MATCHES "^  swarm alive 500 ")
  fail("the swarm was not set up with 500 particles alive:${first_swarm}")
endif()
in_order("${out}" "--abyss, the gong's cycle"
  "  repeller 0 r 1\\.[0-9][0-9]"
  "  repeller 1 r [1-5]\\.[0-9][0-9]"
  "  repeller 2 r 5\\.[5-9][0-9]"
  "  repeller 3 r [1-5]\\.[0-9][0-9]"
  "  repeller 0 r 1\\.[0-9][0-9]")
# Each hit's first frame: the hero in the region, outside the circle.
string(REGEX MATCHALL "hero State[A-Za-z]+ [-0-9.]+ [-0-9.]+[^\n]*  repeller -?[0-9] r [0-9.]+" frames "${lines_out}")
set(previous "")
set(hits 0)
set(inside_open 0)
foreach(frame IN LISTS frames)
  string(REGEX MATCH "^hero State([A-Za-z]+) ([-0-9.]+) " hero "${frame}")
  set(state "${CMAKE_MATCH_1}")
  set(hero_x "${CMAKE_MATCH_2}")
  string(REGEX MATCH "  repeller (-?[0-9]) r ([0-9.]+)$" gong "${frame}")
  set(gong_state "${CMAKE_MATCH_1}")
  set(radius "${CMAKE_MATCH_2}")
  # Hundredths, for the integer arithmetic (no leading zero: it would read
  # as octal).
  string(REGEX REPLACE "^(-?)([0-9]+)\\.([0-9][0-9])$" "\\1\\2\\3" x_cents "${hero_x}")
  string(REGEX REPLACE "^(-?)0+([0-9])" "\\1\\2" x_cents "${x_cents}")
  string(REGEX REPLACE "^([0-9]+)\\.([0-9][0-9])$" "\\1\\2" r_cents "${radius}")
  string(REGEX REPLACE "^0+([0-9])" "\\1" r_cents "${r_cents}")
  math(EXPR off "${x_cents} - ${GONG_X}00")
  if(off LESS 0)
    math(EXPR off "0 - ${off}")
  endif()
  if(gong_state EQUAL 2 AND off LESS r_cents)
    math(EXPR inside_open "${inside_open} + 1")
  endif()
  if(state STREQUAL "HitReceive" AND NOT previous STREQUAL "HitReceive")
    math(EXPR hits "${hits} + 1")
    if(NOT off GREATER r_cents)
      fail("the swarm hit the hero inside the gong's circle (x ${hero_x}, the circle ${radius} around ${GONG_X})")
    endif()
    if(x_cents LESS 600 OR x_cents GREATER 3000)
      fail("the hero was hit outside the swarm's region (x ${hero_x})")
    endif()
  endif()
  set(previous "${state}")
endforeach()
if(NOT hits EQUAL 1)
  fail("the hero was hit ${hits} times in the abyss, not once")
endif()
if(inside_open LESS 30)
  fail("the hero crossed under the open gong on ${inside_open} frames only")
endif()
if(NOT out MATCHES "\nzok: abyss: swarm respawns [1-9][0-9]*; repeller cycles [1-9][0-9]*; hero hit 1\n")
  string(REGEX MATCH "zok: abyss: swarm[^\n]*" found "${out}")
  fail("the closing report lacks the dark zone's line (respawns, the gong's cycles, one hit): ${found}")
endif()

# --- the fish school (the row after the dark zone, from x 36): 40 fish on
# two layers in a rectangle 10 x 4 centred at x 43, on the ground. The hero
# walks through its lower rows at full speed: fish scatter from him while
# he is in the school and are back in their rows once he is past.
string(REGEX MATCH "  fish [0-9]+ scattered [0-9]+" first_fish "${out}")
if(NOT first_fish STREQUAL "  fish 40 scattered 0")
  fail("the fish school was not set up with 40 fish in their rows:${first_fish}")
endif()
string(REGEX MATCHALL "hero State[A-Za-z]+ [-0-9.]+ [-0-9.]+[^\n]*  fish [0-9]+ scattered [0-9]+" fish_frames "${lines_out}")
set(scattered_in_school 0)
set(last_scattered "")
foreach(frame IN LISTS fish_frames)
  string(REGEX MATCH "^hero State[A-Za-z]+ (-?[0-9]+)\\.[0-9]+ " hero "${frame}")
  set(hero_x "${CMAKE_MATCH_1}")
  string(REGEX MATCH "  fish [0-9]+ scattered ([0-9]+)" school "${frame}")
  set(last_scattered "${CMAKE_MATCH_1}")
  if(last_scattered GREATER 0 AND hero_x GREATER 36 AND hero_x LESS 50)
    math(EXPR scattered_in_school "${scattered_in_school} + 1")
  endif()
endforeach()
if(scattered_in_school LESS 10)
  fail("the fish scattered on ${scattered_in_school} frames only while the hero went through the school")
endif()
if(NOT last_scattered STREQUAL "0")
  fail("the fish were not back in their rows after the hero had passed (${last_scattered} still scattered)")
endif()
if(NOT out MATCHES "\nzok: abyss: fish scattered [1-9][0-9]*\n")
  string(REGEX MATCH "zok: abyss: fish[^\n]*" found "${out}")
  fail("the closing report lacks the fish school's line: ${found}")
endif()

road_finish("the abyss's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
