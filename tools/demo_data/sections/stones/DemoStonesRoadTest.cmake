# Run by CTest (tools/CMakeLists.txt): the stones' road, as demo_data --stones
# writes it, run by the program on the virtual clock with the demo's
# controllers' script. On the second level, walking on from the swing, the
# hero steps onto the dance stone where the dance spot was: the door's eye
# wakes and watches, the door warms up, counting its four steps on the
# countdown, the metronome at 80 bpm, and the stone snaps the hero into the
# dance. In the dance phase his stick goes up in a bar's up window and down
# in its down window: the stone's count reaches its goal of 2, the eye
# unlocks; the dance phase over, the eye opens for the door, the door opens
# at 120 bpm and lets him go, and he walks on through it. Before the exit
# player 1 joins and steps onto the first activation stone, the hero walks
# into the gate and stands on the second: each beam fills in its second,
# and with both full the trigger completes and opens the gate; the hero
# walks on to the exit.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoStonesRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(stones "${WORK_DIR}" out)

in_order(out "--stones, the dance door"
  "hero StateIdle -[0-9.]+ -0\\.50 [^\n]*  dance door 0 count 0 eye 0 step 0 bar [0-9.]+ bpm 120"
  "  dance door 0 count 0 eye 3 step 0 "
  "  dance door 1 count 0 eye 1 step 1 bar [0-9.]+ bpm 80"
  "hero StateSnapDance -6\\.[0-9]+ -0\\.50 [^\n]*  dance door 1 count 0 eye 1 step 1 "
  "  dance door 1 count 0 eye 1 step 2 "
  "  dance door 1 count 0 eye 1 step 3 "
  "  dance door 2 count 0 eye 1 step 4 "
  "hero StateSnapDance [^\n]*  dance door 2 count 1 eye 1 step 4 "
  "hero StateSnapDance [^\n]*  dance door 2 count 2 eye 4 "
  "  dance door 2 count 2 eye 2 "
  "  dance door 3 count 2 eye 7 "
  "  dance door 3 count 2 eye 8 "
  "  dance door 4 count 2 eye 8 step 4 bar [0-9.]+ bpm 120"
  "hero StateIdle -6\\.[0-9]+ -0\\.50 [^\n]*  dance door 4 "
  "hero StateIdle -[0-2]\\.[0-9]+ -0\\.50 [^\n]*  dance door 4 ")
# The door's second stone, past the door: dance_friend_01 stands on it
# from the start, its dancer; the door sends it there (danceStone) and it
# dances with the door: while the door is idle the stone wants it on it (no
# dance, the bar not waited for), from the warm-up on it dances, waiting
# for the start of a bar and then in step, until the door opens and the
# stone lets it go.
in_order(out "--stones, the friend dancing on the second stone"
  "  dance door 0 [^\n]*  dance friend dance_friend_01 node dance bar wait stone 2"
  "  dance door 1 [^\n]*  dance friend dance_friend_01 node dance bar wait stone 2"
  "  dance door 1 [^\n]*  dance friend dance_friend_01 node dance bar go stone 2"
  "  dance door 2 [^\n]*  dance friend dance_friend_01 node dance bar go stone 2"
  "  dance door 4 [^\n]*  dance friend dance_friend_01 node none stone 2")
if(NOT out MATCHES "\nzok: dance friend: dance_friend_01 danced [1-9][0-9]* frames, [1-9][0-9]* waiting for the bar, [1-9][0-9]* in step\n")
  fail("the closing report lacks the dancing friend's line (its dance frames, waiting for the bar and in step)")
endif()
# Held at the stone until the door opens: never past the door's wall (x
# -3.5) before it.
string(FIND "${out}" "  dance door 4 " opened)
if(opened LESS 0)
  fail("the dance door never opened")
else()
  string(SUBSTRING "${out}" 0 ${opened} before)
  if(before MATCHES "hero State[A-Za-z]+ -[0-3]\\.[0-9]+ -0\\.50 [^\n]*  dance door [0-3] ")
    fail("the hero was past the dance door before it opened")
  endif()
endif()
in_order(out "--stones, the activation stones"
  "  stones 0/2 stone_a - stone_b - gate shut"
  "  stones 0/2 stone_a p1 stone_b - gate shut"
  "  stones 1/2 stone_a p1 stone_b - gate shut"
  "  stones 1/2 stone_a p1 stone_b p0 gate shut"
  "hero StateIdle 28\\.[0-9]+ -0\\.50 [^\n]*  stones 2/2 stone_a p1 stone_b p0 gate shut"
  "  stones 2/2 complete stone_a p1 stone_b p0 gate open"
  "hero StateExitLevel [^\n]*  stones 2/2 complete ")
if(NOT out MATCHES "\nzok: player 1 joins at frame [0-9]+, its hero placed at \\(25\\.00, -0\\.50\\)")
  fail("player 1 did not join at the activation stones")
endif()
if(NOT out MATCHES "\nzok: dance rewards 2\n")
  fail("the closing report lacks \"dance rewards 2\" (a reward for each of the two windows danced)")
endif()
if(NOT out MATCHES "\nzok: stones: door 0 1 2 3 4, countdown 1 2 3 4; stone count up to 2; eye 0 3 1 4 2 7 8; tempo 120 80 120; activation (0/0 )?0/2 1/2 2/2 2/2 complete, gate opened 1\n")
  fail("the closing report lacks the stones' line (the door idle, warming up, dancing, ready and open; the countdown's four steps; the count at 2; the eye waking, watching, unlocking, unlocked, opening and ready; 80 then 120 bpm; the slots filling and completing, the gate opened once)")
endif()
if(NOT out MATCHES "\nzok: hero swims 1, swings 1, dances 1\n")
  fail("the hero did not dance once on the second level")
endif()
if(NOT out MATCHES "\nzok:   world world_01 1: demo_level 4, demo_level_2 4\n")
  fail("the second level did not end at its exit past the stones")
endif()

road_finish("the stones' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
