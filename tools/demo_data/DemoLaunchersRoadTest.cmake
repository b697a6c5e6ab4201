# Run by CTest (tools/CMakeLists.txt): the hazards' road, as demo_data
# --launchers writes it, run by the program on the virtual clock with the
# demo's controllers' script. A row of three spiky shells of the hero's
# faction lies on the ground right of his start; a creature (faction 0,
# their enemy) drops from 2.5 above the row's right end onto it. The shells
# wake (alert) as soon as it is near, stay alert their minimum time (1 s)
# and then thrust (attack); the spikes punch the creature once it is down
# among them, one punch a frame, and never the hero standing at his start.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoLaunchersRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(launchers "${WORK_DIR}" out)

in_order("${out}" "--launchers, the shells"
  "hero State[A-Za-z]+ -6\\.00 -0\\.50 [^\n]*  shells alert 3/3 punches 0 creature 0\\.50 1\\.[0-9][0-9] alive"
  "shells alert 3/3 punches [1-9][0-9]* creature 0\\.[0-9][0-9] -0\\.[0-9][0-9] alive"
  "shells attack 3/3 punches [1-9][0-9]* creature 0\\.[0-9][0-9] -0\\.[0-9][0-9] alive")
# No punch while the creature is still falling above the spikes' reach.
if(out MATCHES "punches [1-9][0-9]* creature [-0-9.]+ [01]\\.[0-9][0-9] ")
  fail("the shells punched the creature before it came down among them")
endif()
# The hero, his own faction, is never the shells' enemy: he stands at his
# start, untouched.
if(out MATCHES "hero StateHitReceive[A-Za-z]*[^\n]*  shells ")
  fail("the shells hit the hero")
endif()

# Alert to attack: no sooner than the shells' minimum alert time (1 s),
# within a few frames of it.
macro(first_time pattern var)
  string(REGEX MATCH "frame +[0-9]+  time +([0-9]+)\\.([0-9][0-9][0-9])[^\n]*${pattern}" found "${out}")
  if(found)
    math(EXPR ${var} "${CMAKE_MATCH_1} * 1000 + ${CMAKE_MATCH_2}")
  else()
    fail("no frame shows \"${pattern}\"")
    set(${var} 0)
  endif()
endmacro()
first_time("  shells alert " alerted)
first_time("  shells attack " attacked)
math(EXPR gap "${attacked} - ${alerted}")
if(gap LESS 1000 OR gap GREATER 1100)
  fail("alert to attack took ${gap} ms, not the shells' minimum alert time of 1000 ms")
endif()

if(NOT out MATCHES "\nzok: launchers: shells alert attack; most 3 of 3 alert, 3 of 3 attacking; punches [1-9][0-9]*\n")
  string(REGEX MATCH "zok: launchers[^\n]*" found "${out}")
  fail("the closing report lacks the launchers' line (the shells alert then attacking, all three, and punches sent): ${found}")
endif()

road_finish("the launchers' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
