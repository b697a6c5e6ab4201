# Run by CTest (tools/CMakeLists.txt): the shooter, as demo_data --shooter
# writes it, run by the program on the virtual clock with the demo's
# controllers' script. A new game opens demo_shooter, a level of its own,
# whose configuration names an empty base map: the first shooter
# checkpoint's parameters make the hero's flyer there, parked at
# shooter_cp_01; the hero walks into it and is in the shooter mode; the
# shooter camera takes over and scrolls; he opens and closes the vacuum and
# fires the base shot, swallows the pod and spits its two shots; the flyer
# reaches shooter_cp_exit. (The first enemy is drawn by the vacuum's wind
# but not taken yet.)
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoShooterRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(shooter "${WORK_DIR}" out)

# --- the level: its own, from its own bundle, the hero at its start.
if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_shooter\\.isc\" loaded")
  fail("the gameplay screen did not load the shooter's level")
endif()
if(NOT out MATCHES "bundles registered: bundle, demo_shooter;")
  string(REGEX MATCH "bundles registered:[^\n]*" found "${out}")
  fail("the shooter's level does not read from its own bundle: ${found}")
endif()
if(NOT out MATCHES "zok: player 0's hero placed at \\(-4\\.00, -0\\.50\\)")
  fail("the hero does not start at the shooter level's checkpoint")
endif()

# --- the flyer: made in the base world by the first shooter checkpoint's
# parameters, parked there (shown at the checkpoint, 4 0.25) while the
# hero walks; he walks into it and is in the shooter mode, flying it.
in_order("${out}" "--shooter, the switch into the shooter mode"
  "  shooter p0 mode 0 STATE_WAIT_PLAYER stack 0/5 at 4\\.00 0\\.2[0-9] z 0\\.00 vacuum off [^\n]*  shootercp shooter_cp_01"
  "hero State[A-Za-z]+ [0-9]\\.[0-9]+ [-0-9.]+[^\n]*  shooter p0 mode 1 ")
if(out MATCHES "  shooter p0 mode 0 [^\n]*\n[^\n]*  shooter p0 mode 1 [^\n]*\n(.*)")
  set(after "${CMAKE_MATCH_1}")
  if(after MATCHES "  shooter p0 mode 0 ")
    fail("the hero left the shooter mode again before the exit")
  endif()
endif()

# --- the view: once he flies, the shooter camera scrolls it to the right
# on its own (3.5 a second): its left edge moves on by more than 10 over the
# flight.
string(REGEX MATCHALL "camera at z 0: \\(-?[0-9.]+, [-0-9.]+\\) to [^\n]*  shooter p0 mode 1 " flying "${out}")
list(LENGTH flying flying_frames)
if(flying_frames LESS 300)
  fail("the flyer flew only ${flying_frames} frames")
else()
  list(GET flying 0 first)
  list(GET flying -1 last)
  # The whole units of the view's left edge, first and last flying frame.
  string(REGEX MATCH "^camera at z 0: \\((-?[0-9]+)" m "${first}")
  set(first_x "${CMAKE_MATCH_1}")
  string(REGEX MATCH "^camera at z 0: \\((-?[0-9]+)" m "${last}")
  set(last_x "${CMAKE_MATCH_1}")
  math(EXPR moved "${last_x} - (${first_x})")
  if(moved LESS 10)
    fail("the view did not scroll right while he flew: its left edge from ${first_x} to ${last_x}")
  endif()
endif()

# --- the flyer's buttons: B held opens the vacuum (its outline out to its
# full length of 3 ahead of the mouth), let go it closes; A with an empty
# stack fires the base shot. Held over the pod, the vacuum catches it and
# swallows it: its two shots fill two units of the stack's five; A spits
# them one at a time, and with the stack empty again A fires the base shot.
in_order("${out}" "--shooter, the vacuum, the swallow, the spits and the base shot"
  "  shooter p0 mode 1 STATE_VACCUM_START [^\n]* vacuum on "
  "  shooter p0 mode 1 STATE_VACCUM_LOOP [^\n]* vacuum on 3\\.00 "
  "  shooter p0 mode 1 STATE_VACCUM_FINISHED_FROM_START "
  "  shooter p0 mode 1 STATE_NORMAL [^\n]* vacuum off "
  "  shooter p0 mode 1 STATE_SPIT_BASESHOOT stack 0/5 "
  "  shooter p0 mode 1 STATE_VACCUM_START "
  "  shooter p0 mode 1 STATE_VACCUM_LOOP_CATCH "
  "  shooter p0 mode 1 [A-Z_]+ stack 2/5 "
  "  shooter p0 mode 1 STATE_SPIT_START stack 2/5 "
  "  shooter p0 mode 1 [A-Z_]+ stack 1/5 "
  "  shooter p0 mode 1 STATE_SPIT_START stack 1/5 "
  "  shooter p0 mode 1 [A-Z_]+ stack 0/5 "
  "  shooter p0 mode 1 STATE_SPIT_BASESHOOT stack 0/5 ")

# The vacuum's wind pulls the first enemy, floating at 14.5, toward the
# flyer's mouth while it is open.
in_order("${out}" "--shooter, the vacuum's pull"
  "STATE_VACCUM_LOOP [^\n]*  shooter enemy shooter_enemy_01 gauge [0-9.]+ at 14\\.50 -4\\.00"
  "STATE_VACCUM_LOOP [^\n]*  shooter enemy shooter_enemy_01 gauge [0-9.]+ at 1[0-3]\\.[0-9]+ ")

# --- no death on the way: leaving the view for its grace time, a crush or a
# hit of the last point would end in the death state (or a bubble).
if(out MATCHES "  shooter p0 mode 1 STATE_(HIT|DEATH|DEATH_BUBBLE|BUBBLE) ")
  fail("the flyer was hurt or died on the way to the exit")
endif()

# --- the exit: the flyer reaches shooter_cp_exit, which becomes the game's
# checkpoint.
if(NOT out MATCHES "zok: checkpoint shooter_cp_exit current at frame")
  fail("the flyer did not reach shooter_cp_exit")
endif()

# --- the closing line.
if(NOT out MATCHES "\nzok: shooter: mode 1 at frame [0-9]+; swallowed [1-9][0-9]*, spat 2, base shots [1-9][0-9]*, punches [0-9]+; water in [0-9]+ out [0-9]+; landing asked [0-9]+\n")
  string(REGEX MATCH "zok: shooter:[^\n]*" found "${out}")
  fail("the closing report has no shooter line with the mode's start: ${found}")
endif()
road_finish("demo_data --shooter")
