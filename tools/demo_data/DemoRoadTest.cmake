# Run by CTest (tools/CMakeLists.txt): the demo data tool writes the demo
# level into a fresh folder and the program runs it with the arguments of
# `make run` (frames written, which runs them on the virtual clock, so that
# the scripted timeline does not depend on the machine's speed), every
# fourth frame drawn and written (drawing fewer frames changes no line,
# demo_repeat_run checks it; the rasteriser is most of a run's time). The test
# passes when both exit 0 and the program's report shows the framework up,
# the logo screen with both pictures (skipped by the scripted controller),
# the boot to the map, the home-button menu opened and closed by Home, the
# actors of both worlds updating with their textures loaded, their friezes
# drawn, player 0's hero playing its whole road under the camera that
# follows it, and the full teardown. A second run, without the hero's lines
# of the controllers' script, shows that the hero is drawn: the frames agree
# until the hero moves and differ wherever it does.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/sections/water/DemoWaterStages.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)

file(REMOVE_RECURSE "${WORK_DIR}")
set(data "${WORK_DIR}/demo-data")

road_write_data("${data}")
foreach(file bundle_WII.ipk demo_level_WII.ipk secure_fat.gf logos/strap/strap_en_0.tpl logos/strap/strap_en_1.tpl
    HomeButton2/homeBtnIcon.tpl demo_pads.txt)
  if(NOT EXISTS "${data}/${file}")
    message(FATAL_ERROR "demo_data did not write ${file}")
  endif()
endforeach()

# The checks below each add their failure (fail, in_order of
# RoadTestSupport.cmake); the test fails at the end with all of them.

# The run of `make run`. Its frames are drawn as make run's, every fourth,
# and written from display copy ${files_from} on only: the one frame file
# read below (the hat's second sentence, in the road's last part) comes
# after it, and every frame file costs some 10 ms of deflate.
set(files_from 4400)
execute_process(COMMAND "${PROGRAM}" --data "${data}" --nand "${WORK_DIR}/nand" --pads "${data}/demo_pads.txt"
    --frames-out "${WORK_DIR}/frames" --frame-every 4 --frames-out-from ${files_from} --frame-line every
    --audio-out "${WORK_DIR}/run.wav" fastexit=0
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program failed (${rc}):\n${err}")
endif()
# demo_report_road goes on from this run: its output, its data and the
# storage folder it saved slot 0 to.
if(SHARE_DIR)
  file(REMOVE_RECURSE "${SHARE_DIR}")
  file(MAKE_DIRECTORY "${SHARE_DIR}")
  file(COPY "${data}/" DESTINATION "${SHARE_DIR}/demo-data")
  file(COPY "${WORK_DIR}/nand/" DESTINATION "${SHARE_DIR}/nand")
  file(WRITE "${SHARE_DIR}/first_out.txt" "${out}")
  file(WRITE "${SHARE_DIR}/first_err.txt" "${err}")
endif()

# The level's 114 actors hold the time attack's four (the chrono, the
# flag, the timer and the results) and the ten they spawn as they load (the
# chrono's bubble and its text, the timer's three texts, the results'
# three), all disabled on this first visit, and the tutorial prompt with
# the text box of its line.
set(expected
  "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_level.isc\" loaded (asynchronously|preloaded) in [0-9.]+ ms as scene \"demo_level_[0-9]+\":\nzok:   114 actors \\(114 with their template[^\n]*, 21 friezes \\(19 Generic, 1 Archi, 1 Fluid\\), 17 with collision, 7 connections\n"
  # The gameplay screen's level is world 1, the only copy of the level the
  # run loads; the frame line shows its map state.
  "screen Gameplay ready  p0 hp 5/8  map loaded  preload 0 loading 0 prefetching  "
  "world 1  active +[1-9][0-9]*  actors updated +[1-9][0-9]* of (2[7-9]|[3-9][0-9]|1[0-9][0-9])  resources pending 0  textures loaded 12 of 12"
  # The lamps' sparks rise once their texture is loaded.
  "resources pending 0  textures loaded 12 of 12[^\n]*  particles [1-9][0-9]* live in [1-9][0-9]* generators"
  # The level draws its friezes; the first walker stands on the ground
  # friezes' collision.
  "world 1  active (2[5-9]|[3-9][0-9]|1[0-9][0-9])  [^\n]*  walker [-0-9.]+ -0.50 on edge [0-9]+ of ground_(left|right), [0-9]+\\.[0-9][0-9] ahead (roam|wait) AI[A-Za-z]+Action walk [0-9]+ 3 patches  sounds [0-9]+ voices [0-9]+  zone [0-9]+ inside, [0-9]+ entered \\([0-9]+ by a player\\), [0-9]+ left  checkpoint [a-z_0-9]+( current)?(  kind [a-z0-9: -]+)?(  save slot 0 (writing|written))?  spawned [0-6] of 6[^\n]*  friezes drawn [1-9]  water min [0-9]\\.[0-9][0-9]  walkers on screen [0-9]+ of [0-9]+  bridge sag [0-9]+\\.[0-9][0-9]  (text \"Demo level\"|no text)  lever (open|closed)  "
  # The walkers whose boxes the camera rectangle shows are on screen.
  "walkers on screen [1-9][0-9]* of [1-9][0-9]+  "
  # The eleven walkers in view (the one on the water and the two on the
  # bridge too), the sleeping stretch's walker (paused, but active) and
  # player 0's hero are in the AI registry on layer 0; the two far walkers
  # stay inactive and out of it; the creature past the pad is filed too,
  # and so are the frog, the walkers' bramble, the fifteen Glets, the
  # trigger Glet, the score Glet, the Glet music actor and the time
  # attack's chrono (disabled on this first visit).
  "world 1  active (2[5-9]|[3-9][0-9]|1[0-9][0-9])  [^\n]*  ai 35 on layer 0  walker "
  # The zone on the path of walker_03 and of the hero lists the walker
  # inside it and counts the entries and exits of its trigger as they pass.
  "world 1  [^\n]*  zone 1 inside, [1-9][0-9]* entered \\([0-9]+ by a player\\), [0-9]+ left  "
  "world 1  [^\n]*  zone 0 inside, [1-9][0-9]* entered \\([0-9]+ by a player\\), [1-9][0-9]* left  "
  # The timed spawner above the platform sends its drifters once its delay
  # of 1 s has passed.
  "  zone [0-9]+ inside, [0-9]+ entered \\([0-9]+ by a player\\), [0-9]+ left  checkpoint [a-z_0-9]+( current)?(  kind [a-z0-9: -]+)?(  save slot 0 (writing|written))?  spawned [1-6] of 6"
  "zok: game manager up \\(Bor_GameManager\\), configuration \"config/gameconfig.gmc\": 7 maps, 1 mission, screen GameScreen_Initial"
  # The factories without the demo's classes: the sequence-event and
  # music-tree node factories hold the generic tables' alone.
  "zok: factories: component 329, AI behaviour 73, AI action 51, sequence event 14, event 291, anim-tree node 13, music-tree node 4, component template 330, BT node 34, class template 16, screen 8, persistent-data 3, project-data 1\n"
  # The generic classes are the tables' 455; the demo's own are counted
  # apart from the factories line.
  "zok: classes: generic 455, game 712, shells 0 \\(data naming them cannot be read yet\\), demo [1-9][0-9]*\n"
  "textures loaded 12 of 12  gx frame [0-9]+ hash [0-9a-f]+  screen Gameplay ready"
  # The level's camera follows player 0's hero: a 40 by 20 rectangle at z 0.
  "camera at z 0: \\([-0-9.]+, [-0-9.]+\\) to \\([-0-9.]+, [-0-9.]+\\)  director 1 controller, main 1.00, follow 1 subject at [-0-9.]+ [-0-9.]+ \\(player 0\\)"
  "sprite draws [1-9][0-9]*, texture quads [1-9][0-9]*, patch meshes drawn [1-9][0-9]*. textures read [1-9][0-9]*, failed 0"
  # The walkers play their walk and draw its patches.
  "walker -?[0-9.]+ -?[0-9.]+ [^\n]* walk [0-9]+ 3 patches"
  "zok: framework up: renderer WII \\(812x456\\), system adapter WII, input adapter up"
  "map \"\", boot table normal at step 0"
  "frame +[0-9]+  time +[0-9.]+  dt 0.0167  world 1"
  "\\| logos: fade-in, picture 0, opacity 0\n"
  "\\| logos: hold, picture 1, opacity 255\n"
  "zok: the logo screen ended after [0-9]+ frame\\(s\\); pictures shown: 0 1\n"
  "zok: the home-button menu opened at frame [0-9]+ and closed after [1-9][0-9]* frame\\(s\\) drawn"
  "zok:   boot at step 9. [0-9.]+ fps presented. home-button menu opened 1 time\\(s\\)\n"
  # The run's own frame times, their form only (times vary): the engine's
  # frame over every frame of the road, and the rasteriser's over the
  # frames it drew.
  "zok:   frame times \\(main thread CPU, [1-9][0-9]* frames\\): engine median [0-9]+\\.[0-9][0-9] ms, 99th percentile [0-9]+\\.[0-9][0-9] ms, worst [0-9]+\\.[0-9][0-9] ms. rasteriser \\([1-9][0-9]* frames\\) median [0-9]+\\.[0-9][0-9] ms, 99th percentile [0-9]+\\.[0-9][0-9] ms, worst [0-9]+\\.[0-9][0-9] ms\n"
  # The walkers' steps and the lamps' hum, played by their sound
  # components, go through the sound manager to the voices of the pool;
  # the frame line counts both. The hero's own follow them, by name: its
  # jump and its landings at least (its steps while it walks); the mix,
  # the music's parts and their repeats with it, stays under the 16 bits.
  "  sounds [1-9][0-9]* voices [1-9][0-9]*  zone "
  "zok: sounds played: hum [1-9], step [1-9][0-9]*. hero jump [1-9][0-9]*, land [1-9][0-9]*(, step [1-9][0-9]*)?\n"
  "zok: audio mixed [0-9.]+ s \\([1-9][0-9]* stereo samples at 32000 Hz\\): peak [0-9]+ of 32767, 0 sample\\(s\\) clipped, RMS [0-9.]+(. written to [^\n]*)?\n"
  # The level's title is the title actor's text box, drawn in the demo's
  # font at the top centre; the frame line shows its first display text.
  "  bridge sag [0-9]+\\.[0-9][0-9]  text \"Demo level\"  lever (open|closed)  "
  # The lever beside the zone starts closed; the zone's trigger sends it
  # each enter and exit of the walkers and the hero, and each one switches
  # it: walker_03, inside the zone at the start, opens it, and it is seen
  # both ways.
  "world 1  [^\n]*  lever closed"
  "world 1  [^\n]*  lever open"
  # The two lit lamps are the lights of the level's frames; the walkers
  # passing under them are among the receivers the draw pass lights, and
  # the left lamp's 50 motes live in its swarm.
  "world 1  [^\n]*  lights 2 lit [1-9][0-9]*  swarm 50[^0-9]"
  "zok:   title queued [1-9][0-9]* time\\(s\\); glyph quads drawn [1-9][0-9]*; font cache builds [1-9][0-9]*, reuses [1-9][0-9]*\n"
  # The level's music parts load beside it, each with its samples per
  # channel: a bar each at 64000 samples a bar, in whole DSP-ADPCM frames
  # of 14.
  "zok: music parts 3 loaded, prebuffer [1-9][0-9]* bytes \\(intro 64008 samples, loop_a 64008 samples, loop_b 64008 samples\\)\n"
  # Slot 0's music: the intro once, loop A until the ledge's checkpoint sets
  # "intensity", then loop B; stopped at the level's end.
  # The pool's waterfall is the ambiance heard; the ledge checkpoint's
  # chime the one sound started on the music's grid.
  "zok: music: slot 0 parts intro 1, loop_a [1-9][0-9]*, loop_b [1-9][0-9]*; ambiances waterfall; synced sounds 1\n"
  "zok: music at the level's end: stopAll, slot 0 none\n"
  # The drifters flip through the lamp atlas's cells.
  "zok:   flip-book quads drawn [1-9][0-9]*, cell steps [1-9][0-9]*\n"
  "zok: record managers up \\([0-9]+\\): id server, [^\n]*system-message manager, [^\n]*animation manager, [^\n]*metronome manager"
  "zok: record managers up \\([0-9]+\\): [^\n]*stims manager, waypoints manager, regions manager"
  "zok: record managers up \\([0-9]+\\): [^\n]*music manager Bor_MusicManager, metronome manager"
  "zok: record managers missing \\(0\\): none"
  # The level's two checkpoints register with the game manager.
  "7 connections\nzok:   3 checkpoints registered\n"
  # The water at the ground's left end rests at 0.50 until it is streamed
  # in; then the walker standing on it presses its surface down.
  "  water min 0\\.50"
  "world 1  [^\n]*  water min 0\\.([0-3][0-9]|4[0-8])"
  # The soft bridge hangs settled between its pinned ends, and sags further
  # while the two walkers land on it.
  "world 1  [^\n]*  bridge sag 1\\.[0-9][0-9]  "
  "world 1  [^\n]*  bridge sag 1\\.(6[5-9]|[7-9][0-9])"
  # The lantern's tween sets: "bob" from the start, "swing" once the hero
  # has passed the detector on the ledge, then "bob" again.
  "zok:   tween sets played [3-9][0-9]*\n"
  # The walkers roam by their AI: walking, turning before their ground
  # ends; the frog jumps, is hit once and fades out; each drifter spawn
  # restarts the spawner's spawn behaviour (six). The other fades are the
  # hero's displays': the super-punch projectiles' flights and the heart's
  # going at the first hit (five to eight: their number follows the
  # punches' timing).
  "zok: ai actions: walk [1-9][0-9]*, u-turn [1-9][0-9]*, jump [1-9][0-9]*, spawn 0, fade [6-9]; spawner restarts 6\n"
  "world 1  [^\n]*  frog [-0-9.]+ [-0-9.]+ hop AIJumpInDirAction health 1  "
  "world 1  [^\n]*  frog [-0-9.]+ [-0-9.]+ death AIFadeAction health 0  "
  "world 1  [^\n]*  frog gone  "
  # The creature past the pad: standing at full health, then hit twice (its
  # own reward requests: its hit's, then its death's; the Glet bubble's is
  # not its own, the death's on its animation's death marker, with the
  # puff, gone once its dust settled), and disabled at the end of its death.
  "zok: creatures: target_01 hits 2, rewards 2, dead\n"
  "zok: ends: deaths 1, puffs 1 \\(0 left\\), bubbles 0 popped 0, hops 0\n"
  # The sleeping stretch woke when the hero came past the pad; no friend to
  # rescue registers in the demo.
  "zok:   pause zones: woken [1-9][0-9]*, slept [0-9]+; rescue registry 0\n"
  "zok: shut down\nzok: exit 0")
foreach(pattern IN LISTS expected)
  if(NOT out MATCHES "${pattern}")
    fail("the report lacks \"${pattern}\"")
  endif()
endforeach()

# The frame line's table (app/FrameLineFields.h, which docs/frame-line.md is
# checked against) is the printer's: each field it shows always is on the
# run's frame lines, each closing line it names in the closing report.
file(READ "${CMAKE_CURRENT_LIST_DIR}/../../app/FrameLineFields.h" field_table)
string(REGEX MATCHALL "\\{\"[^\"]+\", Shown::Always\\}" always_rows "${field_table}")
string(REGEX MATCH "ClosingLines\\[\\] = \\{[^}]*\\}" closing_rows "${field_table}")
string(REGEX MATCHALL "\"[^\"]+\"" closing_rows "${closing_rows}")
if(NOT always_rows OR NOT closing_rows)
  fail("app/FrameLineFields.h has no Always fields or no closing lines")
endif()
# The run's last frame line (the fields shown always are on each).
string(FIND "${out}" "\nframe " last_at REVERSE)
string(SUBSTRING "${out}" ${last_at} -1 last_line)
string(REGEX MATCH "\nframe [^\n]*" last_line "${last_line}")
foreach(row IN LISTS always_rows)
  string(REGEX REPLACE "^\\{\"([^\"]+)\".*" "\\1" key "${row}")
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" key_pattern "${key}")
  if(NOT last_line MATCHES "[\n ]${key_pattern}[ :]")
    fail("the last frame line lacks the field \"${key}\" of app/FrameLineFields.h:${last_line}")
  endif()
endforeach()
string(SUBSTRING "${out}" ${last_at} -1 closing_report)
foreach(row IN LISTS closing_rows)
  string(REGEX REPLACE "\"" "" key "${row}")
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" key_pattern "${key}")
  if(NOT closing_report MATCHES "\nzok:[^\n]*${key_pattern}")
    fail("the closing report has no line with \"${key}\" of app/FrameLineFields.h")
  endif()
endforeach()

# The title is redrawn from the font's cache more often than it is built.
string(REGEX MATCH "font cache builds ([0-9]+), reuses ([0-9]+)" font_cache "${out}")
if(NOT CMAKE_MATCH_2 GREATER CMAKE_MATCH_1)
  fail("the font cache reused ${CMAKE_MATCH_2} texts for ${CMAKE_MATCH_1} builds")
endif()

# The level is loaded once (the gameplay screen's), with its two
# checkpoints: the road loads no copy of its own.
string(REGEX MATCHALL "7 connections\nzok:   3 checkpoints registered\n" checkpoint_reports "${out}")
list(LENGTH checkpoint_reports checkpoint_report_count)
if(NOT checkpoint_report_count EQUAL 1)
  fail("${checkpoint_report_count} loads report the level's three checkpoints, not 1")
endif()
if(out MATCHES "zok: world 2|preLoadMap")
  fail("the road loads a second copy of the level")
endif()

# Numbers of the frame line in hundredths, as CMake's arithmetic is on
# integers.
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

# The frame lines, and those of the level: after the logo screen. The road
# goes on from the level's completion to the world map (checked apart,
# below): the level's checks read the frames up to the completion's.
string(REGEX MATCHALL "frame +[0-9]+  time [^\n]*" all_frame_lines "${out}")
string(REGEX MATCH "zok: level demo_level completed at frame ([0-9]+)\n" level_completed "${out}")
set(level_completed_frame "${CMAKE_MATCH_1}")
# (The lists are cut and filtered whole: a list(APPEND) per line copies
# the list each time, seconds on some 3,000 lines.)
set(frame_count 0)
foreach(line IN LISTS all_frame_lines)
  if(level_completed AND line MATCHES "^frame +([0-9]+) " AND CMAKE_MATCH_1 GREATER level_completed_frame)
    break()
  endif()
  math(EXPR frame_count "${frame_count} + 1")
endforeach()
list(SUBLIST all_frame_lines 0 ${frame_count} frame_lines)
set(logo_lines "${frame_lines}")
list(FILTER logo_lines INCLUDE REGEX "\\| logos: ")
# (The front end's frames show world 0, and the gameplay screen's first
# frames come before the game manager places the hero.)
set(level_lines "${frame_lines}")
list(FILTER level_lines EXCLUDE REGEX "\\| logos: |  world 0  |  hero not in play  ")
list(LENGTH level_lines level_count)
if(level_count LESS 300)
  fail("only ${level_count} frame lines after the logo screen")
endif()

# The run goes on until the controllers' script has played out and the hero
# stands on the ground; the script's end is printed at the start.
if(NOT out MATCHES "zok: the controllers' script ends at 86\\.00 s; the road goes on until it has played out and player 0's hero stands on the ground\n")
  fail("the run does not say when the controllers' script ends")
endif()
list(GET frame_lines -1 last_line)
list(GET all_frame_lines -1 run_last_line)
string(REGEX MATCH "zok: the controllers' script has played out by frame ([0-9]+)\n" played_out "${out}")
set(played_out_frame "${CMAKE_MATCH_1}")
if(NOT played_out OR NOT run_last_line MATCHES "^frame +([0-9]+) " OR CMAKE_MATCH_1 LESS played_out_frame)
  fail("the run ends before the controllers' script has played out: ${played_out}")
endif()

# No press behind the logo screen reaches the hero: on every logo line (one
# at each change of the hero's state among them) it stands idle, and it
# listens to the controllers only once the logo screen has ended.
foreach(line IN LISTS logo_lines)
  if(line MATCHES "  hero State" AND NOT line MATCHES "  hero StateIdle ")
    fail("the hero acts behind the logo screen: ${line}")
  endif()
endforeach()
string(REGEX MATCH "zok: the logo screen ended after ([0-9]+) frame" logo_end "${out}")
set(logo_frames "${CMAKE_MATCH_1}")
string(REGEX MATCH "zok: player 0's hero listens to the controllers from frame ([0-9]+)\n" listens "${out}")
if(NOT listens OR NOT logo_frames OR CMAKE_MATCH_1 LESS_EQUAL logo_frames)
  fail("the hero does not start listening once the logo screen has ended (${logo_frames} logo frames): ${listens}")
endif()

# The hero, player 0's actor, plays its road: it stands on ground_left where
# the road placed it, walks right onto ground_right with the Nunchuk's stick
# and stops there; then it runs on, jumps with A and lands on the ledge,
# walks on off its far end into the bouncy pad, bounces over it and stops
# on the ground past it, right of where it started.
if(NOT out MATCHES "zok: player 0's hero placed at \\(-6.00, -0.50\\)\n")
  fail("the road did not place player 0's hero")
endif()
set(hero_steps
  # The level's start: the hero appears where the road placed it (rising
  # from a crouch), then stands.
  "hero StateStartLevel -6.00 -0.50 "
  "hero StateIdle -6.00 -0.50 on edge [0-9]+ of ground_left"
  # stopped on ground_right, right of where it started, before running on
  "hero StateIdle [0-9]\\.[0-9][0-9] -0.50 on edge [0-9]+ of ground_right[^\n]*\n[^\n]*hero StateIdle [0-9]\\.[0-9][0-9] -0.50 on edge [0-9]+ of ground_right"
  "hero StateJump [0-9.]+ [-0-9.]+ in the air"
  "hero StateIdle [0-9.]+ 0.25 on edge [0-9]+ of ledge"
  # on along the ledge and off it, into the pad, which bounces it up
  "hero StateIdle [0-9.]+ -0.50 on edge [0-9]+ of ground_right[^\n]*  friezes drawn"
  "hero StateJump 1[3-6]\\.[0-9][0-9] [-0-9.]+ [^\n]*bounce 1[^\n]*  friezes drawn"
  # The hurt section: onto ground_hurt unhurt, into the thorn strip at x
  # 32.5, whose hurting bounce costs one hit point and throws the hero over
  # it; below the maximum the heart goes, and with it all but the last
  # point: on along ground_hurt past it at 1/8.
  "p0 hp 8/8  [^\n]*  hero StateIdle 3[01]\\.[0-9][0-9] -0.50 on edge [0-9]+ of ground_hurt"
  "p0 hp 1/8  [^\n]*  hero StateHitReceive 3[12]\\.[0-9][0-9] [-0-9.]+ "
  "p0 hp 1/8  [^\n]*  hero StateIdle 3[3-9]\\.[0-9][0-9] -0.50 on edge [0-9]+ of ground_hurt"
  # Ledges and lianas: on from ground_hurt onto ground_ledges, a running jump
  # at the cliff grabs its corner; the hero hangs, climbs up, drops back
  # into the hang from the corner, climbs up again and walks off the far
  # side; a jump grabs the liana, it climbs, jumps onto the high platform and
  # walks down its ramp onto ground_ledges, on toward the shaft.
  "hero StateIdle 4[01]\\.[0-9][0-9] -0.50 on edge [0-9]+ of ground_ledges"
  "hero StateHanging 41\\.[0-9][0-9] 0\\.[0-9][0-9] on the corner of cliff"
  "hero StateHangToIdle [0-9.]+ [-0-9.]+ on the corner of cliff"
  "hero StateIdle 41\\.[0-9][0-9] 2\\.[0-9][0-9] on edge [0-9]+ of cliff"
  "hero StateIdleToHang [0-9.]+ [-0-9.]+ on the corner of cliff"
  "hero StateHanging 41\\.[0-9][0-9] 0\\.[0-9][0-9] on the corner of cliff"
  "hero StateHangToIdle [0-9.]+ [-0-9.]+ on the corner of cliff"
  "hero StateIdle 4[34]\\.[0-9][0-9] 2\\.[0-9][0-9] on edge [0-9]+ of cliff"
  "hero StateIdle 4[5-7]\\.[0-9][0-9] -0.50 on edge [0-9]+ of ground_ledges"
  "hero StateClimbing 48\\.[0-9][0-9] [0-9.]+ on edge 0 of liana at 0\\.[4-9]"
  "hero StateClimbing 48\\.[0-9][0-9] [0-9.]+ on edge 0 of liana at 0\\.[0-2]"
  "hero StateJump 48\\.[0-9][0-9] [0-9.]+ in the air"
  "hero StateIdle 5[01]\\.[0-9][0-9] 2\\.90 on edge 0 of high_platform"
  "hero StateIdle 5[34]\\.[0-9][0-9] -0.50 on edge [0-9]+ of ground_ledges")
set(rest "${out}")
foreach(step IN LISTS hero_steps)
  string(REGEX MATCH "${step}" found "${rest}")
  if(NOT found)
    fail("the hero's road lacks \"${step}\" after the steps before it")
    break()
  endif()
  string(FIND "${rest}" "${found}" at)
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
# It comes to the wall-slide and glide section's end, on the landing's
# road-high top (x 69.5 to 70).
if(NOT out MATCHES "  hero StateIdle (69\\.[3-9]|70\\.[0-4])[0-9] -0.50 on edge [0-9]+ of glide_landing bounce 1 in view  ")
  fail("the hero does not come to the ground at the wall-slide section's end after a bounce")
endif()
if(NOT out MATCHES "  hero StateIdle (1[6-9]|2[0-3])\\.[0-9][0-9] -0.50 on edge [0-9]+ of ground_right bounce 1 in view  ")
  fail("the hero does not stop on the ground past the pad after a bounce")
endif()

# Past the pad the hero punches, in order: the combo (three punches and the
# finisher) hits the plank four times; the charge, then its release at
# level 2, which hits the plank (whose post stops the punch short of the
# trigger); the spinning dash (punch 3), which hits the plank once and
# fires the trigger just behind it; the crush from a jump, which lands and
# ends in StateIdle with the camera shaking. Every hit is reported, the
# plank swings, and the closing summary counts them. (The hero punches on
# the bubble platform, set into ground_right there.)
set(punch_steps
  "hero StatePunchComboMitraille [0-9.]+ -0.50 on edge [0-9]+ of (ground_right|bubble_platform) punch 4 level 0 [^\n]*  targets plank_target [-0-9.]+ hits [0-3] "
  "zok: punch hit plank_target at frame [0-9]+, level [0-3] \\(4 so far\\)\n"
  "hero StateHitPrepare [0-9.]+ -0.50 on edge [0-9]+ of (ground_right|bubble_platform) punch 0 level 0"
  "hero StateHitRelease [0-9.]+ -0.50 on edge [0-9]+ of (ground_right|bubble_platform) punch 0 level 2"
  "zok: punch hit plank_target at frame [0-9]+, level 2 "
  "hero StateHitRelease [0-9.]+ -0.50 on edge [0-9]+ of (ground_right|bubble_platform) punch 3 level")
set(rest "${out}")
foreach(step IN LISTS punch_steps)
  string(REGEX MATCH "${step}" found "${rest}")
  if(NOT found)
    fail("the hero's punches lack \"${step}\" after the steps before them")
    break()
  endif()
  string(FIND "${rest}" "${found}" at)
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
# From the dash to the jump: one hit on the plank.
string(FIND "${rest}" "  hero StateJump " jump_at)
if(jump_at LESS 0)
  fail("the hero does not jump after the dash")
else()
  string(SUBSTRING "${rest}" 0 ${jump_at} dash)
  string(REGEX MATCHALL "zok: punch hit plank_target " dash_hits "${dash}")
  list(LENGTH dash_hits dash_hit_count)
  if(NOT dash_hit_count EQUAL 1)
    fail("the dash hits the plank ${dash_hit_count} time(s), not once")
  endif()
  if(NOT dash MATCHES "zok: punch hit trigger_target at frame [0-9]+, level [0-3] \\(1 so far\\)\n")
    fail("the dash does not fire the trigger")
  endif()
  string(SUBSTRING "${rest}" ${jump_at} -1 rest)
  if(NOT rest MATCHES "hero StateHitRelease [0-9.]+ [-0-9.]+ in the air punch 1 level [0-3][^\n]*\n(.*\n)?[^\n]*hero StateIdle [0-9.]+ -0.50 on edge [0-9]+ of (ground_right|bubble_platform) [^\n]*  targets [^\n]* shake [0-9.]+")
    fail("the crush from the jump does not land in StateIdle with the camera shaking")
  endif()
endif()
if(NOT out MATCHES "  targets plank_target -?[1-9][0-9]?\\.[0-9] hits [1-9]")
  fail("the plank does not swing when punched")
endif()
if(NOT out MATCHES "zok: hero punches: released [1-9][0-9]*, hits plank_target ([6-9]|[1-9][0-9]) trigger_target [1-9][0-9]*, crush level [0-3]\n")
  fail("the closing summary does not count the punches and their hits")
endif()

# The camera follows the hero: on every frame of the level the frame line's
# follow field names player 0, the hero lies inside the camera's rectangle
# and in its view, and the camera aims within 3 units of it across; and the
# camera moves with it.
# (The game manager places the hero on the level's second frame: the
# first is the gameplay screen's switch.)
string(REGEX MATCH "by the game manager at checkpoint checkpoint_00, frame ([0-9]+)\n" placed "${out}")
set(placed_frame "${CMAKE_MATCH_1}")
set(first_aim "")
foreach(line IN LISTS level_lines)
  if(placed_frame AND line MATCHES "^frame +([0-9]+) " AND CMAKE_MATCH_1 LESS placed_frame)
    continue()
  endif()
  if(NOT line MATCHES "camera at z 0: \\(([-0-9.]+), ([-0-9.]+)\\) to \\(([-0-9.]+), ([-0-9.]+)\\)  director [^\n]*follow 1 subject at ([-0-9.]+) [-0-9.]+ \\(player 0\\)  ")
    fail("the camera does not follow player 0: ${line}")
    continue()
  endif()
  to_hundredths("${CMAKE_MATCH_1}" x0)
  to_hundredths("${CMAKE_MATCH_2}" y0)
  to_hundredths("${CMAKE_MATCH_3}" x1)
  to_hundredths("${CMAKE_MATCH_4}" y1)
  to_hundredths("${CMAKE_MATCH_5}" aim)
  if(NOT line MATCHES "  hero State[A-Za-z]+ ([-0-9.]+) ([-0-9.]+) [^\n]* in view  friezes drawn")
    fail("the hero is out of the camera's view: ${line}")
    continue()
  endif()
  to_hundredths("${CMAKE_MATCH_1}" hx)
  to_hundredths("${CMAKE_MATCH_2}" hy)
  if(hx LESS x0 OR hx GREATER x1 OR hy LESS y0 OR hy GREATER y1)
    fail("the hero lies outside the camera's rectangle: ${line}")
  endif()
  math(EXPR lag "${aim} - ${hx}")
  if(lag LESS -300 OR lag GREATER 300)
    fail("the camera aims more than 3 units across from the hero: ${line}")
  endif()
  if(first_aim STREQUAL "")
    set(first_aim ${aim})
  endif()
  set(last_aim ${aim})
endforeach()
if(first_aim STREQUAL "")
  fail("no frame shows the camera following the hero")
else()
  math(EXPR camera_travel "${last_aim} - ${first_aim}")
  if(camera_travel LESS 1500)
    fail("the camera moved ${camera_travel} hundredths with the hero, not 15 units or more")
  endif()
endif()

# The checkpoints see the hero: it starts in checkpoint_00, which is the
# current one before it moves, and checkpoint_01 on the ledge is reached as
# it passes it (and stays current).
if(NOT out MATCHES "checkpoint checkpoint_00 current  [^\n]*hero StateIdle -6.00 -0.50 on edge")
  fail("the checkpoint the hero starts in is not reached")
endif()
if(NOT out MATCHES "checkpoint checkpoint_00 current  [^\n]*hero StateIdle [0-9.]+ 0.25 on edge [0-9]+ of ledge[^\n]*\n(zok: [^\n]*\n)*[^\n]*checkpoint checkpoint_01 current  [^\n]*of ledge")
  fail("checkpoint_01 on the ledge is not reached as the hero passes it")
endif()
# The level ends at its end-of-level checkpoint on the exit, which is the
# current checkpoint at the end.
if(NOT last_line MATCHES "  checkpoint checkpoint_end current  kind level-end  ")
  fail("checkpoint_end is not the current checkpoint at the end: ${last_line}")
endif()
# The checkpoint the hero starts in becomes current and is saved on the
# next frame (the game manager's level copy taken then); the new game the
# road asks for once the boot reached the level is written to slot 0, whose
# header names it and whose bytes load back through the game manager.
string(REGEX MATCH "zok: checkpoint checkpoint_00 current at frame ([0-9]+)\n" current_line "${out}")
set(current_frame "${CMAKE_MATCH_1}")
string(REGEX MATCH "zok: checkpoint checkpoint_00 saved at frame ([0-9]+): the level copy taken" saved_line "${out}")
set(saved_frame "${CMAKE_MATCH_1}")
if(NOT current_frame OR NOT saved_frame)
  fail("checkpoint_00 is not made current and saved")
else()
  math(EXPR next_frame "${current_frame} + 1")
  if(NOT saved_frame EQUAL next_frame)
    fail("checkpoint_00 became current at frame ${current_frame} but was saved at frame ${saved_frame}")
  endif()
endif()
if(NOT out MATCHES "zok: checkpoint checkpoint_01 current at frame [0-9]+\n.*zok: checkpoint checkpoint_01 saved at frame [0-9]+: the level copy taken")
  fail("checkpoint_01 is not saved when it becomes current")
endif()
if(NOT out MATCHES "zok: main menu ShowingMainMenu_NewGame_StartSaving at frame [0-9]+\n(frame [^\n]*\n)?zok: main menu ShowingMainMenu_NewGame_WaitSavingProcess at frame")
  fail("the main menu's new game does not save slot 0")
endif()
# The program boots as the game: the splash, the main menu from its title
# screen through press start to slot 0's new game, then the gameplay screen,
# whose level the game manager loads; the hero is placed at checkpoint_00.
# The loading screen is up only while the gameplay screen loads the level
# itself; a level preloaded behind the main menu is switched to without it.
if(out MATCHES "\\(the gameplay screen\\): [^\n]* loaded asynchronously" AND
   NOT out MATCHES "zok: the map's world is current: loading screen down")
  fail("the level loaded by the gameplay screen never took the loading screen down")
endif()
if(NOT out MATCHES "zok: screen Initial at frame 0\n(.*\n)?zok: screen Framework at frame [0-9]+\n(.*\n)?zok: screen MainMenu at frame [0-9]+\n(.*\n)?zok: screen Gameplay at frame [0-9]+\n")
  fail("the screens do not follow splash, main menu, gameplay")
endif()
if(NOT out MATCHES "zok: screens reached: Initial -> Framework -> MainMenu -> Gameplay -> WorldMapLoading -> WorldMap -> WorldMapLoading -> Gameplay -> WorldMapLoading -> WorldMap\n")
  fail("the closing report does not list the screens reached")
endif()
# The states as the screen told them, each as it happened: the press-start
# action's slot list before the wait for the buttons' release, and the
# intro movie's state, left within its update when the movie does not start.
if(NOT out MATCHES "zok:   main menu states: WaitMapLoaded -> ShowingTitleScreen -> ShowingPressStart -> ShowingMainMenu_LoadSave_Root -> PressingStart -> ShowingMainMenu_LoadSave_Root -> ShowingMainMenu_SaveLoad_WaitingForAction -> ShowingMainMenu_NewGame_Action -> ShowingMainMenu_NewGame_StartSaving -> ShowingMainMenu_NewGame_WaitSavingProcess -> ShowingMainMenu_NewGame_WaitPrologueLoad -> PlayingIntroVideo -> ShowingMainMenu_NewGame_Ready -> Exited\n")
  fail("the main menu does not go from its title screen to slot 0's new game")
endif()
if(NOT out MATCHES "zok: player 0's hero placed at \\(-6\\.00, -0\\.50\\)\nzok:   by the game manager at checkpoint checkpoint_00, frame [0-9]+\n")
  fail("the game manager does not place the hero at checkpoint_00")
endif()
# PLUS opens the pause page at the level's start and A on "resume" closes
# it: the game and its music pause meanwhile, and go on after. Remotes 1 to
# 3 join as the hero nears the exit: four players in play.
if(NOT out MATCHES "zok: pause opened at frame [0-9]+: page menuPause\n(frame [^\n]*\n)+zok: pause closed at frame [0-9]+\n")
  fail("the pause page is not opened and closed once")
endif()
# (The second pause is the one remote 1's reconnection asks for, below.)
if(NOT out MATCHES "zok:   pauses opened 2, closed 2; players joined 3\n")
  fail("the closing report does not count two pauses and three players joined")
endif()
# Remote 1 goes for a second in the second level: the pad-disconnection
# message (built with error context 0) shows on the one-button page with
# the player field "2" (player 1 has no HUD icon), and goes when the remote
# is back, the field cleared; the reconnection pauses the game and A on
# remote 0 resumes it.
if(NOT out MATCHES "zok: system message 0 shown at frame [0-9]+: page TRCMessage_OneButton\n(frame [^\n]*\n)+zok: system message 0 closed at frame [0-9]+\n(frame [^\n]*\n)*zok: pause opened at frame [0-9]+: page menuPause\n(frame [^\n]*\n)+zok: pause closed at frame [0-9]+\n")
  fail("remote 1's disconnection does not show its message until the reconnection, then the pause")
endif()
if(NOT out MATCHES "zok:   system messages shown 2: 504 -> 0\nzok:   system messages: 2 shown, player field \"2\", cleared\n")
  fail("the closing report does not give the pad disconnection's player field \"2\", cleared")
endif()
# The level has one player identity: the players joining have no heroes to
# place (demo_data --join gives them some: DemoJoinRoadTest.cmake).
if(NOT out MATCHES "\nzok: players joined: p1 p2 p3, heroes in play beside p0: none\n" OR out MATCHES "  p[1-3] State")
  fail("a hero of a joining player shows in the level written without theirs")
endif()
set(pause_frames 0)
set(music_paused_frames 0)
set(after_pause 0)
foreach(line IN LISTS frame_lines)
  if(line MATCHES "  paused menuPause")
    math(EXPR pause_frames "${pause_frames} + 1")
    if(line MATCHES "  music slot0 [a-z_0-9]+ vol [0-9.]+ bar [0-9]+/[0-9]+ paused  ")
      math(EXPR music_paused_frames "${music_paused_frames} + 1")
    endif()
  elseif(pause_frames GREATER 0 AND line MATCHES "  paused no")
    math(EXPR after_pause "${after_pause} + 1")
    if(after_pause GREATER 2 AND line MATCHES "  music slot0 [^\n]* paused  ")
      fail("the music stays paused after the pause page closed: ${line}")
    endif()
  endif()
endforeach()
if(pause_frames LESS 30 OR music_paused_frames LESS 30)
  fail("the pause held ${pause_frames} frames, the music paused in ${music_paused_frames} of them")
endif()
if(NOT out MATCHES "zok: player 1 joined at frame [0-9]+: 2 of 4 active\n(frame [^\n]*\n)*zok: player 2 joined at frame [0-9]+: 3 of 4 active\n(frame [^\n]*\n)*zok: player 3 joined at frame [0-9]+: 4 of 4 active\n")
  fail("players 1, 2 and 3 do not join one by one")
endif()
if(NOT out MATCHES "  players 4/4  ")
  fail("the frame line never shows four players in play")
endif()
if(NOT out MATCHES "screen MainMenu ShowingPressStart  ")
  fail("the frame line does not show the main menu's state")
endif()
if(NOT out MATCHES "  save slot 0 writing  .*  save slot 0 written  ")
  fail("the frame line does not show slot 0 written")
endif()
if(NOT out MATCHES "zok:   save slot 0 \"Savegame_0\" \"0/246 \\[icon:GPE_BRIZZLE\\]   0/10 \\[icon:GPE_TOOTH\\]\", ([1-9][0-9]*) bytes\n")
  fail("the closing report does not name slot 0's header")
endif()
set(slot_bytes "${CMAKE_MATCH_1}")
if(NOT out MATCHES "zok:   save slot 0 read back: ${slot_bytes} bytes, check word agrees, loads\n")
  fail("slot 0's bytes do not load back through the game manager")
endif()
# The zone's trigger fires on the hero too.
if(NOT out MATCHES "world 1  [^\n]*  zone [0-9]+ inside, [0-9]+ entered \\([1-9][0-9]* by a player\\)")
  fail("the zone's trigger never fires on the hero")
endif()

# The lantern above the ledge bobs from the level's first frame; the hero
# passing the detector on the ledge makes it swing, and once the swing is
# over it bobs again. While it swings it moves on the frames: two of the
# drawn frames of the swing differ, and so do its positions.
list(GET level_lines 0 first_level_line)
if(NOT first_level_line MATCHES "  tween tween_lantern bob [-0-9.]+ [-0-9.]+  ")
  fail("the lantern does not bob from the level's first frame: ${first_level_line}")
endif()
# A place of the frame line in ten-thousandths, as an integer.
function(tween_units text out)
  string(REPLACE "." "" digits "${text}")
  string(REGEX REPLACE "^(-?)0+([0-9])" "\\1\\2" digits "${digits}")
  set(${out} "${digits}" PARENT_SCOPE)
endfunction()
set(tween_phase "bob")
set(swing_hashes "")
set(swing_places "")
set(swing_first -1)
set(hero_reach -1)
set(line_index 0)
foreach(line IN LISTS level_lines)
  # The hero's circle (radius 0.5) reaches the detector's box (x 7 to 11).
  if(hero_reach LESS 0 AND line MATCHES "  hero State[A-Za-z]+ ([0-9]+)\\.([0-9][0-9]) ")
    math(EXPR hero_hundredths "${CMAKE_MATCH_1} * 100 + 1${CMAKE_MATCH_2} - 100")
    if(hero_hundredths GREATER_EQUAL 650)
      set(hero_reach ${line_index})
    endif()
  endif()
  if(NOT line MATCHES "  tween tween_lantern ([a-z]+) ([-0-9.]+ [-0-9.]+)  ")
    fail("the frame line has no lantern: ${line}")
    break()
  endif()
  set(set_name "${CMAKE_MATCH_1}")
  set(place "${CMAKE_MATCH_2}")
  if(tween_phase STREQUAL "bob" AND set_name STREQUAL "swing")
    set(tween_phase "swing")
  elseif(tween_phase STREQUAL "swing" AND set_name STREQUAL "bob")
    set(tween_phase "bob again")
  elseif(NOT set_name STREQUAL "bob" AND NOT set_name STREQUAL "swing")
    fail("the lantern plays neither of its sets: ${line}")
  endif()
  if(set_name STREQUAL "swing")
    if(swing_first LESS 0)
      set(swing_first ${line_index})
    endif()
    list(APPEND swing_places "${place}")
    if(line MATCHES "gx frame [0-9]+ hash ([0-9a-f]+)")
      list(APPEND swing_hashes "${CMAKE_MATCH_1}")
    endif()
  endif()
  math(EXPR line_index "${line_index} + 1")
endforeach()
if(NOT tween_phase STREQUAL "bob again")
  fail("the lantern does not swing once and bob again (last seen: ${tween_phase})")
endif()
list(REMOVE_DUPLICATES swing_hashes)
list(LENGTH swing_hashes swing_frames)
list(REMOVE_DUPLICATES swing_places)
list(LENGTH swing_places swing_place_count)
if(swing_frames LESS 2 OR swing_place_count LESS 10)
  fail("the swing shows ${swing_frames} distinct frames and ${swing_place_count} places")
endif()
# The trigger's event reaches the lantern on the frame the hero enters the
# detector on the ledge: that frame's line names "swing" at the set's start,
# and the lantern moves along it from the frame after.
if(hero_reach LESS 0 OR NOT swing_first EQUAL hero_reach)
  fail("the swing starts on level frame ${swing_first}, the hero enters the detector on ${hero_reach}")
endif()
# A quarter of the swing (0.5 s of its circle of 2 s about the point 1 to
# the right of its start, 30 frames of 1/60 s) puts it 1 right of and 1
# below its start, within 1e-3.
if(swing_first GREATER_EQUAL 0)
  math(EXPR swing_quarter "${swing_first} + 30")
  list(GET level_lines ${swing_first} start_line)
  list(GET level_lines ${swing_quarter} quarter_line)
  if(start_line MATCHES "  tween tween_lantern swing ([-0-9.]+) ([-0-9.]+)  ")
    tween_units("${CMAKE_MATCH_1}" x0)
    tween_units("${CMAKE_MATCH_2}" y0)
  endif()
  if(quarter_line MATCHES "  tween tween_lantern swing ([-0-9.]+) ([-0-9.]+)  ")
    tween_units("${CMAKE_MATCH_1}" x1)
    tween_units("${CMAKE_MATCH_2}" y1)
    math(EXPR dx "${x1} - ${x0} - 10000")
    math(EXPR dy "${y1} - ${y0} + 10000")
    if(dx GREATER 10 OR dx LESS -10 OR dy GREATER 10 OR dy LESS -10)
      fail("a quarter of the swing is off its circle by ${dx} ${dy} ten-thousandths: ${quarter_line}")
    endif()
  else()
    fail("the lantern does not swing a quarter of the way after it starts: ${quarter_line}")
  endif()
endif()

# The creature past the pad: it stands at 60 until the first punch, which
# takes 40, pushes it up and along and asks for its reward once; it stands
# again, and the second punch kills it and throws it toward the camera: its
# depth leaves 0, its opacity falls to 0 and its mover stays off to the end.
set(rest "${out}")
foreach(step "creature target_01 25\\.00 -0\\.50 stand none health 60 depth 0\\.00 alpha 1\\.00 mover on"
    "zok: the game manager took reward request 1\n"
    "creature target_01 [-0-9.]+ -0\\.[0-4][0-9] receive-hit normal-hit health 20 depth 0\\.00 alpha 1\\.00 mover on"
    "creature target_01 [-0-9.]+ -0\\.50 stand none health 20 "
    "receive-hit camera-eject health 0 depth [1-9][0-9]*\\.[0-9][0-9] alpha 1\\.00 mover off"
    "receive-hit camera-eject health 0 depth [1-9][0-9]*\\.[0-9][0-9] alpha 0\\.[1-8][0-9] mover off"
    "receive-hit camera-eject health 0 depth [1-9][0-9]*\\.[0-9][0-9] alpha 0\\.00 mover off"
    # Once the ejection is over its death lingers, then disables it.
    "creature target_01 [-0-9.]+ [-0-9.]+ death linger health 0 depth [1-9][0-9]*\\.[0-9][0-9] alpha 0\\.00 mover off")
  string(REGEX MATCH "${step}" found "${rest}")
  if(NOT found)
    fail("the creature lacks \"${step}\" after the steps before it")
    break()
  endif()
  string(FIND "${rest}" "${found}" at)
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
string(REGEX MATCHALL "zok: the game manager took reward request" reward_requests "${out}")
list(LENGTH reward_requests reward_request_count)
# (The Glet bubble on the bubble platform asks first; the creature's death
# asks last, once.)
if(NOT reward_request_count EQUAL 3)
  fail("the game manager took ${reward_request_count} reward requests, not 3")
endif()
# Its reward: three Glets spawned on their circle round it by the game
# manager, none before the hit (the fourth spawned Glet is the Glet
# bubble's, credited to the hero at once).
list(GET frame_lines 0 first_line)
if(NOT first_line MATCHES "  rewards spawned 0")
  fail("rewards are spawned before the creature is hit: ${first_line}")
endif()
if(NOT last_line MATCHES "  rewards spawned 4")
  fail("the game manager did not spawn the creature's three Glets and the bubble's: ${last_line}")
endif()
if(NOT last_line MATCHES "  creature target_01 [-0-9.]+ [-0-9.]+ death linger health 0 depth [1-9][0-9]*\\.[0-9][0-9] alpha 0\\.00 mover off")
  fail("the creature is not thrown out, faded and dead at the end: ${last_line}")
endif()

# The level's end: the hero walks on from the wall-slide section's landing
# along the flat ground to the exit at x 80 (its box reaches from 79), where the level is
# completed (state 0 to 4: the world's level records start closed; the
# hero plays his exit animation meanwhile), the
# game goes to the world map's loading screen and the next level opens; the
# save in slot 0 holds the completed level. The frame line shows player 0
# on the Nunchuk's scheme, player 1 on the Classic Controller's and the solo
# mix until the screen change pauses the game.
set(rest "${out}")
foreach(step
    "  rewards spawned 4  level demo_level state 0  input p0 NUNCHUCK p1 CLASSIC  mix solo"
    "hero StateIdle (69\\.[3-9]|70\\.[0-4])[0-9] -0.50 on edge [0-9]+ of glide_landing "
    "hero StateIdle 7[0-9]\\.[0-9][0-9] -0.50 on edge [0-9]+ of ground_level_end [^\n]*  level demo_level state 0  "
    "zok: level demo_level completed at frame [0-9]+\n"
    "screen Gameplay [^\n]*hero StateExitLevel 7[89]\\.[0-9][0-9] -0.50 on edge [0-9]+ of ground_level_end [^\n]*  level demo_level state 4  input p0 NUNCHUCK p1 CLASSIC"
    "screen WorldMapLoading idle  "
    "zok:   save slot 0 read back: [0-9]+ bytes, check word agrees, loads\n"
    "zok: level demo_level completed, saved to slot 0, screen Bor_GameScreen_WorldMapLoading requested\n"
    # The world's record as the run ends: the world open (its spot on the
    # world map), both levels completed.
    "zok:   world world_01 1: demo_level 4, demo_level_2 4\n")
  string(REGEX MATCH "${step}" found "${rest}")
  if(NOT found)
    fail("the level's end lacks \"${step}\" after the steps before it")
    break()
  endif()
  string(FIND "${rest}" "${found}" at)
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
if(NOT last_line MATCHES "^frame [^\n]*  screen Gameplay [^\n]*  level demo_level state 4  ")
  fail("the level's frames do not end with the level completed: ${last_line}")
endif()

# The tree creature past the pad (x 20, before the frog): it stands idle
# (now and then playing its idle once) until the hero comes within 6 of it;
# within a second its tree walks it to the hero, its fact "player" naming
# the hero, and it closes in on the hero; beside the hero (where the hero
# stops to punch the targets) it stands idle again, the fact removed. It
# follows the hero on only while the hero is within reach: once the hero
# has gone on, it stands idle where it stopped, well short of the wall-slide
# shaft and the glide gap, to the end of the level.
set(buddy_near_frame "")
set(buddy_walk_frame "")
set(buddy_idle_before 0)
set(buddy_closed_in 0)
set(buddy_idle_beside 0)
set(buddy_last "")
foreach(line IN LISTS frame_lines)
  if(NOT line MATCHES "^frame +([0-9]+) ")
    continue()
  endif()
  set(frame ${CMAKE_MATCH_1})
  if(NOT line MATCHES "  hero State[A-Za-z]+ ([-0-9.]+) ")
    continue()
  endif()
  set(hero_x ${CMAKE_MATCH_1})
  # (The logo screen's lines come before the level.)
  if(NOT line MATCHES "  buddy ([a-z ]+) (none|walk|fall|jump|swim) player ([a-z_0-9]+) at ([-0-9.]+)")
    continue()
  endif()
  set(leaf "${CMAKE_MATCH_1}")
  set(fact "${CMAKE_MATCH_3}")
  set(buddy_x ${CMAKE_MATCH_4})
  set(buddy_last "${line}")
  if(buddy_walk_frame STREQUAL "" AND leaf STREQUAL "stay idle" AND fact STREQUAL "none")
    set(buddy_idle_before 1)
  endif()
  if(buddy_near_frame STREQUAL "" AND hero_x GREATER 14.0 AND hero_x LESS 26.0)
    set(buddy_near_frame ${frame})
  endif()
  if(buddy_walk_frame STREQUAL "" AND leaf STREQUAL "walk to target")
    set(buddy_walk_frame ${frame})
    if(NOT fact STREQUAL "hero")
      fail("the buddy walks to another than the hero: ${line}")
    endif()
  endif()
  # Closing in: the buddy has left its place by half a unit toward the hero.
  if(NOT buddy_walk_frame STREQUAL "")
    if((hero_x LESS 19.5 AND buddy_x LESS 19.5) OR (hero_x GREATER 20.5 AND buddy_x GREATER 20.5))
      set(buddy_closed_in 1)
    endif()
    # Beside the hero: within 0.5 of it (the fields have two decimals).
    if(buddy_closed_in AND leaf STREQUAL "stay idle" AND fact STREQUAL "none")
      string(REPLACE "." "" buddy_cm "${buddy_x}")
      string(REPLACE "." "" hero_cm "${hero_x}")
      string(REGEX REPLACE "^(-?)0+([0-9])" "\\1\\2" buddy_cm "${buddy_cm}")
      string(REGEX REPLACE "^(-?)0+([0-9])" "\\1\\2" hero_cm "${hero_cm}")
      math(EXPR gap_cm "${buddy_cm} - ${hero_cm}")
      if(gap_cm GREATER -50 AND gap_cm LESS 50)
        set(buddy_idle_beside 1)
      endif()
    endif()
  endif()
endforeach()
if(NOT buddy_idle_before)
  fail("the buddy does not stand idle before the hero comes near")
endif()
if(buddy_near_frame STREQUAL "" OR buddy_walk_frame STREQUAL "")
  fail("the buddy never walks to the hero (near at frame '${buddy_near_frame}', walks at '${buddy_walk_frame}')")
else()
  math(EXPR buddy_delay "${buddy_walk_frame} - ${buddy_near_frame}")
  if(buddy_delay GREATER 60)
    fail("the buddy starts walking ${buddy_delay} frames after the hero came near")
  endif()
endif()
if(NOT buddy_closed_in)
  fail("the buddy does not close in on the hero")
endif()
if(NOT buddy_idle_beside)
  fail("the buddy does not stand idle beside the hero once it closed in, its fact removed")
endif()
if(NOT buddy_last MATCHES "  buddy (stay idle|play anim) none player none at ([-0-9.]+)")
  fail("the buddy does not end standing idle, its fact removed: ${buddy_last}")
elseif(NOT CMAKE_MATCH_2 LESS 50.0)
  fail("the buddy chased the hero down the road to x ${CMAKE_MATCH_2}")
endif()
if(NOT out MATCHES "zok: trees: buddy ticks [1-9][0-9]*, decides [1-9][0-9]*, walked [1-9][0-9]*\\.[0-9] m\n")
  fail("the closing report lacks the buddy's tree figures")
endif()

# The freed friend past the hero's start: captive until the hero walks
# through its rescue box, then freed and listed by the game manager; the
# zone around it gives it order 4 (its target the last waypoint); the hero
# and then the friend enter the waypoints along the road, and the friend's
# route names its next step over the jump link (from the second waypoint to
# the third) as kind 1.
in_order(out "the friend"
  "  friend friend_01 rescued 0 wp none order 4 next none type none hero wp none"
  "  friend friend_01 rescued 1 wp [a-z_0-9]+ order 4 "
  "  friend friend_01 rescued 1 [^\n]* hero wp friend_wp_1"
  "  friend friend_01 rescued 1 wp friend_wp_1 order 4 next friend_wp_2 type 0 "
  "  friend friend_01 rescued 1 wp friend_wp_2 order 4 next friend_wp_3 type 1 ")
if(NOT out MATCHES "  friend friend_01 rescued 1 wp friend_wp_3 order 4 next friend_wp_3 type 0 ")
  fail("the friend does not reach the route's last waypoint")
endif()
if(NOT out MATCHES "zok: friends: friend_01 rescued at frame [1-9][0-9]*, waypoints entered 3, route steps 4, followed [1-9][0-9]* m, jumps [1-9][0-9]*, traversals page 0 door 0\n")
  fail("the closing report lacks the friend's rescue, its 3 waypoints, its 4 route steps, the metres it followed the hero, its jumps and no traversal (the main road has no door or page exit)")
endif()
# Freed, it follows the hero: from the second waypoint, the hero in the
# third, the follow walk jumps the link tagged "jump" and lands in the
# third; past the waypoints it walks after him and stands still short of
# him.
in_order(out "the friend following the hero"
  "  friend friend_01 rescued 1 [^\n]* node follow at "
  "  friend friend_01 rescued 1 wp friend_wp_2 order 4 next friend_wp_3 type 1 hero wp friend_wp_3 node follow jump at "
  "  friend friend_01 rescued 1 wp friend_wp_3 [^\n]* node follow jump at "
  "  friend friend_01 rescued 1 wp friend_wp_3 [^\n]* node follow at "
  "hero State[A-Za-z]+ (1[0-9]|2[0-9])\\.[0-9][0-9] [^\n]*  friend friend_01 rescued 1 wp friend_wp_3 [^\n]* node idle at (1[0-9]|2[0-9])\\.")

# The trajectory worm, the vine and the leaf past the pad.
include(${CMAKE_CURRENT_LIST_DIR}/DemoTrajectoryRoadTest.cmake)

# The heart on the hero's road: player 0 has 5 of its 8 hit points and no
# power-up until the hero walks through the pickup; from that frame on it
# holds the heart and all 8, until the hurt section's thorns take them.
set(rest "${out}")
foreach(step "p0 hp 5/8  [^\n]*  powerups none" "p0 hp 8/8  [^\n]*  powerups heart p0")
  string(REGEX MATCH "${step}" found "${rest}")
  if(NOT found)
    fail("the heart's pickup lacks \"${step}\" after the steps before it")
    break()
  endif()
  string(FIND "${rest}" "${found}" at)
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
string(REGEX MATCH "p0 hp 8/8  [^\n]*  hero State[A-Za-z]+ ([-0-9.]+) " first_heart "${out}")
if(first_heart)
  to_hundredths("${CMAKE_MATCH_1}" heart_x)
  if(heart_x LESS 50 OR heart_x GREATER 300)
    fail("the hit points reach 8/8 away from the pickup at x 1.5: ${first_heart}")
  endif()
endif()
# (The hurt section's thorns take one point, and the heart with it; the
# health reward past them gives one back.)
if(NOT last_line MATCHES "  p0 hp 2/8  [^\n]*  powerups (none|glide)  ")
  fail("the heart is not gone at the end: ${last_line}")
endif()

# The dark passage: its dimming fade covers the screen as the hero enters,
# holds it covered, uncovers it once the hero has left and ends; the frames
# drawn while it is covered are darker than those before it started, but
# not black: the passage dims the level, whose frames still show.
set(rest "${out}")
foreach(step "fade Fade_Dim covering 0\\.[0-9][0-9]" "fade Fade_Dim covered 1\\.00"
    "fade Fade_Dim uncovering 0\\.[0-9][0-9]" "fade none")
  string(REGEX MATCH "${step}" found "${rest}")
  if(NOT found)
    fail("the passage's fade lacks \"${step}\" after the states before it")
    break()
  endif()
  string(FIND "${rest}" "${found}" at)
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
set(luma_before "")
set(luma_covered "")
foreach(line IN LISTS level_lines)
  if(line MATCHES "  fade none luma ([0-9]+)" AND luma_covered STREQUAL "")
    set(luma_before ${CMAKE_MATCH_1})
  elseif(line MATCHES "  fade Fade_Dim covered 1\\.00 luma ([0-9]+)")
    if(luma_covered STREQUAL "" OR CMAKE_MATCH_1 LESS luma_covered)
      set(luma_covered ${CMAKE_MATCH_1})
    endif()
  endif()
endforeach()
if(luma_before STREQUAL "" OR luma_covered STREQUAL "")
  fail("no frame brightness before the fade (${luma_before}) or while covered (${luma_covered})")
else()
  math(EXPR half_before "${luma_before} / 2")
  if(NOT luma_covered LESS half_before)
    fail("the covered frames (brightness ${luma_covered}) are not darker than before (${luma_before})")
  endif()
  math(EXPR fifth_before "${luma_before} / 5")
  if(NOT luma_covered GREATER fifth_before)
    fail("the passage blacks the frames out (brightness ${luma_covered}, ${luma_before} before) instead of dimming them")
  endif()
endif()
if(NOT last_line MATCHES "  fade none")
  fail("a fade is still current at the end: ${last_line}")
endif()

# The spawner stands where the frames show its drifters appear: on each
# frame of the level where one more drifter has been made while the hero is
# still short of the pad (and before 15 s of game time, the level playing
# from about 10.7 s once the front end's pages have been seen), the spawner is in
# the camera's view: past the pad, where the hero punches and walks on to
# the creature, the camera has left the spawner behind.
set(spawned_before -1)
set(spawns_seen 0)
foreach(line IN LISTS level_lines)
  if(line MATCHES "time +(1[5-9]|[2-9][0-9])\\.")
    break()
  endif()
  if(NOT line MATCHES "  spawned ([0-6]) of 6( in view)?")
    continue()
  endif()
  set(count ${CMAKE_MATCH_1})
  set(view "${CMAKE_MATCH_2}")
  set(short_of_pad TRUE)
  if(line MATCHES "  hero State[A-Za-z]+ (1[4-9]|[2-9][0-9])\\.")
    set(short_of_pad FALSE)
  endif()
  if(count GREATER spawned_before AND spawned_before GREATER_EQUAL 0)
    math(EXPR spawns_seen "${spawns_seen} + 1")
    if(NOT view AND short_of_pad)
      fail("a drifter appears out of the camera's view: ${line}")
    endif()
  endif()
  set(spawned_before ${count})
endforeach()
# The game metronome (120 beats per minute in 4/4, a bar of 2 s) runs with
# the game from the level's load, which resets and starts it: its bars and
# fraction, times 2 s, keep step with the frame line's time (a load's reset
# starts a new stretch), one bar more every 2 s, the bar in the cycle of
# four its counter's remainder. The pause page holds it (the music too):
# the time it shows is added to the stretch's offset.
set(metro_stretches 0)
set(metro_longest 0)
set(metro_last -1)
set(metro_time_before -1)
foreach(line IN LISTS level_lines)
  if(NOT line MATCHES "time +([0-9]+)\\.([0-9][0-9])[0-9]  " )
    continue()
  endif()
  math(EXPR time "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  if(line MATCHES "  paused menuPause" AND metro_time_before GREATER_EQUAL 0 AND metro_last GREATER_EQUAL 0)
    math(EXPR metro_offset "${metro_offset} + ${time} - ${metro_time_before}")
    set(metro_time_before ${time})
    continue()
  endif()
  set(metro_time_before ${time})
  if(NOT line MATCHES "  metro 0 bar ([0-9]+)/([0-9]+) ([0-9]+\\.[0-9][0-9])")
    fail("no metronome on a frame line: ${line}")
    break()
  endif()
  set(bar ${CMAKE_MATCH_1})
  set(counter ${CMAKE_MATCH_2})
  to_hundredths(${CMAKE_MATCH_3} fraction)
  # While slot 0's music plays the metronome follows it: its bar is the
  # part's (every part is one bar), its counter the bars heard, as the
  # music field shows them; otherwise its own bar in the cycle of four.
  if(line MATCHES "  music slot0 [a-z_]+ vol [0-9.]+ bar ([0-9]+)/([0-9]+)")
    if(NOT bar EQUAL CMAKE_MATCH_1 OR NOT counter EQUAL CMAKE_MATCH_2 OR NOT bar EQUAL 0)
      fail("the metronome's bar ${bar}/${counter} is not the music's: ${line}")
      break()
    endif()
  else()
    math(EXPR cycle "${counter} % 4")
    if(NOT bar EQUAL cycle)
      fail("the metronome's bar ${bar} is not its counter ${counter} in the cycle of four")
    endif()
  endif()
  math(EXPR metro "200 * ${counter} + 2 * ${fraction}")
  if(metro EQUAL 0 AND metro_last LESS 0)
    continue()
  endif()
  if(metro LESS metro_last OR metro_last LESS 0)
    math(EXPR metro_stretches "${metro_stretches} + 1")
    math(EXPR metro_offset "${time} - ${metro}")
    set(metro_start ${time})
  endif()
  set(metro_last ${metro})
  math(EXPR drift "${time} - ${metro} - ${metro_offset}")
  if(drift GREATER 3 OR drift LESS -3)
    fail("the metronome drifts ${drift} hundredths of a second from the game's time: ${line}")
    break()
  endif()
  math(EXPR span "${time} - ${metro_start}")
  if(span GREATER metro_longest)
    set(metro_longest ${span})
    set(metro_counter ${counter})
  endif()
endforeach()
# The level's start begins a stretch (a pause may break it); the longest
# runs some 8 s or more.
if(metro_stretches EQUAL 0 OR metro_stretches GREATER 3 OR metro_longest LESS 700 OR metro_counter LESS 3)
  fail("the metronome ran ${metro_stretches} stretch(es), the longest ${metro_longest} hundredths of a second to bar ${metro_counter}")
endif()

if(spawns_seen LESS 3)
  fail("only ${spawns_seen} drifters appear while the level shows")
endif()

# Slot 0's music, in order on the frame lines: the intro (fading in), loop
# A, then the ledge's checkpoint, after which loop B begins at a part
# boundary (the metronome at the start of its bar); each new part is one bar
# more on the metronome.
set(music_step 0)
set(music_counter -1)
set(music_part "")
foreach(line IN LISTS frame_lines)
  if(NOT line MATCHES "  metro 0 bar [0-9]+/([0-9]+) ([0-9]+\\.[0-9][0-9])  music slot0 ([a-z_]+)")
    continue()
  endif()
  set(counter ${CMAKE_MATCH_1})
  set(fraction ${CMAKE_MATCH_2})
  set(part ${CMAKE_MATCH_3})
  if(NOT part STREQUAL "none" AND NOT part STREQUAL music_part AND music_counter GREATER_EQUAL 0)
    math(EXPR next "${music_counter} + 1")
    if(NOT counter EQUAL next AND NOT counter EQUAL music_counter)
      fail("the metronome's counter ${counter} does not follow the music's parts (was ${music_counter}): ${line}")
    endif()
  endif()
  if(music_step EQUAL 0 AND part STREQUAL "intro")
    set(music_step 1)
  elseif(music_step EQUAL 1 AND part STREQUAL "loop_a")
    set(music_step 2)
  elseif(music_step EQUAL 2 AND line MATCHES "checkpoint checkpoint_01")
    set(music_step 3)
  elseif(music_step EQUAL 3 AND part STREQUAL "loop_b")
    if(NOT fraction MATCHES "^0\\.0[0-9]$")
      fail("loop B begins away from a part boundary (the bar at ${fraction}): ${line}")
    endif()
    set(music_step 4)
  elseif(music_step LESS 3 AND part STREQUAL "loop_b")
    fail("loop B plays before the ledge's checkpoint: ${line}")
  endif()
  if(NOT part STREQUAL "none")
    set(music_counter ${counter})
  endif()
  set(music_part ${part})
endforeach()
if(NOT music_step EQUAL 4)
  fail("slot 0's music did not play the intro, loop A, then loop B after the ledge's checkpoint (step ${music_step})")
endif()
# (The music's pause while the pause page is open, and its resuming after,
# are checked with the pause page above.)

# The pool's waterfall plays on the frame lines once the level has loaded
# (a looping ambiance streamed through the music manager).
if(NOT out MATCHES "\nframe +[0-9]+ [^\n]*  music slot0 [^\n]*  amb waterfall")
  fail("the pool's waterfall never played")
endif()
# The ledge checkpoint's chime starts on a beat of the music: its tick on
# the grid of 24 a beat, its sample a whole number of beats into the part,
# and the audio frame that started it less than a frame (96 samples) past.
if(out MATCHES "zok: music sync: ([0-9]+) started on a division, the last on (loop_a|loop_b|intro) tick ([0-9]+) at sample ([0-9]+) \\(([0-9]+) samples a beat\\), its audio frame at sample ([0-9]+)\n")
  set(sync_count ${CMAKE_MATCH_1})
  set(sync_tick ${CMAKE_MATCH_3})
  set(sync_sample ${CMAKE_MATCH_4})
  set(sync_beat ${CMAKE_MATCH_5})
  set(sync_frame ${CMAKE_MATCH_6})
  math(EXPR sync_on_tick "${sync_tick} % 24")
  math(EXPR sync_beats "${sync_tick} / 24")
  math(EXPR sync_late "${sync_frame} - ${sync_sample}")
  if(NOT sync_count EQUAL 1 OR NOT sync_on_tick EQUAL 0 OR sync_beat LESS 1)
    fail("the chime did not start on a beat: ${sync_count} started, tick ${sync_tick}, ${sync_beat} samples a beat")
  else()
    math(EXPR sync_beat_sample "${sync_beats} * ${sync_beat}")
    math(EXPR sync_off_beat "${sync_sample} % ${sync_beat}")
    if(NOT sync_off_beat EQUAL 0 OR NOT sync_sample EQUAL sync_beat_sample)
      fail("the chime's sample ${sync_sample} is not beat ${sync_beats} of ${sync_beat} samples")
    endif()
  endif()
  if(sync_late LESS 0 OR sync_late GREATER_EQUAL 96)
    fail("the chime's audio frame at sample ${sync_frame} is not within a frame after its beat at ${sync_sample}")
  endif()
else()
  fail("no line of the sounds started on the music's grid")
endif()

# The intro movie after the logo screen: its frames drawn in order, the
# volume rising over its fade-in and falling over its fade-out, "stopped"
# heard once, then the second world (the gameplay screen) loads.
string(REGEX MATCHALL "\nframe +[0-9]+ [^\n]*  movie intro frame [0-9]+/[0-9]+ vol [0-9.]+" intro_lines "${out}")
list(LENGTH intro_lines intro_count)
set(intro_last_frame 0)
set(intro_peak 0)
set(intro_first_vol "")
set(intro_last_vol "")
set(intro_start "")
foreach(line IN LISTS intro_lines)
  string(REGEX MATCH "\nframe +([0-9]+) .*  movie intro frame ([0-9]+)/([0-9]+) vol ([0-9.]+)" found "${line}")
  if(intro_start STREQUAL "")
    set(intro_start ${CMAKE_MATCH_1})
  endif()
  if(CMAKE_MATCH_2 LESS intro_last_frame)
    fail("the intro went back from frame ${intro_last_frame} to ${CMAKE_MATCH_2}")
  endif()
  set(intro_last_frame ${CMAKE_MATCH_2})
  string(REPLACE "." "" hundredths "${CMAKE_MATCH_4}")
  math(EXPR hundredths "${hundredths} + 0")
  if(intro_first_vol STREQUAL "")
    set(intro_first_vol ${hundredths})
  endif()
  if(hundredths GREATER intro_peak)
    set(intro_peak ${hundredths})
  endif()
  set(intro_last_vol ${hundredths})
endforeach()
if(intro_count LESS 100 OR NOT intro_last_frame EQUAL 60)
  fail("the intro showed ${intro_count} line(s) up to frame ${intro_last_frame} of 60")
endif()
if(NOT intro_first_vol EQUAL 0 OR NOT intro_peak EQUAL 100 OR intro_last_vol GREATER 10)
  fail("the intro's volume went ${intro_first_vol} to ${intro_peak} to ${intro_last_vol} hundredths, not 0 up to 1 and down")
endif()
if(NOT out MATCHES "zok: movie intro: frames 60 shown 60, fade-in ended, stopped 1\n")
  fail("the closing report has no \"movie intro: frames 60 shown 60, fade-in ended, stopped 1\"")
endif()
string(FIND "${out}" "zok: world 1 (the gameplay screen): " level_at)
string(FIND "${out}" "movie intro frame 60/60" intro_end_at REVERSE)
if(level_at LESS 0 OR intro_end_at LESS 0 OR level_at LESS intro_end_at)
  fail("the level did not load after the intro")
endif()

# A disc read error on the intro's file 40 frames into it: the movie pauses
# with the frame it could not read kept, the disc-error message shows, and
# once the error is lifted (a second later) it goes on from that frame. The
# run keeps the real clock: while the message shows the main thread waits
# for the rendering and no frame moves a virtual one.
if(NOT intro_start STREQUAL "")
  math(EXPR error_at "${intro_start} + 40")
  math(EXPR error_limit "${intro_start} + 400")
  execute_process(COMMAND "${PROGRAM}" --data "${data}" --nand "${WORK_DIR}/nand_error" --pads "${data}/demo_pads.txt"
      --dvd-error-at ${error_at} --frame-limit ${error_limit} --frame-line every fastexit=0
    RESULT_VARIABLE rc OUTPUT_VARIABLE error_out ERROR_VARIABLE err TIMEOUT 600)
  string(REGEX MATCH "zok: movie intro paused at frame ([0-9]+), restart frame ([0-9]+), disc-error message shown\n"
    paused "${error_out}")
  set(kept ${CMAKE_MATCH_2})
  if(NOT paused)
    fail("with --dvd-error-at ${error_at} the intro did not pause with the disc-error message:\n${error_out}")
  else()
    # On the real clock a loaded machine may run a frame late after the
    # message and the codec skips the late frame: the movie goes on from the
    # kept frame or one of the next few, never from its start.
    string(REGEX MATCH "zok: movie intro goes on from frame ([0-9]+)\n" resumed "${error_out}")
    set(resumed_at "${CMAKE_MATCH_1}")
    math(EXPR kept_last "${kept} + 3")
    if(NOT resumed OR resumed_at LESS kept OR resumed_at GREATER kept_last)
      fail("with --dvd-error-at ${error_at} the intro did not go on from frame ${kept} to ${kept_last} (${resumed_at})")
    endif()
  endif()
  if(NOT error_out MATCHES "zok: disc read error lifted\n")
    fail("the disc read error was not lifted")
  endif()
endif()

# The second run: the same script with the hero's lines made idle (each
# keeps its time and its place, the stick centred and no button held, so
# that the run ends as late and allocates as the first: primitives of one
# depth draw in the order of their addresses), so that the hero stands still
# where the road placed it. It stops at frame 2100, past the creature's
# punches and the thorns: the frames compared by then show the hero drawn,
# and the rest of the road would lengthen the test's longest entry for no
# more. It draws every other frame of those the first run drew (--draw-every
# 8: every eighth frame, the same picture as the first run's where the hero
# stands as there; some 220 frames compared over the same stretch instead of
# 445, 7 CPU-s less) and writes none: only their hashes are compared.
file(READ "${data}/demo_pads.txt" pads)
string(FIND "${pads}" "# The hero's road." hero_lines_at)
if(hero_lines_at LESS 0)
  fail("the controllers' script has no \"# The hero's road.\" part")
else()
  string(SUBSTRING "${pads}" 0 ${hero_lines_at} still_pads)
  string(SUBSTRING "${pads}" ${hero_lines_at} -1 hero_pads)
  string(REGEX REPLACE " stick [^\n]+" " stick 0 0" hero_pads "${hero_pads}")
  string(REGEX REPLACE " buttons [^\n]+" " buttons 0" hero_pads "${hero_pads}")
  file(WRITE "${WORK_DIR}/still_pads.txt" "${still_pads}${hero_pads}")
  execute_process(COMMAND "${PROGRAM}" --data "${data}" --nand "${WORK_DIR}/nand_still" --pads "${WORK_DIR}/still_pads.txt"
      --draw-every 8 --frame-limit 2100 --frame-line every fastexit=0
    RESULT_VARIABLE rc OUTPUT_VARIABLE still_out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run without the hero's lines failed (${rc}):\n${err}")
  endif()
  # The hero is drawn: frame for frame, the two runs draw the same picture
  # while the hero's field agrees (before it moves) and another one wherever
  # it differs.
  string(REGEX MATCHALL "gx frame [0-9]+ hash [0-9a-f]+[^\n]*  hero [^\n]*  friezes drawn" still_lines "${still_out}")
  foreach(line IN LISTS still_lines)
    string(REGEX MATCH "^gx frame ([0-9]+) hash ([0-9a-f]+)[^\n]*  hero ([^\n]*)  friezes drawn" found "${line}")
    if(NOT DEFINED still_hash_${CMAKE_MATCH_1})
      set(still_hash_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
      set(still_hero_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
    endif()
  endforeach()
  # The frame before the hero's field first differs may already differ: the
  # hero has moved by less than the line's hundredth there.
  string(REGEX MATCHALL "gx frame [0-9]+ hash [0-9a-f]+[^\n]*  hero [^\n]*  friezes drawn" moving_lines "${out}")
  set(frames "")
  set(first_move "")
  set(before_move "")
  foreach(line IN LISTS moving_lines)
    string(REGEX MATCH "^gx frame ([0-9]+) hash ([0-9a-f]+)[^\n]*  hero ([^\n]*)  friezes drawn" found "${line}")
    set(g ${CMAKE_MATCH_1})
    # A drawn frame's hash stays on the lines until the next one is drawn:
    # the first line after each draw is its own.
    if(NOT DEFINED still_hash_${g} OR DEFINED moving_hash_${g})
      continue()
    endif()
    list(APPEND frames ${g})
    set(moving_hash_${g} "${CMAKE_MATCH_2}")
    set(moving_hero_${g} "${CMAKE_MATCH_3}")
    if(first_move STREQUAL "" AND NOT CMAKE_MATCH_3 STREQUAL still_hero_${g})
      set(first_move ${g})
    elseif(first_move STREQUAL "")
      set(before_move ${g})
    endif()
  endforeach()
  set(compared 0)
  set(differing 0)
  foreach(g IN LISTS frames)
    math(EXPR compared "${compared} + 1")
    if(moving_hero_${g} STREQUAL still_hero_${g})
      if(NOT moving_hash_${g} STREQUAL still_hash_${g} AND NOT g EQUAL before_move)
        fail("frame ${g} differs while the hero stands as in the still run (${moving_hero_${g}})")
      endif()
    else()
      math(EXPR differing "${differing} + 1")
      if(moving_hash_${g} STREQUAL still_hash_${g})
        fail("frame ${g} is the still run's although the hero moved (${moving_hero_${g}}; still ${still_hero_${g}})")
      endif()
    endif()
  endforeach()
  if(compared LESS 80 OR differing LESS 60)
    fail("${compared} frames compared, ${differing} with the hero moved: too few to show the hero drawn")
  endif()
  # Without the hero's punches the creature stands untouched.
  string(REGEX MATCHALL "  creature target_01 [^\n]* mover " still_creature "${still_out}")
  list(GET still_creature -1 still_creature)
  if(NOT still_creature MATCHES "^  creature target_01 25\\.00 -0\\.50 stand none health 60 ")
    fail("the creature was hit without the hero's lines: ${still_creature}")
  endif()
  # Without its lines the hero stays where it was placed to the end.
  string(REGEX MATCHALL "  hero [^\n]*  friezes drawn" still_heroes "${still_out}")
  list(GET still_heroes -1 still_last)
  if(NOT still_last MATCHES "^  hero StateIdle -6.00 -0.50 on edge [0-9]+ of ground_left in view  ")
    fail("the hero moved without its lines: ${still_last}")
  endif()
endif()

# The sleeping stretch past the pad: until a player enters, its lamp stands
# still and is not seen (opacity 0); from the first waking frame it is fully
# seen within 30 frames; once it sleeps again (the players gone) it is
# asleep within 30 frames. Each world has its own stretch.
set(pause_seen 0)
foreach(line IN LISTS level_lines)
  if(NOT line MATCHES "  world ([12])  [^\n]*  pause sleep_stretch (asleep|waking|awake|sleeping) ([0-9.]+) lamp x ([-0-9.]+)  ")
    continue()
  endif()
  set(w ${CMAKE_MATCH_1})
  set(phase ${CMAKE_MATCH_2})
  set(alpha ${CMAKE_MATCH_3})
  set(lamp_x ${CMAKE_MATCH_4})
  math(EXPR pause_seen "${pause_seen} + 1")
  if(NOT DEFINED pause_state_${w})
    set(pause_state_${w} before)
    set(pause_lamp_${w} ${lamp_x})
  endif()
  if(pause_state_${w} STREQUAL "before")
    if(phase STREQUAL "asleep")
      if(NOT alpha STREQUAL "0.00" OR NOT lamp_x STREQUAL pause_lamp_${w})
        fail("world ${w}'s stretch lamp is seen or moves before a player enters: ${alpha} at ${lamp_x}")
      endif()
    elseif(phase STREQUAL "waking")
      set(pause_state_${w} waking)
      set(pause_frames_${w} 0)
    else()
      fail("world ${w}'s stretch is ${phase} before it woke")
    endif()
  elseif(pause_state_${w} STREQUAL "waking")
    math(EXPR pause_frames_${w} "${pause_frames_${w}} + 1")
    if(phase STREQUAL "awake" AND alpha STREQUAL "1.00")
      set(pause_state_${w} awake)
      if(pause_frames_${w} GREATER 30)
        fail("world ${w}'s stretch lamp took ${pause_frames_${w}} frames to be fully seen")
      endif()
    endif()
  elseif(phase STREQUAL "sleeping")
    set(pause_state_${w} sleeping)
    set(pause_frames_${w} 0)
  elseif(pause_state_${w} STREQUAL "sleeping")
    math(EXPR pause_frames_${w} "${pause_frames_${w}} + 1")
    if(phase STREQUAL "asleep")
      set(pause_state_${w} slept)
      if(NOT alpha STREQUAL "0.00" OR pause_frames_${w} GREATER 30)
        fail("world ${w}'s stretch fell asleep after ${pause_frames_${w}} frames at opacity ${alpha}")
      endif()
    endif()
  endif()
endforeach()
if(pause_seen EQUAL 0)
  fail("no frame line shows the sleeping stretch")
endif()
if(NOT pause_state_2 MATCHES "^(awake|sleeping|slept)$" AND NOT pause_state_1 MATCHES "^(awake|sleeping|slept)$")
  fail("the sleeping stretch never woke fully as the hero came past the pad")
endif()

# The wall slide, the wall jump and the whirlwing glide (x 55 to 70), in
# order on the frame lines: off the road's end the hero falls against the
# pillar's face and slides down it, jumps off it to the shaft's wall and
# slides down that, walks under the pillar on the shaft's floor (past x
# 58), glides over the gap from its start (x 60 to 64.2) without touching
# its floor and walks up the landing to the road's height near x 70.
set(wall_step 0)
foreach(line IN LISTS level_lines)
  if(line MATCHES "  hero StateWallSlide 56\\.[0-9][0-9] [-0-9.]+ on edge [0-9]+ of wallslide_pillar")
    if(wall_step EQUAL 0)
      set(wall_step 1)
    endif()
  elseif(wall_step EQUAL 1 AND line MATCHES "  hero StateJump 5[56]\\.[0-9][0-9] [-0-9.]+ in the air")
    set(wall_step 2)
  elseif(wall_step EQUAL 2 AND line MATCHES "  hero StateWallSlide 55\\.[0-9][0-9] [-0-9.]+ on edge [0-9]+ of wallslide_cliff")
    set(wall_step 3)
  elseif(wall_step EQUAL 3 AND line MATCHES "  hero StateIdle 5[89]\\.[0-9][0-9] -5\\.00 on edge [0-9]+ of wallslide_cliff")
    set(wall_step 4)
  elseif(wall_step EQUAL 4 AND line MATCHES "  hero StateHelicopter 6[0-3]\\.[0-9][0-9] [-0-9.]+ in the air")
    set(wall_step 5)
  elseif(wall_step EQUAL 5 AND line MATCHES "  hero State[A-Za-z]+ 6[4-9]\\.[0-9][0-9] [-0-9.]+ on edge [0-9]+ of glide_landing")
    set(wall_step 6)
  elseif(wall_step EQUAL 6 AND line MATCHES "  hero State[A-Za-z]+ (69\\.[3-9]|70\\.[0-4])[0-9] -0\\.5[0-9] ")
    set(wall_step 7)
  endif()
  if(line MATCHES "  hero [^\n]* of glide_pit")
    fail("the hero fell into the gap: ${line}")
    break()
  endif()
endforeach()
if(NOT wall_step EQUAL 7)
  fail("the hero did not slide down the pillar, wall-jump to the shaft's wall, slide, walk under the pillar, glide over the gap and walk up to the road's end (step ${wall_step} of 7)")
endif()
if(NOT out MATCHES "zok: hero wall slides [2-9], glides 1; bounce to layer 0, players carried 0\n")
  fail("the closing report has no \"hero wall slides 2 or more, glides 1; bounce to layer 0, players carried 0\"")
endif()
# The default road has no bouncer to another layer; demo_data --layers
# throws the hero and a second player onto a scene at another depth and
# back (DemoLayersRoadTest.cmake).

# The zone walker stops in its extern "wait" for 2 s from the frame the hero
# enters the zone (its trigger's child hears the entry), then roams on; the
# first walker turns at least once (its walk reverses) and stays on its ground
# while it does.
set(hero_entry_time "")
set(wait_short "")
set(first_x "")
set(first_dir 0)
set(first_turns 0)
set(first_left "")
foreach(line IN LISTS frame_lines)
  if(NOT line MATCHES "  world 1  ")
    continue()
  endif()
  string(REGEX MATCH "^frame +[0-9]+  time +([0-9]+)\\.([0-9][0-9])" t "${line}")
  math(EXPR now "${CMAKE_MATCH_1} * 100 + ${CMAKE_MATCH_2}")
  if(hero_entry_time STREQUAL "" AND line MATCHES "entered \\([1-9][0-9]* by a player\\)")
    set(hero_entry_time ${now})
  endif()
  if(NOT hero_entry_time STREQUAL "")
    math(EXPR since "${now} - ${hero_entry_time}")
    if(since GREATER_EQUAL 0 AND since LESS 190 AND NOT line MATCHES "  zone walker wait")
      set(wait_short "${now}")
    endif()
  endif()
  if(line MATCHES "  walker (-?[0-9]+\\.[0-9][0-9]) -?[0-9.]+ on edge [0-9]+ of ground_")
    to_hundredths(${CMAKE_MATCH_1} x)
    if(NOT first_x STREQUAL "")
      set(dir 0)
      if(x GREATER first_x)
        set(dir 1)
      elseif(x LESS first_x)
        set(dir -1)
      endif()
      if(NOT dir EQUAL 0)
        if(NOT first_dir EQUAL 0 AND NOT dir EQUAL first_dir)
          math(EXPR first_turns "${first_turns} + 1")
        endif()
        set(first_dir ${dir})
      endif()
    endif()
    set(first_x ${x})
  elseif(NOT first_x STREQUAL "" AND first_left STREQUAL "" AND line MATCHES "  walker [-0-9.]+ [-0-9.]+ in the air")
    set(first_left "${now}")
  endif()
endforeach()
if(NOT first_left STREQUAL "")
  fail("the first walker left its ground at ${first_left} (hundredths)")
endif()
if(hero_entry_time STREQUAL "")
  fail("the hero never entered the zone")
elseif(NOT wait_short STREQUAL "")
  fail("the zone walker was not waiting at ${wait_short} (hundredths), within 2 s of the hero's entry")
endif()
if(first_turns LESS 1)
  fail("the first walker never turned on its ground")
endif()

# The hero's power-up displays: the heart comes with the pickup's full
# health and follows the hero, within 1.5 units of it on every frame, until
# the thorns' hit takes it away (its disappearance asked once, then); the
# box before the plank gives the first super-punch power-up's 3 units,
# shown as a trail of 3 particles; the combo at the plank launches them as
# 3 projectiles, and the gauge is idle after them. No repeller comes.
set(heart_first "")
set(heart_far "")
set(heart_lost "")
set(gauge_three "")
set(shots_three "")
set(gauge_after "")
set(vanished_more "")
set(repeller_seen "")
foreach(line IN LISTS frame_lines)
  if(NOT line MATCHES "^frame +([0-9]+) ")
    continue()
  endif()
  set(frame ${CMAKE_MATCH_1})
  if(NOT line MATCHES "  displays ([^\n]*) shots ([0-9]+) vanished ([0-9]+)")
    continue()
  endif()
  set(shown "${CMAKE_MATCH_1}")
  set(shots ${CMAKE_MATCH_2})
  set(vanished ${CMAKE_MATCH_3})
  if(heart_first STREQUAL "" AND shown MATCHES "^heart d ")
    set(heart_first ${frame})
    if(NOT line MATCHES "  p0 hp 8/8  ")
      fail("the heart comes without full health: ${line}")
    endif()
  endif()
  if(NOT heart_first STREQUAL "" AND heart_lost STREQUAL "")
    if(shown MATCHES "^heart d ([0-9]+)\\.([0-9][0-9])")
      if(heart_far STREQUAL "" AND (CMAKE_MATCH_1 GREATER 1 OR (CMAKE_MATCH_1 EQUAL 1 AND CMAKE_MATCH_2 GREATER 50)))
        set(heart_far "${line}")
      endif()
    else()
      set(heart_lost ${frame})
      if(NOT vanished EQUAL 1 OR NOT line MATCHES "  hero StateHitReceive 3[12]\\.")
        fail("the heart is not taken away by the thorns' hit, its disappearance asked once: ${line}")
      endif()
    endif()
  endif()
  if(vanished GREATER 1 AND vanished_more STREQUAL "")
    set(vanished_more "${line}")
  endif()
  if(gauge_three STREQUAL "" AND shown MATCHES "gauge 3( |$)")
    set(gauge_three ${frame})
  endif()
  if(shots_three STREQUAL "" AND shots EQUAL 3)
    set(shots_three ${frame})
  endif()
  if(NOT shots_three STREQUAL "" AND gauge_after STREQUAL "" AND shown MATCHES "gauge ")
    set(gauge_after "${line}")
  endif()
  if(shots GREATER 3)
    fail("more than the gauge's 3 projectiles: ${line}")
    break()
  endif()
  if(repeller_seen STREQUAL "" AND shown MATCHES "repeller")
    set(repeller_seen "${line}")
  endif()
endforeach()
if(heart_first STREQUAL "")
  fail("the heart never follows the hero")
endif()
if(NOT heart_far STREQUAL "")
  fail("the heart is 1.5 units or more from the hero: ${heart_far}")
endif()
if(heart_lost STREQUAL "")
  fail("the heart is never taken away")
endif()
if(gauge_three STREQUAL "" OR shots_three STREQUAL "")
  fail("the gauge does not show its 3 particles (frame ${gauge_three}) and launch 3 projectiles (frame ${shots_three})")
elseif(NOT gauge_three LESS shots_three OR NOT shots_three LESS heart_lost)
  fail("the gauge shows (frame ${gauge_three}) and launches (frame ${shots_three}) not before the hurt section (frame ${heart_lost})")
endif()
if(NOT gauge_after STREQUAL "")
  fail("the gauge shows again after its last projectile: ${gauge_after}")
endif()
if(NOT vanished_more STREQUAL "")
  fail("a heart's disappearance is asked more than once: ${vanished_more}")
endif()
if(NOT repeller_seen STREQUAL "")
  fail("a repeller comes on the road without the option: ${repeller_seen}")
endif()
if(NOT out MATCHES "\nzok: displays: heart shown [1-9][0-9]* frames, gauge projectiles 3, repeller 0 frames\n")
  fail("the closing report lacks the displays' line")
endif()

# The hurt section (x 30 to 40), its steps among the hero's road's above:
# the thorns' hurting bounce is a hit reaction that costs one hit point,
# and below the maximum the heart goes with all but the last point (8/8 to
# 1/8); the health reward past the thorns (x 38) gives one back as the hero
# walks through it (2/8), kept to the road's end, and the closing report
# counts the one hit and no death.
string(REGEX MATCH "p0 hp 1/8  [^\n]*  hero StateHitReceive 3[12]\\.[0-9][0-9] [^\n]*\n" found "${out}")
string(FIND "${out}" "${found}" at)
string(SUBSTRING "${out}" ${at} -1 rest)
if(NOT found)
  set(rest "")
endif()
string(REGEX MATCH "p0 hp [02-8]/8  [^\n]*  hero State[A-Za-z]+ ([-0-9.]+) [^\n]*\n" healed "${rest}")
set(healed_x "${CMAKE_MATCH_1}")
if(NOT healed MATCHES "^p0 hp 2/8  [^\n]* heart taken  ")
  fail("the health reward does not give the hero its second hit point past the thorns: ${healed}")
else()
  to_hundredths("${healed_x}" healed_x)
  if(healed_x LESS 3700 OR healed_x GREATER 3900)
    fail("the hit point comes back away from the health reward at x 38: ${healed}")
  endif()
  string(FIND "${rest}" "${healed}" at)
  string(SUBSTRING "${rest}" ${at} -1 rest)
  string(REGEX MATCH "p0 hp [013-8]/8" hurt_more "${rest}")
  if(hurt_more)
    fail("the hit points change again past the health reward: ${hurt_more}")
  endif()
endif()
if(NOT last_line MATCHES "  p0 hp 2/8  ")
  fail("the hero does not keep 2/8 past the hurt section to the road's end: ${last_line}")
endif()
if(NOT out MATCHES "\nzok: hero hits 1, deaths 0\n")
  fail("the closing report does not count the thorns' one hit and no death")
endif()

# The bramble where the first walkers roam (x -10, left of the hero's
# start): its punch stims reach the walkers passing through it and never
# the hero; the frame line's stims field counts what the level's stim
# components sent, and once the hero is past the ledge (x 20 on) the
# bramble is off screen and sends nothing; the closing report counts its
# stims, the frames it spent well off screen with none sent then, and the
# walkers it reached. The default road has no bramble before the exit.
# (The frame lines with the gameplay screen ready, picked from the list of
# frame lines: a search for the phrase with the rest of its line around it
# tries every character of the output, some 4 s of the test.)
set(stims_seen 0)
set(stims_far "")
foreach(line IN LISTS all_frame_lines)
  if(NOT line MATCHES "  screen Gameplay ready  ")
    continue()
  endif()
  if(NOT line MATCHES "  stims ([0-9]+)")
    fail("a gameplay frame line has no stims field: ${line}")
    break()
  endif()
  set(count "${CMAKE_MATCH_1}")
  if(count GREATER 0)
    math(EXPR stims_seen "${stims_seen} + 1")
    if(line MATCHES "  hero State[A-Za-z]+ ([0-9]+)\\.[0-9][0-9] " AND CMAKE_MATCH_1 GREATER_EQUAL 20)
      set(stims_far "${line}")
    endif()
  endif()
endforeach()
if(stims_seen LESS 60)
  fail("the bramble sends stims in ${stims_seen} gameplay frames only")
endif()
if(NOT stims_far STREQUAL "")
  fail("stims are sent with the hero past x 20, the bramble off screen: ${stims_far}")
endif()
if(NOT out MATCHES "\nzok: brambles: bramble_walkers sent [1-9][0-9]*, off screen [1-9][0-9]* frames sending 0, hits( walker_[0-9][0-9] [1-9][0-9]*)+\n")
  string(REGEX MATCH "zok: brambles: [^\n]*" found "${out}")
  fail("the walkers' bramble does not reach walkers alone, or sends off screen: ${found}")
endif()
if(out MATCHES "bramble_exit")
  fail("the default road has a bramble before the exit")
endif()
# The checkpoint's anchors at checkpoint_00 (-6, -0.5): spawn half a unit
# above it, the hint moved five units right in the level and pulled back
# onto its bounds' edge, two units right.
if(NOT out MATCHES "\nzok: sub-anchors: checkpoint spawn \\(-6\\.00, 0\\.00, 0\\.00\\) hint \\(-4\\.00, 1\\.50, 0\\.00\\)\n")
  string(REGEX MATCH "zok: sub-anchors: [^\n]*" found "${out}")
  fail("the checkpoint's anchors do not resolve as placed: ${found}")
endif()

# The Glets: every Glet on the hero's path is taken, in the order of its x
# (the row of ten, the ledge's three, the trigger Glet over the pad, the
# pad's two on the hero's bounce); the trigger Glet brings 5 and starts red
# mode for its 3 s, in which the pad's Glets bring 4 each; every flight
# arrives (nothing pending or flying at the end), and player 0's closing
# score is the sum of what the taken Glets (the creature's reward Glets
# among them) brought.
set(glet_names "")
set(glet_last_x "")
set(glet_sum 0)
string(REGEX MATCHALL "zok: glet [^ \n]+ taken at -?[0-9]+\\.[0-9][0-9] -?[0-9]+\\.[0-9][0-9] by p0, worth [0-9]+\n"
  glet_takes "${out}")
foreach(take IN LISTS glet_takes)
  string(REGEX MATCH "zok: glet ([^ \n]+) taken at (-?[0-9]+\\.[0-9][0-9]) -?[0-9.]+ by p0, worth ([0-9]+)" m "${take}")
  set(name "${CMAKE_MATCH_1}")
  set(worth "${CMAKE_MATCH_3}")
  to_hundredths(${CMAKE_MATCH_2} x)
  math(EXPR glet_sum "${glet_sum} + ${worth}")
  if(NOT name MATCHES "^glet_([0-9][0-9]|trigger)$")
    continue()
  endif()
  list(APPEND glet_names "${name}")
  if(NOT glet_last_x STREQUAL "" AND x LESS glet_last_x)
    fail("the Glet ${name} was taken after one further right")
  endif()
  set(glet_last_x ${x})
  if(name STREQUAL "glet_trigger" AND NOT worth EQUAL 5)
    fail("the trigger Glet brought ${worth}, not 5")
  elseif(name MATCHES "^glet_1[34]$" AND NOT worth EQUAL 4)
    fail("the pad's Glet ${name} brought ${worth}, not 4 in red mode")
  elseif(name MATCHES "^glet_(0[0-9]|1[0-2])$" AND NOT worth EQUAL 1)
    fail("the Glet ${name} brought ${worth}, not 1")
  endif()
endforeach()
set(glet_expected glet_00 glet_01 glet_02 glet_03 glet_04 glet_05 glet_06 glet_07 glet_08 glet_09 glet_10 glet_11
  glet_12 glet_trigger glet_13 glet_14)
if(NOT glet_names STREQUAL glet_expected)
  fail("the Glets taken were \"${glet_names}\", not \"${glet_expected}\"")
endif()
set(red_frames 0)
set(glet_last_line "")
foreach(line IN LISTS frame_lines)
  if(line MATCHES "  glets p0 [0-9]+ pending [0-9]+ flying [0-9]+ red")
    math(EXPR red_frames "${red_frames} + 1")
  endif()
  if(line MATCHES "  glets p0 ")
    set(glet_last_line "${line}")
  endif()
endforeach()
# 3 s at 60 frames a second: the frame of the trigger's take to the first
# whose red time passes 3 s.
if(red_frames LESS 179 OR red_frames GREATER 182)
  fail("red mode showed on ${red_frames} frame line(s), not 3 s of them")
endif()
# The prize bubbles past the pad: both wait hidden at their places until
# the hero, thrown by the pad, lands on the bubble platform (x 17.3 to
# 20.7), which releases them together; each flies from the platform to its
# place (x 18.5 and 19.4, y -0.3) and is popped there by the hero, the
# Glet bubble first: its five Glets credited to the hero at once (worth 4
# each when red mode is on at the pop, else 1), then the heart power-up.
set(bubble_step 0)
set(bubble_worth 0)
foreach(line IN LISTS level_lines)
  if(bubble_step EQUAL 0 AND line MATCHES "  bubbles 0 popped 0 glets waiting 18\\.50 -0\\.30 powerup waiting 19\\.40 -0\\.30 ")
    set(bubble_step 1)
  elseif(bubble_step EQUAL 1 AND line MATCHES "  bubbles [1-9]")
    if(NOT line MATCHES "  hero State[A-Za-z]+ (17\\.[3-9]|1[89]\\.[0-9]|20\\.[0-6])[0-9] -0\\.50 on edge [0-9]+ of [a-z_]+ [^\n]*  bubbles 2 popped 0 glets flight [^\n]* powerup flight ")
      fail("the bubbles are not released together at the hero's landing on the platform: ${line}")
    endif()
    set(bubble_step 2)
  elseif(bubble_step EQUAL 2 AND line MATCHES "  bubbles 2 popped 0 glets flight 18\\.[0-9][0-9] -(1\\.|0\\.[5-9])[0-9]+ powerup flight 19\\.[0-9][0-9] -(1\\.|0\\.[5-9])[0-9]+ ")
    # Under their places on the way up.
    set(bubble_step 3)
  elseif(bubble_step EQUAL 3 AND line MATCHES "  bubbles 2 popped 1 ")
    if(NOT line MATCHES "  bubbles 2 popped 1 glets gone 18\\.50 -0\\.30 powerup [a-z-]+ 19\\.40 -0\\.30 ")
      fail("the Glet bubble is not the first popped, at its place: ${line}")
    endif()
    if(line MATCHES "  glets p0 [0-9]+ pending [0-9]+ flying [0-9]+ red  ")
      set(bubble_worth 20)
    else()
      set(bubble_worth 5)
    endif()
    set(bubble_step 4)
  elseif(bubble_step EQUAL 4 AND line MATCHES "  bubbles 2 popped 2 ")
    if(NOT line MATCHES "  bubbles 2 popped 2 glets gone 18\\.50 -0\\.30 powerup gone 19\\.40 -0\\.30 ")
      fail("the power-up bubble is not popped at its place: ${line}")
    endif()
    set(bubble_step 5)
  endif()
endforeach()
if(NOT bubble_step EQUAL 5)
  fail("the bubbles did not wait, go together at the landing, fly up to their places and pop there one after the other (step ${bubble_step} of 5)")
endif()
if(NOT out MATCHES "\nzok: prizes popped: 5 Glets to player 0, the heart power-up to player 0; health rewards taken 1 \\(\\+1 hit points, 0 substitutes\\)\n")
  fail("the closing report does not list the bubbles' prizes and the health reward")
endif()
math(EXPR glet_sum "${glet_sum} + ${bubble_worth}")
if(NOT glet_last_line MATCHES "  glets p0 ${glet_sum} pending 0 flying 0")
  fail("the level's last frame line does not show player 0's score ${glet_sum} with nothing pending or flying: ${glet_last_line}")
endif()
if(NOT out MATCHES "\nzok: glets: p0 score ${glet_sum}(, p[1-3] score [0-9]+)*\n")
  fail("the closing report does not give player 0's score ${glet_sum}")
endif()
# The HUD row: player 0's entry counts the Glets collected and pulses as
# they land; slots 1 to 3 hold the join prompts until remotes 1 to 3 join,
# each joining player's count taking the slot after those in play.
if(NOT out MATCHES "\nzok: hud: player 0 count ${glet_sum}, pulses [1-9][0-9]*, joins 3; offscreen bubbles [0-9]+; dead souls [0-9]+\n")
  fail("the closing report does not give player 0's HUD count ${glet_sum} with its pulses and the three joins")
endif()
set(hud_pulsed 0)
set(hud_prompts 0)
set(hud_joined 0)
foreach(line IN LISTS level_lines)
  if(line MATCHES "  hud 0:[0-9]+/[0-9.]+/[1-5] ")
    set(hud_pulsed 1)
  endif()
  if(line MATCHES "  hud 0:[0-9]+/[0-9.]+/[0-9] [1-3]:join/[0-9.]+/0 [1-3]:join/[0-9.]+/0 [1-3]:join/[0-9.]+/0  ")
    set(hud_prompts 1)
  endif()
  if(line MATCHES "  hud 0:${glet_sum}/[0-9.]+/[0-9] 1:0/[0-9.]+/[0-9] 2:0/[0-9.]+/[0-9] 3:0/[0-9.]+/[0-9]  ")
    set(hud_joined 1)
  endif()
endforeach()
if(NOT hud_pulsed OR NOT hud_prompts OR NOT hud_joined)
  fail("the HUD row did not pulse (${hud_pulsed}), show the three prompts beside player 0's count (${hud_prompts}) or end the level with the slots in order 0 to 3 (${hud_joined})")
endif()
# The fourth run: the developer cheats on (--cheats) with a script of its
# own: the controllers' script up to the hero's road, then the hero stands
# at the first checkpoint while pad 1's Classic Controller holds ZL and
# presses right (the next checkpoint), later ZL and down (the current one
# again). Each teleport fades the screen out, moves the hero behind the
# black screen and fades back in: the frame line's sequence field walks its
# states in order with the fade beside it, the hero stands at the second
# checkpoint's spawn point (checkpoint_01 on the ledge, x 9) after the first
# and stays there after the second, and the covered frames are dark. Every
# frame is drawn from display copy 840 (some 30 frames before the first
# teleport) to 1180 (some 35 after the second), where the brightness the
# frame lines give is read; the others, some 400, are not drawn.
set(cheat_from 840)
set(cheat_until 1180)
if(hero_lines_at GREATER -1)
  string(SUBSTRING "${pads}" 0 ${hero_lines_at} cheat_pads)
  string(APPEND cheat_pads "# The checkpoint teleport cheat: ZL with right, then ZL with down.\n"
    "12000 1 classic ZL\n" "12100 1 classic ZL+RIGHT\n" "12200 1 classic ZL\n" "12300 1 classic 0\n"
    "16000 1 classic ZL\n" "16100 1 classic ZL+DOWN\n" "16200 1 classic ZL\n" "16300 1 classic 0\n"
    "20000 0 stick 0 0\n")
  file(WRITE "${WORK_DIR}/cheat_pads.txt" "${cheat_pads}")
  execute_process(COMMAND "${PROGRAM}" --data "${data}" --nand "${WORK_DIR}/nand_cheats" --pads "${WORK_DIR}/cheat_pads.txt"
      --cheats --raster-from ${cheat_from} --raster-until ${cheat_until} --virtual-clock --frame-line every fastexit=0
    RESULT_VARIABLE rc OUTPUT_VARIABLE cheat_out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run with --cheats failed (${rc}):\n${err}")
  endif()
  # Before the first teleport the hero stands at checkpoint_00, then the
  # states in order, twice.
  set(steps "checkpoint checkpoint_00 current  [^\n]*hero StateIdle -6\\.00 -0\\.50 ")
  foreach(round 1 2)
    list(APPEND steps
      "  fade Fade_Default covering [^\n]*  seq TeleportCheat WaitFadeOut"
      "  fade Fade_Default covered 1\\.00[^\n]*  seq TeleportCheat WaitFadeOut"
      "  seq TeleportCheat WaitFadeIn"
      "  fade none[^\n]*  seq none")
    if(round EQUAL 1)
      # The first teleport lands the hero on the second checkpoint's spot.
      list(APPEND steps "checkpoint checkpoint_01 current  [^\n]*hero StateIdle 9\\.00 0\\.25 on edge [0-9]+ of ledge")
    endif()
  endforeach()
  in_order(cheat_out "--cheats" ${steps})
  # A line gives the last drawn frame: the teleports' lines name frames
  # drawn after ${cheat_from} (0, before any is drawn) and before
  # ${cheat_until} (where the drawing ends); a road that moves them moves
  # the two numbers.
  string(REGEX MATCHALL "gx frame [0-9]+ [^\n]*  seq TeleportCheat" cheat_seq_lines "${cheat_out}")
  set(cheat_seq_frames "")
  foreach(line IN LISTS cheat_seq_lines)
    string(REGEX MATCH "^gx frame ([0-9]+)" found "${line}")
    list(APPEND cheat_seq_frames ${CMAKE_MATCH_1})
  endforeach()
  if(cheat_seq_frames)
    list(GET cheat_seq_frames 0 cheat_first_seq)
    list(GET cheat_seq_frames -1 cheat_last_seq)
    if(NOT cheat_first_seq GREATER cheat_from)
      fail("--cheats: the first teleport starts at the drawn frame ${cheat_first_seq}, not after --raster-from ${cheat_from}: lower it")
    endif()
    if(NOT cheat_last_seq LESS cheat_until)
      fail("--cheats: the second teleport ends at the drawn frame ${cheat_last_seq}, not before --raster-until ${cheat_until}: raise it")
    endif()
  endif()
  string(REGEX MATCHALL "[^\n]*\n" cheat_lines "${cheat_out}")
  set(cheat_last "")
  foreach(line IN LISTS cheat_lines)
    if(line MATCHES "^frame ")
      set(cheat_last "${line}")
    endif()
  endforeach()
  if(NOT cheat_last MATCHES "checkpoint checkpoint_01 current  [^\n]*hero StateIdle 9\\.00 0\\.25 ")
    fail("--cheats: the hero is not back at checkpoint_01's spot after the teleport to the current one: ${cheat_last}")
  endif()
  # The covered frames are dark: under a third of the brightness before.
  set(cheat_bright "")
  set(cheat_dark "")
  foreach(line IN LISTS cheat_lines)
    if(line MATCHES "  fade none luma ([0-9]+)[^\n]*  seq none" AND cheat_dark STREQUAL "")
      set(cheat_bright ${CMAKE_MATCH_1})
    elseif(line MATCHES "  fade Fade_Default covered 1\\.00 luma ([0-9]+)[^\n]*  seq TeleportCheat")
      if(cheat_dark STREQUAL "" OR CMAKE_MATCH_1 GREATER cheat_dark)
        set(cheat_dark ${CMAKE_MATCH_1})
      endif()
    endif()
  endforeach()
  if(cheat_bright STREQUAL "" OR cheat_dark STREQUAL "")
    fail("--cheats: no brightness before the teleport (${cheat_bright}) or while covered (${cheat_dark})")
  else()
    math(EXPR cheat_third "${cheat_bright} / 3")
    if(NOT cheat_dark LESS cheat_third)
      fail("--cheats: a covered frame (brightness ${cheat_dark}) is not dark beside ${cheat_bright} before")
    endif()
  endif()
  if(NOT cheat_out MATCHES "\nzok: sequences: restore after death 0 \\(done 0\\), checkpoint cut-scene 0 \\(done 0\\), teleport cheat 2 \\(done 2\\)\n")
    fail("--cheats: the closing report does not count two teleports run to their end")
  endif()
  # Without --cheats the combination does nothing: the main run has no
  # teleport.
  if(out MATCHES "seq TeleportCheat")
    fail("the main run, without --cheats, ran a teleport")
  endif()
endif()

# The world map after the level: the loading screen (its five phases: the
# switch to the first world's loading map, the fade-in, the title, the wait
# and the leaving) hands over the world map, where the leader stands on the completed level's spot
# and the three players who joined follow it, 20, 40 and 60 records behind;
# the stick walks it along the path, a jump up to the mid spot and on to
# demo_level_2's spot, open since the first level's completion, where A
# enters that level through a second loading screen; the run ends in it.
in_order(out "the world map's road"
  "zok: level demo_level completed at frame [0-9]+\n"
  "  wm loading phase 0 countdown [0-9]+\n"
  "  wm loading phase 1 countdown [0-9]+\n"
  "  wm loading phase 2 countdown [0-9]+\n"
  "  wm loading phase 3 countdown [0-9]+\n"
  "  wm loading phase 4 countdown 0\n"
  "screen WorldMap idle  [^\n]*  wm map stand spot demo_level Completed leader 0\\.00 0\\.00 standing followers 20 40 60 king 3 beams 4\n"
  "screen WorldMap idle  [^\n]*  wm map walk spot none leader [0-9.]+ 0\\.00 walking followers 20 40 60 king 3 beams 4\n"
  "screen WorldMap idle  [^\n]*  wm map jump spot none leader [0-9.]+ [0-9.]+ walking followers 20 40 60 king 3 beams 4\n"
  "screen WorldMap idle  [^\n]*  wm map walk spot none leader [0-9.]+ 1\\.50 walking followers 20 40 60 king 3 beams 4\n"
  "screen WorldMap idle  [^\n]*  wm map stand spot demo_level_2 Open leader 9\\.00 1\\.50 standing followers 20 40 60 king 3 beams 4\n"
  "screen WorldMapLoading [^\n]*  wm loading phase 0 countdown [0-9]+\n"
  "  wm loading phase 2 countdown [0-9]+\n"
  "  wm loading phase 4 countdown 0\n"
  "screen Gameplay [^\n]*  stargate 0 lamps 0/2 lit  [^\n]*wm next demo_level_2\n"
  # demo_level_2: the hero crosses the stargate's trigger; its manager
  # chooses the first sequence (no flag world completed, the B world
  # closed), which lights the two lamps linked with index 1; the hero goes
  # on to the exit, and the run ends back on the world map, the leader on
  # the completed level's spot.
  "screen Gameplay [^\n]*hero StateIdle 2[2-4]\\.[0-9][0-9] [^\n]*  stargate 1 lamps 2/2 lit  [^\n]*wm next demo_level_2\n"
  "screen Gameplay [^\n]*hero State(Idle|ExitLevel) (29|30)\\.[0-9][0-9] [^\n]*  level demo_level_2 state 4  "
  "screen WorldMapLoading [^\n]*  wm loading phase 0 countdown [0-9]+\n"
  "  wm loading phase 2 countdown [0-9]+\n"
  "  wm loading phase 4 countdown 0\n"
  "screen WorldMap idle  [^\n]*  wm map stand spot demo_level_2 Completed leader 9\\.00 1\\.50 standing followers 20 40 60 king 3 beams 4\n")
if(NOT run_last_line MATCHES "screen WorldMap idle  [^\n]*  wm map stand spot demo_level_2 Completed leader 9\\.00 1\\.50 standing followers 20 40 60 king 3 beams 4$")
  fail("the run does not end on the world map after demo_level_2: ${run_last_line}")
endif()
if(NOT out MATCHES "\nzok: stargate: sequence 1, 2 actors triggered, lamps lit 2 of 2\n")
  fail("the closing report lacks the stargate's line")
endif()
# The footpaths: on the first visit of the world map the unlock sequence
# opens the demo level's spot, whose path grows (branch state 1) to the mid
# spot, whose own path grows on to demo_level_2's spot, and both are open
# (state 2); the demo level's footpath answers the sequence before it ends.
# On the second visit every branch is open from the first frame.
in_order(out "the footpaths' growth"
  "seq WMUnlock OpeningPaths[^\n]*  footpath spot_demo_level 1 0\\.[0-9][0-9]  "
  "  footpath spot_demo_level 1 [1-5]\\.[0-9][0-9]  "
  "  footpath mid_spot 1 [0-9.]+  "
  "  footpath spot_demo_level 2 [0-9.]+  "
  "wm next demo_level_2\n"
  "screen WorldMap idle  [^\n]*  footpath spot_demo_level 2 [0-9.]+  [^\n]*wm map stand spot demo_level_2 Completed")
string(FIND "${out}" "wm next demo_level_2\n" second_level)
if(NOT second_level EQUAL -1)
  string(SUBSTRING "${out}" ${second_level} -1 second_visit)
  if(second_visit MATCHES "  footpath [^ ]+ [0-9]*1")
    fail("on the second visit of the world map a footpath still grows")
  endif()
endif()
# The statistics board: its texts spawned and filled from the save when
# the world map loaded; the default road has no recap and no bonus spot.
if(NOT out MATCHES "\nzok: world map: stats cages [0-9]+ teeth [0-9]+; recap none; bonus none\n")
  fail("the closing report lacks the world map's statistics line")
endif()
string(REGEX MATCH "\nzok: footpaths: demo_level opened 2 branches in ([0-9]+) frames, answered at frame ([0-9]+); sign demo_level_2 hidden at frame ([0-9]+)\n" paths_line "${out}")
if(paths_line STREQUAL "")
  fail("the closing report lacks the footpaths' line")
else()
  set(paths_answered "${CMAKE_MATCH_2}")
  # The last frame of the unlock sequence comes after the answer.
  string(REGEX MATCHALL "frame +[0-9]+ [^\n]*seq WMUnlock" unlock_frames "${out}")
  list(GET unlock_frames -1 unlock_last)
  string(REGEX MATCH "frame +([0-9]+)" unlock_last "${unlock_last}")
  if(NOT paths_answered LESS_EQUAL "${CMAKE_MATCH_1}")
    fail("the footpath answered at frame ${paths_answered}, after the unlock sequence's last frame ${CMAKE_MATCH_1}")
  endif()
endif()
# The loading map's sequence driver: one start command each visit, one
# level request on the way to demo_level_2, none on the ways back.
if(out MATCHES "loading driver [0-9]+ [2-9]" OR out MATCHES "loading driver [2-9]")
  fail("a loading map's driver started its sequence or asked for a level more than once")
endif()
if(NOT out MATCHES "loading driver 1 1  ")
  fail("the loading map's driver did not ask for demo_level_2")
endif()
# The sign beside demo_level_2's spot: the level needs no Brizzle on the
# main road, the sign disables itself on its first frame.
if(out MATCHES "  sign \"")
  fail("the main road's requirement sign showed a text")
endif()
# The rescue's cage is demo_data --cage's (demo_cage_road).
if(out MATCHES "cage [0-9] brizzles" OR NOT out MATCHES "\nzok: cages broken: none\n")
  fail("the main road shows a cage, or its closing report lacks \"cages broken: none\"")
endif()
# The main road has no doors (demo_data --doors has them: the test
# demo_doors_road).
if(out MATCHES "seq ChangePage|seq HiddenArea|seq ScaleDoor" OR NOT out MATCHES "\nzok: doors: none\n")
  fail("the main road shows a door sequence, or its closing report lacks \"doors: none\"")
endif()
# No level of the main road holds a scene settings actor.
if(NOT out MATCHES "\nzok: scene settings: none applied\n")
  fail("the main road's closing report lacks \"scene settings: none applied\"")
endif()
# Along the path the leader only moves right and up, from the first spot to
# the second.
set(wm_x -1)
foreach(line IN LISTS all_frame_lines)
  if(line MATCHES "  wm map [a-z-]+ spot [^\n]* leader ([0-9]+)\\.([0-9][0-9]) [0-9.]+ ")
    math(EXPR x "${CMAKE_MATCH_1} * 100 + 1${CMAKE_MATCH_2} - 100")
    if(x LESS wm_x)
      fail("the leader walks back along the path: ${line}")
      break()
    endif()
    set(wm_x ${x})
  endif()
endforeach()
# On the world map every frame with the leader in place has the three
# followers.
if(out MATCHES "  wm map (stand|walk|jump) spot [^\n]* leader [^\n]* followers (none|[0-9]+|[0-9]+ [0-9]+)( king [0-9]+ beams [0-9]+)?\n")
  fail("a world-map frame lacks a follower: ${CMAKE_MATCH_0}")
endif()
if(NOT out MATCHES "\nzok: world map: loading screens 3, map frames [1-9][0-9]*, leader demo_level -> mid_spot -> demo_level_2 x 0\\.00 to 9\\.00, walked [1-9][0-9]* frames, followers 3 at 20 40 60, entered demo_level_2, king state 3 beams drawn [1-9][0-9]* frames\n")
  fail("the closing report lacks the world map's line")
endif()
# The crystal king beside demo_level's spot: demo_level is completed when
# the run reaches the world map, so the king stands in state 3 from its
# first frame there and draws its four quads on every map frame after it.
if(out MATCHES "  wm map [^\n]* king [0-24-9] ")
  fail("the crystal king stands in another state than 3: ${CMAKE_MATCH_0}")
endif()
string(REGEX MATCHALL "  wm map [^\n]* king 3 beams 4\n" king_frames "${out}")
list(LENGTH king_frames king_frame_count)
if(king_frame_count LESS 60)
  fail("the crystal king shines its beams on ${king_frame_count} world-map frames only")
endif()

# demo_level_2 starts with the water and swing section, walked right
# (tools/demo_data/sections/water/DemoWaterRoad.h): the hero dives into the pool, jumps out
# onto the bank, swings over the pit, lands past it and dances.
set(second_level_lines "${all_frame_lines}")
list(FILTER second_level_lines INCLUDE REGEX "  wm next demo_level_2$")
water_stages(second_level_lines "demo_level_2" 1 -23 -15 -10)
if(NOT out MATCHES "\nzok: hero swims 1, swings 1, dances 1\n")
  fail("the closing report does not count one swim, one swing and one dance")
endif()

# Nobody hangs from another player on the main road (demo_data --hang has
# the co-op hang climb, tools/demo_data/sections/hang/DemoHangRoadTest.cmake).
if(out MATCHES "  hang p[0-3] " OR out MATCHES "\nzok: co-op hang: ")
  fail("the main road shows a hero hanging from another player")
endif()

# The camera limits over the first level hold nobody long and kill nobody:
# the frame line counts the players' soft-collision pushes, and the
# closing report names no death by the limits.
if(NOT out MATCHES "  softcoll [0-9]+  [^\n]*wm ")
  fail("the frame line lacks the soft collisions' field before the world map's")
endif()
if(NOT out MATCHES "\nzok: camera limits: pushes [0-9]+ frames, deaths 0(; [^\n]*)?\n")
  fail("the closing report lacks the camera limits' line, or a player died of the limits")
endif()

# The level's exit tells every hero the level is won: player 0's hero plays
# its exit animation, which tells the game manager once a frame past its end
# marker, before the exit ends the level 0.6 s later.
in_order(out "the exit animation at the level's end"
  "zok: level demo_level completed at frame [0-9]+\n"
  "  hero StateExitLevel [-0-9.]+ [-0-9.]+ [^\n]*  scripted exit 0 perch 0  "
  "  hero StateExitLevel [-0-9.]+ [-0-9.]+ [^\n]*  scripted exit [1-9][0-9]* perch 0  ")
if(NOT out MATCHES "\nzok: exit animation ended for p0\n")
  fail("the closing report does not say that player 0's exit animation ended")
endif()
# In demo_level_2, past the dance, the walking hero jumps into the box over
# his head, flies up to the perch and lands on it.
in_order(out "the jump to position onto demo_level_2's perch"
  "zok: level demo_level completed at frame [0-9]+\n"
  "screen Gameplay [^\n]*  hero StateJump [1-7]\\.[0-9]+ [^\n]*  level demo_level_2 "
  "screen Gameplay [^\n]*  hero StateJumpToPos [-0-9.]+ [-0-9.]+ [^\n]*  level demo_level_2 [^\n]*  scripted exit 0 perch 0  "
  "screen Gameplay [^\n]*  hero State[A-Za-z]+ [2-7]\\.[0-9]+ 2\\.[0-9]+ on edge 0 of perch [^\n]*  scripted exit 0 perch 1  ")
if(NOT out MATCHES "\nzok: jump to position: p0 landed on perch\n")
  fail("the closing report does not say that player 0 landed on the perch")
endif()
# Past the dance the hero walks through Fizbo's box: Fizbo appears, his
# auto-advancing bubble says its two sentences, and once it is done and
# the hero has left the box he leaves, his actor disabled at the end.
in_order(out "Fizbo's appearance in demo_level_2"
  "screen Gameplay [^\n]*  bubble fizbo sentence 1/2 state Hidden  [^\n]*wm next demo_level_2\n"
  "screen Gameplay [^\n]*  bubble fizbo sentence 1/2 state Appearing  "
  "screen Gameplay [^\n]*  bubble fizbo sentence 2/2 state (Appearing|Talking)  "
  "screen Gameplay [^\n]*  bubble fizbo sentence 2/2 state Talking  "
  "screen Gameplay [^\n]*  bubble fizbo sentence 2/2 state Leaving  "
  "screen Gameplay [^\n]*  bubble fizbo sentence 2/2 state Leaving off  ")
# Past the stargate's trigger the hero jumps onto the talking hat, stops
# and hops once on it: the first landing wakes its bubble on its first
# sentence, the second steps it to the second; he walks on to the exit on
# the hat's plank.
in_order(out "the talking hat's two sentences in demo_level_2"
  "screen Gameplay [^\n]*  bubble hat sentence 1/2 state asleep  [^\n]*wm next demo_level_2\n"
  "screen Gameplay [^\n]*  hero StateJump 2[3-5]\\.[0-9]+ [^\n]*  bubble hat sentence 1/2 state awake  "
  "screen Gameplay [^\n]*  hero StateIdle 2[5-7]\\.[0-9]+ 0\\.00 [^\n]*  bubble hat sentence 1/2 state awake  "
  "screen Gameplay [^\n]*  hero StateJump 2[5-7]\\.[0-9]+ [^\n]*  bubble hat sentence 1/2 state awake  "
  "screen Gameplay [^\n]*  hero StateIdle 2[5-7]\\.[0-9]+ 0\\.00 [^\n]*  bubble hat sentence 2/2 state awake  "
  "screen Gameplay [^\n]*  hero State(Idle|ExitLevel) (29|30)\\.[0-9][0-9] [^\n]*  bubble hat sentence 2/2 state awake  ")
# The frame written some half a second after the hat's second sentence
# shows its text over the hat: the region of the frame matches the
# expected picture (tests/data/road/hat_second_sentence.png, made from that
# frame by scripts/compare_frames.py --region 300,352,190,58 --write-region).
# (Its frame lines first: the expression tried on every line of the output
# took a second.)
set(hat_lines "${all_frame_lines}")
list(FILTER hat_lines INCLUDE REGEX "  bubble hat sentence 2/2 ")
set(hat_line "")
if(hat_lines)
  list(GET hat_lines 0 hat_first)
  string(REGEX MATCH "gx frame ([0-9]+) hash [0-9a-f]+[^\n]*  bubble hat sentence 2/2 " hat_line "${hat_first}")
endif()
if(NOT hat_line)
  fail("no frame line shows the hat's second sentence")
else()
  math(EXPR hat_frame "(${CMAKE_MATCH_1} + 28) / 4 * 4")
  if(hat_frame LESS files_from)
    fail("the hat's frame ${hat_frame} comes before the first frame file (--frames-out-from ${files_from}): lower it")
  endif()
  string(LENGTH "${hat_frame}" hat_digits)
  math(EXPR hat_pad "6 - ${hat_digits}")
  string(REPEAT "0" ${hat_pad} hat_zeros)
  set(hat_picture "${WORK_DIR}/frames/frame_${hat_zeros}${hat_frame}.png")
  execute_process(COMMAND "${PYTHON}" "${COMPARE_FRAMES}" --region 300,352,190,58 --max-share 0.02
      "${hat_picture}" "${CMAKE_CURRENT_LIST_DIR}/../../tests/data/road/hat_second_sentence.png"
    RESULT_VARIABLE hat_differs OUTPUT_VARIABLE hat_report ERROR_VARIABLE hat_report)
  if(hat_differs)
    fail("the frame at the hat's second sentence (${hat_picture}) does not show its text:\n${hat_report}")
  endif()
endif()
if(NOT out MATCHES "\nzok: talk: fizbo said 2 left; hat said 2\n")
  fail("the closing report does not say that Fizbo said his two sentences and left and the hat said its two")
endif()
# Past the perch the hero walks under the suction pipe's mouth: sucked up
# along the curve into the mouth, carried along the pipe's frieze (x growing
# along its edges), blown out of its exit and landing on the ground beyond.
in_order(out "the hero's ride through demo_level_2's suction pipe"
  "screen Gameplay [^\n]*  hero StateIdle 9\\.[0-9]+ -0\\.50 on edge 0 of ground [^\n]*  level demo_level_2 "
  "screen Gameplay [^\n]*  hero StateCaughtInPipe 1[01]\\.[0-9]+ [0-9.]+ [^\n]*  ride aspi_pipe suction  "
  "screen Gameplay [^\n]*  hero StateCaughtInPipe 11\\.[0-9]+ 3\\.[0-9]+ [^\n]*  ride aspi_pipe pipe  "
  "screen Gameplay [^\n]*  hero StateCaughtInPipe 12\\.[0-9]+ 4\\.[0-9]+ [^\n]*  ride aspi_pipe pipe  "
  "screen Gameplay [^\n]*  hero StateCaughtInPipe 14\\.[0-9]+ 4\\.50 [^\n]*  ride aspi_pipe pipe  "
  "screen Gameplay [^\n]*  hero StateCaughtInPipe 16\\.[0-9]+ 4\\.50 [^\n]*  ride aspi_pipe pipe  "
  "screen Gameplay [^\n]*  hero StateCaughtInPipe 1[67]\\.[0-9]+ 4\\.50 [^\n]*  ride aspi_pipe exit  "
  "screen Gameplay [^\n]*  hero StateFalling 1[89]\\.[0-9]+ [^\n]*  level demo_level_2 "
  "screen Gameplay [^\n]*  hero StateIdle 2[0-2]\\.[0-9]+ -0\\.50 on edge 0 of ground_stargate ")
if(NOT out MATCHES "\nzok: rides: pipe aspi_pipe took 1, blew out 1\n")
  fail("the closing report does not say that the suction pipe took the hero in and blew him out")
endif()
# No partner hangs on the hero at the cliff on the main road: the other
# players join only near the exit, past the ledges.

# The game's checkpoints on the road: checkpoint_00 plain; the last-player
# trigger over the ground before the exit records the hero and, since the
# players who have just joined have no hero in the level, fires at its
# delay (0.75 s) before he reaches the exit; the end-of-level checkpoint
# on the exit commits the level, writes slot 0 once and reports the end of
# the level, then is the current checkpoint; the closing report counts both
# levels' ends and the three writes of slot 0 (the new game's and the two
# levels' ends).
if(NOT out MATCHES "checkpoint checkpoint_00 current  kind plain  ")
  fail("checkpoint_00 is not shown as a plain checkpoint")
endif()
in_order(out "the last-player trigger and the end-of-level checkpoint"
  "  lastplayer waiting 1 in  "
  "zok: last-player trigger fired by its delay with 1 in at frame [0-9]+\n"
  "  lastplayer fired delay  "
  "zok: checkpoint checkpoint_end current at frame ([0-9]+)\nzok: checkpoint_end ends the level at frame [0-9]+\nzok: level demo_level completed at frame [0-9]+\n"
  "checkpoint checkpoint_end current  kind level-end  save slot 0 writing  ")
string(REGEX MATCHALL "zok: checkpoint_end ends the level at frame" level_ends "${out}")
list(LENGTH level_ends level_end_count)
if(NOT level_end_count EQUAL 2)
  fail("the end-of-level checkpoint ends ${level_end_count} levels, not both")
endif()
if(NOT out MATCHES "\nzok: checkpoints: no ranking; level ends 2; slot 0 writes 3; last player fired by its delay with 1 in\n")
  fail("the closing report lacks the checkpoints' line (no ranking, two level ends, slot 0 written three times, the last-player trigger by its delay)")
endif()

# The world map's overlays on the main road: the game came to the world map
# for the first time, so the counters fade in with the totals and nothing
# flies, the announcer has nothing to say, and the loading screens show the
# titles of the world map, demo_level_2 and the world map again.
if(NOT out MATCHES "screen WorldMap idle  [^\n]*  overlay brizzles 0.00/0 teeth 0.00/0 alpha 0.[5-9][0-9] [^\n]* icons 0  [^\n]*wm map stand spot demo_level Completed")
  fail("the world map's counters did not show the totals on the first level's spot")
endif()
if(out MATCHES "  unlock [0-9]")
  fail("the announcer talked on a first visit of the world map")
endif()
if(NOT out MATCHES "\nzok: world-map overlays: brizzles 0 -> 0, teeth 0 -> 0, icons flown 0; unlock sentences 0, paged 0; titles \"The world map\", \"Second demo level\", \"The world map\"\n")
  fail("the closing report does not tell the world map's counters at the totals, no sentence and the three titles")
endif()

# The tutorials: the start's prompt (the hero's Nunchuk; player 1 does not
# play on this road) while he stands in its zone, gone once he has walked
# out of it; the sprint tutorial at the plank as he bounces in, switched
# off for good when he leaves it upward: landing back in its zone and
# standing there through the punches, he sees no prompt.
in_order(out "the tutorials"
  "hero StateIdle -6\\.00 -0\\.50 on edge [0-9]+ of ground_left[^\n]*  tutorial 4  wm "
  "hero StateIdle [0-9]\\.[0-9][0-9] -0\\.50 on edge [0-9]+ of ground_right[^\n]*lastplayer [a-z]+ [0-9]+ [a-z]+  wm "
  "hero StateJump 1[5-6]\\.[0-9][0-9] [^\n]*  tutorial 4  wm "
  "hero StateIdle 17\\.90 -0\\.50 [^\n]*lastplayer [a-z]+ [0-9]+ [a-z]+  wm ")
string(FIND "${out}" "  tutorial 4  " last_prompt REVERSE)
string(FIND "${out}" "hero StateIdle 17.90 -0.50" first_stand)
if(last_prompt GREATER first_stand)
  fail("a tutorial prompt shows again after the hero landed back in the sprint tutorial's zone")
endif()
if(NOT out MATCHES "\nzok: tutorials shown: tutorial_start \\(pad types 4\\), tutorial_sprint \\(pad types 4\\); sprint tutorial switched off; prompt drew \"Move with the Control Stick, jump with A\", \"Hold Z to run\"\n")
  fail("the closing report does not name the two tutorials shown, the sprint tutorial switched off and the two lines the prompt drew")
endif()

# The text reads: the level's title, a line of letters, measured in the
# frame's pixels at the top centre, covers part of its box only and crosses
# two strokes in many columns (a row of filled cells would cover most of
# its box and cross one stroke in each column).
if(NOT out MATCHES "zok: the level's title in frame [0-9]+ at \\([0-9]+, [0-9]+\\) to \\([0-9]+, [0-9]+\\): ink ([0-9]+)% of its box, ([0-9]+)\\.([0-9][0-9]) strokes a column\n")
  fail("the run did not measure the level's title in the frame's pixels")
else()
  set(title_ink ${CMAKE_MATCH_1})
  set(title_strokes "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
  if(title_ink LESS 10 OR title_ink GREATER 45 OR title_strokes LESS 140)
    fail("the level's title does not read as letters: ink ${title_ink}% of its box, ${title_strokes} hundredths of strokes a column")
  endif()
endif()
# The heroes stand on the world map's ground: in the last frame the grass
# begins just below the shirt of the hero at the middle, his legs' length
# (some 20 rows of the 456), not two units lower.
if(NOT out MATCHES "zok: in the last frame drawn \\([0-9]+\\) the ground begins ([0-9]+) row\\(s\\) below the hero's shirt")
  fail("no hero over the ground in the middle of the last frame")
elseif(CMAKE_MATCH_1 GREATER 28)
  fail("the hero stands ${CMAKE_MATCH_1} rows over the world map's ground in the last frame, not on it")
endif()

# The front end's screens are seen, in order: the logo screen, then the
# intro movie, then the press-start page (the title over it) and the slot
# page, each on screen for a second (60 frames) at least. The script holds
# the A that ends the logos through the movie and lets it go on the
# press-start page a second after the movie has ended; it starts the new
# game a second after the slot page has taken input (it waits on both).
# A page is seen from the later of its state's first frame and the movie's
# last one (the movie covers the screens under it) to the frame the next
# state takes over.
string(REGEX MATCHALL "\nframe +[0-9]+ [^\n]*  movie intro frame [0-9]+/[0-9]+" intro_frames "${out}")
list(LENGTH intro_frames intro_frame_count)
set(front_end_frames "")
foreach(state ShowingPressStart PressingStart ShowingMainMenu_SaveLoad_WaitingForAction ShowingMainMenu_NewGame_Action)
  if(NOT out MATCHES "zok: main menu ${state} at frame ([0-9]+)\n")
    fail("the main menu never reaches ${state}")
    set(front_end_frames "")
    break()
  endif()
  list(APPEND front_end_frames ${CMAKE_MATCH_1})
endforeach()
string(REGEX MATCH "zok: the logo screen ended after ([0-9]+) frame" logos "${out}")
set(logo_frames "${CMAKE_MATCH_1}")
if(intro_frame_count EQUAL 0 OR NOT logos)
  fail("no logo screen or no intro movie frames to put the front end's screens in order")
elseif(front_end_frames)
  list(GET intro_frames 0 intro_first)
  string(REGEX MATCH "frame +([0-9]+) " found "${intro_first}")
  set(intro_start_frame "${CMAKE_MATCH_1}")
  math(EXPR intro_last_index "${intro_frame_count} - 1")
  list(GET intro_frames ${intro_last_index} intro_last)
  string(REGEX MATCH "frame +([0-9]+) " found "${intro_last}")
  set(intro_end_frame "${CMAKE_MATCH_1}")
  if(intro_start_frame LESS logo_frames)
    fail("the intro movie plays from frame ${intro_start_frame}, behind the logo screen (${logo_frames} frames)")
  endif()
  list(GET front_end_frames 0 press_start_frame)
  list(GET front_end_frames 1 pressed_frame)
  list(GET front_end_frames 2 slots_frame)
  list(GET front_end_frames 3 new_game_frame)
  foreach(page "press start|${press_start_frame}|${pressed_frame}" "slot|${slots_frame}|${new_game_frame}")
    string(REPLACE "|" ";" page "${page}")
    list(GET page 0 name)
    list(GET page 1 from)
    list(GET page 2 to)
    if(intro_end_frame GREATER from)
      set(from ${intro_end_frame})
    endif()
    math(EXPR seen "${to} - ${from}")
    if(seen LESS 60)
      fail("the ${name} page shows ${seen} frame(s) after the intro movie (frame ${intro_end_frame}) before the next state (frame ${to}), not a second")
    endif()
  endforeach()
  if(NOT pressed_frame LESS slots_frame OR NOT slots_frame LESS new_game_frame)
    fail("press start (frame ${pressed_frame}), the slot page (frame ${slots_frame}) and the new game (frame ${new_game_frame}) are out of order")
  endif()
endif()

# Sound to the end: from the level's start to the end of the run (the two
# levels and the world map between and after them) every ten seconds of the
# mix hold sound: the levels' music, the world map's, the sounds. The mix
# holds 1/60 s for each frame the game updates, so the level's start is
# taken at its frame count less the front end's pauses (none before it).
string(REGEX MATCH "zok: the gameplay screen is ready at frame ([0-9]+)" ready "${out}")
set(ready_frame "${CMAKE_MATCH_1}")
set(wav "${WORK_DIR}/run.wav")
if(NOT ready OR NOT EXISTS "${wav}")
  fail("no level start or no mix written (${wav}) to look for sound in")
else()
  file(SIZE "${wav}" wav_size)
  # 32000 stereo 16-bit samples a second: 128000 bytes, after the 44-byte
  # header; 1/60 s is 2133 bytes (whole samples: 533 of 4 bytes).
  math(EXPR wav_from "44 + ${ready_frame} * 533 * 4")
  set(window 1280000)
  set(windows 0)
  set(silent "")
  math(EXPR wav_to "${wav_from} + ${window}")
  while(NOT wav_to GREATER wav_size)
    file(READ "${wav}" samples OFFSET ${wav_from} LIMIT ${window} HEX)
    if(NOT samples MATCHES "[1-9a-f]")
      math(EXPR second "(${wav_from} - 44) / 128000")
      list(APPEND silent "${second} s")
    endif()
    math(EXPR windows "${windows} + 1")
    set(wav_from ${wav_to})
    math(EXPR wav_to "${wav_from} + ${window}")
  endwhile()
  if(windows LESS 5)
    fail("the mix holds ${windows} ten-second window(s) after the level's start, not the levels and the map")
  endif()
  if(silent)
    string(REPLACE ";" ", " silent "${silent}")
    fail("the mix is silent for ten seconds from: ${silent}")
  endif()
endif()

road_finish("the demo road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
