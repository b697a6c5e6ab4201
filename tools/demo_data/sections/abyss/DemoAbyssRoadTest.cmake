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
  # The dark zone's row ends at x 36: the rows beyond it count their own hits.
  if(NOT x_cents LESS 3600)
    continue()
  endif()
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

# --- the Slumbrel (from x 36): a sleeper on a liana hung at x 39 over the
# basin's entry, its foot 1.4 above the ground. The hero's running jump
# grabs it once (he climbs on it by the liana's x), which shows him the first
# line of the hero's dialog in the sleeper's bubble; a jump with the stick
# right takes him off it and on.
if(NOT out MATCHES "  bubble slumbrel sentence 1/[1-9][0-9]* state open")
  fail("the Slumbrel's bubble is not on the frame lines (sentence 1, open)")
endif()
string(REGEX MATCHALL "hero StateClimbing 3[89]\\.[0-9][0-9] " climbs "${lines_out}")
list(LENGTH climbs climb_frames)
if(climb_frames LESS 10)
  fail("the hero did not hang on the Slumbrel's liana (${climb_frames} frames)")
endif()
if(NOT out MATCHES "\nzok: talk: slumbrel line 1 for p0\n")
  string(REGEX MATCH "zok: talk:[^\n]*" found "${out}")
  fail("the closing report lacks the Slumbrel's line (line 1 for p0): ${found}")
endif()

# --- the basin (from x 44): the lantern, an abyss light of radius 2.5 at
# x 50, its glow breathing (its alpha between 0.70 and 1, more than one value
# on the way), the hero lit by it as he walks through (the registry's segment
# test at his position), and not before.
string(REGEX MATCHALL "  glow r [0-9.]+ alpha [0-9.]+ lit [01]" glows "${lines_out}")
list(LENGTH glows glow_frames)
if(glow_frames LESS 10)
  fail("the basin's lantern is not on the frame lines (${glow_frames} frames)")
endif()
set(alphas "")
foreach(glow IN LISTS glows)
  string(REGEX MATCH "r ([0-9.]+) alpha ([0-9.]+)" parts "${glow}")
  if(NOT CMAKE_MATCH_1 STREQUAL "2.50")
    fail("the lantern's radius is not 2.5: ${glow}")
  endif()
  if(CMAKE_MATCH_2 LESS 0.69 OR CMAKE_MATCH_2 GREATER 1.0)
    fail("the lantern's glow breathes out of its range: ${glow}")
  endif()
  list(APPEND alphas "${CMAKE_MATCH_2}")
endforeach()
list(REMOVE_DUPLICATES alphas)
list(LENGTH alphas alpha_values)
if(alpha_values LESS 5)
  fail("the lantern's glow does not breathe (alpha values: ${alphas})")
endif()
list(GET glows 0 first_glow)
if(NOT first_glow MATCHES "lit 0$")
  fail("the hero was lit before he reached the lantern: ${first_glow}")
endif()
if(NOT out MATCHES "\nzok: abyss: lantern lit the hero on ([1-9][0-9]*) frames; hand strikes 0 flees [0-9]+\n")
  string(REGEX MATCH "zok: abyss: lantern[^\n]*" found "${out}")
  fail("the closing report lacks the basin's line (frames the hero was lit, the hand's strikes and flees): ${found}")
endif()
if(CMAKE_MATCH_1 LESS 20)
  fail("the lantern lit the hero on ${CMAKE_MATCH_1} frames only")
endif()
# The hand (rooted at x 53, 5 up): idle while the hero is in the lantern's
# light, then reaching out for him through the dark once he is past it.
in_order("${out}" "--abyss, the abyssal hand"
  "  glow r [0-9.]+ alpha [0-9.]+ lit 1  hand Idle ext 0\\.00"
  "  glow r [0-9.]+ alpha [0-9.]+ lit 0  hand Forward ext [0-9.]+")
string(REGEX MATCHALL "  hand Forward ext [0-9.]+" reaches "${lines_out}")
set(furthest 0)
foreach(reach IN LISTS reaches)
  string(REGEX MATCH "ext ([0-9.]+)" e "${reach}")
  if(CMAKE_MATCH_1 GREATER furthest)
    set(furthest "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(furthest LESS 1)
  fail("the abyssal hand did not reach out (furthest ${furthest})")
endif()

# --- the piranha pool (from x 36): a basin of water from x 40 to 56, the
# school of 20 baby piranhas at its surface. The hero walks in, swims
# across at the surface and climbs out on the far bank; his controller
# knows the water holds piranhas, the school follows him and bites him
# once on a grant of the fight manager.
# The school lays out its fish once it is updated in its water.
if(NOT out MATCHES "  piranhas [A-Za-z]+ fish 20 attacking [0-9]+")
  fail("the piranha school was never laid out with 20 fish")
endif()
in_order("${out}" "--abyss, the piranhas' chase"
  "  piranhas Idle fish 20"
  "  piranhas Follow fish 20"
  "  piranhas Attack(Up|Down) fish 20 attacking [1-9]")
if(NOT out MATCHES "\nzok: abyss: piranha bites 1 grants [1-9][0-9]*; hero knew piranhas [1-9][0-9]*\n")
  string(REGEX MATCH "zok: abyss: piranha[^\n]*" found "${out}")
  fail("the closing report lacks the piranha pool's line (one bite on a grant, the hero told of the piranhas): ${found}")
endif()

road_finish("the abyss's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
