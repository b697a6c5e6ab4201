# Run by CTest (tools/CMakeLists.txt): the level mechanisms that would end
# the main road, as demo_data --objects writes them, run by the program on
# the virtual clock with the demo's controllers' script. The bramble low on
# the road before the exit (x 76) sends nothing while it is off screen and
# its punch stims reach the hero as it walks into it, before the exit at x
# 80: the hero, at 2/8 since the thorns and the health reward past them,
# takes the hit (its hit reaction, 2/8 to 1/8), walks on and completes the
# level. The walkers' bramble reaches the walkers as on the main road.
# Before it, the hero walks through the geyser's trigger (x 70.6): the
# geyser warns, erupts and launches its three prize bubbles one by one,
# its hint gone after the last, and ends empty; then he walks into the
# teleport entry door (x 72.6) and stands at the exit door (x 74), beyond
# a wall he could not walk through, at the height he entered, facing on.
# Past the bramble, the string frieze with its wave generator and fader
# (their checks below). Earlier, behind the creature past the pad
# (target_01, x 25), the dark arena door it guards: the box the hero walks
# through on his way up to the creature strikes the door, which plays its
# reaction and goes back to its idle; the second punch kills the creature,
# the door opens and the wind it blew back over its front pauses, before
# the hero walks past it.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoObjectsRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
# Its checks read the first level: the road ends at the world map.
set(road_until "# the world map")
road_option_run(objects "${WORK_DIR}" out)

in_order(out "--objects geyser and teleport"
  "geyser Idle launched 0 hint 1"
  "geyser Warning launched 0 hint 1"
  "geyser Erupting launched 1 hint 1"
  "geyser Erupting launched 2 hint 1"
  "geyser Erupting launched 3 hint 0"
  "geyser Empty launched 3 hint 0")
in_order_overlapping(out "--objects teleport"
  "hero StateIdle 7[12]\\.[0-9][0-9] -0\\.50 "
  "hero State[A-Za-z]+ 74\\.0[0-9] -0\\.50 [^\n]*teleport teleport_exit")
in_order_overlapping(out "--objects dark arena door"
  "hero StateIdle (1[0-9]|20)\\.[0-9][0-9] [^\n]*  creature target_01 25\\.00 -0\\.50 stand none health 60 [^\n]*  door door_dark closed reactions 0 wind on"
  "hero State[A-Za-z]+ 2[12]\\.[0-9][0-9] -0\\.50 [^\n]*  creature target_01 25\\.00 -0\\.50 stand none health 60 [^\n]*  door door_dark hit reactions 1 wind on"
  "  creature target_01 [^\n]* health 60 [^\n]*  door door_dark closed reactions 1 wind on"
  "  creature target_01 [^\n]* health 20 [^\n]*  door door_dark closed reactions 1 wind on"
  "  creature target_01 [^\n]* camera-eject health 0 [^\n]*  door door_dark open reactions 1 wind paused"
  "hero State[A-Za-z]+ 2[67]\\.[0-9][0-9] [^\n]*  door door_dark open reactions 1 wind paused")
if(out MATCHES "health (60|20) [^\n]*  door door_dark open")
  fail("the dark arena door opens while the creature it guards lives")
endif()
if(NOT out MATCHES "\nzok: dark door door_dark: reactions 1, open, wind paused\n")
  fail("the closing report does not give the dark arena door's one reaction, open, its wind paused")
endif()
if(NOT out MATCHES "\nzok: bounces 0, geyser launched 3, teleports 1\n")
  fail("the closing report does not count the geyser's three launches and the teleport")
endif()

# The hero's last steps before the exit: standing at 2/8 left of the
# bramble, then its hit reaction at 1/8 beside it (x 75 to 77).
string(REGEX MATCH "p0 hp 2/8  [^\n]*  hero StateIdle 7[45]\\.[0-9][0-9] -0\\.50 [^\n]*\n" before "${out}")
if(NOT before)
  fail("the hero does not walk up to the bramble at 2/8")
endif()
string(FIND "${out}" "${before}" at)
string(SUBSTRING "${out}" ${at} -1 rest)
string(REGEX MATCH "p0 hp 1/8  [^\n]*  hero StateHitReceive 7[5-7]\\.[0-9][0-9] [^\n]*  stims [1-9][^\n]*\n" hit "${rest}")
if(NOT hit)
  fail("the hero takes no hit beside the bramble after walking up to it")
endif()
# Hurt once more, the hero walks on past the bramble to the exit.
if(NOT out MATCHES "p0 hp 1/8  [^\n]*  hero State[A-Za-z]+ (7[8-9]|8[0-9])\\.")
  fail("the hero does not walk on past the bramble")
endif()
if(NOT out MATCHES "\nzok: hero hits 2, deaths 0\n")
  fail("the closing report does not count the thorns' hit and the bramble's, without a death")
endif()
if(NOT out MATCHES "\nzok: level demo_level completed")
  fail("the level is not completed past the bramble")
endif()
# The closing report: the exit's bramble reached the hero and sent nothing
# well off screen (it is until the hero is past the glide); the walkers'
# bramble reached walkers alone.
if(NOT out MATCHES "\nzok: brambles: bramble_exit sent [1-9][0-9]*, off screen [1-9][0-9]* frames sending 0, hits hero [1-9][0-9]*; bramble_walkers sent [1-9][0-9]*, off screen [1-9][0-9]* frames sending 0, hits( walker_[0-9][0-9] [1-9][0-9]*)+\n")
  string(REGEX MATCH "zok: brambles: [^\n]*" found "${out}")
  fail("the brambles' line is not as the road gives it: ${found}")
endif()
message(STATUS "the hero walked into the bramble: ${hit}")

# The dark cloud high above the road, a screen-side follower: the camera
# scrolling right behind the hero brings the left screen edge up to it and
# pushes it on. It never moves back, and once pushed it keeps the same
# distance to the camera's left side (within a step of its follower).
string(REGEX MATCHALL "camera at z 0: \\(-?[0-9]+\\.[0-9][^\n]*  cloud -?[0-9]+\\.[0-9][0-9] (pushed|waiting)" clouds "${out}")
list(LENGTH clouds cloud_lines)
if(cloud_lines LESS 100)
  fail("the dark cloud shows on ${cloud_lines} frame lines")
endif()
set(last "")
set(was_pushed 0)
set(min_gap "")
set(max_gap "")
foreach(line IN LISTS clouds)
  string(REGEX MATCH "camera at z 0: \\((-?[0-9]+\\.[0-9])" _ "${line}")
  set(left "${CMAKE_MATCH_1}")
  string(REGEX MATCH "  cloud (-?[0-9]+\\.[0-9][0-9]) (pushed|waiting)" _ "${line}")
  set(x "${CMAKE_MATCH_1}")
  set(how "${CMAKE_MATCH_2}")
  if(NOT last STREQUAL "" AND x LESS last)
    fail("the dark cloud moved back from ${last} to ${x}")
    break()
  endif()
  set(last "${x}")
  if(how STREQUAL "pushed" AND x GREATER 0)
    set(was_pushed 1)
  endif()
  if(was_pushed)
    # In hundredths: the cloud's x has two decimals, the camera's one.
    string(REPLACE "." "" xi "${x}")
    string(REPLACE "." "" li "${left}")
    math(EXPR gap "${xi} - ${li} * 10")
    if(min_gap STREQUAL "" OR gap LESS min_gap)
      set(min_gap ${gap})
    endif()
    if(max_gap STREQUAL "" OR gap GREATER max_gap)
      set(max_gap ${gap})
    endif()
  endif()
endforeach()
if(NOT was_pushed)
  fail("the left screen edge never pushed the dark cloud")
elseif(max_gap GREATER 0)
  math(EXPR spread "${max_gap} - ${min_gap}")
  if(spread GREATER 150)
    fail("the pushed cloud's distance to the camera's left side ranges from ${min_gap} to ${max_gap} hundredths")
  endif()
  message(STATUS "the pushed cloud stays ${min_gap} to ${max_gap} hundredths right of the camera's left side")
endif()

# Past the bramble the hero stops on the fader (x 77.3 to 78, over the gap
# cut in the ground from x 76.9) for a second: his weight pushes it down,
# its bar sinking with him, and with it the scale of the string's wave
# generator. He walks on through the generator's trigger: a bump wave
# runs left along the string (x 78.15 to 78.95) under him, registered on
# the string's fluid layer 1, and lifts him off his standing height; the
# fader, left, turns back up, never reaching its off threshold (0.25).
# The fader's bar sinks with its value, and the hero standing on it with
# the bar (his height in hundredths below 0, from the first such line to
# the last).
string(REGEX MATCHALL "hero StateIdle 77\\.[3-9][0-9] -0\\.[4-6][0-9] [^\n]*  fader [01]\\.[0-9][0-9]" standing "${out}")
set(first "")
set(last "")
set(first_depth "")
set(last_depth "")
foreach(line IN LISTS standing)
  string(REGEX MATCH "  fader ([01])\\.([0-9][0-9])" _ "${line}")
  math(EXPR v "${CMAKE_MATCH_1} * 100 + 1${CMAKE_MATCH_2} - 100")
  string(REGEX MATCH "hero StateIdle 77\\.[0-9][0-9] -0\\.([0-9][0-9])" _ "${line}")
  math(EXPR d "1${CMAKE_MATCH_1} - 100")
  if(first STREQUAL "")
    set(first ${v})
    set(first_depth ${d})
  endif()
  set(last ${v})
  set(last_depth ${d})
endforeach()
if(first STREQUAL "" OR NOT last LESS first OR last GREATER 90)
  fail("the fader does not go down while the hero stands on it (from ${first} to ${last} hundredths)")
elseif(NOT last_depth GREATER first_depth)
  fail("the hero does not sink with the fader's bar (from -0.${first_depth} to -0.${last_depth})")
endif()
string(REGEX MATCHALL "  fader [01]\\.[0-9][0-9]" faders "${out}")
set(lowest 1000)
set(rose 0)
foreach(f IN LISTS faders)
  string(REGEX MATCH "([01])\\.([0-9][0-9])" _ "${f}")
  math(EXPR v "${CMAKE_MATCH_1} * 100 + 1${CMAKE_MATCH_2} - 100")
  if(v LESS lowest)
    set(lowest ${v})
    set(rose 0)
  elseif(v GREATER lowest)
    set(rose 1)
  endif()
endforeach()
if(NOT rose)
  fail("the fader does not rise again after its lowest (${lowest} hundredths)")
endif()
if(NOT out MATCHES "hero State[A-Za-z]+ 7[89]\\.[0-9][0-9] -?[0-9]+\\.[0-9][0-9] [^\n]*  waves [1-9] fade [01]\\.[0-9][0-9]  string layers( [0-9])* 1[ \n]")
  fail("no wave is registered on the string's fluid layer 1 while the hero crosses it")
endif()
if(NOT out MATCHES "hero State[A-Za-z]+ 78\\.[0-9][0-9] -0\\.([0-3][0-9]|4[0-3]) [^\n]*  string layers")
  fail("the wave never lifts the hero off his standing height on the string")
endif()
# The wave shows on the string as drawn: its crest (the highest point of
# the drawn surface, every layer summed) stands a tenth or more above the
# string's rest and runs left, from the generator's end towards the fader.
string(REGEX MATCHALL "  string crest 7[89]\\.[0-9][0-9] 0\\.[1-9][0-9]" crests "${out}")
set(crest_xs "")
foreach(c IN LISTS crests)
  string(REGEX MATCH "crest (7[89])\\.([0-9][0-9])" _ "${c}")
  math(EXPR x "${CMAKE_MATCH_1} * 100 + 1${CMAKE_MATCH_2} - 100")
  list(APPEND crest_xs ${x})
endforeach()
list(LENGTH crest_xs crest_count)
set(crest_places ${crest_xs})
list(REMOVE_DUPLICATES crest_places)
list(LENGTH crest_places crest_place_count)
if(crest_count EQUAL 0)
  fail("the wave never raises the string's drawn surface a tenth above its rest")
else()
  list(GET crest_xs 0 crest_first)
  list(GET crest_xs -1 crest_last)
  if(crest_place_count LESS 3 OR NOT crest_last LESS crest_first)
    fail("the drawn crest does not run left along the string (${crest_xs})")
  endif()
endif()
if(NOT out MATCHES "\nzok: string waves: most at once [1-8], fader lowest 0\\.(2[5-9]|[3-9][0-9])\n")
  string(REGEX MATCH "zok: string waves: [^\n]*" found "${out}")
  fail("the closing report's string waves are not as the road gives them: ${found}")
endif()
message(STATUS "the fader went from ${first} to ${last} hundredths under the hero, ${lowest} at its lowest")

# The spiky ball, the wave ball and the drum skin around the string.
include("${CMAKE_CURRENT_LIST_DIR}/DemoSpikeBallsRoadChecks.cmake")

road_finish("the objects' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
