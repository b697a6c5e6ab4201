# The water and swing section's stages as the frame lines show them, shared
# by the road tests that play it (include()d after RoadTestSupport.cmake):
#   water_stages(lines label dir pool_far pit_near pit_far): in this order
#   the hero in water half a unit under the surface (StateSwimIdle "in
#   water"), on the bank between the pool's far edge and the pit after
#   jumping out, swinging with an angle that changes sign (StateSwing "swing
#   angle"), on the ground past the pit after jumping off the swing, and
#   held still in the dance (StateSnapDance) for its 1.5 s with a pose up or
#   down. dir is the way the hero goes through the section (-1 left, 1
#   right); the edges are x positions along it (tools/demo_data/sections/water/DemoWaterRoad.h).
#   Each stage missing, and a dance too short, too long or moving, is a fail().

# Whether x lies beyond edge going the way dir.
function(water_beyond x edge dir out)
  if((dir GREATER 0 AND x GREATER ${edge}) OR (dir LESS 0 AND x LESS ${edge}))
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

function(water_stages lines label dir pool_far pit_near pit_far)
  # Half a unit under the pool's surface (y -1).
  set(below_surface -1.5)
  # 0 before the water, 1 in it deep, 2 on the bank, 3 swinging both ways,
  # 4 past the pit, 5 dancing.
  set(stage 0)
  set(swing_pos OFF)
  set(swing_neg OFF)
  set(dance_frames 0)
  set(dance_first "")
  set(dance_moved OFF)
  set(dance_posed OFF)
  foreach(line IN LISTS ${lines})
    if(NOT line MATCHES "  hero (State[A-Za-z]+) (-?[0-9.]+) (-?[0-9.]+) ([^\n]*)")
      continue()
    endif()
    set(state ${CMAKE_MATCH_1})
    set(x ${CMAKE_MATCH_2})
    set(y ${CMAKE_MATCH_3})
    set(rest "${CMAKE_MATCH_4}")
    water_beyond(${x} ${pool_far} ${dir} past_pool)
    water_beyond(${x} ${pit_near} ${dir} past_bank)
    water_beyond(${x} ${pit_far} ${dir} past_pit)
    if(stage EQUAL 0 AND state STREQUAL "StateSwimIdle" AND rest MATCHES "^in water" AND y LESS ${below_surface})
      set(stage 1)
    elseif(stage EQUAL 1 AND rest MATCHES "^on edge [0-9]+ of water_road" AND past_pool AND NOT past_bank)
      set(stage 2)
    elseif(stage EQUAL 2 AND state STREQUAL "StateSwing" AND rest MATCHES "^swing angle (-?[0-9.]+)")
      set(angle ${CMAKE_MATCH_1})
      if(angle GREATER 0.3)
        set(swing_pos ON)
      elseif(angle LESS -0.3)
        set(swing_neg ON)
      endif()
      if(swing_pos AND swing_neg)
        set(stage 3)
      endif()
    elseif(stage EQUAL 3 AND rest MATCHES "^on edge [0-9]+ of water_road" AND past_pit)
      set(stage 4)
    elseif(stage EQUAL 4 AND state STREQUAL "StateSnapDance")
      set(stage 5)
    endif()
    if(stage EQUAL 5 AND state STREQUAL "StateSnapDance")
      math(EXPR dance_frames "${dance_frames} + 1")
      if(dance_first STREQUAL "")
        set(dance_first "${x} ${y}")
      elseif(NOT "${x} ${y}" STREQUAL dance_first)
        set(dance_moved ON)
      endif()
      if(line MATCHES "  dance up 1 down 0" OR line MATCHES "  dance up 0 down 1")
        set(dance_posed ON)
      endif()
    endif()
  endforeach()
  set(stages "under water" "on the bank past the pool" "swinging both ways" "past the pit" "dancing")
  if(stage LESS 5)
    list(GET stages ${stage} missing)
    fail("${label}: the road stops before the hero is seen ${missing} (reached stage ${stage} of 5)")
  endif()
  # 1.5 s at the demo's 60 frames a second, a few frames either way.
  if(stage EQUAL 5 AND (dance_frames LESS 80 OR dance_frames GREATER 100))
    fail("${label}: the dance lasts ${dance_frames} frames, not about 90")
  endif()
  if(dance_moved)
    fail("${label}: the hero moves while dancing (first at ${dance_first})")
  endif()
  if(stage EQUAL 5 AND NOT dance_posed)
    fail("${label}: no dance pose up or down is seen")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()
