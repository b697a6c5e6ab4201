# Run by CTest (tools/CMakeLists.txt): the water and swing road, as demo_data
# --water writes it and plays it. In this order the frame lines show: the
# hero in water below the surface (StateSwimIdle "in water"), on the bank
# past the pool after jumping out of it, swinging with an angle that changes
# sign (StateSwing "swing angle"), on the ground past the pit after jumping
# off the swing, and held still in the dance (StateSnapDance) for its 1.5 s;
# the closing report counts a swim, a swing and a dance. The swing's arm
# goes from Idle to Opening as it reaches for the hero, holds him (latched
# 0) while he swings and lets go when he jumps off, and does not catch him
# again within its 2 s memory; the floating platform bobs on the pool and
# the sinking one rests at the surface; the fish under the surface
# announces itself to the pool.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoWaterRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/DemoWaterStages.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(water "${WORK_DIR}" out)

# The road's landmarks (tools/demo_data/DemoWaterRoad.h): walking left,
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
  if(line MATCHES "  float (-?[0-9.]+) (-?[0-9.]+)")
    list(APPEND float_depths "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT arm_states MATCHES "^Idle;Opening")
  fail("the swing's arm does not go from Idle to Opening (states: ${arm_states})")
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
if(NOT out MATCHES "  sink 0\\.00")
  fail("the frame line lacks the sinking platform at the surface")
endif()
if(NOT out MATCHES "zok: swims announced ([0-9]+)\n")
  fail("the closing report lacks the swimmer's announcements")
elseif(CMAKE_MATCH_1 LESS 1)
  fail("the swimmer announced itself ${CMAKE_MATCH_1} times")
endif()
road_finish("demo_water_road")
file(REMOVE_RECURSE "${WORK_DIR}")
