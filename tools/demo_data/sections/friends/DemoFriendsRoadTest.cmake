# Run by CTest (tools/CMakeLists.txt): the friends' road, as demo_data
# --friends writes it, run by the program on the virtual clock with the
# demo's controllers' script. One block of checks per row of the section's
# table (DemoFriends.cpp), in its order.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoFriendsRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(friends "${WORK_DIR}" out)

# The script stays within 20 s.
file(READ "${WORK_DIR}/demo-data/demo_pads.txt" pads)
string(REGEX MATCHALL "\n[0-9]+ " times "\n${pads}")
foreach(t IN LISTS times)
  string(STRIP "${t}" t)
  if(t GREATER 20000)
    fail("--friends: the controllers' script runs past 20 s (${t} ms)")
    break()
  endif()
endforeach()

# The friend held by a Murkel in front of the hero's start: held (no
# Murkel in the level) until his punch, running Murkelified meanwhile (a
# burst along the ground, then a pause); the punch spawns the Murkel at the
# friend and hands it the hit (its health down from 30), and frees the
# friend, which the game manager lists, and its run ends.
in_order("${out}" "--friends, the friend held by a Murkel runs Murkelified and is punched free"
  "  held friend held_friend_01 held 1 rescued 0 murkel none node murkelified ground at "
  "  held friend held_friend_01 held 1 rescued 0 murkel none node murkelified ground pause at "
  "hero StatePunch[^\n]*  held friend held_friend_01 held [01] rescued [01] murkel "
  "  held friend held_friend_01 held 0 rescued 1 murkel health ([12][0-9]|[1-9]) node (other|none) ")
if(out MATCHES "held friend held_friend_01 held 1 rescued [01] murkel health")
  fail("--friends: the Murkel is in the level while it still holds the friend")
endif()
if(out MATCHES "held friend held_friend_01 held 0 [^\n]* node murkelified")
  fail("--friends: the friend still runs Murkelified once freed")
endif()
if(NOT out MATCHES "\nzok: friends section: held_friend_01 ran murkelified [1-9][0-9]* frames, paused [1-9][0-9]*, (0\\.[1-9][0-9]|[1-9][0-9]*\\.[0-9][0-9]) m at most, freed at frame [1-9][0-9]*, murkel spawned, health down to ([12][0-9]|[1-9])(;|\n)")
  string(REGEX MATCH "zok: friends section: [^\n]*" found "${out}")
  fail("--friends: the closing report does not give the friend's run, the friend freed and the Murkel spawned and hit: ${found}")
endif()

# The pedestal friend past it: standing as a pedestal (no rider), the hero
# comes down onto its top and stands there (the hero's pedestal state, the
# friend's one rider), then jumps off and lands past it, the friend's
# riders back to none.
in_order("${out}" "--friends, the hero rides the pedestal friend"
  "hero StateIdle [^\n]*  pedestal friend friend_02 riders 0  "
  "hero StateOnPedestal -2\\.00 0\\.00 [^\n]*  pedestal friend friend_02 riders 1  "
  "hero StateJump [^\n]*  pedestal friend friend_02 riders 0  "
  "hero StateIdle -?[0-9.]+ -0\\.50 [^\n]*  pedestal friend friend_02 riders 0  ")
if(out MATCHES "pedestal friend friend_02 riders [0-9]+ jump")
  fail("--friends: the pedestal friend jumps instead of standing as a pedestal")
endif()
if(NOT out MATCHES "; friend_02 pedestal rides 1, riders at most 1(;|\n)")
  string(REGEX MATCH "zok: friends section: [^\n]*" found "${out}")
  fail("--friends: the closing report does not give the one ride on the pedestal friend: ${found}")
endif()

road_finish("the friends' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
