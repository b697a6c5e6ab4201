# Run by CTest (tools/CMakeLists.txt): the guardian moray's boss level, as
# demo_data --boss gmoray writes it, run by the program on the virtual clock
# with the demo's controllers' script. A new game opens demo_bosses at the
# guardian moray's arena; the hero walks through the zone that sets the
# moray off and into his flyer at the shooter checkpoint, which switches
# him into the shooter mode, and punches the moray's weak points and tails
# as it swims its loop through the pool's surface: the fight timer starts
# once its tail is in view, each tail falls from the end and the part
# before it becomes the next, the last one's fall reports the death once
# and sends the death rewards out; he then flies into the exit trigger,
# whose link, map_end_gmoray, shows the boss medal and ends the level.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBossGmorayRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run("boss gmoray" "${WORK_DIR}" out)

# --- the level: its own, at the arena; the shooter checkpoint flies him.
if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_bosses\\.isc\" loaded")
  fail("the gameplay screen did not load the boss level")
endif()
if(NOT out MATCHES "\nzok: shooter: mode 1 at frame [0-9]+;")
  fail("the shooter checkpoint did not switch the hero into the shooter mode")
endif()

# --- the fight: the timer started once (never waiting again once
# fighting), the tails taken in order from the end, the death reported
# once (never fighting again once dead) with its three rewards.
in_order(out "--boss gmoray, the fight timer, the tails from the end, the death"
  "  boss gmoray waiting step 0/6 parts 6 tail 5 hp 1 "
  "  boss gmoray fighting step 0/6 parts 6 tail 5 hp 1 "
  "  boss gmoray fighting step 1/6 parts 5 tail 4 hp 1 "
  "  boss gmoray fighting step 2/6 parts 4 tail 3 hp 1 "
  "  boss gmoray fighting step 3/6 parts 3 tail 2 hp 1 "
  "  boss gmoray fighting step 4/6 parts 2 tail 1 hp 1 "
  "  boss gmoray fighting step 5/6 parts 1 tail 0 hp 1 "
  "  boss gmoray dead step 6/6 parts 0 "
  "  boss gmoray dead step 6/6 parts 0 at [-0-9.]+ [-0-9.]+ water [a-z0-9 ]+ rewards 3 ")
string(FIND "${out}" "  boss gmoray fighting " first_fight)
string(FIND "${out}" "  boss gmoray waiting " last_wait REVERSE)
if(first_fight LESS 0 OR last_wait GREATER first_fight)
  fail("the fight timer did not start once: the moray was waiting again after it fought")
endif()
string(FIND "${out}" "  boss gmoray dead " first_dead)
string(FIND "${out}" "  boss gmoray fighting " last_fight REVERSE)
if(first_dead LESS 0 OR last_fight GREATER first_dead)
  fail("the death was not reported once: the moray fought again after its death")
endif()
# The water pass: the head cut the pool's surface (its splash) on the way.
string(FIND "${out}" " head 1 cut tail " head_cut)
if(head_cut LESS 0)
  fail("the moray's head never cut the pool's surface")
endif()

# --- the exit: map_end_gmoray's medal and the level's end.
if(NOT out MATCHES "zok: level [^\n]* completed at frame [0-9]+\n")
  fail("the boss level was not completed")
endif()
if(NOT out MATCHES "\nzok: bosses: gmoray tails 6 rewards 3 died medal\n")
  string(REGEX MATCH "zok: bosses:[^\n]*" found "${out}")
  fail("the closing report lacks the guardian moray's tails, rewards, death or medal: ${found}")
endif()
road_finish("demo_data --boss gmoray")
