# Run by CTest (tools/CMakeLists.txt): the water and swing road, as demo_data
# --water writes it and plays it. In this order the frame lines show: the
# hero in water below the surface (StateSwimIdle "in water"), on the bank
# past the pool after jumping out of it, swinging with an angle that changes
# sign (StateSwing "swing angle"), on the ground past the pit after jumping
# off the swing, and held still in the dance (StateSnapDance) for its 1.5 s;
# the closing report counts a swim, a swing and a dance. The swing's arm
# goes from Idle to Opening as it reaches for the hero and to Open when its
# animation's opening ends, holds him (latched 0) while he swings and lets go when he jumps off, and does not catch him
# again within its 2 s memory. Before the dive the hero stands on the
# sinking platform, which goes down under him and back up to the surface
# once he has jumped on to the floating one; that one sinks and tilts under
# him past its idle bobbing and rocking, and bobs on the pool otherwise; the
# fish under the surface announces itself to the pool. Once the swing holds
# the hero, player 1 jumps from the floating platform to the rope over the
# pool and hangs from it, its free end swinging more than half a unit
# either way while he does; the closing report says so.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoWaterRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/DemoWaterStages.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(water "${WORK_DIR}" out)

# The road's landmarks (tools/demo_data/sections/water/DemoWaterRoad.h): walking left,
# the pool's far edge, the pit's near and far edges.
string(REGEX MATCHALL "frame [^\n]*\n" frame_lines "${out}")
water_stages(frame_lines "--water" -1 -27 -35 -40)
if(NOT out MATCHES "zok: hero swims ([0-9]+), swings ([0-9]+), dances ([0-9]+)\n")
  fail("the closing report lacks the swims, swings and dances")
elseif(CMAKE_MATCH_1 LESS 1 OR NOT CMAKE_MATCH_2 EQUAL 1 OR NOT CMAKE_MATCH_3 EQUAL 1)
  fail("the closing report counts swims ${CMAKE_MATCH_1}, swings ${CMAKE_MATCH_2}, dances ${CMAKE_MATCH_3}")
endif()
# The swing's arm through the road, from the frame lines' times.
set(arm_states "")
set(latched_at "")
set(released_at "")
set(relatched OFF)
set(float_depths "")
# The sinking platform: its depth (negative, below its rest) when the hero
# lands on it, the deepest while he stands there, and whether it comes back
# within 0.05 of the surface after he has left it.
set(sink_first "")
set(sink_deepest 0)
set(sink_left OFF)
set(sink_back OFF)
# The floating platform: its depth when the hero lands on it, the deepest
# and the most tilted while he stands there.
set(float_first "")
set(float_deepest 0)
set(float_most_tilt 0)
# The rope: the frames player 1 hangs from it, and its free end's leftmost
# and rightmost x then.
set(rope_hung 0)
set(rope_min "")
set(rope_max "")
foreach(line IN LISTS frame_lines)
  if(NOT line MATCHES "time +([0-9.]+)")
    continue()
  endif()
  set(t "${CMAKE_MATCH_1}")
  if(line MATCHES "swing arm0 ([A-Za-z]+) latched ([-0-9]+)")
    set(state "${CMAKE_MATCH_1}")
    set(holder "${CMAKE_MATCH_2}")
    list(FIND arm_states "${state}" seen)
    if(seen EQUAL -1)
      list(APPEND arm_states "${state}")
    endif()
    if(holder STREQUAL "0" AND latched_at STREQUAL "")
      set(latched_at "${t}")
    elseif(holder STREQUAL "-" AND NOT latched_at STREQUAL "" AND released_at STREQUAL "")
      set(released_at "${t}")
    elseif(holder STREQUAL "0" AND NOT released_at STREQUAL "")
      set(relatched ON)
    endif()
  endif()
  if(line MATCHES "  rope 4 bottom (-?[0-9.]+) (-?[0-9.]+) hanging ([-0-9,]+)")
    set(bottom "${CMAKE_MATCH_1}")
    if(CMAKE_MATCH_3 STREQUAL "1")
      math(EXPR rope_hung "${rope_hung} + 1")
      if(rope_min STREQUAL "" OR bottom LESS rope_min)
        set(rope_min "${bottom}")
      endif()
      if(rope_max STREQUAL "" OR bottom GREATER rope_max)
        set(rope_max "${bottom}")
      endif()
    endif()
  endif()
  if(line MATCHES "  sink (-?[0-9.]+)")
    set(sink "${CMAKE_MATCH_1}")
    if(line MATCHES "  hero State[A-Za-z]+ [-0-9.]+ [-0-9.]+ on edge [0-9]+ of sinking_platform")
      if(sink_first STREQUAL "")
        set(sink_first "${sink}")
      endif()
      if(sink LESS sink_deepest)
        set(sink_deepest "${sink}")
      endif()
    elseif(NOT sink_first STREQUAL "")
      set(sink_left ON)
      if(sink GREATER -0.05)
        set(sink_back ON)
      endif()
    endif()
  endif()
  if(line MATCHES "  float (-?[0-9.]+) (-?[0-9.]+)")
    set(depth "${CMAKE_MATCH_1}")
    set(tilt "${CMAKE_MATCH_2}")
    list(APPEND float_depths "${depth}")
    if(line MATCHES "  hero State[A-Za-z]+ [-0-9.]+ [-0-9.]+ on edge [0-9]+ of floating_platform")
      if(float_first STREQUAL "")
        set(float_first "${depth}")
      endif()
      if(depth GREATER float_deepest)
        set(float_deepest "${depth}")
      endif()
      string(REGEX REPLACE "^-" "" tilt_size "${tilt}")
      if(tilt_size GREATER float_most_tilt)
        set(float_most_tilt "${tilt_size}")
      endif()
    endif()
  endif()
endforeach()
if(NOT arm_states MATCHES "^Idle;Opening;Open(;|$)")
  fail("the swing's arm does not go from Idle to Opening to Open (states: ${arm_states})")
elseif(latched_at STREQUAL "")
  fail("the swing never holds the hero (latched 0)")
elseif(released_at STREQUAL "")
  fail("the swing does not let go of the hero after his jump")
elseif(relatched)
  fail("the swing catches the hero again after letting go")
endif()
list(REMOVE_DUPLICATES float_depths)
list(LENGTH float_depths float_count)
if(float_count LESS 3)
  fail("the floating platform does not bob (depths ${float_depths})")
endif()
# The sinking platform goes to 0.4 below the surface under the hero (0.2
# of it in his first second there).
if(sink_first STREQUAL "")
  fail("the hero is never seen on the sinking platform")
elseif(NOT sink_first GREATER -0.1)
  fail("the sinking platform is already ${sink_first} down when the hero lands on it")
elseif(NOT sink_deepest LESS -0.2)
  fail("the sinking platform goes down to ${sink_deepest} only under the hero")
elseif(sink_deepest LESS -0.41)
  fail("the sinking platform goes down to ${sink_deepest}, past its deepest 0.4")
elseif(NOT sink_left)
  fail("the hero never leaves the sinking platform")
elseif(NOT sink_back)
  fail("the sinking platform does not rise back to the surface after the hero leaves it")
endif()
# The floating platform bobs 0.2 down at most and rocks 0.06 at most when
# idle; the hero standing past its middle sinks it further than it was at
# his landing, past its bobbing, and tilts it past its rocking.
if(float_first STREQUAL "")
  fail("the hero is never seen on the floating platform")
else()
  if(NOT float_deepest GREATER 0.25 OR NOT float_deepest GREATER float_first)
    fail("the floating platform does not sink under the hero (at his landing ${float_first}, at most ${float_deepest})")
  endif()
  if(NOT float_most_tilt GREATER 0.07)
    fail("the floating platform does not tilt under the hero (at most ${float_most_tilt})")
  endif()
endif()
# Player 1 hangs from the rope for over two seconds; its free end rests at
# x -25.6 and swings from past -26.1 to past -25.1 under him.
if(rope_hung LESS 120)
  fail("player 1 hangs from the rope for ${rope_hung} frames only")
elseif(NOT rope_min LESS -26.1 OR NOT rope_max GREATER -25.1)
  fail("the rope's free end does not swing under player 1 (x ${rope_min} to ${rope_max})")
endif()
# The closing report: player 1 alone hung from it, as long as the frame
# lines show, its free end swinging as far.
if(NOT out MATCHES "zok: rope hung ([^\n]*)\n")
  fail("the closing report lacks the rope's hangers")
elseif(NOT CMAKE_MATCH_1 MATCHES "^p1 ([0-9]+) frames, free end x (-?[0-9.]+) to (-?[0-9.]+)$")
  fail("the closing report's rope line is \"${CMAKE_MATCH_1}\", not player 1's hang alone")
elseif(CMAKE_MATCH_1 LESS rope_hung OR NOT CMAKE_MATCH_2 LESS -26.1 OR NOT CMAKE_MATCH_3 GREATER -25.1)
  fail("the closing report's rope line (${CMAKE_MATCH_1} frames, x ${CMAKE_MATCH_2} to ${CMAKE_MATCH_3}) "
       "disagrees with the frame lines (${rope_hung} frames, x ${rope_min} to ${rope_max})")
endif()
if(NOT out MATCHES "zok: swims announced ([0-9]+)\n")
  fail("the closing report lacks the swimmer's announcements")
elseif(CMAKE_MATCH_1 LESS 1)
  fail("the swimmer announced itself ${CMAKE_MATCH_1} times")
endif()
road_finish("demo_water_road")
file(REMOVE_RECURSE "${WORK_DIR}")
