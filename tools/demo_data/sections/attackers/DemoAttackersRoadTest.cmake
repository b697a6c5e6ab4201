# Run by CTest (tools/CMakeLists.txt): the creatures that strike, as
# demo_data --attackers writes them, run by the program on the virtual clock
# with the demo's controllers' script (the road ends past them). The hero
# walks into the boxer's jab and is hurt by it once (the hit-receive state
# in a frame where the boxer's hits count one), walks on and stops, punches
# the puffball, which explodes (its three debris spawned, its two Glets
# asked once: rewards spawned grows by two), and lives on; the spitter
# launches a seed every 1.5 s and each seed ends against the cliff: every
# seed launched has ended there or is still in flight at the end, and no
# more than two are. The default level has none of them.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoAttackersRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(attackers "${WORK_DIR}" out)

# The boxer's jab hurts the hero.
road_lines(out "hero StateHitReceive [^\n]*boxer hits [1-9]" hurt)
list(LENGTH hurt hurt_frames)
if(hurt_frames EQUAL 0)
  fail("no frame shows the hero hurt after the boxer's hit")
endif()
if(NOT out MATCHES "zok: hero hits 1, deaths 0")
  fail("the hero was not hurt exactly once, or died")
endif()

# The puffball explodes, then is gone.
if(NOT out MATCHES "puffball explode")
  fail("no frame shows the puffball's explosion")
endif()
if(NOT out MATCHES "puffball explode[^\n]*\n.*puffball gone")
  fail("the puffball is not gone after its explosion")
endif()
# Its two Glets: rewards spawned grows by two from before its explosion.
string(REGEX MATCH "rewards spawned ([0-9]+)[^\n]*puffball receive-hit" before "${out}")
set(before_count "${CMAKE_MATCH_1}")
string(REGEX MATCH "rewards spawned ([0-9]+)[^\n]*puffball gone" after "${out}")
set(after_count "${CMAKE_MATCH_1}")
if(before_count STREQUAL "" OR after_count STREQUAL "")
  fail("no rewards count around the puffball's explosion")
else()
  math(EXPR glets "${after_count} - ${before_count}")
  if(NOT glets EQUAL 2)
    fail("the puffball's explosion spawned ${glets} rewards, not its 2 Glets")
  endif()
endif()
string(REGEX MATCHALL "zok: the game manager took reward request [0-9]+" requests "${out}")
list(LENGTH requests request_count)
if(NOT request_count EQUAL 4)
  fail("${request_count} reward requests, not the Glet bubble's, the creature target's, its death's and the puffball's")
endif()

# The closing report: the boxer's hits, the seeds, the explosion and its
# debris.
if(NOT out MATCHES "zok: attackers: boxer ([0-9]+), seeds launched ([0-9]+) \\(([0-9]+) at the wall, ([0-9]+) left\\), explosions ([0-9]+), debris ([0-9]+)")
  fail("no attackers line in the closing report")
else()
  set(boxer "${CMAKE_MATCH_1}")
  set(launched "${CMAKE_MATCH_2}")
  set(wall "${CMAKE_MATCH_3}")
  set(left "${CMAKE_MATCH_4}")
  set(explosions "${CMAKE_MATCH_5}")
  set(debris "${CMAKE_MATCH_6}")
  if(boxer LESS 1)
    fail("the boxer hit nothing")
  endif()
  if(launched LESS 2)
    fail("the spitter launched ${launched} seeds, not at least 2")
  endif()
  math(EXPR accounted "${wall} + ${left}")
  if(NOT accounted EQUAL launched)
    fail("${launched} seeds launched, ${wall} ended at the wall and ${left} in flight: some were lost")
  endif()
  if(left GREATER 2)
    fail("${left} seeds in flight at the end: they pile up")
  endif()
  if(NOT explosions EQUAL 1 OR NOT debris EQUAL 3)
    fail("explosions ${explosions} and debris ${debris}, not 1 and 3")
  endif()
  message(STATUS "boxer ${boxer}, seeds ${launched} (${wall} at the wall), explosions ${explosions}, debris ${debris}")
endif()

road_finish("the attackers' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
