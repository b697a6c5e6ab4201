# Run by CTest (tools/CMakeLists.txt): the rescue, as demo_data --cage
# writes it, run by the program on the virtual clock with the demo's
# controllers' script (the road ends on the world map). The hero punches the
# cage's left lock, which breaks, walks into the cage and punches the right
# lock: both gone, the cage smashes and releases its three Brizzles, which
# land; the level's medal hears the cage's show event, opens (state 2),
# shows the one Brizzle won (state 3), closes (state 4) and answers the
# cage (stage 2, back to state 1); the cage is recorded broken in the
# level's progress, and the broken cage's standing Brizzles stand beside
# its rescue place. The Brizzle and teeth counters show the Brizzle won.
# The hero walks on into the exit, moved just past the cage: the level
# ends, the loading screen shows the world map's title, and on the world
# map the counters count the Brizzle won from the world map's last count,
# its icon flying from the level's spot; the announcer says the level the
# Brizzle opens (demo_level_2, which needs one), A pages it away and the
# unlock goes on to the paths. The default level has no cage (its road
# test's closing line "cages broken: none").
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoCageRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(cage "${WORK_DIR}" run_out)
# The level's lines, and the world map's after its end.
string(FIND "${run_out}" "zok: level demo_level completed at frame" level_end)
if(level_end EQUAL -1)
  fail("the level did not end at the exit past the cage")
  set(out "${run_out}")
  set(map_out "")
else()
  string(SUBSTRING "${run_out}" 0 ${level_end} out)
  string(SUBSTRING "${run_out}" ${level_end} -1 map_out)
endif()

# A lock broken per punch, the left one first: no frame shows the cage
# smashed before a second punch.
in_order(out "the locks"
  "hero StatePunch[^\n]*cage 2 brizzles 0 "
  "cage 1 brizzles 0 "
  "hero StateIdle[^\n]*cage 1 brizzles 0 "
  "hero StatePunch[^\n]*cage 1 brizzles 0 "
  "cage 0 brizzles 0 ")
string(REGEX MATCH "hero [A-Za-z]+ ([0-9.]+) [^\n]*cage 1 brizzles 0 " first "${out}")
set(first_x "${CMAKE_MATCH_1}")
string(REGEX MATCH "hero [A-Za-z]+ ([0-9.]+) [^\n]*cage 0 brizzles 0 " second "${out}")
set(second_x "${CMAKE_MATCH_1}")
if(first_x STREQUAL "" OR second_x STREQUAL "" OR NOT first_x LESS 27 OR second_x LESS 27)
  fail("the left lock did not break left of the cage (x ${first_x}) and the right one inside it (x ${second_x})")
endif()

# The smash: three Brizzles released, then landing; the medal hears the
# cage, shows the one Brizzle won and answers.
in_order(out "the rescue"
  "cage 0 brizzles 3 medal 1 stage 0"
  "cage 0 brizzles 3 medal 2 stage 1 shown for cage_01"
  "medal 3 stage 1 shown for cage_01"
  "medal 4 stage 1 shown for cage_01"
  "medal 1 stage 2 shown for cage_01")
if(NOT out MATCHES "cage 0 brizzles 3 [^\n]*brizzles down 3 standing 3 ")
  fail("no frame shows the three released Brizzles down beside the three standing ones")
endif()
if(out MATCHES "cage 0 brizzles [4-9]")
  fail("the cage released more than its three Brizzles")
endif()
if(out MATCHES "medal [56] ")
  fail("the medal showed a second Brizzle: the cage's is the only one won")
endif()

# The closing report: the cage recorded broken, its standing Brizzles.
if(NOT run_out MATCHES "zok: cages broken: cage_01 \\(standing Brizzles 3\\)")
  fail("the closing report does not name cage_01 broken with its three standing Brizzles")
endif()

# The Brizzle and teeth counters: faded out after the level's first second,
# they fade in once the cage is broken, the Brizzle won flies as an icon
# from the lower left across the screen to the Brizzle counter at the top
# right, the counter counts up from 0 to 1 with a pulse, holds, and fades
# out. One icon only: the cage is one Brizzle.
in_order(out "the counters"
  "overlay brizzles 0.00/0 teeth 0.00/0 alpha 0.[0-9]+ "
  "cage 0 brizzles 3 [^\n]*overlay brizzles 0.00/0 teeth 0.00/0 alpha 0.[0-9]+ [^\n]*icons 1"
  "overlay brizzles 0.00/0 [^\n]*alpha 1.00 [^\n]*icons 1 brizzle "
  "overlay brizzles 0.[1-9][0-9]/1 "
  "overlay brizzles 1.00/1 teeth 0.00/0 alpha 1.00 "
  "overlay brizzles 1.00/1 teeth 0.00/0 alpha 0.[0-9]+ ")
if(out MATCHES "icons [2-9]" OR out MATCHES "overlay brizzles [^\n]*/[2-9]")
  fail("more than the cage's one Brizzle flew or was counted")
endif()
# The counter's box inside the screen's upper right quarter (812 by 456).
string(REGEX MATCH "overlay brizzles [^\n]* box ([0-9]+),([0-9]+)-([0-9]+),([0-9]+) " box "${out}")
if(box STREQUAL "" OR CMAKE_MATCH_1 LESS 406 OR CMAKE_MATCH_3 GREATER 812 OR CMAKE_MATCH_4 GREATER 228)
  fail("the Brizzle counter's box is not in the screen's upper right (${CMAKE_MATCH_1},${CMAKE_MATCH_2}-${CMAKE_MATCH_3},${CMAKE_MATCH_4})")
endif()
# Its pulse: a wider box while it counts up.
if(NOT out MATCHES "overlay brizzles 1.00/1 [^\n]* box 4[0-5][0-9],")
  fail("the Brizzle counter did not pulse on reaching its count")
endif()
# The icon moves: each place right of and above the one before, the first
# in the lower left, the last near the counter.
string(REGEX MATCHALL "icons 1 brizzle [0-9]+,[0-9]+ size [0-9]+" flights "${out}")
list(LENGTH flights flight_frames)
if(flight_frames LESS 30)
  fail("the icon flew over ${flight_frames} frames, not its second")
endif()
set(px -1)
set(py 1000)
set(rises 0)
foreach(f IN LISTS flights)
  string(REGEX MATCH "brizzle ([0-9]+),([0-9]+) size ([0-9]+)" m "${f}")
  if(CMAKE_MATCH_2 LESS py)
    math(EXPR rises "${rises} + 1")
  endif()
  if(px EQUAL -1)
    set(fx "${CMAKE_MATCH_1}")
    set(fy "${CMAKE_MATCH_2}")
  endif()
  set(px "${CMAKE_MATCH_1}")
  set(py "${CMAKE_MATCH_2}")
  if(CMAKE_MATCH_3 LESS 5 OR CMAKE_MATCH_3 GREATER 40)
    fail("the flying icon's half size ${CMAKE_MATCH_3} is not an icon's")
  endif()
endforeach()
if(NOT rises EQUAL flight_frames OR fx GREATER 200 OR fy LESS 300 OR px LESS 467 OR py GREATER 120)
  fail("the icon did not rise from the lower left (${fx},${fy}) to the counter (${px},${py}) on every frame (${rises} of ${flight_frames})")
endif()
if(NOT run_out MATCHES "zok: score display: brizzles 0 -> 1, teeth 0 -> 0, icons flown 1, faded out")
  fail("the closing report does not tell the counters going from 0 to 1 with one icon flown")
endif()

# The level's end: saved to slot 0; the loading screen shows the world
# map's title in the level-title actor of the world's loading map.
if(NOT run_out MATCHES "zok: level demo_level completed, saved to slot 0")
  fail("the level past the cage was not completed and saved")
endif()
if(NOT map_out MATCHES "screen WorldMapLoading [^\n]*  title \"The world map\"")
  fail("the loading screen did not show the world map's title")
endif()

# On the world map: the counters fade in at the world map's last count
# (0), the one Brizzle won flies from the level's spot to its counter,
# which counts up to 1; then the announcer says that demo_level_2 is open,
# A pages the sentence away and the unlock opens the paths.
in_order(map_out "the world map's overlays"
  "seq WMUnlock ScoreShown[^\n]*overlay brizzles 0.00/0 teeth 0.00/0 [^\n]*icons 1"
  "seq WMUnlock ScoreShown[^\n]*overlay brizzles 0.00/0 [^\n]*icons 1 brizzle [0-9]+,[0-9]+ size"
  "overlay brizzles 0.00/1 [^\n]*icons 0"
  "overlay brizzles 0.[1-9][0-9]/1 "
  "overlay brizzles 1.00/1 teeth 0.00/0 alpha 1.00 "
  "seq WMUnlock ContentUnlock[^\n]*  unlock 0 0 \"A new level is open!\"  "
  "unlock 0 0 \"A new level is open!\" leaving  "
  "seq WMUnlock OpeningPaths")
if(map_out MATCHES "icons [2-9]" OR map_out MATCHES "overlay brizzles [^\n]*/[2-9]")
  fail("on the world map more than the cage's one Brizzle flew or was counted")
endif()
if(map_out MATCHES "  unlock [0-9] [1-9]" OR map_out MATCHES "  unlock [1-4] ")
  fail("the announcer said more than demo_level_2's sentence")
endif()
string(REGEX MATCHALL "  unlock 0 0 \"[^\"]*\"  " said "${map_out}")
list(LENGTH said said_frames)
if(said_frames LESS 60)
  fail("the unlock sentence showed ${said_frames} frames before A paged it (a second at least expected)")
endif()
if(NOT run_out MATCHES "\nzok: world-map overlays: brizzles 0 -> 1, teeth 0 -> 0, icons flown 1; unlock sentences 1, paged 1, silent; titles \"The world map\"\n")
  fail("the closing report does not tell the world map's counters and the one sentence paged")
endif()

# The cage's eyes follow the hero's side: low horizontal values while he
# punches the left lock from the cage's left, past the middle once he stands
# in the cage right of its centre.
in_order(out "the cage's eyes"
  "hero [A-Za-z]+ 2[0-5]\\.[0-9][0-9] [^\n]*  eyes cage_01 0\\.[0-3][0-9] "
  "hero [A-Za-z]+ 27\\.[0-9][0-9] [^\n]*  eyes cage_01 0\\.[5-9][0-9] ")

# The requirement sign beside demo_level_2's spot: that level needs the
# one Brizzle the cage gave, which the level's end has already counted in
# the progress when the world map loads, so the sign disables itself on its
# first frame there and never writes its text.
if(NOT run_out MATCHES "\nzok: footpaths: demo_level opened 2 branches in [0-9]+ frames, answered at frame [0-9]+; sign demo_level_2 hidden at frame [0-9]+\n")
  fail("the closing report does not tell the footpaths' opening and the sign hidden")
endif()
if(map_out MATCHES "  sign \"")
  fail("the sign wrote its text though the Brizzle it asks for was counted")
endif()

road_finish("the cage's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
