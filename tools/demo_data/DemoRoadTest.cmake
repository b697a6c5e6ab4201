# Run by CTest (tools/CMakeLists.txt): the demo data tool writes the demo
# level into a fresh folder, the program loads it synchronously and then
# asynchronously and runs frames on it. The test passes when both exit 0
# and the program's report shows the framework up, the logo screen with both
# pictures (skipped by the scripted controller), the boot to the map, the
# home-button menu opened and closed by Home, the actors of both worlds
# updating with their textures loaded, their friezes drawn, and the full
# teardown. The virtual clock makes the scripted timeline independent of the
# machine's speed.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoRoadTest.cmake
foreach(var DEMO_DATA PROGRAM WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
set(data "${WORK_DIR}/demo-data")

execute_process(COMMAND "${DEMO_DATA}" "${data}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "demo_data failed (${rc}):\n${out}\n${err}")
endif()
foreach(file bundle_WII.ipk demo_level_WII.ipk secure_fat.gf logos/strap/strap_en_0.tpl logos/strap/strap_en_1.tpl
    HomeButton2/homeBtnIcon.tpl demo_pads.txt)
  if(NOT EXISTS "${data}/${file}")
    message(FATAL_ERROR "demo_data did not write ${file}:\n${out}")
  endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" --data "${data}" --nand "${WORK_DIR}/nand" --pads "${data}/demo_pads.txt"
    --virtual-clock --frames 20 fastexit=0
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program failed (${rc}):\n${err}")
endif()

set(expected
  "loaded synchronously in [0-9.]+ ms as scene \"demo_level_[0-9]+\":\nzok:   32 actors \\(32 with their template[^\n]*, 8 friezes \\(6 Generic, 1 Archi, 1 Fluid\\), 6 with collision, 1 connection\n"
  "loaded asynchronously in [0-9.]+ ms as scene \"demo_level_[0-9]+\":\nzok:   32 actors \\(32 with their template[^\n]*, 8 friezes \\(6 Generic, 1 Archi, 1 Fluid\\), 6 with collision, 1 connection\n"
  # Both worlds are made by the game manager, and the frame line shows its
  # map state: world 1 loaded, then world 2 preloading beside it.
  "zok: world 1 \\(createAndLoadMap\\): "
  "zok: world 2 \\(preLoadMap\\): "
  "queued for asynchronous loading by preLoadMap\n"
  "screen GameScreen_Initial  p0 hp 5/8  map loaded  preload 0 loading 0 prefetching  "
  "screen GameScreen_Initial  p0 hp 5/8  map loaded  preload 1 loading 0 prefetching  "
  "world 1  active +[1-9][0-9]*  actors updated +[1-9][0-9]* of (2[7-9]|3[0-9])  resources pending 0  textures loaded 6 of 6"
  "world 2  active +[1-9][0-9]*  actors updated +[1-9][0-9]* of (2[7-9]|3[0-9])  resources pending 0  textures loaded 6 of 6"
  # The lamps' sparks rise once their texture is loaded.
  "resources pending 0  textures loaded 6 of 6[^\n]*  particles [1-9][0-9]* live in [1-9][0-9]* generators"
  # Both worlds draw their five friezes, the one loaded at once too; the
  # first walker stands on the ground friezes' collision.
  # (the title among the active: the cells in view follow the camera, which
  # follows the first walker.)
  "world 1  active (2[5-9]|3[0-9])  [^\n]*  walker [-0-9.]+ -0.50 on edge [0-9]+ of ground_(left|right), [0-9]+\\.[0-9][0-9] ahead walk [0-9]+ 3 patches  sounds [0-9]+ voices [0-9]+  zone [0-9]+ inside, [0-9]+ entered, [0-9]+ left  checkpoint none  spawned [0-6] of 6[^\n]*  friezes drawn [1-9]  water min [0-9]\\.[0-9][0-9]  walkers on screen [0-9]+ of [0-9]+  bridge sag [0-9]+\\.[0-9][0-9]  (text \"Demo level\"|no text)  lever (open|closed)  "
  "world 2  active (2[5-9]|3[0-9])  [^\n]*  friezes drawn [1-9]  water min [0-9]\\.[0-9][0-9]  walkers on screen [0-9]+ of [0-9]+  bridge sag [0-9]+\\.[0-9][0-9]  (text \"Demo level\"|no text)  lever (open|closed)  "
  # The walkers whose boxes the camera rectangle shows are on screen.
  "walkers on screen [1-9][0-9]* of [1-9][0-9]+  "
  # The eleven walkers in view (the one on the water and the two on the
  # bridge too) and player 0's hero are in the AI registry on layer 0; the
  # two far walkers stay inactive and out of it.
  "world 1  active (2[5-9]|3[0-9])  [^\n]*  ai 12 on layer 0  walker "
  # The zone on the walkers' path lists the walker inside it and counts
  # the entries and exits of its trigger as walkers pass.
  "world 1  [^\n]*  zone 1 inside, [1-9][0-9]* entered, [0-9]+ left  "
  "world 1  [^\n]*  zone 0 inside, [1-9][0-9]* entered, [1-9][0-9]* left  "
  # The timed spawner at (5, 6) sends its drifters once its delay of 1 s
  # has passed.
  "  zone [0-9]+ inside, [0-9]+ entered, [0-9]+ left  checkpoint none  spawned [1-6] of 6"
  "zok: game manager up \\(Bor_GameManager\\), configuration \"config/gameconfig.gmc\": 1 map, 1 mission, screen GameScreen_Initial"
  # The factories without the demo's classes: the sequence-event and
  # music-tree node factories hold the generic tables' alone.
  "zok: factories: component [1-9][0-9]*, .* sequence event 14, event [1-9][0-9]*, .* music-tree node 4, .* screen 8, persistent-data 3, project-data 1\n"
  # The generic classes are the tables' 455; the demo's own are counted
  # apart from the factories line.
  "zok: classes: generic 455, game [1-9][0-9]*, shells [1-9][0-9]* \\(data naming them cannot be read yet\\), demo [1-9][0-9]*\n"
  "textures loaded 6 of 6  screen GameScreen_Initial"
  # The follow camera frames the first walker: a 40 by 20 rectangle at z 0.
  "camera at z 0: \\([-0-9.]+, [-0-9.]+\\) to \\([-0-9.]+, [-0-9.]+\\)  director 1 controller, main 1.00, follow 1 subject at [-0-9.]+ [-0-9.]+"
  "sprite draws [1-9][0-9]*, texture quads [1-9][0-9]*, patch meshes drawn [1-9][0-9]*. textures read [1-9][0-9]*, failed 0"
  # The walkers play their walk and draw its patches.
  "walker -?[0-9.]+ -?[0-9.]+ [^\n]* walk [0-9]+ 3 patches"
  "zok: framework up: renderer WII \\(812x456\\), system adapter WII, input adapter up"
  "map \"world/demo/demo_level.isc\", boot table to the map at step 0"
  "frame +[0-9]+  time +[0-9.]+  dt 0.0167  world 1"
  "\\| logos: fade-in, picture 0, opacity 0\n"
  "\\| logos: hold, picture 1, opacity 255\n"
  "zok: the logo screen ended after [0-9]+ frame\\(s\\); pictures shown: 0 1\n"
  "zok: the home-button menu opened at frame [0-9]+ and closed after [1-9][0-9]* frame\\(s\\) drawn"
  "zok: the map's world is current: loading screen down"
  "zok:   boot at step 7. [0-9.]+ fps presented. home-button menu opened 1 time\\(s\\)\n"
  # The walkers' steps and the lamps' hum, played by their sound
  # components, go through the sound manager to the voices of the pool;
  # the frame line counts both.
  "  sounds [1-9][0-9]* voices [1-9][0-9]*  zone "
  "zok: sounds played: hum [1-9], step [1-9][0-9]*\n"
  # The level's title is the title actor's text box, drawn in the demo's
  # font at the top centre; the frame line shows its first display text.
  "  bridge sag [0-9]+\\.[0-9][0-9]  text \"Demo level\"  lever (open|closed)  "
  # The lever beside the zone starts closed; the zone's trigger sends it
  # each enter and exit of the walkers, and each one switches it: the
  # first walker, inside the zone at the start, opens it, and it is seen
  # both ways.
  "world 1  [^\n]*  lever closed"
  "world 1  [^\n]*  lever open"
  # The two lit lamps are the lights of each world's frames; the walkers
  # passing under them are among the receivers the draw pass lights, and
  # the left lamp's 50 motes live in its swarm.
  "world 1  [^\n]*  lights 2 lit [1-9][0-9]*  swarm 50[^0-9]"
  "world 2  [^\n]*  lights 2 lit [1-9][0-9]*  swarm 50[^0-9]"
  "zok:   title queued [1-9][0-9]* time\\(s\\); glyph quads drawn [1-9][0-9]*; font cache builds [1-9][0-9]*, reuses [1-9][0-9]*\n"
  # The drifters flip through the lamp atlas's cells.
  "zok:   flip-book quads drawn [1-9][0-9]*, cell steps [1-9][0-9]*\n"
  "zok: record managers up \\([0-9]+\\): id server, [^\n]*system-message manager, [^\n]*animation manager, [^\n]*metronome manager"
  "zok: record managers up \\([0-9]+\\): [^\n]*stims manager, waypoints manager, regions manager"
  "zok: record managers missing \\([0-9]+\\): music manager"
  # Both levels' two checkpoints register with the game manager; no
  # player of the demo reaches one.
  "1 connection\nzok:   2 checkpoints registered\n"
  "left  checkpoint none  spawned "
  # The water at the ground's left end rests at 0.50 until it is streamed
  # in; then the walker standing on it presses its surface down.
  "  water min 0\\.50"
  "world 1  [^\n]*  water min 0\\.([0-3][0-9]|4[0-8])"
  # The soft bridge hangs settled between its pinned ends, and sags further
  # while the two walkers land on it.
  "world 1  [^\n]*  bridge sag 1\\.[0-9][0-9]  "
  "world 1  [^\n]*  bridge sag 1\\.(6[5-9]|[7-9][0-9])"
  "zok: shut down\nzok: exit 0")
foreach(pattern IN LISTS expected)
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "the report lacks \"${pattern}\"")
  endif()
endforeach()

# The title is redrawn from the font's cache more often than it is built.
string(REGEX MATCH "font cache builds ([0-9]+), reuses ([0-9]+)" font_cache "${out}")
if(NOT CMAKE_MATCH_2 GREATER CMAKE_MATCH_1)
  message(FATAL_ERROR "the font cache reused ${CMAKE_MATCH_2} texts for ${CMAKE_MATCH_1} builds")
endif()

# Each of the two loads reports its two checkpoints.
string(REGEX MATCHALL "1 connection\nzok:   2 checkpoints registered\n" checkpoint_reports "${out}")
list(LENGTH checkpoint_reports checkpoint_report_count)
if(NOT checkpoint_report_count EQUAL 2)
  message(FATAL_ERROR "${checkpoint_report_count} loads report their two checkpoints, not 2")
endif()

# The follow camera: on the frames where the first walker stands on the
# ground of world 1, the rectangle's centre stays within 2 units of the
# walker's x, and it moves between the first and the last of those frames.
# In hundredths, as CMake's arithmetic is on integers.
function(to_hundredths value out)
  if(value MATCHES "^(-?)([0-9]+)\\.([0-9])$")
    set(v "${CMAKE_MATCH_1}${CMAKE_MATCH_2}${CMAKE_MATCH_3}0")
  elseif(value MATCHES "^(-?)([0-9]+)\\.([0-9][0-9])$")
    set(v "${CMAKE_MATCH_1}${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
  else()
    message(FATAL_ERROR "not a number with one or two decimals: ${value}")
  endif()
  math(EXPR v "${v}")
  set(${out} ${v} PARENT_SCOPE)
endfunction()
set(follow_line "camera at z 0: \\(([-0-9.]+), [-0-9.]+\\) to \\(([-0-9.]+), [-0-9.]+\\)[^\n]* walker ([-0-9.]+) -0.50 on edge")
string(REGEX MATCHALL "world 1  active [23][0-9] [^\n]*${follow_line}" followed "${out}")
list(LENGTH followed follow_count)
if(follow_count LESS 2)
  message(FATAL_ERROR "fewer than two frames show the camera and the walker on the ground")
endif()
set(first_centre "")
foreach(line IN LISTS followed)
  string(REGEX MATCH "${follow_line}" found "${line}")
  to_hundredths("${CMAKE_MATCH_1}" left)
  to_hundredths("${CMAKE_MATCH_2}" right)
  to_hundredths("${CMAKE_MATCH_3}" walker_x)
  math(EXPR centre "(${left} + ${right}) / 2")
  math(EXPR lag "${centre} - ${walker_x}")
  if(lag LESS -200 OR lag GREATER 200)
    message(FATAL_ERROR "the camera's centre ${centre} is more than 2 units from the walker's x ${walker_x}:\n${line}")
  endif()
  if(first_centre STREQUAL "")
    set(first_centre ${centre})
  endif()
  set(last_centre ${centre})
endforeach()
if(first_centre EQUAL last_centre)
  message(FATAL_ERROR "the camera's centre stays at ${first_centre} over ${follow_count} frames")
endif()
# And it sits 2.5 above the walker standing at y -0.50.
string(REGEX MATCHALL "follow 1 subject at [-0-9.]+ [-0-9.]+[^\n]* walker [-0-9.]+ -0.50 on edge" heights "${out}")
if(NOT heights)
  message(FATAL_ERROR "no frame shows the follow camera over the standing walker")
endif()
foreach(line IN LISTS heights)
  if(NOT line MATCHES "^follow 1 subject at [-0-9.]+ 2\\.00 ")
    message(FATAL_ERROR "the follow camera is not at y 2.00 over the standing walker:\n${line}")
  endif()
endforeach()
# The hero, player 0's actor, in a longer run: it stands on ground_left
# where the road placed it, walks right onto ground_right with the Nunchuk's
# stick and stops there; then it runs on, jumps with A and lands on the
# ledge, walks on off its far end into the bouncy pad, bounces over it and
# stops on the ground past it.
execute_process(COMMAND "${PROGRAM}" --data "${data}" --nand "${WORK_DIR}/nand_hero" --pads "${data}/demo_pads.txt"
    --virtual-clock --frames 300 fastexit=0
  RESULT_VARIABLE rc OUTPUT_VARIABLE hero_out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the hero's run failed (${rc}):\n${err}")
endif()
if(NOT hero_out MATCHES "zok: player 0's hero placed at \\(-6.00, 0.00\\)\n")
  message(FATAL_ERROR "the road did not place player 0's hero:\n${hero_out}")
endif()
# The hero's steps in order: each pattern is looked for after the previous one.
set(hero_steps
  "hero StateIdle -6.00 -0.50 on edge [0-9]+ of ground_left"
  # stopped on ground_right, right of where it started, before running on
  "hero StateIdle [0-9]\\.[0-9][0-9] -0.50 on edge [0-9]+ of ground_right[^\n]*\n[^\n]*hero StateIdle [0-9]\\.[0-9][0-9] -0.50 on edge [0-9]+ of ground_right"
  "hero StateJump [0-9.]+ [-0-9.]+ in the air"
  "hero StateIdle [0-9.]+ 0.25 on edge [0-9]+ of ledge"
  # on along the ledge and off it, into the pad, which bounces it up
  "hero StateIdle [0-9.]+ -0.50 on edge [0-9]+ of ground_right  friezes drawn"
  "hero StateJump 1[3-6]\\.[0-9][0-9] [-0-9.]+ [^\n]*bounce 1  friezes drawn")
set(rest "${hero_out}")
foreach(step IN LISTS hero_steps)
  string(REGEX MATCH "${step}" found "${rest}")
  if(NOT found)
    message(FATAL_ERROR "the hero's run lacks \"${step}\" after the steps before it")
  endif()
  string(FIND "${rest}" "${found}" at)
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
# And the last frame shows it back on the ground past the pad, after its bounce.
string(REGEX MATCHALL "hero [A-Za-z]+ [-0-9.]+ [-0-9.]+ [^\n]*  friezes drawn" hero_lines "${hero_out}")
list(GET hero_lines -1 last_hero)
if(NOT last_hero MATCHES "^hero StateIdle 1[6-9]\\.[0-9][0-9] -0.50 on edge [0-9]+ of ground_right bounce 1  friezes drawn")
  message(FATAL_ERROR "the hero does not end on the ground past the pad after a bounce: ${last_hero}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
