# Run by CTest (tools/CMakeLists.txt): the bestiary, as demo_data
# --bestiary writes it, run by the program on the virtual clock with the
# demo's controllers' script. A new game opens demo_bestiary, a level of
# its own: the hero walks right from its checkpoint past one section per
# enemy family (tools/demo_data/sections/bestiary/DemoBestiary.cpp's table) to its exit.
# The level's checks come first, then one block per section in the level's
# order: a section added to the table adds its block at the end.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBestiaryRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(bestiary "${WORK_DIR}" out)

# --- the level: a new game's prologue is the bestiary's own level, the hero
# placed at its checkpoint, and its exit reached past the last section.
if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_bestiary\\.isc\" loaded")
  fail("the gameplay screen did not load the bestiary's level")
endif()
if(NOT out MATCHES "bundles registered: bundle, demo_bestiary;")
  string(REGEX MATCH "bundles registered:[^\n]*" found "${out}")
  fail("the bestiary's level does not read from its own bundle: ${found}")
endif()
if(NOT out MATCHES "zok: player 0's hero placed at \\(-4\\.00, -0\\.50\\)\nzok:   by the game manager at checkpoint checkpoint_00")
  fail("the hero does not start at the bestiary's checkpoint")
endif()
if(NOT out MATCHES "\nzok: level 0x[0-9A-F]+ completed at frame")
  fail("the hero did not reach the bestiary's exit")
endif()
if(out MATCHES "hero StateDeath")
  fail("the hero died in the bestiary")
endif()

# --- the ground walkers: the roamer on its L-shaped ledge (x 1 to 12, its
# low part at y 4, the hole's floor at 2.5) idles, walks right, jumps up the
# step, drops into the hole, pauses at the waypoint on the hole's floor and
# turns, hits the hole's side (2.5 high, more than it climbs) and turns
# again, then goes on between the two.
in_order(out "--bestiary, the roamer"
  "  roamer roam idle at 2\\.00 4\\.[0-9][0-9]"
  "  roamer roam move at 2\\.[0-9][0-9] 4\\.[0-9][0-9]"
  "  roamer roam jump_up at [23]\\.[0-9][0-9] "
  "  roamer roam drop at 7\\.[0-9][0-9] 5\\.[0-9][0-9]"
  "  roamer roam pause at (9|10)\\.[0-9][0-9] 2\\.90"
  "  roamer roam uturn at (9|10)\\.[0-9][0-9] 2\\.90"
  "  roamer roam hit_wall at 8\\.[0-9][0-9] 2\\.90"
  "  roamer roam uturn at 8\\.[0-9][0-9] 2\\.90"
  "  roamer roam pause at 9\\.[0-9][0-9] 2\\.90")
# It never leaves its ledge: no fall, never left of its wall, right of the
# L's tall wall or below the hole's floor.
if(out MATCHES "  roamer roam fall ")
  fail("the roamer fell off its ledge")
endif()
string(REGEX MATCHALL "  roamer [a-z_]+ [a-z_]+ at [-0-9.]+ [-0-9.]+" places "${out}")
foreach(place IN LISTS places)
  string(REGEX MATCH "at ([-0-9.]+) ([-0-9.]+)" xy "${place}")
  if(CMAKE_MATCH_1 LESS 1.3 OR CMAKE_MATCH_1 GREATER 11.7 OR CMAKE_MATCH_2 LESS 2.8)
    fail("the roamer left its ledge:${place}")
    break()
  endif()
endforeach()
# Once it is in the hole it stays between its side and the waypoint.
string(FIND "${out}" "  roamer roam hit_wall at 8." first_wall)
set(after_wall "")
if(first_wall EQUAL -1)
  fail("the roamer never met the hole's side")
else()
  string(SUBSTRING "${out}" ${first_wall} -1 after_wall)
endif()
if(after_wall MATCHES "  roamer roam [a-z_]+ at [0-9.]+ [3-9]\\.")
  fail("the roamer climbed out of the hole")
endif()
if(after_wall MATCHES "  roamer roam hit_wall at (1[01]|9)\\.")
  fail("the roamer reached the L's tall wall past the waypoint")
endif()
# The hero under the ledge, watching: the enemy field names the roamer.
if(NOT out MATCHES "hero State[A-Za-z]+ [0-9]\\.[0-9][0-9] -0\\.50[^\n]*  enemy bestiary_roamer roam AI[A-Za-z]+Action")
  fail("no frame names the roamer as the enemy on screen with the hero under its ledge")
endif()
if(NOT out MATCHES "\nzok: bestiary: roamer climbs 1 drops 1 walls [1-9][0-9]* waypoint [1-9][0-9]* u-turns [1-9][0-9]*\n")
  string(REGEX MATCH "zok: bestiary: roamer[^\n]*" found "${out}")
  fail("the closing report lacks the roamer's line (one climb, one drop, walls, waypoint pauses and u-turns): ${found}")
endif()

# --- the Murkeled walker: murkeled_01 (x 14 to 24; its ledge from 15 to 21
# at y 0.6, over the hero's head) idles until the hero has walked under it
# and stands past it, walks after him, and its front, reaching down from
# the ledge, sweeps him once: he takes the hit while it turns at once, back
# along its ledge to its left end, where it turns again. He walks on.
in_order(out "--bestiary, the Murkeled walker"
  "  murkeled murkeled idle at 16\\.00 1\\.00"
  "  murkeled murkeled move at 16\\.[0-9][0-9] 1\\.00"
  "hero StateHitReceive 1[78]\\.[0-9][0-9] -0\\.50[^\n]*  murkeled murkeled uturn at 16\\.[0-9][0-9] 1\\.00"
  "  murkeled murkeled move at 1[56]\\.[0-9][0-9] 1\\.00"
  "  murkeled murkeled blocked at 15\\.[0-9][0-9] 1\\.00")
string(REGEX MATCHALL "  murkeled murkeled [a-z_]+ at [-0-9.]+ [-0-9.]+" steps "${out}")
foreach(step IN LISTS steps)
  string(REGEX MATCH "at ([-0-9.]+) ([-0-9.]+)" xy "${step}")
  if(CMAKE_MATCH_1 LESS 15.0 OR CMAKE_MATCH_1 GREATER 21.0 OR CMAKE_MATCH_2 LESS 0.9)
    fail("the Murkeled walker left its ledge:${step}")
    break()
  endif()
endforeach()
if(NOT out MATCHES "  enemy murkeled_01 murkeled AIWalkInDirAction")
  fail("no frame names the Murkeled walker as the enemy on screen")
endif()
if(NOT out MATCHES "\nzok: bestiary: murkeled_01 hits 1 u-turns [1-9][0-9]*\n")
  string(REGEX MATCH "zok: bestiary: murkeled_01[^\n]*" found "${out}")
  fail("the closing report lacks the Murkeled walker's line (its one hit and its u-turns): ${found}")
endif()

# --- the Skorbos and the robot (x 24 to 50): skorbo_01 patrols its low,
# short ledge (x 26 to 27.8, its top 0.6 above the ground), turning at its
# ends, and breathes fire at the hero as he comes; he jumps onto the ledge
# and taps punch: each hit takes 5 of its 15 health and puts it in its hit
# reaction, and the third kills it; robot_01 walks round and round its closed box (x 33.5
# to 36.5, y 2 to 3.5), over its top, down its right side, along its
# underside and up its left side, never leaving it; skorbo_static_01,
# hanging from the low passage's ceiling (x 38 to 42), breathes fire every
# 2 s; waiter_01 patrols its ledge (x 44 to 49), turning with its turning
# walk at its ends, catches waiter_guest_01 (a creature of the hero's side
# dropped onto its tray as the section wakes) and carries it on, and
# breathes fire at the hero once he has stood in its box for a moment.
in_order_overlapping(out "--bestiary, skorbo_01"
  "  skorbo move at [-0-9.]+ [-0-9.]+ health 15 "
  "hero State[A-Za-z]+ 2[0-9]\\.[0-9][0-9] [-0-9.]+[^\n]*  skorbo attack at [-0-9.]+ [-0-9.]+ health 15 "
  "hero StatePunch[A-Za-z]+ [^\n]*  skorbo hit at [-0-9.]+ [-0-9.]+ health 10 "
  "hero StatePunch[A-Za-z]+ [^\n]*  skorbo hit at [-0-9.]+ [-0-9.]+ health 5 "
  "hero StatePunch[A-Za-z]+ [^\n]*  skorbo hit at [-0-9.]+ [-0-9.]+ health 0 "
  "  skorbo death at [-0-9.]+ [-0-9.]+ health 0 ")
# He punches from the ledge, and the Skorbo stays on it (its top at y
# -0.4) through its hits and its death.
string(REGEX MATCHALL "hero StatePunch[A-Za-z]+ [-0-9.]+ [-0-9.]+[^\n]*  skorbo hit at [-0-9.]+ [-0-9.]+ " punches "${out}")
if(NOT punches)
  fail("the hero never punches skorbo_01 into its hit reaction")
endif()
foreach(punch IN LISTS punches)
  string(REGEX MATCH "hero StatePunch[A-Za-z]+ ([-0-9.]+) ([-0-9.]+)" hero "${punch}")
  set(hero_y "${CMAKE_MATCH_2}")
  string(REGEX MATCH "  skorbo hit at ([-0-9.]+) ([-0-9.]+) " skorbo "${punch}")
  if(NOT hero_y GREATER -0.4 OR NOT CMAKE_MATCH_2 GREATER -0.4)
    fail("the hero does not punch skorbo_01 on its ledge: ${hero} ${skorbo}")
    break()
  endif()
endforeach()
string(REGEX MATCHALL "  skorbo (hit|death) at [-0-9.]+ [-0-9.]+ " reactions "${out}")
foreach(reaction IN LISTS reactions)
  string(REGEX MATCH "at ([-0-9.]+) ([-0-9.]+)" xy "${reaction}")
  if(CMAKE_MATCH_1 LESS 26.0 OR CMAKE_MATCH_1 GREATER 27.8 OR CMAKE_MATCH_2 LESS -0.4)
    fail("skorbo_01 left its ledge in its hit reaction or its death:${reaction}")
    break()
  endif()
endforeach()
in_order_overlapping(out "--bestiary, robot_01"
  " robot move on 0 ground at "
  " robot move on 1 wall at "
  " robot move on 2 ceiling at "
  " robot move on 3 wall at "
  " robot move on 0 ground at ")
if(out MATCHES " robot [a-z]+ on air ")
  fail("robot_01 left its box")
endif()
# The four sides where they are: the right wall right of the left one, the
# underside below the top.
foreach(side "0 ground" "1 wall" "2 ceiling" "3 wall")
  string(REGEX MATCH " robot move on ${side} at ([-0-9.]+) ([-0-9.]+) " found "${out}")
  string(REPLACE " " "_" key "${side}")
  set(robot_x_${key} "${CMAKE_MATCH_1}")
  set(robot_y_${key} "${CMAKE_MATCH_2}")
endforeach()
if(NOT robot_x_1_wall GREATER robot_x_3_wall OR NOT robot_y_0_ground GREATER robot_y_2_ceiling)
  fail("robot_01's sides are not where its box's are: walls at ${robot_x_1_wall} and ${robot_x_3_wall}, top at ${robot_y_0_ground}, underside at ${robot_y_2_ceiling}")
endif()
in_order_overlapping(out "--bestiary, skorbo_static_01"
  " static idle waiter"
  " static attack waiter"
  " static idle waiter"
  " static attack waiter")
in_order_overlapping(out "--bestiary, waiter_01"
  " waiter Patrol"
  " waiter UturnWalk"
  " waiter Patrol"
  "hero State[A-Za-z]+ (4[4-9]|5[0-3])\\.[0-9][0-9] -0\\.50[^\n]* waiter Attack")
in_order_overlapping(out "--bestiary, waiter_01's tray"
  " waiter Patrol at [-0-9.]+ [-0-9.]+ guest at "
  " waiter CatchOnTray at "
  " waiter (Patrol|UturnWalk) at ")
# The guest caught: on the tray over the waiter, beside it, not on the
# ledge, and still there at the end.
string(REGEX MATCH " waiter CatchOnTray at ([-0-9.]+) ([-0-9.]+) guest at ([-0-9.]+) ([-0-9.]+)" found "${out}")
set(waiter_x "${CMAKE_MATCH_1}")
set(waiter_y "${CMAKE_MATCH_2}")
set(guest_x "${CMAKE_MATCH_3}")
set(guest_y "${CMAKE_MATCH_4}")
if(NOT guest_y GREATER waiter_y)
  fail("waiter_01's catch does not hold waiter_guest_01 over it: waiter at ${waiter_x} ${waiter_y}, guest at ${guest_x} ${guest_y}")
endif()
string(REGEX MATCHALL " waiter [A-Za-z]+ at [-0-9.]+ ([-0-9.]+) guest at [-0-9.]+ ([-0-9.]+)" carried "${out}")
list(GET carried -1 last)
string(REGEX MATCH " waiter [A-Za-z]+ at [-0-9.]+ ([-0-9.]+) guest at [-0-9.]+ ([-0-9.]+)" found "${last}")
if(NOT CMAKE_MATCH_2 GREATER CMAKE_MATCH_1)
  fail("waiter_guest_01 left waiter_01's tray: at the end ${last}")
endif()
# The hero near the waiter: the enemy field gives its state.
if(NOT out MATCHES "  enemy waiter_01 waiter (Patrol|UturnWalk|Attack)")
  fail("no frame names waiter_01 with its state as the enemy nearest the hero")
endif()
if(NOT out MATCHES "  enemy skorbo_01 roam AI[A-Za-z]+Action")
  fail("no frame names skorbo_01 with its action as the enemy nearest the hero")
endif()
if(out MATCHES "  skorbo fall at ")
  fail("skorbo_01 fell off its ledge")
endif()
if(NOT out MATCHES "\nzok: bestiary: skorbo_01 fire [1-9][0-9]* hits 3, killed; robot_01 corners ([4-9]|[1-9][0-9]+); skorbo_static_01 fire ([3-9]|[1-9][0-9]+); waiter_01 catches [1-9][0-9]*\n")
  string(REGEX MATCH "zok: bestiary: skorbo_01[^\n]*" found "${out}")
  fail("the closing report lacks the Skorbos' line (fires, the hero's three hits and its death, the robot's corners once round its box at least, the hanging Skorbo's fires every 2 s, the waiter's catch): ${found}")
endif()

# --- the Murkels: murkel_trap_01 lurks in the ground (x 55) on its guard,
# its hole opening as the hero comes near; it strikes him as he walks into
# its reach; his quick punch on its guard comes back at him (level 0, a
# punch of type 4: he reels while its count of hits sent back turns 1); his
# charged punch kills it at once (health 0, its hit reaction current), and
# its death follows.
in_order(out "--bestiary, the Murkel trap"
  "  murkel_trap idle hole open returned 0 health 30"
  "hero StateHitReceive [^\n]*  murkel_trap attack hole open returned 0 health 30"
  "hero StateHitReceive [^\n]*  murkel_trap idle hole open returned 1 health 30"
  "  enemy murkel_trap_01 receive_hit [^\n]*  murkel_trap hit hole open returned 1 health 0"
  "  enemy murkel_trap_01 death [^\n]*  murkel_trap dead ")
if(NOT out MATCHES "  enemy murkel_trap_01 trap Bor_AIPerformHitAction")
  fail("the enemy field never names the Murkel trap in its trap behaviour")
endif()
# Further on, the hero walks through the launch box: the launcher on the
# ledge above throws murkel_01 (kept hidden until then) from there (y 3)
# down to its place on the road (x 61.5), where it lands and attacks him
# (its Murkel attack's strike); his two punches take its health to 0.
in_order(out "--bestiary, the launched Murkel"
  "  murkel_01 sleep [A-Za-z]+ at 61\\.50 "
  "  murkel_01 launch [A-Za-z]+ at 60\\.00 3\\.00 health 30"
  "  murkel_01 launch AIIdleAction at 61\\.50 -0\\.5[0-9] health 30"
  "  murkel_01 attack Bor_AIPerformHitAction at 61\\.5[0-9] "
  "  murkel_01 receive_hit [A-Za-z]+ at [-0-9.]+ [-0-9.]+ health 15"
  "  murkel_01 (receive_hit|death) [A-Za-z]+ at [-0-9.]+ [-0-9.]+ health 0")
if(NOT out MATCHES "\nzok: bestiary: murkel_trap_01 punched back 1, killed; murkel_01 launched, landed, attacks [1-9][0-9]*\n")
  string(REGEX MATCH "zok: bestiary: murkel_trap[^\n]*" found "${out}")
  fail("the closing report lacks the Murkel trap's line (one punch sent back, killed): ${found}")
endif()

# --- the fixed creatures and traps: vorrix_01 (x 70, at the hero's height,
# facing back along his way) watches him come, its pupil following him,
# then spots him as he stands before it, charges, strikes (its reach
# growing while its strike's marker allows, up to full length) and
# recovers, and watches again.
in_order(out "--bestiary, the Vorrix"
  "  vorrix look reach 0\\.00 pupil 0\\.[0-9][0-9] 0\\.[0-9][0-9]"
  "  vorrix spot reach "
  "  vorrix charge reach "
  "  vorrix attack reach 0\\.00"
  "  vorrix attack reach [1-7]\\.[0-9][0-9]"
  "  vorrix attack reach 8\\.00"
  "  vorrix recover reach "
  "  vorrix look reach ")
# Its strike hits the hero (he reels, a hit point gone); his punch while it
# recovers is taken: its reaction plays (outside its routine), then its
# hurt, and it watches again.
in_order(out "--bestiary, the Vorrix's strike and the hero's punch"
  "  vorrix attack reach [1-8]\\.[0-9][0-9]"
  "hero StateHitReceive [^\n]*  vorrix (attack|recover) reach "
  "hero StatePunch[A-Za-z]+ [^\n]*  vorrix recover reach "
  "hero StatePunch[A-Za-z]+ [^\n]*  vorrix hit reach "
  "  vorrix look reach ")
# The utensil (x 75, facing back along the hero's way) fires when the hero walks into
# its line, flies back and sticks 0.5 short of its point 6 before it, at
# x 69.5, for good, its mind's health 0.
in_order(out "--bestiary, the utensil"
  "  utensil armed at 75\\.00 -0\\.50 health 1"
  "  utensil (triggered|flying) at "
  "  utensil stuck at 69\\.50 -0\\.50 health 0")
if(out MATCHES "  utensil stuck at [^\n]*\n[^\n]*  utensil (armed|triggered|flying|striking) ")
  fail("the utensil left its stuck state")
endif()
if(NOT out MATCHES "\nzok: bestiary: vorrix_01 attacks [1-9][0-9]* hurt [1-9][0-9]*; utensil fired\n")
  string(REGEX MATCH "zok: bestiary: vorrix[^\n]*" found "${out}")
  fail("the closing report lacks the fixed section's line (the Vorrix's attacks and hurts, the utensil fired): ${found}")
endif()

# --- the Grumbels: grumbel_01 (its top protected, x 78 to 80.5) roams its stretch;
# the hero jumps onto it and its counter-punch (a punch of type 4, level 0)
# throws him into his hit reaction: it costs him one hit point (3 to 2), so
# he does not come off unhurt. Standing beside it he charges a punch (level
# 2): it dies at once (health 0, its hit reaction current), and its death
# follows. grumbel_static_01 (x 87) strikes him once as he walks into its
# attack box. The hat roams the ledge above them into the pool and floats
# there to the end.
in_order(out "--bestiary, the Grumbels"
  "p0 hp 3/8 [^\n]*  enemy grumbel_01 grumbel_roam AIWalkInDirAction[^\n]*  grumbel roam at [0-9.]+ -0\\.60 counter 0 health 30"
  "p0 hp 2/8 [^\n]*hero StateHitReceive [^\n]*  grumbel roam at [0-9.]+ -0\\.60 counter 1 health 30"
  "hero StateHitRelease [^\n]*  enemy grumbel_01 receive_hit [^\n]*  grumbel hit at [^\n]* counter 1 health 0"
  "  enemy grumbel_01 death [^\n]*  grumbel dead "
  "p0 hp 1/8 [^\n]*hero StateHitReceive [^\n]*  enemy grumbel_static_01 grumbel_static Bor_AIPerformHitAction[^\n]* static attack attacks [1-9]")
# One hit from the static Grumbel: past grumbel_01's death the hero's hit
# points go from 2 to 1 and no lower.
string(FIND "${out}" "  grumbel dead " first_dead)
if(first_dead EQUAL -1)
  fail("grumbel_01 never died")
else()
  string(SUBSTRING "${out}" ${first_dead} -1 after_dead)
  if(after_dead MATCHES "p0 hp 0/8 " OR NOT after_dead MATCHES "p0 hp 1/8 ")
    fail("the static Grumbel did not hit the hero exactly once")
  endif()
endif()
# The hat roams into the pool, then floats to the end: its swim behaviour
# is current on the last frame.
in_order(out "--bestiary, the Grumbel's hat" " hat roam surface 0\\.00" " hat float surface ")
string(REGEX MATCHALL " hat [a-z]+ surface [0-9.]+" hats "${out}")
list(GET hats -1 last_hat)
if(NOT last_hat MATCHES "^ hat float ")
  fail("the hat is not floating at the end:${last_hat}")
endif()
if(NOT out MATCHES "\nzok: bestiary: grumbel_01 counter-punches 1, killed by level 2; grumbel_static_01 attacks [1-9][0-9]*; hat floating\n")
  string(REGEX MATCH "zok: bestiary: grumbel_01[^\n]*" found "${out}")
  fail("the closing report lacks the Grumbels' line (one counter-punch, killed by level 2, the static's attacks, the hat floating): ${found}")
endif()

# --- the coward: coward_01 on its walled ledge over the hero's way (from
# the section's start: walls at +1 and +10, the low floor at y 0.6, a step
# 0.8 high at +5) stands until the hero comes within its box, then flees
# ahead of him, jumps the step once, clear of it, and stops at the high
# wall at the ledge's end.
set(COWARD_START 93)
in_order(out "--bestiary, the coward"
  "  coward roam none at [0-9.]+ 1\\.00"
  "  coward run_away run at [0-9.]+ 1\\.00"
  "  coward run_away jump at [0-9.]+ "
  "  coward run_away run at [0-9.]+ 1\\.80"
  "  coward run_away idle at [0-9.]+ 1\\.80")
math(EXPR coward_start_x "${COWARD_START} + 3")
math(EXPR coward_step_x "${COWARD_START} + 5")
math(EXPR coward_wall_x "${COWARD_START} + 10")
math(EXPR coward_near_wall_x "${COWARD_START} + 8")
string(REGEX MATCHALL "  coward [a-z_]+ [a-z_]+ at [-0-9.]+ [-0-9.]+" coward_steps "${out}")
# It stands where it was put until it flees, and moves only to the right.
list(GET coward_steps 0 coward_first)
string(REGEX MATCH "at ([-0-9.]+) " xy "${coward_first}")
if(NOT CMAKE_MATCH_1 EQUAL coward_start_x)
  fail("the coward did not start at the section's start + 3:${coward_first}")
endif()
set(coward_previous_x ${coward_start_x})
set(coward_jumped OFF)
foreach(coward_step IN LISTS coward_steps)
  string(REGEX MATCH " ([a-z_]+) at ([-0-9.]+) ([-0-9.]+)" xy "${coward_step}")
  set(coward_kind "${CMAKE_MATCH_1}")
  set(coward_x "${CMAKE_MATCH_2}")
  set(coward_y "${CMAKE_MATCH_3}")
  if(coward_x LESS coward_previous_x)
    fail("the coward turned back:${coward_step}")
    break()
  endif()
  set(coward_previous_x ${coward_x})
  # Its jump starts short of the step and, once it is past it, it runs on the
  # high floor: it never comes down at the step's foot again.
  if(coward_kind STREQUAL "jump" AND NOT coward_jumped)
    set(coward_jumped ON)
    if(NOT coward_x LESS coward_step_x)
      fail("the coward's jump did not start short of its step:${coward_step}")
      break()
    endif()
  endif()
  if(coward_jumped AND NOT coward_kind STREQUAL "jump" AND NOT coward_y STREQUAL "1.80")
    fail("the coward is not on the high floor after its jump:${coward_step}")
    break()
  endif()
endforeach()
# It ends standing at the high wall, on the high floor.
list(GET coward_steps -1 coward_last)
string(REGEX MATCH " ([a-z_]+) at ([-0-9.]+) ([-0-9.]+)" xy "${coward_last}")
if(NOT CMAKE_MATCH_1 STREQUAL "idle" OR CMAKE_MATCH_2 LESS coward_near_wall_x OR CMAKE_MATCH_2 GREATER coward_wall_x
   OR NOT CMAKE_MATCH_3 STREQUAL "1.80")
  fail("the coward did not stop at the high wall:${coward_last}")
endif()
if(out MATCHES "  coward run_away fall ")
  fail("the coward fell off its ledge")
endif()
if(NOT out MATCHES "  enemy coward_01 run_away AIWalkInDirAction")
  fail("no frame names the fleeing coward as the enemy on screen")
endif()
if(NOT out MATCHES "\nzok: bestiary: coward_01 fled, jumps 1\n")
  string(REGEX MATCH "zok: bestiary: coward_01[^\n]*" found "${out}")
  fail("the closing report lacks the coward's line (it fled, one jump): ${found}")
endif()

# --- the fixed traps: from FIXEDTRAPS_START, the hot sauce (3 to 5 along,
# set in the ground) opens under the hero and burns while he stands on it,
# then closes behind him; the umbrella (11 to 13 along, 0.7 above the
# ground) warns with him on its top, closes (he drops to the ground under
# it), and opens again; the dark bird is absent until its score (15 to 19
# along, its boxes at 14 and 18) opens, flies in to its perch (17 along,
# 2.35 up) and stays there until the score rolls up, then flies off and is
# gone.
set(FIXEDTRAPS_START 105)
in_order(out "--bestiary, the hot sauce"
  "  harissa closed standing 0"
  "  harissa opening standing 1"
  "  harissa burning standing 1"
  "  harissa closing standing 0"
  "  harissa closed standing 0")
string(REGEX MATCH "hero State[A-Za-z]+ ([-0-9.]+) [-0-9.]+ [^\n]*  harissa burning standing 1" on_sauce "${out}")
math(EXPR sauce_from "${FIXEDTRAPS_START} + 3")
math(EXPR sauce_to "${FIXEDTRAPS_START} + 5")
if(NOT on_sauce OR CMAKE_MATCH_1 LESS ${sauce_from} OR CMAKE_MATCH_1 GREATER ${sauce_to})
  fail("the hot sauce did not burn with the hero standing on it: ${on_sauce}")
endif()
in_order(out "--bestiary, the umbrella"
  "  umbrella open"
  "  umbrella warning"
  "  umbrella closing"
  "  umbrella closed"
  "  umbrella opening"
  "  umbrella open")
# Warning with the hero on its top (above the ground); closed with him
# on the ground under it.
string(REGEX MATCH "hero State[A-Za-z]+ ([-0-9.]+) ([-0-9.]+) [^\n]*  umbrella warning" warned "${out}")
if(NOT warned OR NOT CMAKE_MATCH_2 GREATER -0.3)
  fail("the umbrella warned without the hero on its top: ${warned}")
endif()
string(REGEX MATCH "hero State[A-Za-z]+ ([-0-9.]+) ([-0-9.]+) [^\n]*  umbrella closed" dropped "${out}")
math(EXPR shade_from "${FIXEDTRAPS_START} + 11")
math(EXPR shade_to "${FIXEDTRAPS_START} + 13")
if(NOT dropped OR CMAKE_MATCH_1 LESS ${shade_from} OR CMAKE_MATCH_1 GREATER ${shade_to} OR CMAKE_MATCH_2 GREATER -0.45)
  fail("the hero is not on the ground under the closed umbrella: ${dropped}")
endif()
in_order(out "--bestiary, the dark bird"
  "  dark_bird absent at "
  "  dark_bird flying_in at "
  "  dark_bird perched at "
  "  dark_bird flying_off at "
  "  dark_bird absent at ")
string(FIND "${out}" "  dark_bird flying_in at " first_flight)
string(SUBSTRING "${out}" 0 ${first_flight} before_flight)
if(before_flight MATCHES "  dark_bird (perched|flying_off|loose) ")
  fail("the dark bird showed before its score opened")
endif()
string(REGEX MATCH "  dark_bird perched at ([-0-9.]+) ([-0-9.]+)" perch "${out}")
math(EXPR perch_at "${FIXEDTRAPS_START} + 17")
math(EXPR perch_below "${perch_at} - 1")
if(NOT perch OR CMAKE_MATCH_1 LESS ${perch_below}.95 OR CMAKE_MATCH_1 GREATER ${perch_at}.05 OR NOT CMAKE_MATCH_2 STREQUAL "2.35")
  fail("the dark bird is not on its perch on the score: ${perch}")
endif()
if(NOT out MATCHES "\nzok: bestiary: harissa opened [1-9][0-9]*; umbrella closed [1-9][0-9]*; dark_bird_01 perched 1\n")
  string(REGEX MATCH "zok: bestiary: harissa[^\n]*" found "${out}")
  fail("the closing report lacks the fixed traps' line (the sauce opened, the umbrella closed, the bird perched once): ${found}")
endif()

# --- the water: a pool standing on the ground (from WATER_START + 3 to
# + 17, its surface at y 2.5) that the hero swims through at its surface.
# blowfish_01 (at + 8.5, its body of radius 0.4) notices him, grows to its
# inflated size (1.00) as he swims near and hurts him once (one hit point);
# it deflates once he has swum on past its notice (5 units). swordfish_01
# winds up when he comes into its box and dashes at its target, stopping
# 1.5 short of it, and stays there. The angler fish in the pool's dark
# corner carries its light on its lure. The ocean spider loops its script, the
# bird past the bank flips as its sweep passes the vertical, and the box
# before the corn has its launcher throw it: it flies to its anchor, comes
# back and floats. The released fish (at + 5, low in the pool) is held
# until the hero comes into its box (at + 10.5), then flies up, spinning, to
# its anchor.
set(WATER_START 125)
in_order(out "--bestiary, the blow fish"
  "  blowfish idle radius 0\\.40 hits 0"
  "  blowfish detect radius 0\\.40 hits 0"
  "  blowfish inflate radius 0\\.[4-6][0-9] hits 0"
  "  blowfish inflate radius 0\\.[7-9][0-9] hits 0"
  "p0 hp [1-8]/8 [^\n]*hero StateHitReceive [^\n]*  blowfish inflated radius 1\\.00 hits 1"
  "  blowfish deflate radius "
  "  blowfish idle radius 0\\.40 hits 1")
if(out MATCHES "  blowfish [a-z]+ radius [0-9.]+ hits [2-9]")
  fail("the blow fish hurt the hero more than once")
endif()
# While it inflates its radius never shrinks.
string(REGEX MATCHALL "  blowfish inflate radius [0-9.]+" growing "${out}")
set(previous 0)
foreach(step IN LISTS growing)
  string(REGEX MATCH "[0-9.]+$" radius "${step}")
  if(radius LESS previous)
    fail("the blow fish shrank while inflating: ${previous} then ${radius}")
    break()
  endif()
  set(previous ${radius})
endforeach()
# It deflates once the hero is past its notice: on the first frame of the
# deflation the hero is more than 5 units right of it.
string(REGEX MATCH "hero State[A-Za-z]+ ([-0-9.]+) [-0-9.]+ [^\n]*  blowfish deflate " first_deflate "${out}")
math(EXPR notice_end "${WATER_START} + 13")
if(NOT first_deflate OR CMAKE_MATCH_1 LESS notice_end)
  fail("the blow fish deflated before the hero had left its notice (hero at ${CMAKE_MATCH_1})")
endif()
in_order(out "--bestiary, the sword fish"
  " swordfish idle short 11\\.00"
  " swordfish windup short 11\\.00"
  " swordfish attack short [0-9.]+"
  " swordfish arrival short 1\\.50")
string(REGEX MATCHALL " swordfish [a-z]+ short [0-9.]+" swords "${out}")
list(GET swords -1 last_sword)
if(NOT last_sword STREQUAL " swordfish arrival short 1.50")
  fail("the sword fish did not stay short of its target:${last_sword}")
endif()
# The angler fish's light is on its lure: above the fish, over it, not at
# the fish's own place.
string(REGEX MATCHALL " angler light on at [-0-9.]+ [-0-9.]+ fish at [-0-9.]+ [-0-9.]+" lit "${out}")
set(on_lure 0)
foreach(frame IN LISTS lit)
  string(REGEX MATCH "at (-?[0-9]+)\\.[0-9]+ ([-0-9.]+) fish at (-?[0-9]+)\\.[0-9]+ ([-0-9.]+)" xy "${frame}")
  if(CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_3 AND CMAKE_MATCH_2 GREATER CMAKE_MATCH_4)
    set(on_lure 1)
    break()
  endif()
endforeach()
if(NOT on_lure)
  fail("the angler fish's light never sat on its lure")
endif()
in_order(out "--bestiary, the corn" " corn float" " corn launch" " corn target" " corn return" " corn float")
# The released fish (at + 5, low in the pool) is held until the hero comes
# into its box (at + 10.5), then flies up, spinning, to its anchor 2.4
# above its place.
in_order(out "--bestiary, the released fish" " fish held at " " fish flying at ")
# Released as the hero comes to its box, not before.
string(REGEX MATCH "hero State[A-Za-z]+ ([-0-9.]+) [-0-9.]+ [^\n]* fish flying at " first_flying "${out}")
math(EXPR fish_box "${WATER_START} + 9")
if(NOT first_flying OR CMAKE_MATCH_1 LESS fish_box)
  fail("the released fish flew before the hero came to its box (hero at ${CMAKE_MATCH_1})")
endif()
# Held, it stays at its place.
string(REGEX MATCHALL " fish held at [-0-9.]+ [-0-9.]+" held_places "${out}")
list(GET held_places 0 held_first)
list(GET held_places -1 held_last)
if(NOT held_first STREQUAL held_last)
  fail("the released fish moved while held:${held_first} then${held_last}")
endif()
# Flying, it rises straight up over its place and comes to its anchor (2.4
# above it, at y 2.0).
math(EXPR fish_x "${WATER_START} + 5")
string(REGEX MATCHALL " fish flying at [-0-9.]+ [-0-9.]+" flights "${out}")
set(reached 0)
set(previous -10)
foreach(frame IN LISTS flights)
  string(REGEX MATCH "at ([-0-9.]+) ([-0-9.]+)" xy "${frame}")
  if(CMAKE_MATCH_1 LESS ${fish_x}.00 OR CMAKE_MATCH_1 GREATER ${fish_x}.00)
    fail("the released fish left its column on its way up:${frame}")
    break()
  endif()
  if(CMAKE_MATCH_2 LESS previous)
    fail("the released fish sank on its way up: ${previous} then ${CMAKE_MATCH_2}")
    break()
  endif()
  set(previous ${CMAKE_MATCH_2})
  if(NOT CMAKE_MATCH_2 LESS 1.9 AND NOT CMAKE_MATCH_2 GREATER 2.1)
    set(reached 1)
  endif()
endforeach()
if(NOT reached)
  fail("the released fish never came to its anchor (y 2.0): ${held_first}, then up to ${previous}")
endif()
# The floater (at + 12, 1.3 under the surface) rises to the surface (y 2.5)
# and floats there: it never goes above the surface by more than its
# spring's overshoot, and it is at the surface, still, at the end.
string(REGEX MATCHALL " floater at [-0-9.]+ [-0-9.]+" floats "${out}")
list(LENGTH floats float_frames)
if(float_frames EQUAL 0)
  fail("the floater is on no frame line")
else()
  list(GET floats 0 float_first)
  list(GET floats -1 float_last)
  math(EXPR floater_x "${WATER_START} + 12")
  if(NOT float_first MATCHES " floater at ${floater_x}\\.[0-9]+ 1\\.[12][0-9]")
    fail("the floater did not start under the surface at + 12:${float_first}")
  endif()
  if(NOT float_last MATCHES " floater at ${floater_x}\\.[0-9]+ 2\\.(4[5-9]|5[0-5])")
    fail("the floater is not at the surface (y 2.5) at the end:${float_last}")
  endif()
  foreach(frame IN LISTS floats)
    string(REGEX MATCH "at [-0-9.]+ ([-0-9.]+)" xy "${frame}")
    if(CMAKE_MATCH_1 GREATER 2.9)
      fail("the floater jumped out of the water:${frame}")
      break()
    endif()
  endforeach()
endif()
if(NOT out MATCHES "\nzok: bestiary: blowfish_01 inflated 1 hits 1; swordfish_01 dashes 1; spider loops [1-9][0-9]*; angler light on; bird flips [1-9][0-9]*; corn floats; fish released; floater from 1\\.[12][0-9] to 2\\.(4[5-9]|5[0-5])\n")
  string(REGEX MATCH "zok: bestiary: blowfish_01[^\n]*" found "${out}")
  fail("the closing report lacks the water section's line (one inflation and one hit, one dash, the spider's loops, the angler's light on, the bird's flips, the corn floating, the fish released, the floater risen to the surface): ${found}")
endif()

# --- the fruit trap and the stone man (from FRUITS_START, the section's
# start x): fruit_trap_01 hangs over the road; the hero jumps onto its
# platform and stands there, its carried time growing, until it passes the
# trap's carry time (0.8 s) and the trap springs, once: its platform tips
# him off onto the road and it waits again. stoneman_01 holds its boulder
# on its ramp until the hero is in its box, then winds up and throws, takes
# a new boulder and throws again while he is there.
set(FRUITS_START 155)
in_order(out "--bestiary, the fruit trap"
  "  enemy fruit_trap_01 fruit_trap AIIdleAction[^\n]*  fruit_trap wait carry 0\\.00 springs 0"
  "hero State[A-Za-z]+ [-0-9.]+ [-0-9.]+ on edge 0 of fruit_trap_01[^\n]*  fruit_trap wait carry 0\\.[0-9][0-9] springs 0"
  "  fruit_trap sprung carry 0\\.(8[0-9]|9[0-9]) springs 1"
  "hero State[A-Za-z]+ [-0-9.]+ -0\\.50 on edge 0 of bestiary_ground[^\n]*  fruit_trap sprung "
  "  fruit_trap wait carry 0\\.00 springs 1")
# It springs no sooner than its carry time: every frame before its spring
# shows less than 0.8 s carried.
string(FIND "${out}" "  fruit_trap sprung " first_spring)
string(SUBSTRING "${out}" 0 ${first_spring} before_spring)
if(before_spring MATCHES "  fruit_trap wait carry 0\\.(8[1-9]|9[0-9])")
  fail("the fruit trap waited past its carry time")
endif()
string(REGEX MATCHALL "  fruit_trap [a-z]+ carry [0-9.]+ springs [0-9]+" traps "${out}")
list(GET traps -1 last_trap)
if(NOT last_trap MATCHES "springs 1$")
  fail("the fruit trap did not spring exactly once:${last_trap}")
endif()
in_order(out "--bestiary, the stone man"
  " stoneman hold at [-0-9.]+ [-0-9.]+ boulder 1 throws 0"
  " stoneman windup at [-0-9.]+ [-0-9.]+ boulder 1 throws 0"
  " stoneman throw at [-0-9.]+ [-0-9.]+ boulder 0 throws 0"
  " stoneman throw at [-0-9.]+ [-0-9.]+ boulder 0 throws 1 [^\n]* last boulder roll at "
  " stoneman respawn at [-0-9.]+ [-0-9.]+ boulder 0 throws 1"
  " stoneman windup at [-0-9.]+ [-0-9.]+ boulder 1 throws 1"
  " stoneman throw at [-0-9.]+ [-0-9.]+ boulder 0 throws 2")
# It stands on its ramp, above the road, the whole time.
string(REGEX MATCHALL " stoneman [a-z]+ at [-0-9.]+ [-0-9.]+ " stances "${out}")
foreach(stance IN LISTS stances)
  string(REGEX MATCH "at ([-0-9.]+) ([-0-9.]+)" xy "${stance}")
  if(CMAKE_MATCH_2 LESS 0)
    fail("stoneman_01 left its ramp:${stance}")
    break()
  endif()
endforeach()
# Its first boulder rolls down the slope; the hero, standing on it, punches
# it back: it flies back up at the stone man. The next one rolls down into
# him as he walks on, and hurts him.
in_order(out "--bestiary, the stone man's boulders"
  "throws 1 hit hero 0 last boulder roll at "
  "hero StatePunch[A-Za-z]+ [^\n]*throws 1 hit hero 0 last boulder flight at "
  "throws 1 hit hero 0 last boulder flight at "
  "throws 2 hit hero 0 last boulder roll at "
  "hero StateHitReceive [^\n]* hit hero 1 last boulder ")
# Flown back, it comes no more at the hero: hit once, by the next.
# The flight goes back up the slope, toward the stone man.
string(REGEX MATCHALL "last boulder flight at [-0-9.]+ [-0-9.]+" flights "${out}")
list(GET flights 0 first_flight)
list(GET flights -1 last_flight)
string(REGEX MATCH "at ([-0-9.]+) " from "${first_flight}")
set(flight_from ${CMAKE_MATCH_1})
string(REGEX MATCH "at ([-0-9.]+) " to "${last_flight}")
if(NOT CMAKE_MATCH_1 GREATER flight_from)
  fail("the boulder sent back did not fly back toward the stone man: ${first_flight} to ${last_flight}")
endif()
if(NOT out MATCHES "  enemy stoneman_01 stoneman_throw Bor_AIPerformHitAction")
  fail("no frame names stoneman_01 throwing as the enemy nearest the hero")
endif()
# Its throws start with the hero's approach: he is past the trap, at least
# 10 along the section, when it first winds up.
string(REGEX MATCH "hero State[A-Za-z]+ ([-0-9.]+) [^\n]* stoneman windup at [-0-9.]+ [-0-9.]+ boulder 1 throws 0" first_windup "${out}")
math(EXPR fruits_approach "${FRUITS_START} + 10")
if(NOT first_windup OR CMAKE_MATCH_1 LESS ${fruits_approach})
  fail("stoneman_01 threw before the hero came near: ${first_windup}")
endif()
if(NOT out MATCHES "\nzok: bestiary: fruit trap sprung; stoneman_01 throws [1-9][0-9]*, sent back 1, hit hero 1\n")
  string(REGEX MATCH "zok: bestiary: fruit trap[^\n]*" found "${out}")
  fail("the closing report lacks the fruit section's line (the trap sprung, the stone man's throws): ${found}")
endif()

# --- the Pokkas: pokka_01 (POKKAS_START + 6) waits on the road until the
# hero walks into its box, then hops; he walks into it: it bristles and,
# from the bristle's second frame, hits every frame he touches it (his hit
# reaction, one hit point), each stim aimed at him and never within 18
# degrees of straight up. He steps back, jumps and comes down on it with
# his crush: its hit reaction, then its death, squashed. The hands
# (bound to the gate at POKKAS_START + 15) make their two moves as he walks
# up and pass both markers to the gate, which opens on the first. In the
# air beyond, the platform enemy and the tweened Pokka ride their tweens
# to and fro. Then the level's end.
set(POKKAS_START 177)
in_order(out "--bestiary, the Pokka"
  "  pokka WaitTrigger at "
  "  enemy pokka_01 pokka (Jump|Land|Apex) "
  "  enemy pokka_01 pokka Bristle [^\n]*  pokka Bristle at [-0-9.]+ [-0-9.]+ stims 0 "
  "hero StateHitReceive [^\n]*  pokka Bristle at [-0-9.]+ [-0-9.]+ stims [1-9]"
  "hero StateHitRelease [^\n]*  pokka (Jump|Land|Apex) "
  "  pokka hit at "
  "  pokka death at [^\n]* squashed"
  "  hands markers [12] gate open "
  "  hands markers 2 gate open "
  "\nzok: level 0x[0-9A-F]+ completed at frame")
# Every stim's angle keeps 18 degrees from straight up (90).
string(REGEX MATCHALL "  pokka [A-Za-z]+ at [-0-9.]+ [-0-9.]+ stims [1-9][0-9]* angle -?[0-9]+" hits "${out}")
if(NOT hits)
  fail("the Pokka sent no stim")
endif()
foreach(hit IN LISTS hits)
  string(REGEX MATCH "angle (-?[0-9]+)" a "${hit}")
  math(EXPR off "${CMAKE_MATCH_1} - 90")
  if(off LESS 18 AND off GREATER -18)
    fail("a Pokka stim within 18 degrees of straight up:${hit}")
    break()
  endif()
endforeach()
# It hops and bristles near its place, and it is squashed there.
string(REGEX MATCHALL "  pokka [A-Za-z]+ at [-0-9.]+" places "${out}")
math(EXPR pokka_from "${POKKAS_START} + 4")
math(EXPR pokka_to "${POKKAS_START} + 8")
foreach(place IN LISTS places)
  string(REGEX MATCH "at ([-0-9.]+)" x "${place}")
  if(CMAKE_MATCH_1 LESS pokka_from OR CMAKE_MATCH_1 GREATER pokka_to)
    fail("the Pokka left its stretch of road:${place}")
    break()
  endif()
endforeach()
if(out MATCHES "  pokka (hit|death) at [^\n]*\n[^\n]*  pokka (Jump|Land|Apex|Bristle) ")
  fail("the Pokka came back to its hops after its squash")
endif()
# The riders move along their path (from POKKAS_START + 17.6): the
# platform enemy's x spans more than 2 and the tweened Pokka rides beside
# it, on its tween.
string(REGEX MATCHALL "  riders platform at [-0-9.]+" rides "${out}")
set(ride_min 1000)
set(ride_max -1000)
foreach(ride IN LISTS rides)
  string(REGEX MATCH "at ([-0-9.]+)" x "${ride}")
  if(CMAKE_MATCH_1 LESS ride_min)
    set(ride_min ${CMAKE_MATCH_1})
  endif()
  if(CMAKE_MATCH_1 GREATER ride_max)
    set(ride_max ${CMAKE_MATCH_1})
  endif()
endforeach()
math(EXPR ride_floor "${POKKAS_START} + 17")
if(NOT rides OR ride_min LESS ride_floor)
  fail("the platform enemy left its path: from ${ride_min}")
endif()
string(REGEX MATCH "^([0-9]+)" whole_min "${ride_min}")
string(REGEX MATCH "^([0-9]+)" whole_max "${ride_max}")
math(EXPR ride_span "${whole_max} - ${whole_min}")
if(ride_span LESS 2)
  fail("the platform enemy does not ride its tween: from ${ride_min} to ${ride_max}")
endif()
if(NOT out MATCHES "  riders platform at [-0-9.]+ [-0-9.]+ tweened Tweening at ")
  fail("the tweened Pokka does not ride its tween")
endif()
if(NOT out MATCHES "\nzok: bestiary: pokka_01 bristles [1-9][0-9]* hits [1-9][0-9]*, squashed; hands markers 2\n")
  string(REGEX MATCH "zok: bestiary: pokka_01[^\n]*" found "${out}")
  fail("the closing report lacks the Pokkas' line (its bristles and hits, squashed, the hands' two markers): ${found}")
endif()

# --- the loose fruits: the hero walks into the stump (LOOSEFRUITS_START +
# 1.5), wherever the section before left him, and jumps it; fruit_01
# (+ 5), asleep until he comes near, wakes and bounces in place; he punches
# it, it flies off and sticks to the sticky wall (its left face at + 8),
# and stays there. He jumps the wall; fruit_02 (+ 12.5), asleep until he
# comes near, wakes and bounces in place; he jumps onto it and rides it,
# rising and falling with its bounces, then walks on off it. Then the
# level's end.
set(LOOSEFRUITS_START 201)
in_order(out "--bestiary, the loose fruits"
  "  fruit_01 fruit sleep at [-0-9.]+ [-0-9.]+ riders 0 fruit_02 fruit sleep "
  "  enemy fruit_01 fruit_roam [^\n]*  fruit_01 fruit roam at "
  "  fruit_01 fruit hit at "
  "  enemy fruit_01 fruit_stuck [^\n]*  fruit_01 fruit stuck at "
  " fruit_02 fruit sleep "
  " fruit_02 fruit roam at [-0-9.]+ [-0-9.]+ riders 0"
  " fruit_02 fruit roam at [-0-9.]+ [-0-9.]+ riders 1"
  " fruit_02 fruit roam at [-0-9.]+ [-0-9.]+ riders 0"
  "\nzok: level 0x[0-9A-F]+ completed at frame")
# Once stuck, fruit_01 stays on the wall's face, in one place, to the end.
string(REGEX MATCHALL "  fruit_01 fruit [a-z]+ at [-0-9.]+ [-0-9.]+" fruit_states "${out}")
list(GET fruit_states -1 fruit_last)
if(NOT fruit_last MATCHES "fruit stuck at ")
  fail("fruit_01 did not stay stuck:${fruit_last}")
endif()
string(REGEX MATCHALL "  fruit_01 fruit stuck at [-0-9.]+ [-0-9.]+" stuck_places "${out}")
list(REMOVE_DUPLICATES stuck_places)
list(LENGTH stuck_places stuck_count)
if(NOT stuck_count EQUAL 1)
  fail("fruit_01 moved while stuck: ${stuck_places}")
endif()
string(REGEX MATCH "at ([-0-9.]+)" x "${stuck_places}")
math(EXPR wall_from "${LOOSEFRUITS_START} + 7")
math(EXPR wall_face "${LOOSEFRUITS_START} + 8")
if(CMAKE_MATCH_1 LESS wall_from OR CMAKE_MATCH_1 GREATER wall_face)
  fail("fruit_01 is not stuck at the wall's face:${stuck_places}")
endif()
# fruit_02 bounces in place; while it carries him, the hero rises and
# falls with it (the frame lines read with their ";" out of the way of
# the lists).
string(REPLACE ";" "," fruit_out "${out}")
string(REGEX MATCHALL " fruit_02 fruit [a-z]+ at [-0-9.]+" places "${out}")
math(EXPR ridden_from "${LOOSEFRUITS_START} + 12")
math(EXPR ridden_to "${LOOSEFRUITS_START} + 13")
foreach(place IN LISTS places)
  string(REGEX MATCH "at ([-0-9.]+)" x "${place}")
  if(CMAKE_MATCH_1 LESS ridden_from OR CMAKE_MATCH_1 GREATER ridden_to)
    fail("fruit_02 left its place:${place}")
    break()
  endif()
endforeach()
string(REGEX MATCHALL "hero State[A-Za-z]+ [-0-9.]+ [-0-9.]+ [^\n]* fruit_02 fruit roam at [-0-9.]+ [-0-9.]+ riders 1"
  rides "${fruit_out}")
set(ride_low 1000)
set(ride_high -1000)
foreach(ride IN LISTS rides)
  string(REGEX MATCH "^hero State[A-Za-z]+ [-0-9.]+ ([-0-9.]+) " y "${ride}")
  if(CMAKE_MATCH_1 LESS ride_low)
    set(ride_low ${CMAKE_MATCH_1})
  endif()
  if(CMAKE_MATCH_1 GREATER ride_high)
    set(ride_high ${CMAKE_MATCH_1})
  endif()
endforeach()
list(LENGTH rides ride_frames)
if(ride_frames LESS 30)
  fail("the hero rode fruit_02 for ${ride_frames} frames only")
endif()
string(REGEX REPLACE "^(-?)([0-9]+)\\.([0-9]+)$" "\\1\\2\\3" low_cents "${ride_low}")
string(REGEX REPLACE "^(-?)([0-9]+)\\.([0-9]+)$" "\\1\\2\\3" high_cents "${ride_high}")
math(EXPR ride_rise "${high_cents} - ${low_cents}")
if(ride_rise LESS 30)
  fail("the hero does not rise and fall on fruit_02: from ${ride_low} to ${ride_high}")
endif()
if(NOT out MATCHES "\nzok: bestiary: fruits stuck 1 pushed [1-9][0-9]* ridden [1-9][0-9]*\n")
  string(REGEX MATCH "zok: bestiary: fruits[^\n]*" found "${out}")
  fail("the closing report lacks the loose fruits' line (one stuck, its push, the ride): ${found}")
endif()

# --- the snakes: bestiary_snake's head drags four walker parts (health 2
# each, only the tail taking hits) round the triangle snake_node_01..03,
# reaching each node in the triangle's order; its falling edge passes down
# in front of the hero, whose punch lands on the tail (its body and its hit
# outline, two hits): the tail dies and flies off, three parts go on.
# bestiary_snake_sprites loops its square of nodes behind the road, its six
# parts quads of its atlas (the walker texture) in every drawn frame.
in_order(out "--bestiary, the snake's nodes"
  "  snake node 1 parts 4/4 "
  "  snake node 2 parts 4/4 "
  "  snake node 2 parts 3/4 flying 1 hits 2"
  "  snake node 3 parts 3/4 ")
if(out MATCHES "  snake node [0-9]+ parts [0-2]/4")
  fail("the snake lost more than its tail")
endif()
if(NOT out MATCHES "enemy snake bestiary_snake node [1-3] parts [34]/4 ")
  fail("no frame names the snake as the enemy on screen")
endif()
in_order(out "--bestiary, the sprite snake"
  "  snake_sprites node 1 parts 6 quads 6"
  "  snake_sprites node 2 parts 6 quads 6"
  "  snake_sprites node 3 parts 6 quads 6")
if(out MATCHES "  snake_sprites node [1-9] parts 6 quads [0-5][^0-9]")
  fail("a frame of the travelling sprite snake drew fewer than its six quads")
endif()
if(NOT out MATCHES "\nzok: enemies: bestiary_snake nodes [3-9], parts hit 2, parts lost 1; bestiary_snake_sprites nodes [3-9][;\n]")
  string(REGEX MATCH "zok: enemies: bestiary_snake[^\n]*" found "${out}")
  fail("the closing report lacks the snakes' line (three nodes or more, the tail hit twice and lost): ${found}")
endif()

# --- the weak point: weakpoint_01 (multi-hit mode, three hits, the
# players' faction) stands hidden until the hero walks into the zone
# before it, which exposes it with its countdown at three; his punches
# take it down one hit at a time, and the third launches its reward child
# (the prize bubble) and opens its door as it dies.
in_order(out "--bestiary, the weak point"
  "  weakpoint_01 hidden hits 0"
  "  weakpoint_01 exposed hits 3"
  "  weakpoint_01 exposed hits 2"
  "  weakpoint_01 exposed hits 1"
  "  weakpoint_01 dying hits 0")
if(out MATCHES "  weakpoint_01 exposed hits 3[^\n]*\n[^\n]*  weakpoint_01 exposed hits 1")
  fail("the weak point lost two hits in one frame")
endif()
if(NOT out MATCHES "\nzok: enemies: [^\n]*; weakpoint_01 exposed 1 hits 3, child launched, door opened\n")
  string(REGEX MATCH "zok: enemies: [^\n]*" found "${out}")
  fail("the closing report's enemies line lacks the weak point's (one exposure, three hits, its child launched, its door opened): ${found}")
endif()

road_finish("the bestiary's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
