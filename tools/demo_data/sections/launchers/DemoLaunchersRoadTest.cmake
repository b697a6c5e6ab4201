# Run by CTest (tools/CMakeLists.txt): the hazards' road, as demo_data
# --launchers writes it, run by the program on the virtual clock with the
# demo's controllers' script. A row of three spiky shells of the hero's
# faction lies on the ground left of his start; a creature (faction 0,
# their enemy) drops from 6.5 above the row's right end onto it. The shells
# rest while it is beyond their alert distance (4), wake (alert) as it
# falls near, stay alert their minimum time (1 s) and then thrust
# (attack); the spikes punch the creature once it is down among them, one
# punch a frame, each hit it takes 40 of its 120 health (none while it
# reacts to the one before), until it dies; never the hero standing at his
# start. Then he walks right: through the launcher's first switch (x -4.5),
# which starts its timer, under the launcher (the hero's look in the air at
# x 0), where he stands a second, through its second switch (x 3), which
# stops it, and into the Brizzle spawner's box (x 4.5): five Brizzles leave
# him along their curves for the target at x 8.5 and are destroyed there,
# each at its curve's end.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoLaunchersRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(launchers "${WORK_DIR}" out)

in_order(out "--launchers, the shells"
  "hero State[A-Za-z]+ -6\\.00 -0\\.50 [^\n]*  shells rest 3/3 punches 0 creature -18\\.50 5\\.[0-9][0-9] hp 120 alive"
  "shells rest 3/3 punches 0 creature -18\\.50 [45]\\.[0-9][0-9] hp 120 alive"
  "shells alert [1-3]/3 punches 0 creature -18\\.50 [0-3]\\.[0-9][0-9] hp 120 alive"
  "shells alert 3/3 punches [1-9][0-9]* creature -18\\.[0-9][0-9] -?0\\.[0-9][0-9] hp 80 alive"
  "shells attack [1-3]/3 punches [1-9][0-9]* creature -18\\.[0-9][0-9] -0\\.[0-9][0-9] hp 40 alive"
  "shells attack [1-3]/3 punches [1-9][0-9]* creature [-0-9.]+ [-0-9.]+ hp 0 dead")
# Rest while the creature is still beyond the alert distance.
if(out MATCHES "shells (alert|attack) [0-9]/3 punches [0-9]+ creature [-0-9.]+ [4-9]\\.[0-9][0-9] ")
  fail("the shells woke with the creature beyond their alert distance")
endif()
# No punch while the creature is still falling above the spikes' reach.
if(out MATCHES "punches [1-9][0-9]* creature [-0-9.]+ [1-9]\\.[0-9][0-9] ")
  fail("the shells punched the creature before it came down among them")
endif()
# The hero, his own faction, is never the shells' enemy: he stands at his
# start, untouched.
if(out MATCHES "hero StateHitReceive[A-Za-z]*[^\n]*  shells ")
  fail("the shells hit the hero")
endif()

# Alert to attack: no sooner than the shells' minimum alert time (1 s).
# The script's common start opens the pause menu for about a second (from
# 9.6 s) while they are alert: no actor is updated meanwhile, so the frame
# line's clock runs about 2 s for their 1 s: no later than 2.5 s.
macro(first_time pattern var)
  string(REGEX MATCH "frame +[0-9]+  time +([0-9]+)\\.([0-9][0-9][0-9])[^\n]*${pattern}" found "${out}")
  if(found)
    math(EXPR ${var} "${CMAKE_MATCH_1} * 1000 + ${CMAKE_MATCH_2}")
  else()
    fail("no frame shows \"${pattern}\"")
    set(${var} 0)
  endif()
endmacro()
first_time("  shells rest " rested)
first_time("  shells alert " alerted)
if(NOT rested LESS alerted)
  fail("the shells were not seen resting before they woke")
endif()
first_time("  shells attack " attacked)
math(EXPR gap "${attacked} - ${alerted}")
if(gap LESS 1000 OR gap GREATER 2500)
  fail("alert to attack took ${gap} ms: not within 1000 ms (the shells' minimum alert time) to 2500 ms")
endif()

if(NOT out MATCHES "\nzok: launchers: shells rest alert attack; most 3 of 3 alert, [1-3] of 3 attacking; punches [1-9][0-9]*;")
  string(REGEX MATCH "zok: launchers[^\n]*" found "${out}")
  fail("the closing report lacks the launchers' line (the shells resting, alert then attacking, all three alert, and punches sent): ${found}")
endif()

# The launcher: closed until the hero reaches the first switch; each shot
# opens (the bullet held at the arm) then closes (the bullet let go);
# shots a second apart, the timer's interval; none once the hero is past
# the second switch.
in_order(out "--launchers, the launcher"
  "hero State[A-Za-z]+ -6\\.00 [^\n]*  launcher closed bullets 0  "
  "hero State[A-Za-z]+ -[45]\\.[0-9][0-9] [^\n]*  launcher opening bullets 1  "
  "  launcher closing bullets 1  "
  "  launcher closed bullets 1  "
  "  launcher opening bullets 2  "
  "  launcher closing bullets 2  "
  "  launcher opening bullets 3  "
  "  launcher closing bullets 3  "
  "hero State[A-Za-z]+ [3-9]\\.[0-9][0-9] [^\n]*  launcher closed bullets 3  ")
if(out MATCHES "  launcher [a-z]+ bullets [4-9]")
  fail("the launcher went on firing past its second switch")
endif()
if(out MATCHES "hero State[A-Za-z]+ -(5\\.[5-9]|[6-9]\\.)[0-9]+ [^\n]*  launcher [a-z]+ bullets [1-9]")
  fail("the launcher fired before the hero reached its first switch")
endif()
first_time("  launcher [a-z]+ bullets 1  " shot1)
first_time("  launcher [a-z]+ bullets 2  " shot2)
first_time("  launcher [a-z]+ bullets 3  " shot3)
math(EXPR gap1 "${shot2} - ${shot1}")
math(EXPR gap2 "${shot3} - ${shot2}")
foreach(gap ${gap1} ${gap2})
  if(gap LESS 1000 OR gap GREATER 1034)
    fail("the launcher's shots came ${gap} ms apart, not its timer's 1 s (within two frames)")
  endif()
endforeach()

# The Brizzles: none before the hero reaches the spawner's box; then some
# flying, and all five arrived (each destroyed at its curve's end) with
# none flying.
in_order(out "--launchers, the Brizzles"
  "hero State[A-Za-z]+ -?[0-3]\\.[0-9][0-9] [^\n]*  brizzles flying 0 arrived 0"
  "hero State[A-Za-z]+ [4-9]\\.[0-9][0-9] [^\n]*  brizzles flying [1-5] arrived 0"
  "  brizzles flying [0-4] arrived [1-4]"
  "  brizzles flying 0 arrived 5")
if(out MATCHES "hero State[A-Za-z]+ -?[0-3]\\.[0-9][0-9] [^\n]*  brizzles flying [1-9]")
  fail("Brizzles flew before the hero reached the spawner")
endif()
if(out MATCHES "  brizzles flying [6-9]|  brizzles flying [0-9]+ arrived [6-9]")
  fail("more than five Brizzles")
endif()
if(NOT out MATCHES "; bullets 3 every 1\\.0[0-3] s; brizzles 5 of 5 arrived\n")
  string(REGEX MATCH "zok: launchers[^\n]*" found "${out}")
  fail("the closing report lacks the launcher's three bullets a second apart and the five Brizzles arrived: ${found}")
endif()

road_finish("the launchers' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
