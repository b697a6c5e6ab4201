# Run by CTest (tools/CMakeLists.txt): the bestiary, as demo_data
# --bestiary writes it, run by the program on the virtual clock with the
# demo's controllers' script. A new game opens demo_bestiary, a level of
# its own: the hero walks right from its checkpoint past one section per
# enemy family (tools/demo_data/DemoBestiary.cpp's table) to its exit.
# The level's checks come first, then one block per section in the level's
# order: a section added to the table adds its block at the end.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBestiaryRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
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
in_order("${out}" "--bestiary, the roamer"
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
string(SUBSTRING "${out}" ${first_wall} -1 after_wall)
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

# --- the Murkels: murkel_trap_01 lurks in the ground (x 19) on its guard,
# its hole opening as the hero comes near; it strikes him as he walks into
# its reach; his quick punch on its guard comes back at him (level 0, a
# punch of type 4: he reels while its count of hits sent back turns 1); his
# charged punch kills it at once (health 0, its hit reaction current), and
# its death follows.
in_order("${out}" "--bestiary, the Murkel trap"
  "  murkel_trap idle hole open returned 0 health 30"
  "hero StateHitReceive [^\n]*  murkel_trap attack hole open returned 0 health 30"
  "hero StateHitReceive [^\n]*  murkel_trap idle hole open returned 1 health 30"
  "  enemy murkel_trap_01 receive_hit [^\n]*  murkel_trap hit hole open returned 1 health 0"
  "  enemy murkel_trap_01 death [^\n]*  murkel_trap dead ")
if(NOT out MATCHES "  enemy murkel_trap_01 trap Bor_AIPerformHitAction")
  fail("the enemy field never names the Murkel trap in its trap behaviour")
endif()
if(NOT out MATCHES "\nzok: bestiary: murkel_trap_01 punched back 1, killed\n")
  string(REGEX MATCH "zok: bestiary: murkel_trap[^\n]*" found "${out}")
  fail("the closing report lacks the Murkel trap's line (one punch sent back, killed): ${found}")
endif()

# --- the Grumbels: grumbel_01 (its top protected, x 29.5) roams its stretch;
# the hero jumps onto it and its counter-punch (a punch of type 4, level 0)
# throws him into his hit reaction: it costs him one hit point (3 to 2), so
# he does not come off unhurt. Standing beside it he charges a punch (level
# 2): it dies at once (health 0, its hit reaction current), and its death
# follows. grumbel_static_01 (x 36) strikes him once as he walks into its
# attack box. The hat roams the ledge above them into the pool and floats
# there to the end.
in_order("${out}" "--bestiary, the Grumbels"
  "p0 hp 3/8 [^\n]*  enemy grumbel_01 grumbel_roam AIWalkInDirAction[^\n]*  grumbel roam at [0-9.]+ -0\\.60 counter 0 health 30"
  "p0 hp 2/8 [^\n]*hero StateHitReceive [^\n]*  grumbel roam at [0-9.]+ -0\\.60 counter 1 health 30"
  "hero StateHitRelease [^\n]*  enemy grumbel_01 receive_hit [^\n]*  grumbel hit at [^\n]* counter 1 health 0"
  "  enemy grumbel_01 death [^\n]*  grumbel dead "
  "p0 hp 1/8 [^\n]*hero StateHitReceive [^\n]*  enemy grumbel_static_01 grumbel_static Bor_AIPerformHitAction[^\n]* static attack attacks [1-9]")
# One hit from the static Grumbel: past grumbel_01's death the hero's hit
# points go from 2 to 1 and no lower.
string(FIND "${out}" "  grumbel dead " first_dead)
string(SUBSTRING "${out}" ${first_dead} -1 after_dead)
if(after_dead MATCHES "p0 hp 0/8 " OR NOT after_dead MATCHES "p0 hp 1/8 ")
  fail("the static Grumbel did not hit the hero exactly once")
endif()
# The hat roams into the pool, then floats to the end: its swim behaviour
# is current on the last frame.
in_order("${out}" "--bestiary, the Grumbel's hat" " hat roam surface 0\\.00" " hat float surface ")
string(REGEX MATCHALL " hat [a-z]+ surface [0-9.]+" hats "${out}")
list(GET hats -1 last_hat)
if(NOT last_hat MATCHES "^ hat float ")
  fail("the hat is not floating at the end:${last_hat}")
endif()
if(NOT out MATCHES "\nzok: bestiary: grumbel_01 counter-punches 1, killed by level 2; grumbel_static_01 attacks [1-9][0-9]*; hat floating\n")
  string(REGEX MATCH "zok: bestiary: grumbel_01[^\n]*" found "${out}")
  fail("the closing report lacks the Grumbels' line (one counter-punch, killed by level 2, the static's attacks, the hat floating): ${found}")
endif()

road_finish("the bestiary's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
