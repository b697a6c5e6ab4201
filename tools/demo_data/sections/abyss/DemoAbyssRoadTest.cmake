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
in_order(out "--abyss, the gong's cycle"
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

# --- the basin (from x 44; its places below are from the row's start):
# the lantern, an abyss light of radius 2.5 at 2, its glow breathing (its
# alpha between 0.70 and 1, more than one value on the way), the hero lit
# as he walks through (the registry's segment test at his position), and
# not before. Then the dark water from 5 to 18: the krill spawner at 6.5
# hands him its waiting flock, which follows him lighting his way; the
# abyssal hand on the basin's floor at 11.5 reaches for him, strikes him
# once the flock's light keeps it back, and flees when the light touches
# it. He climbs out on the far bank, alive.
set(BASIN_X 44)
math(EXPR basin_end "${BASIN_X} + 22")
math(EXPR spawner_near "${BASIN_X} + 4") # the spawner's x less its range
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
if(NOT out MATCHES "\nzok: abyss: krill follows p0; hand strikes ([1-9][0-9]*) flees ([1-9][0-9]*); lantern lit the hero on ([1-9][0-9]*) frames\n")
  string(REGEX MATCH "zok: abyss: krill[^\n]*" found "${out}")
  fail("the closing report lacks the basin's line (the flock following p0, the hand's strikes and flees, the frames the hero was lit): ${found}")
endif()
if(CMAKE_MATCH_3 LESS 20)
  fail("the lantern lit the hero on ${CMAKE_MATCH_3} frames only")
endif()
# The flock: waiting at its spawner with its particles born, then
# following within 3 s (180 frames) of the hero coming within the
# spawner's range, its light's radius above 2 while it follows him
# through the row.
string(REGEX MATCHALL "frame [0-9]+ [^\n]*hero State[A-Za-z]+ [-0-9.]+ [^\n]*  krill [A-Za-z]+ alive [0-9]+ light [0-9.]+" krill_frames "${lines_out}")
set(near_at -1)
set(follow_at -1)
set(follow_frames 0)
foreach(frame IN LISTS krill_frames)
  string(REGEX MATCH "^frame ([0-9]+) " f "${frame}")
  set(n "${CMAKE_MATCH_1}")
  string(REGEX MATCH "hero State[A-Za-z]+ (-?[0-9]+)\\.[0-9]+ " h "${frame}")
  set(hx "${CMAKE_MATCH_1}")
  string(REGEX MATCH "  krill ([A-Za-z]+) alive ([0-9]+) light ([0-9]+)\\.([0-9]+)$" k "${frame}")
  set(kstate "${CMAKE_MATCH_1}")
  set(kradius "${CMAKE_MATCH_3}${CMAKE_MATCH_4}")
  string(REGEX REPLACE "^0+([0-9])" "\\1" kradius "${kradius}")
  if(near_at LESS 0 AND NOT hx LESS spawner_near)
    set(near_at ${n})
  endif()
  if(kstate STREQUAL "Follow" AND hx LESS basin_end)
    if(follow_at LESS 0)
      set(follow_at ${n})
    endif()
    math(EXPR follow_frames "${follow_frames} + 1")
    if(NOT kradius GREATER 200)
      fail("the flock's light is not above 2 while it follows the hero: ${k}")
    endif()
  endif()
endforeach()
if(near_at LESS 0 OR follow_at LESS 0)
  fail("the flock never followed the hero (near the spawner at frame ${near_at}, following at ${follow_at})")
else()
  math(EXPR wake "${follow_at} - ${near_at}")
  if(wake GREATER 180)
    fail("the flock followed the hero ${wake} frames after he reached the spawner")
  endif()
endif()
if(follow_frames LESS 120)
  fail("the flock followed the hero through the basin on ${follow_frames} frames only")
endif()
if(NOT out MATCHES "  krill Idle alive 160 light 2\\.50")
  fail("the flock did not wait at its spawner with its 160 particles born")
endif()
# The hand: reaching out, striking, fleeing, in that order.
in_order(out "--abyss, the abyssal hand"
  "  hand Forward ext [0-9.]+"
  "  hand Attack ext [0-9.]+"
  "  hand Flee ext [0-9.]+")

# --- the piranha pool (from x 36): a basin of water from x 40 to 56, the
# school of 20 baby piranhas at its surface, two oranges and a crate
# floating ahead of the hero. The hero walks in, swims
# across at the surface and climbs out on the far bank; his controller
# knows the water holds piranhas, the school follows him and bites him
# once on a grant of the fight manager.
# The school lays out its fish once it is updated in its water.
if(NOT out MATCHES "  piranhas [A-Za-z]+ fish 20 attacking [0-9]+")
  fail("the piranha school was never laid out with 20 fish")
endif()
in_order(out "--abyss, the piranhas' chase"
  "  piranhas Idle fish 20"
  "  piranhas Follow fish 20"
  "  piranhas Attack(Up|Down) fish 20 attacking [1-9]")
if(NOT out MATCHES "\nzok: abyss: piranha bites 1 grants [1-9][0-9]*; hero knew piranhas [1-9][0-9]*; oranges pushed 2; hands strikes 1, dead, saved\n")
  string(REGEX MATCH "zok: abyss: piranha[^\n]*" found "${out}")
  fail("the closing report lacks the piranha pool's line (one bite on a grant, the hero told of the piranhas, both oranges set drifting, one strike of the water hands, which he struck dead, their death in their checkpoint record): ${found}")
endif()
# The two oranges at its surface: the hero bumps the first into the second
# and pushes them on (one of them more than a unit from its home), and once
# he is out of the pool they swim back (within their home tolerance, 0.75).
string(REGEX MATCHALL "  orange [0-9]+\\.[0-9]+" oranges "${out}")
set(orange_farthest 0)
set(orange_last "")
foreach(o IN LISTS oranges)
  string(REGEX MATCH "([0-9]+)\\.([0-9]+)" away "${o}")
  set(orange_last "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
  math(EXPR hundredths "${CMAKE_MATCH_1} * 100 + 1${CMAKE_MATCH_2} - 100")
  if(hundredths GREATER orange_farthest)
    set(orange_farthest ${hundredths})
  endif()
endforeach()
if(orange_farthest LESS 100)
  fail("the oranges never moved a unit from home (at most ${orange_farthest} hundredths)")
endif()
string(REGEX MATCH "([0-9]+)\\.([0-9]+)" last_away "${orange_last}")
math(EXPR last_hundredths "${CMAKE_MATCH_1} * 100 + 1${CMAKE_MATCH_2} - 100")
if(last_hundredths GREATER 75)
  fail("the oranges were not back home when last seen (${orange_last} from home)")
endif()

# The water hands at the pool's far end: a hand rises under the hero as he
# swims within their range, strikes him once (a punch: he has the hit
# points), and he punches the creature, which sends the hand home; with no
# hand left it is dead, and its checkpoint record says so (the closing
# line above).
in_order(out "--abyss, the water hands"
  "  hands alive slots 0"
  "  hands alive slots 1"
  "  hands dying slots 1"
  "  hands dead slots 0")
if(out MATCHES "hero StateCaught")
  fail("the water hands caught the hero (he had the hit points for a punch)")
endif()

# --- the fish basin (its own row, after the piranha pool; nothing here
# reads an x: the school's rows move with the row): 40 fish on two layers
# just under the surface of a basin of water. The hero swims across at the
# surface through the school's upper rows: fish scatter from him while he
# swims there and are back in their rows once he is past.
string(REGEX MATCH "  fish [0-9]+ scattered [0-9]+" first_fish "${out}")
if(NOT first_fish STREQUAL "  fish 40 scattered 0")
  fail("the fish school was not set up with 40 fish in their rows:${first_fish}")
endif()
string(REGEX MATCHALL "hero State[A-Za-z]+ [^\n]*  fish [0-9]+ scattered [0-9]+" fish_frames "${lines_out}")
set(scattered_swimming 0)
set(last_scattered "")
foreach(frame IN LISTS fish_frames)
  string(REGEX MATCH "  fish [0-9]+ scattered ([0-9]+)" school "${frame}")
  set(last_scattered "${CMAKE_MATCH_1}")
  if(last_scattered GREATER 0 AND frame MATCHES "^hero StateSwim")
    math(EXPR scattered_swimming "${scattered_swimming} + 1")
  endif()
endforeach()
if(scattered_swimming LESS 10)
  fail("the fish scattered on ${scattered_swimming} frames only while the hero swam through the school")
endif()
if(NOT last_scattered STREQUAL "0")
  fail("the fish were not back in their rows after the hero had passed (${last_scattered} still scattered)")
endif()
# Its figure ends the chase corridor's closing line, or a line of its own.
if(NOT out MATCHES "\nzok: abyss: ([^\n]*; )?fish scattered [1-9][0-9]*\n")
  string(REGEX MATCH "zok: abyss: [^\n]*fish scattered[^\n]*" found "${out}")
  fail("the closing report lacks the fish school's line: ${found}")
endif()

# --- the chase corridor (its own row, after the fish basin; its x are read
# from the first chase field, whose leader starts on the path's first node,
# 0.5 into the row): a trigger sets the chase swarm pouring along 6 nodes
# (a branch, a spawn link) behind the hero, who runs right at full speed to
# the door 36 into the row. The leader keeps within its lead distance (6)
# of the camera after its warm-up; the swarm splits and spawns once at
# least, and touches the hero at most once.
set(CHASE_LEAD_MAX 6.1)
string(REGEX MATCHALL "hero State[A-Za-z]+ [-0-9.]+ [^\n]*  chase pools [0-9]+ objects [0-9]+ leader [-0-9.]+( lead [-0-9.]+)?" chase_frames "${lines_out}")
list(LENGTH chase_frames chase_count)
if(chase_count LESS 60)
  fail("the chase swarm ran on ${chase_count} frames only")
else()
  list(GET chase_frames 0 first_chase)
  if(NOT first_chase MATCHES "  chase pools 1 objects 60 leader (-?[0-9]+)\\.([0-9][0-9])")
    fail("the chase swarm did not start as one pool of 60 objects: ${first_chase}")
  endif()
  # Hundredths (no leading zero: it would read as octal).
  string(REGEX REPLACE "^0+([0-9])" "\\1" start_cents "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  math(EXPR door_cents "${start_cents} + 3550")
  set(leads 0)
  set(chase_hits 0)
  set(previous "")
  set(past_door 0)
  foreach(frame IN LISTS chase_frames)
    string(REGEX MATCH "^hero State([A-Za-z]+) (-?[0-9]+)\\.([0-9][0-9]) " hero "${frame}")
    set(state "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^(-?)0+([0-9])" "\\1\\2" x_cents "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
    if(NOT x_cents LESS door_cents)
      set(past_door 1)
    endif()
    if(frame MATCHES " lead (-?[0-9.]+)$")
      math(EXPR leads "${leads} + 1")
      if(CMAKE_MATCH_1 GREATER CHASE_LEAD_MAX)
        fail("the camera led the chase's leader by ${CMAKE_MATCH_1}, more than its lead distance: ${frame}")
      endif()
    endif()
    if(state STREQUAL "HitReceive" AND NOT previous STREQUAL "HitReceive" AND x_cents LESS door_cents)
      math(EXPR chase_hits "${chase_hits} + 1")
    endif()
    set(previous "${state}")
  endforeach()
  if(leads LESS 30)
    fail("the chase's leader moved on after its warm-up on ${leads} frames only")
  endif()
  if(chase_hits GREATER 1)
    fail("the hero was hit ${chase_hits} times in the chase corridor")
  endif()
  if(NOT past_door)
    fail("the hero did not reach the chase corridor's door")
  endif()
endif()
if(NOT out MATCHES "\nzok: abyss: chase started, splits [1-9][0-9]* spawns [1-9][0-9]* merges [0-9]+, hits [01]; fish scattered [0-9]+\n")
  string(REGEX MATCH "zok: abyss: chase[^\n]*" found "${out}")
  fail("the closing report lacks the chase corridor's line (started once, a split and a spawn at least, one hit at most): ${found}")
endif()

# --- the rock fish row (after the pool; its places read from its own
# actors, not from absolute x): the seeking jellyfish, 70 into the row,
# frozen by a box 40 before it and released by one 18 before it, homes on
# the hero (their distance shrinks) and, slower than he walks, is outswum
# (it grows again); the rock fish 88 into the row notices him, opens once
# he is past its mouth (behind him), its opening's marker adding its body as
# a region, and closes, the closing's marker removing it, killing no one,
# and watches again (the level ends before its watch does); the fogged
# plate behind the gameplay plane shows half strength.
in_order(out "--abyss, the rock fish"
  "  rockfish Idle region 0"
  "  rockfish Detected region 0"
  "  rockfish Open region 0"
  "  rockfish Open region 1"
  "  rockfish Close region 1"
  "  rockfish Close region 0"
  "  rockfish Detected region 0")
if(NOT out MATCHES "\nzok: abyss: rockfish opened 1 kills 0; jelly hunts 1; notebird sinks 1\n")
  string(REGEX MATCH "zok: abyss: rockfish[^\n]*" found "${out}")
  fail("the closing report lacks the rock fish row's line (opened once, no kill, the jellyfish hunting, the note bird sunk one line): ${found}")
endif()
if(NOT out MATCHES "  fog 0\\.(49|50|51)")
  fail("the fogged plate never showed half strength (0.50 +- 0.01)")
endif()
string(REGEX MATCHALL "hero State[A-Za-z]+ [-0-9.]+ [-0-9.]+[^\n]*  jelly hit 0 speed [0-9.]+ at [-0-9.]+ [-0-9.]+" jelly_frames "${lines_out}")
list(LENGTH jelly_frames jelly_count)
if(jelly_count LESS 100)
  fail("the jellyfish is not on the frame lines (${jelly_count} frames)")
endif()
# Hundredths, as integers, with no leading zero (it would read as octal).
function(to_cents value out_var)
  string(REGEX REPLACE "^(-?)([0-9]+)\\.([0-9][0-9])$" "\\1\\2\\3" c "${value}")
  string(REGEX REPLACE "^(-?)0+([0-9])" "\\1\\2" c "${c}")
  set(${out_var} "${c}" PARENT_SCOPE)
endfunction()
set(moved 0)
set(still 0)
set(last_jx "")
set(nearest 100000000)
set(release_d "")
set(final_d 0)
foreach(frame IN LISTS jelly_frames)
  string(REGEX MATCH "^hero State[A-Za-z]+ ([-0-9.]+) ([-0-9.]+) " h "${frame}")
  to_cents("${CMAKE_MATCH_1}" hx)
  to_cents("${CMAKE_MATCH_2}" hy)
  string(REGEX MATCH "  jelly hit 0 speed [0-9.]+ at ([-0-9.]+) ([-0-9.]+)$" j "${frame}")
  to_cents("${CMAKE_MATCH_1}" jx)
  to_cents("${CMAKE_MATCH_2}" jy)
  if(last_jx STREQUAL "")
    # Its first place is 70 into the row: the row's start in hundredths.
    math(EXPR row_x "${jx} - 7000")
  endif()
  math(EXPR dx "(${hx} - ${jx}) / 10")
  math(EXPR dy "(${hy} - ${jy}) / 10")
  math(EXPR d2 "${dx} * ${dx} + ${dy} * ${dy}")
  math(EXPR rel "${hx} - ${row_x}")
  # Between the two boxes (40 and 18 before it) it holds still.
  if(rel GREATER 3200 AND rel LESS 5100)
    if(jx EQUAL last_jx)
      math(EXPR still "${still} + 1")
    else()
      math(EXPR moved "${moved} + 1")
    endif()
  endif()
  if(rel GREATER 5300 AND release_d STREQUAL "")
    set(release_d "${d2}")
  endif()
  if(rel GREATER 5300 AND d2 LESS nearest)
    set(nearest "${d2}")
  endif()
  set(final_d "${d2}")
  set(last_jx "${jx}")
endforeach()
if(still LESS 100 OR moved GREATER 0)
  fail("the jellyfish was not held frozen between the boxes (${still} frames still, ${moved} moving)")
endif()
# Squared tenths: a distance of 5 is 2500.
if(release_d STREQUAL "" OR NOT nearest LESS release_d)
  fail("the jellyfish did not come closer once released (at the release ${release_d}, nearest ${nearest})")
endif()
math(EXPR grown "${nearest} + 10000")
if(final_d LESS grown)
  fail("the hero did not outswim the jellyfish (nearest ${nearest}, at the end ${final_d}, squared tenths)")
endif()

# --- the note bird row (after the rock fish's; its heights read from the
# hero's own start on the ground, not from absolute places): the box
# unrolls the score's three staffs; the bird on the top one flies in, lands
# and idles on its home line; the hero, stopped before it, jumps onto its
# plank (1 above the ground: the block before it stops his walk, he jumps
# onto the block and walks on onto the plank) and his weight presses it;
# the press ends before the next line, it goes on sinking, and he jumps off
# to the right. It reaches line 1 without him, idles there, flies back and
# lands on its home line again, the hero on the ground beyond.
in_order(out "--abyss, the note bird"
  "  notebird FlyIn line 0"
  "  notebird Land line 0"
  "  notebird Idle line 0"
  "  notebird Pressed line 0"
  "  notebird Sinking line 0"
  "  notebird LineReached line 1"
  "  notebird Idle line 1"
  "  notebird ReturnHome line 0"
  "  notebird Land line 0"
  "  notebird Idle line 0")
string(REGEX MATCH "zok: player 0's hero placed at \\([-0-9.]+, ([-0-9.]+)\\)" placed "${out}")
to_cents("${CMAKE_MATCH_1}" ground_cents)
string(REGEX MATCHALL "hero State[A-Za-z]+ [-0-9.]+ [-0-9.]+[^\n]*  notebird [A-Za-z]+ line -?[0-9]+" bird_frames "${lines_out}")
set(bird_state "")
set(landed_high "")
set(off_low "")
foreach(frame IN LISTS bird_frames)
  string(REGEX MATCH "^hero State[A-Za-z]+ [-0-9.]+ ([-0-9.]+) " h "${frame}")
  to_cents("${CMAKE_MATCH_1}" hy)
  math(EXPR above "${hy} - ${ground_cents}")
  string(REGEX MATCH "  notebird ([A-Za-z]+) line -?[0-9]+$" b "${frame}")
  set(now "${CMAKE_MATCH_1}")
  # The first frame it is pressed: the hero stands on its plank.
  if(now STREQUAL "Pressed" AND NOT bird_state STREQUAL "Pressed" AND landed_high STREQUAL "")
    set(landed_high "${above}")
  endif()
  # The first frame it flies home: the hero is off it, on the ground.
  if(now STREQUAL "ReturnHome" AND off_low STREQUAL "")
    set(off_low "${above}")
  endif()
  set(bird_state "${now}")
endforeach()
if(landed_high STREQUAL "" OR landed_high LESS 80 OR landed_high GREATER 120)
  fail("the hero was not standing on the note bird when it was pressed (${landed_high} hundredths above the ground)")
endif()
if(off_low STREQUAL "" OR off_low GREATER 10 OR off_low LESS -10)
  fail("the hero was not off the note bird, on the ground, when it flew home (${off_low} hundredths above the ground)")
endif()

road_finish("the abyss's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
