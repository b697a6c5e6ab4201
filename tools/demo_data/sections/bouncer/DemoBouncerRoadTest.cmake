# Run by CTest (tools/CMakeLists.txt): the bouncer at the level's end, as
# demo_data --bouncer writes it, run by the program on the virtual clock
# with the demo's controllers' script. The pod plays its one bounce action
# throughout; once its cell wakes it falls onto the level end's ground and
# bounces off it again and again (a landing, then a rise of a quarter of a
# unit or more, at least three times), never sinking into the ground
# (whose top is at y -1: the pod's centre stays above -0.7) and staying near
# x 75. The default level has no bouncer.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBouncerRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
# Its checks read the first level's lines: the road ends at the world map.
set(road_until "# the world map")
road_option_run(bouncer "${WORK_DIR}" out)

# A y of the frame line ("-0.62", "1.00") in hundredths.
function(hundredths text out_var)
  string(REGEX MATCH "^(-?)([0-9]+)\\.([0-9][0-9])$" parts "${text}")
  math(EXPR value "${CMAKE_MATCH_2} * 100 + 1${CMAKE_MATCH_3} - 100")
  if(CMAKE_MATCH_1 STREQUAL "-")
    math(EXPR value "0 - ${value}")
  endif()
  set(${out_var} ${value} PARENT_SCOPE)
endfunction()

# The level's frame lines: those of the gameplay screen with the level's
# creatures, in the first level (the road goes on to the world map and
# the second level).
road_lines(out "  screen Gameplay ready  [^\n]*  zone walker [^\n]*  wm level" level_lines)
set(seen 0)
set(bounces 0)
set(falling 1)
set(low 100000)
set(high -100000)
foreach(line IN LISTS level_lines)
  if(NOT line MATCHES "  bouncer ([-0-9.]+) ([-0-9.]+) ([a-z_]+) ([A-Za-z]+)")
    fail("a level frame line has no bouncer: ${line}")
    break()
  endif()
  set(x "${CMAKE_MATCH_1}")
  set(y "${CMAKE_MATCH_2}")
  if(NOT CMAKE_MATCH_3 STREQUAL "bounce" OR NOT CMAKE_MATCH_4 STREQUAL "AIBounceAction")
    fail("the bouncer is not in its bounce: ${line}")
    break()
  endif()
  hundredths("${x}" xh)
  hundredths("${y}" yh)
  if(xh LESS 7300 OR xh GREATER 7700)
    fail("the bouncer left its spot: ${line}")
    break()
  endif()
  if(yh LESS -70)
    fail("the bouncer sank into the ground: ${line}")
    break()
  endif()
  # A bounce: a low point, then a rise of 0.25 or more from it; the next
  # one counts after a fall of 0.25 or more from the top of that rise.
  if(falling)
    math(EXPR rise "${yh} - ${low}")
    if(yh LESS low)
      set(low ${yh})
    elseif(rise GREATER_EQUAL 25)
      math(EXPR bounces "${bounces} + 1")
      set(falling 0)
      set(high ${yh})
    endif()
  else()
    math(EXPR drop "${high} - ${yh}")
    if(yh GREATER high)
      set(high ${yh})
    elseif(drop GREATER_EQUAL 25)
      set(falling 1)
      set(low ${yh})
    endif()
  endif()
  math(EXPR seen "${seen} + 1")
endforeach()
if(seen EQUAL 0)
  fail("the run has no level frame lines")
endif()
if(bounces LESS 3)
  fail("the bouncer bounced ${bounces} times, not at least 3")
endif()
message(STATUS "the bouncer bounced ${bounces} times over ${seen} level frames")

road_finish("the bouncer's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
