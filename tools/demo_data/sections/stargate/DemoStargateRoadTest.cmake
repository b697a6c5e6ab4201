# Run by CTest (tools/CMakeLists.txt): the star gate, as demo_data
# --stargate writes it, run by the program on the virtual clock with the
# demo's controllers' script. On the second level the walking hero passes
# the gate's arming box (the stargate field's "gate idle", then "gate
# armed") and enters the teleport area its animation outlines between the
# stargate's lamps: the gate catches him ("gate caught") and the sequence's
# answer disarms it for good ("gate disarmed"); the game manager lists its
# star-gate sequence ("seq Stargate TakeOff"), the hero is sucked to his
# spot above the gate (StateStargate stage 0) and hovers (stage 1); the
# flight takes off ("seq Stargate Travel", stage 2), fades to black on
# arriving at the teleport node, waits for the area ahead, goes on from the
# linked node with the fade back in, and lands at the level's exit (stage
# 1, then 3); the hero falls out (StateFalling) within the ring's radius of
# the exit, and no camera-limit push touches him while the state runs.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoStargateRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(stargate "${WORK_DIR}" out)

# The gate armed by its box, catching the walking hero in its area (x 26
# to 27 at the ground) and disarmed as the sequence takes him; disarmed
# for the rest of the road.
in_order(out "--stargate gate"
  "hero StateIdle [^\n]*  stargate 1 lamps [^\n]* gate idle  "
  "  stargate 1 lamps [^\n]* gate armed  "
  "  stargate 1 lamps [^\n]* gate caught  "
  "hero StateStargate stage 0 [^\n]*  stargate 1 lamps [^\n]* gate disarmed  ")
string(REGEX MATCH "hero StateIdle ([-0-9.]+) [^\n]* gate caught  " caught "${out}")
if(caught AND (CMAKE_MATCH_1 LESS 25 OR CMAKE_MATCH_1 GREATER 28))
  fail("--stargate: the star gate caught the hero at x ${CMAKE_MATCH_1}, outside its area")
endif()
string(REGEX MATCHALL "hero StateStargate [^\n]* gate (idle|armed|caught)  " early "${out}")
if(early)
  fail("--stargate: the star gate not disarmed once the hero is in the star gate")
endif()
# The spot the gate's start bone gives: the mast's tip over the gate (x
# 26.5, y 2.5).
if(NOT out MATCHES "\nzok: star gate: armed yes, 1 players caught, disarmed yes, spot 26\\.50 2\\.50\n")
  fail("--stargate: the closing report lacks the star gate's arming, catch, disarming and spot")
endif()

set(gate "hero StateStargate stage")
in_order(out "--stargate"
  "${gate} 0 [^\n]*  seq Stargate TakeOff fx 0\\.00  "
  "${gate} 1 [^\n]*  seq Stargate TakeOff fx 0\\.00  "
  "${gate} 2 [^\n]*  seq Stargate Travel fx 0\\.00  "
  # the fade to black as the hero arrives at the teleport node, where he
  # waits for the area ahead
  "${gate} 2 [^\n]*  seq Stargate Travel fx 0\\.[5-9][0-9]  "
  "${gate} 1 [^\n]*  seq Stargate Travel fx (0\\.9[0-9]|1\\.00)  "
  # on from the linked node, the fade back in
  "${gate} 2 [^\n]*  seq Stargate Travel fx 0\\.[0-4][0-9]  "
  "${gate} 2 [^\n]*  seq Stargate Travel fx 0\\.00  "
  # landed at the exit, hovering through the wait, then out
  "${gate} 1 [^\n]*  seq Stargate Travel fx 0\\.00  "
  "${gate} 3 "
  "hero StateFalling [^\n]*  seq none  ")
# No camera-limit push while the hero is carried.
string(REGEX MATCHALL "${gate} [0-3] [^\n]*  limit p0 push [^\n]*" pushed "${out}")
if(pushed)
  fail("--stargate: the camera limits pushed the hero in the star gate")
endif()
# Landed beside the exit (x 31): the first falling frame after the state.
string(REGEX MATCH "${gate} [0-3] [^\n]*\n(frame [^\n]*hero StateFalling ([-0-9.]+) ([-0-9.]+))" landing "${out}")
if(NOT landing)
  fail("--stargate: the hero never fell out of the star gate")
else()
  set(x "${CMAKE_MATCH_2}")
  if(x LESS 27 OR x GREATER 35)
    fail("--stargate: the hero fell out at x ${x}, not within 4 of the exit at x 31")
  endif()
endif()
if(NOT out MATCHES "\nzok: stargate: 1 players landed after [0-9]+\\.[0-9] s\n")
  fail("--stargate: the closing report lacks the landing")
endif()
road_finish("demo_data --stargate road")
