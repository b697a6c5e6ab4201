# Run by CTest (tools/CMakeLists.txt): the swarm repeller, as demo_data
# --repeller writes it: a box at the level's start gives the hero the swarm
# repeller's two units; the repeller comes (one unit bought it), the second
# unit restarts its pulse, and it floats beside the hero just in front of
# it (its depth the hero's less 0.001) as the hero walks on.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoRepellerRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
# Its checks read the first level: the road ends at the world map.
set(road_until "# the world map")
road_option_run(repeller "${WORK_DIR}" out)

string(REGEX MATCHALL "frame [^\n]*\n" frame_lines "${out}")
set(first "")
set(shown 0)
set(far 0)
set(wrong_depth 0)
set(last_shown -1)
set(last_world "")
foreach(line IN LISTS frame_lines)
  if(NOT line MATCHES "^frame +([0-9]+) ")
    continue()
  endif()
  set(frame ${CMAKE_MATCH_1})
  set(world "")
  if(line MATCHES "  world ([0-9]+)  ")
    set(world ${CMAKE_MATCH_1})
  endif()
  if(NOT line MATCHES "  displays [^\n]*repeller d ([0-9]+)\\.([0-9]+) dz ([-0-9.]+) ")
    continue()
  endif()
  if(first STREQUAL "")
    set(first ${frame})
  endif()
  math(EXPR shown "${shown} + 1")
  # Within 2 units of the hero (its offset is 1.3 from him) once it has
  # caught up, and always just in front of him.
  if(CMAKE_MATCH_1 GREATER 1)
    math(EXPR far "${far} + 1")
  endif()
  # The frame it comes (or comes back after a load, or in the world switched
  # to) it stands where it was spawned, on the hero; from the next frame on
  # it is in front of him.
  math(EXPR before "${frame} - 1")
  set(settled OFF)
  if(last_shown EQUAL before AND world STREQUAL last_world)
    set(settled ON)
  endif()
  set(last_shown ${frame})
  set(last_world "${world}")
  if(settled AND NOT CMAKE_MATCH_3 STREQUAL "-0.001")
    math(EXPR wrong_depth "${wrong_depth} + 1")
    if(wrong_depth EQUAL 1)
      list(APPEND failures "the repeller is not drawn just in front of the hero: ${line}")
    endif()
  endif()
endforeach()
if(first STREQUAL "")
  list(APPEND failures "no frame shows the repeller")
elseif(shown LESS 600)
  list(APPEND failures "the repeller shows in ${shown} frames only, from frame ${first}")
endif()
# A few frames of a sudden move (the hero's jumps, a landing) may leave it
# behind for a moment; never most of the way.
math(EXPR far_limit "${shown} / 10")
if(far GREATER far_limit)
  list(APPEND failures "the repeller is 2 units or more from the hero in ${far} of ${shown} frames")
endif()
if(NOT out MATCHES "zok: displays: heart shown [0-9]+ frames, gauge projectiles [0-9]+, repeller ([0-9]+) frames\n")
  list(APPEND failures "the closing report lacks the displays' line")
elseif(NOT CMAKE_MATCH_1 EQUAL shown)
  list(APPEND failures "the closing report counts ${CMAKE_MATCH_1} repeller frames, the frame lines ${shown}")
endif()
road_finish("demo_repeller_road")
