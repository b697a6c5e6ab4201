# Run by CTest (tools/CMakeLists.txt): the friends' road, as demo_data
# --friends writes it, run by the program on the virtual clock with the
# demo's controllers' script. One block of checks per row of the section's
# table (DemoFriends.cpp), in its order.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoFriendsRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(friends "${WORK_DIR}" out)

# The script stays within 25 s.
file(READ "${WORK_DIR}/demo-data/demo_pads.txt" pads)
string(REGEX MATCHALL "\n[0-9]+ " times "\n${pads}")
foreach(t IN LISTS times)
  string(STRIP "${t}" t)
  if(t GREATER 25000)
    fail("--friends: the controllers' script runs past 25 s (${t} ms)")
    break()
  endif()
endforeach()

# The friend held by a Murkel in front of the hero's start: held (no
# Murkel in the level) until his punch, running Murkelified meanwhile (a
# burst along the ground, then a pause); the punch spawns the Murkel at the
# friend and hands it the hit (its health down from 30), and frees the
# friend, which the game manager lists, and its run ends.
in_order(out "--friends, the friend held by a Murkel runs Murkelified and is punched free"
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
if(NOT out MATCHES "\nzok: friends section: held_friend_01 ran murkelified [1-9][0-9]* frames, paused [1-9][0-9]*, (0\\.[1-9][0-9]|[1-9][0-9]*\\.[0-9][0-9]) m at most, freed at frame [1-9][0-9]*, murkel spawned, health down to ([12][0-9]|[1-9])(\n|; )")
  string(REGEX MATCH "zok: friends section: [^\n]*" found "${out}")
  fail("--friends: the closing report does not give the friend's run, the friend freed and the Murkel spawned and hit: ${found}")
endif()

# The stone the freed friend works with the hero: the hero holds his from
# the start (one slot full), the friend is offered its own once free and
# its stone node runs, frozen, on the friend's stone; both full, then the
# sequence done and the friend told. Never asked while held; its end
# animation waits for a node that takes the animation's markers.
in_order(out "--friends, the freed friend works its stone with the hero until the sequence is done"
  "  stone friend held_friend_01 node other sequence full 1 done 0"
  "  stone friend held_friend_01 node stone friend_stone_friend frozen 1 finished 0 ending 0 sequence full 1 done 0"
  "  stone friend held_friend_01 node stone friend_stone_friend frozen 1 finished 0 ending 0 sequence full 2 done 0"
  "  stone friend held_friend_01 node stone friend_stone_friend frozen 1 finished 1 ending 0 sequence full 2 done 1")
if(out MATCHES "held friend held_friend_01 held 1 [^\n]*  stone friend held_friend_01 node stone")
  fail("--friends: the friend works the stone while still held")
endif()
if(out MATCHES "  stone friend held_friend_01 node stone [^\n]* frozen 0")
  fail("--friends: the friend moves while it works the stone")
endif()
if(NOT out MATCHES "\nzok: friends section: [^\n]*; held_friend_01 activated friend_stone_friend at frame ([1-9][0-9]*), frozen [1-9][0-9]* frames, finished at frame ([1-9][0-9]*), sequence done at frame ([1-9][0-9]*), end animation 0 frames(;|\n)")
  string(REGEX MATCH "zok: friends section: [^\n]*" found "${out}")
  fail("--friends: the closing report does not give the friend's stone asked, frozen and the sequence done: ${found}")
else()
  set(asked "${CMAKE_MATCH_1}")
  set(finished "${CMAKE_MATCH_2}")
  set(done "${CMAKE_MATCH_3}")
  if(NOT finished EQUAL done OR NOT asked LESS done)
    fail("--friends: the friend asked its stone at frame ${asked}, was told at frame ${finished}, the sequence done at frame ${done}")
  endif()
endif()

# The pedestal friend past it: standing as a pedestal (no rider), the hero
# comes down onto its top and stands there (the hero's pedestal state, the
# friend's one rider), then jumps off and lands past it, the friend's
# riders back to none.
in_order(out "--friends, the hero rides the pedestal friend"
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

# The robot past it, from the level's start: it walks to the grunt beyond
# it (faction 3, the robot's foes), punches it (its punch's hit area handed
# by the animation's polyline markers: HitResult 1 once the grunt is in
# it) and the grunt, its health halved by each punch, dies at the second;
# a dead grunt is no target. Then the hero walks up behind it and punches
# it: it plays its front reaction.
in_order(out "--friends, the robot walks to the grunt, punches it dead and reacts to the hero's punch"
  "  robot friend robot_01 node other hit 0 reach [01]\\.00 grunt health 60 at "
  "  robot friend robot_01 node hit hit 1 reach [0-9.]+ grunt health 60 at "
  "  robot friend robot_01 node hit hit 1 reach [0-9.]+ grunt health 30 at "
  "  robot friend robot_01 node [a-z]+ hit 1 reach [0-9.]+ grunt health 0 at "
  "hero StatePunch[^\n]*  robot friend robot_01 node receive front ")
if(out MATCHES "robot friend robot_01 node hit [^\n]* grunt health 0 ")
  fail("--friends: the robot still punches the dead grunt")
endif()
if(out MATCHES "robot friend robot_01 node receive [^\n]* grunt health [1-9]")
  fail("--friends: the robot reacts to a punch while it fights the grunt")
endif()
if(NOT out MATCHES "; robot_01 punches 2, reactions [1-9][0-9]* \\(front [1-9][0-9]*\\), robot_grunt dead at frame [1-9][0-9]*(;|\n)")
  string(REGEX MATCH "zok: friends section: [^\n]*" found "${out}")
  fail("--friends: the closing report does not give the robot's two punches, its front reactions and the grunt dead: ${found}")
endif()

# The ground friends past it: the wizard roams and greets friendly_03
# (while the hero is far), then follows him, and so does the friend, the
# two never nearer than their bodies' radii (0.45 each); the hero walks
# into the order box: the friend's go-to to the marker, the marker's wait
# (mode 1) ended by the hero walking up, the marker's exit, the friend
# disabled; two orders done, both avoidance records in the manager.
in_order(out "--friends, red_wizard_01 greets friendly_03 and follows the hero"
  "  ground friend friendly_03 roam at [-0-9.]+ red_wizard_01 roam greet at "
  "  ground friend friendly_03 [a-z]+ at [-0-9.]+ red_wizard_01 follow at ")
in_order(out "--friends, friendly_03 goes to the marker, waits for the hero and exits"
  "  ground friend friendly_03 goto at "
  "  ground friend friendly_03 wait at "
  "  ground friend friendly_03 exit at "
  "  ground friend friendly_03 exited at ")
if(out MATCHES "  ground friend friendly_03 exited at [^\n]*\n[^\n]*  ground friend friendly_03 (roam|follow|goto|wait|exit) at ")
  fail("--friends: friendly_03 is back after its exit")
endif()
if(NOT out MATCHES "; friendly_03 orders done 2, greetings [1-9][0-9]*, avoidance members [2-9], both following [1-9][0-9]* frames, ([0-9]+\\.[0-9][0-9]) m apart at least(;|\n)")
  string(REGEX MATCH "zok: friends section: [^\n]*" found "${out}")
  fail("--friends: the closing report does not give the two orders done, a greeting, the avoidance members and the two followers: ${found}")
elseif(CMAKE_MATCH_1 LESS 0.9)
  fail("--friends: the two followers came within ${CMAKE_MATCH_1} m, nearer than their radii")
endif()

# The dancing wizard past the ledge: red_wizard_02 roams right onto its
# dance stone, which sends it Bor_EventDance; it walks to the stone, waits
# for the start of a bar, then dances in time, at the stone.
in_order(out "--friends, red_wizard_02 roams onto its dance stone and dances there in time"
  "  dance wizard red_wizard_02 roam at "
  "  dance wizard red_wizard_02 dance at "
  "  dance wizard red_wizard_02 dance bar wait at "
  "  dance wizard red_wizard_02 dance bar go at ")
if(out MATCHES "  dance wizard red_wizard_02 dance bar go at [^\n]*\n[^\n]*  dance wizard red_wizard_02 (roam|follow|other|hit) at ")
  fail("--friends: red_wizard_02 stopped dancing")
endif()
if(NOT out MATCHES "; red_wizard_02 danced [1-9][0-9]* frames, 0\\.(0[0-9]|10) m from its stone at most(;|\n)")
  string(REGEX MATCH "zok: friends section: [^\n]*" found "${out}")
  fail("--friends: the closing report does not give red_wizard_02 dancing at its stone: ${found}")
endif()

# The swimming wizard left of the hero's start: red_wizard_03 swims in the
# friends' pool toward the hero, held in the water, until it jumps out
# across the side it reached, and stands where it lands, out of the pool.
in_order(out "--friends, red_wizard_03 swims toward the hero and jumps out of the pool"
  "  swim wizard red_wizard_03 swim at -1[34]\\.[0-9][0-9] "
  "  swim wizard red_wizard_03 swim jump at "
  "  swim wizard red_wizard_03 roam at -(9|1[01])\\.[0-9][0-9] -0\\.60")
string(FIND "${out}" "  swim wizard red_wizard_03 roam at " landed)
string(FIND "${out}" "  swim wizard red_wizard_03 swim" last_swim REVERSE)
if(landed GREATER -1 AND last_swim GREATER landed)
  fail("--friends: red_wizard_03 went back into the water")
endif()
if(NOT out MATCHES "; red_wizard_03 swam [1-9][0-9]* frames, surface jumps 1(;|\n)")
  string(REGEX MATCH "zok: friends section: [^\n]*" found "${out}")
  fail("--friends: the closing report does not give red_wizard_03 swimming and its one surface jump: ${found}")
endif()

road_finish("the friends' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
