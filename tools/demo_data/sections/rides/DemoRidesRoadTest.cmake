# Run by CTest (tools/CMakeLists.txt): the rides' road, as demo_data
# --rides writes it, run by the program on the virtual clock with the demo's
# controllers' script. The hero walks from his start and jumps onto the
# sleepy Drowzo's plank; standing squashes it and it bounces him off to the
# ground right of it, where he lands; the bubble its squash made grows at
# it to full size, is let go and floats up. He walks on and jumps onto the
# Nautilus shell's plank; walking right across it turns the shell (its angle
# rising while he rides it); he steps off its far end onto the ledge and the
# shell turns back toward rest. There he punches the lift's wheel in front
# of him: the lift's height rises; its monster, under the ground below it,
# climbs after it and hits it, once a second: the third hit breaks it.
# The level's scene settings switch the shrink power-up on: walking on, the
# hero enters a scale tunnel that shrinks him and its spawner's box, whose
# bubble grows beside him; let go, he jumps onto it, small enough to ride
# it, and stands on it until it bursts.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoRidesRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(rides "${WORK_DIR}" out)

in_order(out "--rides, the Drowzo"
  "hero StateJump -[0-9.]+ [0-9.]+ in the air[^\n]*  drowzo ride_drowzo idle standers 0 bounces 0 bubbles 0"
  " ride ride_drowzo squashed  drowzo ride_drowzo squashed standers 1"
  "hero StateBounceToLayer [^\n]*  drowzo ride_drowzo squashed standers 0 bounces 1 bubbles 1"
  "hero StateIdle 1\\.00 -0\\.50 on edge")
in_order(out "--rides, the bubble"
  "  bubble 0\\.[0-9][0-9] held"
  "  bubble 1\\.00 free"
  "  bubble 1\\.00 free y 0\\.[0-9][0-9]"
  "  bubble 1\\.00 free y 2\\.[0-9][0-9]")
in_order(out "--rides, the Nautilus shell"
  "  shell ride_shell angle 0\\.00 speed 0\\.00 riders 0"
  "hero StateIdle 3\\.[0-9]+ [0-9.]+ on edge 0 of ride_shell [^\n]* ride ride_shell turning  [^\n]*  shell ride_shell angle 0\\.0[0-9] speed 0\\.[0-9]+ riders 1"
  "hero StateIdle 5\\.[0-9]+ [0-9.]+ on edge 0 of ride_shell [^\n]* ride ride_shell turning  [^\n]*  shell ride_shell angle 0\\.[1-9][0-9] speed 0\\.[0-9]+ riders 1"
  "  shell ride_shell angle 0\\.2[0-9] speed -0\\.[0-9]+ riders 0"
  "  shell ride_shell angle 0\\.0[0-9] speed -0\\.[0-9]+ riders 0")
in_order(out "--rides, the lift"
  "hero StatePunch[^\n]*  lift ride_lift height 0\\.00 speed 0\\.00 intact"
  "hero StatePunch[^\n]*  lift ride_lift height 0\\.[0-9][1-9] speed [0-9]"
  "  lift ride_lift height 0\\.[3-9][0-9] speed"
  "  lift ride_lift height 0\\.[0-9][0-9] speed -[0-9]"
  "  lift ride_lift height 0\\.00 speed")
in_order(out "--rides, the lift's monster"
  "  lift ride_lift height 0\\.00 speed 0\\.00 intact  monster ride_monster waiting y -3\\.00 hits 0"
  "  lift ride_lift height [0-9.]+ speed [-0-9.]+ intact  monster ride_monster chasing y -2\\.[0-9]+ hits 0"
  "  lift ride_lift height [0-9.]+ speed [-0-9.]+ hit-once  monster ride_monster chasing y -0\\.[0-9]+ hits 1"
  "  lift ride_lift height [0-9.]+ speed [-0-9.]+ hit-twice  monster ride_monster chasing y -0\\.[0-9]+ hits 2"
  "  lift ride_lift height 0\\.00 speed 0\\.00 broken  monster ride_monster chasing y -0\\.[0-9]+ hits 3")
in_order(out "--rides, the spawner's bubble ridden by the shrunk hero"
  "  spawner ride_spawner bubbles 0  "
  "tunnel ride_tunnel 0\\.[0-9]+ scale 0\\.[0-9]+ [^\n]*  spawner ride_spawner bubbles 1  [^\n]*bubble 0\\.[0-9][0-9] held y 0\\.70 riders 0"
  "  bubble 1\\.00 free y 0\\.70 riders 0"
  "hero StateOnPedestal [^\n]* ride bubble [^\n]*  bubble 1\\.00 free y 0\\.[0-9]+ riders 1"
  "hero StateFalling [^\n]*  spawner ride_spawner bubbles 1  ")
string(REGEX MATCH "\nzok: rides: drowzo ride_drowzo squashed ([1-9]), bounced ([1-9][0-9]*), bubbles ([1-9]); bubble grew to 1\\.00, rose ([0-9.]+); spawner ride_spawner bubbles 1; bubble ridden by p0 at scale (0\\.[0-9][0-9]) for ([0-9]+) frames, up to y [0-9.]+; shell ride_shell turned 0\\.00 to (0\\.[2-5][0-9]), riders 1; lift ride_lift rose to (0\\.[3-9][0-9]|[1-9]\\.[0-9][0-9]), back to 0\\.00, broken; monster ride_monster climbed -3\\.00 to -0\\.[0-9]+, hits [3-9], broke the lift at hit 3\n" line "${out}")
if(NOT line)
  fail("the closing report lacks the rides' line (the Drowzo squashed, bouncing, its bubble grown and risen, the spawner's bubble ridden by the shrunk hero, the shell turned, the lift pushed up and broken by its monster)")
elseif(CMAKE_MATCH_4 LESS 2)
  fail("the bubble let go rose only ${CMAKE_MATCH_4}")
elseif(CMAKE_MATCH_6 LESS 60)
  fail("the hero rode the bubble only ${CMAKE_MATCH_6} frames")
endif()
# The scene settings of the road's level, applied at its activation: they
# switched the shrink on (the tunnel resized the hero above).
if(NOT out MATCHES "\nzok: scene settings: applied [1-9][0-9]*; player limit 4, players crushable 0, enemies crushable 1, enemies take no damage 0\n")
  fail("the closing report lacks the rides' level's scene settings (player limit 4, enemies crushable)")
endif()

road_finish("the rides' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
