# Run by CTest (tools/CMakeLists.txt): the demo level's time attack, as
# demo_data --timeattack writes it, run by the program on the virtual clock
# with the demo's controllers' script. The first visit plays the level as
# the default road does, its time attack disabled (no frame shows it). Back
# on the world map the leader stays on the completed spot and A enters the
# level again: the chrono waits (state 0) beside the start, the hero's punch
# sends it flying (2) to the timer while the start sequence holds him, it
# arrives (3) and its start marker turns the attack on; the clock runs, the
# hero runs to the flag, which stops it; the results reveal the two targets
# (20 s and 8 s) with one medal, store the time, and A saves and goes back
# to the world map. The level's medal, which the game spawns with the
# level, opens for the beaten 20 s target and hides again before confirm.
# The frames written while the clock runs show the timer's texts in the
# top-right corner, those written while the medal shows its gold below
# the results' first target.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -DPYTHON=... -DCOMPARE_FRAMES=... -P DemoTimeAttackRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(timeattack "${WORK_DIR}" run_out --frames-out "${WORK_DIR}/frames" --frame-every 30)
string(FIND "${run_out}" "zok: level demo_level completed at frame" level_end)
if(level_end EQUAL -1)
  fail("--timeattack: the first visit does not end at the level's exit")
  set(first "${run_out}")
  set(after "")
else()
  string(SUBSTRING "${run_out}" 0 ${level_end} first)
  string(SUBSTRING "${run_out}" ${level_end} -1 after)
endif()

# The first visit: nothing of the time attack plays.
if(first MATCHES "  ta chrono ")
  fail("--timeattack: the time attack shows on the level's first visit")
endif()
if(NOT run_out MATCHES "screens reached: [^\n]*WorldMap -> WorldMapLoading -> Gameplay -> WorldMapLoading -> WorldMap\n")
  fail("--timeattack: the road does not go back into the level from the world map and back to the world map")
endif()

# The chrono's states in their order, the clock standing before its start
# marker and running after it.
in_order(after "--timeattack, the chrono"
  "  ta chrono 0 clock 0\\.00 targets 1/1 results step -1"
  "  ta chrono 2 clock 0\\.00 "
  "  ta chrono 3 clock 0\\.00 "
  "  ta chrono 3 clock [1-9][.0-9]* targets 1/1 results step -1"
  "  ta chrono 3 clock [.0-9]+ targets 1/0 results step -1"
  "  ta chrono 3 clock [.0-9]+ targets 1/0 results step 0"
  "  ta chrono 3 clock [.0-9]+ targets 1/0 results step 1"
  "  ta chrono 3 clock [.0-9]+ targets 1/0 results step 2"
  "zok: screen WorldMap at frame")
if(after MATCHES "  ta chrono 2 clock [.0-9]*[1-9]")
  fail("--timeattack: the clock runs while the chrono flies")
endif()

# The level's medal: spawned hidden (1) with the level, it opens (2) once
# the results reveal the beaten 20 s target, its Brizzle arrives (3), it
# closes (4) and hides again, all before confirm takes the road to the world
# map; it opens once and never before the results reveal the target.
in_order(after "--timeattack, the medal"
  "  ta chrono 0 clock 0\\.00 targets 1/1 results step -1 medal 1"
  "  ta chrono 3 clock [.0-9]+ targets 1/0 results step 0 medal 1"
  "  ta chrono 3 clock [.0-9]+ targets 1/0 results step [12] medal 2"
  "  ta chrono 3 clock [.0-9]+ targets 1/0 results step [12] medal 3"
  "  ta chrono 3 clock [.0-9]+ targets 1/0 results step [12] medal 4"
  "  ta chrono 3 clock [.0-9]+ targets 1/0 results step 2 medal 1"
  "zok: screen WorldMap at frame")
string(REGEX MATCH "results step [12] medal [2-5][^\n]*\n(.*)$" shown_on "${after}")
set(shown_tail "${CMAKE_MATCH_1}")
string(FIND "${shown_tail}" "results step 2 medal 1" hidden_at)
if(hidden_at GREATER_EQUAL 0)
  string(SUBSTRING "${shown_tail}" ${hidden_at} -1 hidden_on)
  if(hidden_on MATCHES " medal [2-5]")
    fail("--timeattack: the medal opens twice")
  endif()
endif()
if(after MATCHES "results step (-1|0) medal [2-5]")
  fail("--timeattack: the medal opens before the results reveal the 20 s target")
endif()

# The closing lines: the start, the time the flag stopped the clock, the
# best time stored (its whole seconds), one medal (the 20 s target's) and
# confirm to the world map; the start sequence played and landed once.
if(NOT run_out MATCHES "\nzok: time attack: started at frame ([0-9]+), finished at ([0-9]+)\\.([0-9][0-9]) s, best ([0-9]+) s stored, medals 1, confirm -> WorldMap\n")
  fail("--timeattack: the closing line does not give the start, the finish, the best time, one medal and the world map")
else()
  set(started "${CMAKE_MATCH_1}")
  set(whole "${CMAKE_MATCH_2}")
  set(finished "${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
  set(best "${CMAKE_MATCH_4}")
  if(NOT best EQUAL whole)
    fail("--timeattack: the best time stored (${best} s) is not the finish's whole seconds (${finished} s)")
  endif()
  if(whole LESS 9 OR whole GREATER 20)
    fail("--timeattack: the finish (${finished} s) does not lie between the two targets")
  endif()
  # From the flag on the clock stands at the finish.
  string(REGEX MATCHALL "  ta chrono 3 clock [.0-9]+ targets 1/0 results step [0-2]" shown "${after}")
  foreach(line IN LISTS shown)
    if(NOT line MATCHES " clock ${finished} ")
      fail("--timeattack: the clock moves past the flag (${line}, finished at ${finished} s)")
      break()
    endif()
  endforeach()
  if(NOT run_out MATCHES "\nframe +${started} [^\n]*  ta chrono 3 clock 0\\.0")
    fail("--timeattack: the clock does not start in the frame the closing line names (${started})")
  endif()
endif()
if(NOT run_out MATCHES "\nzok: time attack: start sequence 1, landed 1\n")
  fail("--timeattack: the start sequence does not play and land once")
endif()
# The results' confirm saves before the world map.
string(FIND "${after}" "  ta chrono 3 clock ${finished} targets 1/0 results step 2" revealed)
if(revealed GREATER_EQUAL 0)
  string(SUBSTRING "${after}" ${revealed} -1 tail)
  in_order(tail "--timeattack, the way out"
    "save slot 0 writing"
    "zok: screen WorldMap at frame")
endif()

# The frames written while the clock runs: the top-right corner of one of
# them holds the timer's texts, which the corner of a frame before the
# start does not.
string(REGEX MATCH "\nframe +([0-9]*0) [^\n]*  ta chrono 3 clock [4-7]\\.[0-9]+ targets" running "${after}")
set(running_frame "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nframe +([0-9]*0) [^\n]*  ta chrono 0 clock 0\\.00" waiting "${after}")
set(waiting_frame "${CMAKE_MATCH_1}")
if(NOT running_frame OR NOT waiting_frame)
  fail("--timeattack: no frame line of a frame written while the chrono waits and the clock runs")
elseif(PYTHON AND COMPARE_FRAMES)
  # Pink pixels (the timer's texts) in the corner's 200 x 120 pixels.
  set(count_light "import sys; sys.path.insert(0, sys.argv[1]); import compare_frames as c
w, h, step, rows = c.read_png(sys.argv[2])
print(sum(1 for y in range(0, 120) for x in range(w - 200, w) if rows[y][x * step] > 230 and rows[y][x * step + 1] < 100 and rows[y][x * step + 2] > 230))")
  get_filename_component(scripts "${COMPARE_FRAMES}" DIRECTORY)
  foreach(which running waiting)
    math(EXPR n "${${which}_frame} / 30 * 30")
    string(LENGTH "${n}" digits)
    set(name "${n}")
    while(digits LESS 6)
      set(name "0${name}")
      math(EXPR digits "${digits} + 1")
    endwhile()
    execute_process(COMMAND "${PYTHON}" -c "${count_light}" "${scripts}" "${WORK_DIR}/frames/frame_${name}.png"
      RESULT_VARIABLE rc OUTPUT_VARIABLE light ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      fail("--timeattack: frame ${name} does not read (${err})")
    endif()
    string(STRIP "${light}" ${which}_light)
  endforeach()
  if(NOT running_light GREATER 40 OR NOT waiting_light LESS running_light)
    fail("--timeattack: the top-right corner shows no timer text while the clock runs (${running_light} pink pixels, ${waiting_light} before the start)")
  endif()
endif()
# The medal on the screen: a frame written while it shows holds its deep
# gold (no blue) in the lower middle of the screen, below the results' 20 s
# target, which the frame written while the results show the final time
# alone does not.
string(REGEX MATCHALL "gx frame [0-9]*0 hash [0-9a-f]+[^\n]*  ta chrono 3 clock [.0-9]+ targets 1/0 results step [12] medal [34]" shown_lines "${after}")
string(REGEX MATCHALL "gx frame [0-9]*0 hash [0-9a-f]+[^\n]*  ta chrono 3 clock [.0-9]+ targets 1/0 results step 0 medal 1" before_lines "${after}")
set(medal_frame "")
set(before_frame "")
foreach(which medal before)
  if(which STREQUAL "medal")
    set(lines "${shown_lines}")
  else()
    set(lines "${before_lines}")
  endif()
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^gx frame ([0-9]+)" _ "${line}")
    math(EXPR rest "${CMAKE_MATCH_1} % 30")
    if(rest EQUAL 0)
      set(${which}_frame "${CMAKE_MATCH_1}")
      break()
    endif()
  endforeach()
endforeach()
if(NOT medal_frame OR NOT before_frame)
  fail("--timeattack: no frame written while the medal shows and none while the results show the final time alone")
elseif(PYTHON AND COMPARE_FRAMES)
  # Deep gold pixels in the lower half, from an eighth to five eighths of
  # the width.
  set(count_gold "import sys; sys.path.insert(0, sys.argv[1]); import compare_frames as c
w, h, step, rows = c.read_png(sys.argv[2])
print(sum(1 for y in range(h // 2, h) for x in range(w // 8, w * 5 // 8) if rows[y][x * step] > 220 and 130 < rows[y][x * step + 1] < 210 and rows[y][x * step + 2] < 60))")
  get_filename_component(scripts "${COMPARE_FRAMES}" DIRECTORY)
  foreach(which medal before)
    set(name "${${which}_frame}")
    string(LENGTH "${name}" digits)
    while(digits LESS 6)
      set(name "0${name}")
      math(EXPR digits "${digits} + 1")
    endwhile()
    execute_process(COMMAND "${PYTHON}" -c "${count_gold}" "${scripts}" "${WORK_DIR}/frames/frame_${name}.png"
      RESULT_VARIABLE rc OUTPUT_VARIABLE gold ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      fail("--timeattack: frame ${name} does not read (${err})")
    endif()
    string(STRIP "${gold}" ${which}_gold)
  endforeach()
  if(NOT medal_gold GREATER 1000 OR NOT before_gold LESS 200)
    fail("--timeattack: the medal does not show below the results' target (${medal_gold} gold pixels in frame ${medal_frame}, ${before_gold} in frame ${before_frame} before it opens)")
  endif()
endif()
road_finish("demo_data --timeattack road")
file(REMOVE_RECURSE "${WORK_DIR}")
