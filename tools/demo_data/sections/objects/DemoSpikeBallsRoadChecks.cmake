# Included by DemoObjectsRoadTest.cmake with the program's output in `out`:
# the spiked hazards and the drum of demo_data --objects.
#
# The spiky ball on its pole at the top of the climb from the glide's
# landing: small (circle 0, radius 0.25) until the hero, climbing, walks
# through its trigger; then it grows over its transition's 0.6 s (36
# frames) to the large circle (circle 1, radius 0.60) and stays there.
string(REGEX MATCHALL "\nframe +[0-9]+ [^\n]*  spiky circle [01] radius [0-9]\\.[0-9][0-9]" spiky "${out}")
set(grow_from "")
set(grown_at "")
foreach(line IN LISTS spiky)
  string(REGEX MATCH "frame +([0-9]+) " _ "${line}")
  set(frame ${CMAKE_MATCH_1})
  string(REGEX MATCH "spiky circle ([01]) radius ([0-9]\\.[0-9][0-9])" _ "${line}")
  if(grow_from STREQUAL "" AND CMAKE_MATCH_1 STREQUAL "0" AND NOT CMAKE_MATCH_2 STREQUAL "0.25")
    set(grow_from ${frame})
  endif()
  if(NOT grow_from STREQUAL "" AND grown_at STREQUAL "" AND CMAKE_MATCH_1 STREQUAL "1" AND CMAKE_MATCH_2 STREQUAL "0.60")
    set(grown_at ${frame})
  endif()
endforeach()
in_order(out "--objects spiky ball"
  "hero State[A-Za-z]+ 6[4-6]\\.[0-9][0-9] [^\n]*  spiky circle 0 radius 0\\.25"
  "hero State[A-Za-z]+ 6[6-9]\\.[0-9][0-9] [^\n]*  spiky circle 0 radius 0\\.(2[6-9]|[3-5][0-9])"
  "hero State[A-Za-z]+ 6[7-9]\\.[0-9][0-9] [^\n]*  spiky circle 1 radius 0\\.60")
if(grow_from STREQUAL "" OR grown_at STREQUAL "")
  fail("the spiky ball never grows from its small circle to its large one")
else()
  math(EXPR took "${grown_at} - ${grow_from}")
  if(took LESS 33 OR took GREATER 38)
    fail("the spiky ball takes ${took} frames to reach its large circle, not its transition's 36")
  endif()
  message(STATUS "the spiky ball grew to its large circle in ${took} frames")
endif()
string(FIND "${out}" "spiky circle 1 " large_at)
if(large_at GREATER -1)
  string(SUBSTRING "${out}" ${large_at} -1 after_large)
  if(after_large MATCHES "spiky circle 0 ")
    fail("the spiky ball goes back to its small circle")
  endif()
endif()

# The wave ball above the fader: at rest (0) until the hero passes its
# trigger on past the bramble; its generator's standing spikes wave then
# excites it: it grows (1), stays dangerous (2) while the hero stands on
# the fader below it, unhurt, and shrinks (3) back to rest (0) once he
# walks through its trigger off, before the string.
in_order(out "--objects wave ball"
  "hero State[A-Za-z]+ 7[67]\\.[0-9][0-9] [^\n]*  waveball 0"
  "hero State[A-Za-z]+ 7[67]\\.[0-9][0-9] [^\n]*  waveball 1"
  "hero State[A-Za-z]+ 77\\.[0-9][0-9] [^\n]*  waveball 2"
  "hero State[A-Za-z]+ 7[78]\\.[0-9][0-9] [^\n]*  waveball 3"
  "hero State[A-Za-z]+ 7[89]\\.[0-9][0-9] [^\n]*  waveball 0")
string(REGEX MATCHALL "hero StateIdle 77\\.[0-9][0-9] [^\n]*  waveball 2" dangerous "${out}")
list(LENGTH dangerous dangerous_frames)
if(dangerous_frames LESS 30)
  fail("the wave ball is dangerous above the standing hero on ${dangerous_frames} frames only")
endif()
if(out MATCHES "hero StateHitReceive [^\n]*  waveball 2")
  fail("the dangerous wave ball hurts the hero below it")
endif()

# The drum skin on the glide's landing: still (0.00) while the hero glides
# down, kicked up as he lands on it, its membrane reaching 1.00 about half
# a second later, then falling back to 0.00.
in_order(out "--objects drum"
  "hero StateHelicopter [^\n]*  drum 0\\.00"
  "hero StateIdle 6[45]\\.[0-9][0-9] [^\n]*  drum 0\\.[0-9][1-9]"
  "  drum 1\\.00"
  "  drum 0\\.[1-9][0-9]"
  "  drum 0\\.00")

if(NOT out MATCHES "\nzok: spiked: spiky largest radius 0\\.60, waveball states 0 1 2 3, dangerous [3-9][0-9] frames, drum highest 1\\.00\n")
  string(REGEX MATCH "zok: spiked: [^\n]*" found "${out}")
  fail("the closing report's spiked hazards are not as the road gives them: ${found}")
endif()
