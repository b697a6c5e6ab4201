# Run by CTest (tools/CMakeLists.txt): the program's start-up over a table
# of host options and command arguments, on the demo data folder the set-up
# wrote (ProgramData.cmake: DATA_DIR/clean, which the program only reads).
# Each case gives the arguments (","-separated: one argument each), the exit
# status, a pattern its stdout and stderr together must hold and,
# optionally, one they must not hold. Then, in shard 0, the tools' own
# options: the help of each, and demo_data into a folder of an earlier run.
# Case n runs in shard n % SHARDS (SHARD from 0; one shard without them).
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DBUNDLE_WRITER=... -DWORK_DIR=... -DDATA_DIR=...
#         [-DSHARD=i -DSHARDS=n] -P ProgramOptionsTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM BUNDLE_WRITER WORK_DIR DATA_DIR)
if(NOT DEFINED SHARDS)
  set(SHARD 0)
  set(SHARDS 1)
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
set(data "${DATA_DIR}/clean")
if(NOT EXISTS "${data}/secure_fat.gf" OR NOT EXISTS "${DATA_DIR}/full/HomeButton2")
  message(FATAL_ERROR "no demo data in ${DATA_DIR} (the set-up test program_data)")
endif()

# Pads scripts: one with a bad line, one with button names.
file(WRITE "${WORK_DIR}/bad_pads.txt" "0 0 connect\n5 0 buttons Q\n")
file(WRITE "${WORK_DIR}/named_pads.txt" "0 0 connect\n50 0 buttons B+ONE\n80 0 buttons 0\n")
# A FIFO as the pads script: opening it would wait for a writer.
execute_process(COMMAND mkfifo "${WORK_DIR}/pads.fifo" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot make the FIFO ${WORK_DIR}/pads.fifo")
endif()
# A once the logos have shown, then (after the intro movie) Home in the level, and Home again,
# which closes the menu; or Home pressed and held (the menu opens and is
# never closed).
file(WRITE "${WORK_DIR}/home_pads.txt"
  "0 0 connect\n6000 0 buttons A\n6100 0 buttons 0\n8600 0 buttons HOME\n8700 0 buttons 0\n"
  "9000 0 buttons HOME\n9100 0 buttons 0\n")
file(WRITE "${WORK_DIR}/home_held_pads.txt" "0 0 connect\n6000 0 buttons A\n6100 0 buttons 0\n8600 0 buttons HOME\n")
# A data folder with nothing in it, and one of other files.
file(MAKE_DIRECTORY "${WORK_DIR}/empty-data")
file(WRITE "${WORK_DIR}/other-data/notes.txt" "not the game's data")
# A frame folder of an earlier run: its frames go, the rest stays.
file(WRITE "${WORK_DIR}/old-frames/frame_000999.png" "old")
file(WRITE "${WORK_DIR}/old-frames/notes.txt" "kept")

# args | status | pattern [| absent pattern]. "@" stands for the data
# folder's options (--data DIR --frames 8 --unpaced), "@f" for the data
# with the console's screens on the virtual clock (--data DIR/full --frames
# 10 --virtual-clock); both print the frame line every frame (--frame-line
# every), which the patterns read.
set(cases
  # The help: every host option with its default, the engine options.
  "--help|0|  --frame-every N +N for --frames-out \\(which it needs\\) \\(1 to 100000. default 1\\)\n  --help"
  "-h|0|  --data DIR +the folder that stands for the disc \\(default build/demo-data\\)"
  "--help|0|The framework reads:\n  no_warnings=N [^\n]*\n  no_soundfree=N"
  "--help|0|  fastexit=N +the exit code after the loop"
  # A pads script that does not read is refused before start-up.
  "@,--pads,${WORK_DIR}/bad_pads.txt|2|zok: [^\n]*bad_pads.txt: line 2: bad button word|zok: disc root"
  "@,--pads,${WORK_DIR}/none.txt|2|zok: [^\n]*none.txt: cannot open \\(No such file or directory\\)"
  # A folder, a FIFO or a device is refused at once with what it is.
  "@,--pads,${WORK_DIR}|2|zok: [^\n]*: is a directory, not a controllers' script\n|zok: disc root"
  "@,--pads,${WORK_DIR}/pads.fifo|2|zok: [^\n]*pads.fifo: is a FIFO, not a controllers' script\n|zok: disc root"
  "@,--pads,/dev/null|2|zok: /dev/null: is a character device, not a controllers' script\n|zok: disc root"
  "@,--pads,${WORK_DIR}/named_pads.txt,fastexit=0|0|zok: exit 0"
  # An engine option nobody reads is warned about; those read are not.
  "@,foo=bar,fastexit=0|0|zok: warning: nothing reads the engine option \"foo=bar\". the framework reads no_warnings, no_soundfree,"
  "@,fastexit=0,language=1,world/demo/demo_level.isc|0|zok: exit 0|warning"
  # --frame-every picks the frames --frames-out writes.
  "--frame-every,2|2|--frame-every picks the frames --frames-out writes"
  "--raster,--frame-every,2|2|--frame-every picks the frames"
  # --frames-out-from holds back the files before a frame (and needs the folder).
  "--frames-out-from,8|2|--frames-out-from holds back the first files of --frames-out"
  "@,--frames-out,${WORK_DIR}/late,--frames-out-from,6,fastexit=0|0|zok: frames to [^\n]*/late, every 1. written from frame 6 on\n"
  # --draw-every draws those frames and writes none (demo_level_road
  # compares its hashes with a run's that wrote them).
  "--draw-every,4,--frames-out,${WORK_DIR}/drawn|2|--draw-every writes no frame. --frames-out DIR with --frame-every N"
  "--draw-every,4,--window|2|--draw-every draws on the virtual clock"
  "--draw-every,0|2|--draw-every takes a count from 1 to 100000"
  "@,--draw-every,2,fastexit=0|0|zok: frames drawn every 2, none written\n.*gx frame [0-9]+ hash [0-9a-f]+|zok: frames to"
  # --raster-until ends the drawing of --raster or --raster-from after a
  # frame: the last frame drawn stays that one.
  "--help|0|  --raster-until N +with --raster or --raster-from, the frames after the N-th display copy are drawn only"
  "--raster-until,900|2|--raster-until ends the drawing of --raster or --raster-from. give one of them with it"
  "--raster-from,600,--raster-until,500|2|--raster-until 500 comes before --raster-from 600"
  "--raster,--raster-until,10,--window|2|--raster-until stops drawing frames. --window draws every frame"
  "@,--raster-from,2,--raster-until,3,fastexit=0|0|  gx frame 3 hash [0-9a-f]+  |  gx frame [4-9] hash"
  # A disc error needs the host's clock; 0 or a word is no frame.
  "--dvd-error-at,400,--virtual-clock|2|--dvd-error-at needs the host's clock"
  "--dvd-error-at,0|2|--dvd-error-at takes a count from 1 to 1000000, not \"0\""
  "--dvd-error-at,soon|2|--dvd-error-at takes a count from 1 to 1000000"
  "@,--frames-out,${WORK_DIR}/a/b/c,--frame-every,1000,fastexit=0|0|zok: frames to [^\n]*/a/b/c, every 1000\n"
  "@,--frames-out,${data}/secure_fat.gf/frames|1|zok: cannot make the frame folder \"[^\n]*secure_fat.gf/frames\" \\(Not a directory\\)"
  "@,--frames-out,${WORK_DIR}/old-frames,--frame-every,1000,fastexit=0|0|every 1000. 1 frame_\\*.png of an earlier run removed\n"
  # --cheats turns the developer cheats on through the engine option the
  # game reads, which draws no warning.
  "--help|0|  --cheats +turns the developer cheats on \\(the engine option cheats=1\\)"
  "@,--cheats,cheatAllPlayersTogether=1,fastexit=0|0|zok: exit 0|nothing reads the engine option"
  # --audio-out writes the mix as a WAV file, its folder made; a folder, or
  # a file's folder that cannot be made, is refused. Every run closes with
  # the mix's levels.
  "--help|0|  --audio-out FILE +what the audio stand-in mixes is written to FILE as a 16-bit stereo WAV"
  "@,--audio-out,${WORK_DIR}/sound/deep/run.wav,fastexit=0|0|zok: audio to [^\n]*/sound/deep/run.wav, 16-bit stereo WAV at 32000 Hz\n.*zok: audio mixed [0-9.]+ s \\([1-9][0-9]* stereo samples at 32000 Hz\\): peak [0-9]+ of 32767, 0 sample\\(s\\) clipped, RMS [0-9.]+. written to [^\n]*/sound/deep/run.wav\n"
  "@,--audio-out,${WORK_DIR},fastexit=0|1|zok: the audio file \"[^\n]*\" names a folder, not a file"
  "@,--audio-out,${data}/secure_fat.gf/run.wav|1|zok: cannot make the audio file's folder \"[^\n]*secure_fat.gf\" \\(Not a directory\\)"
  "@,fastexit=0|0|zok: audio mixed [0-9.]+ s \\([0-9]+ stereo samples at 32000 Hz\\): peak [0-9]+ of 32767, [0-9]+ sample\\(s\\) clipped, RMS [0-9.]+\n|written to"
  # Home opens the menu only with a storage folder for its files: without
  # one, or with --nand naming a file, the run says why it did not open
  # (and a file as the storage fails the run).
  "@f,--pads,${WORK_DIR}/home_pads.txt,fastexit=0|0|zok: Home pressed at frame [0-9]+, but the home-button menu could not open: its files are not on the storage: cannot write \"homebtn.arc\" to the storage \\(the run has no storage folder: give --nand DIR\\)\n|menu opened at"
  "@f,--pads,${WORK_DIR}/home_pads.txt,--nand,${data}/secure_fat.gf,fastexit=0|1|could not open: its files are not on the storage: cannot write \"homebtn.arc\" to the storage \\(--nand \"[^\n]*secure_fat.gf\" is not a folder\\)\n(.*\n)*zok: [^\n]*secure_fat.gf: is a file, not a folder \\(the folder that stands for the console's storage\\)\n"
  "@f,--pads,${WORK_DIR}/home_pads.txt,--nand,${WORK_DIR}/nand-home,fastexit=0|0|zok: the home-button menu opened at frame [0-9]+ and closed after [0-9]+ frame\\(s\\) drawn\n|could not open"
  # The frame limit counts the menu's frames: a menu never closed ends at
  # the limit, and so does the run.
  "@f,--pads,${WORK_DIR}/home_held_pads.txt,--nand,${WORK_DIR}/nand-held,--frame-limit,550,fastexit=0|0|zok: the home-button menu opened at frame [0-9]+ and closed after [0-9]+ frame\\(s\\) drawn, at the frame limit\n(frame [^\n]*\n)*zok: the loop ended at frame [0-9]+, before the demo road was over\n"
  # The load report names the map that was asked for.
  "@,map=world/mine.isc,fastexit=0|1|zok: world/mine.isc: Missing file: world/mine.isc \\(its bundle mine_WII.ipk missing|demo_level"
  # Host options.
  # Host options.
  # The frame line's two ways; another word is refused.
  "--help|0|  --frame-line WHEN +when the frame line prints: \"changes\", once a second of game time[^\n]*\\(default changes\\)\n"
  "--frame-line,sometimes|2|--frame-line takes \"changes\" or \"every\", not \"sometimes\""
  "--frame-line|2|--frame-line needs a value"
  "--frames,0|2|--frames takes a count from 1 to 100000, not \"0\""
  "--frames,-3|2|--frames takes a count"
  "--frame-every,x|2|--frame-every takes a count"
  "--bogus|2|unknown host option --bogus"
  "-x|2|unknown host option -x"
  "--data|2|--data needs a value"
  "--data,${WORK_DIR}/none|1|no demo data folder"
  # An empty folder, or one of other files, fails at start-up naming the
  # first file it lacks, before any frame runs; the game configuration's
  # line gives its reason.
  "--data,${WORK_DIR}/empty-data,fastexit=0|1|Cannot load the game configuration: \\(no path\\): common.alias: Missing file: common.alias\n.*zok: the data folder [^\n]*/empty-data cannot start the game: its first failed file is localisation/localisation.loc: missing \\(No such file or directory\\)\n|\nframe +[0-9]+ "
  "--data,${WORK_DIR}/other-data,fastexit=0|1|zok: the data folder [^\n]*/other-data cannot start the game: its first failed file is localisation/localisation.loc: missing|\nframe +[0-9]+ "
  # The exit code after the loop: the option, or the console's 1 (and then
  # no teardown).
  "@,fastexit=0|0|zok: exit 0"
  "@,fastexit=3|3|zok: exit 3"
  "@|1|zok: exit 1 \\(the console's default exit: fastexit=0 gives 0 and the full teardown\\)\n"
  # An empty root ends the program at once, with 0.
  "@,root=|0|zok: shut down\nzok: exit 0"
  # An engine option the framework reads, with a value it cannot use, is
  # refused before start-up as a malformed host option is: its key, the
  # value and what it takes.
  "@,fps=0,fastexit=0|2|zok: the engine option fps takes a loop rate above 0 and at most 1000 frames a second, not \"0\"\n|zok: disc root"
  "@,fps=-30,fastexit=0|2|zok: the engine option fps takes a loop rate [^\n]*, not \"-30\""
  "@,fps=fast,fastexit=0|2|zok: the engine option fps takes a loop rate [^\n]*, not \"fast\""
  "@,fps=nan,fastexit=0|2|zok: the engine option fps takes a loop rate [^\n]*, not \"nan\""
  "@,fps=1e30,fastexit=0|2|zok: the engine option fps takes a loop rate [^\n]*, not \"1e30\""
  "@,fps=30,fastexit=0|0|zok: exit 0"
  "@,language=999,fastexit=0|2|zok: the engine option language takes a language from 0 to 12, or 13 for the console's, not \"999\"\n|zok: disc root"
  "@,assert=zz,fastexit=0|2|zok: the engine option assert takes an assertion mask from 0 to 4294967295, or -1 for every assertion, not \"zz\"\n|zok: disc root"
  "@,assert=-1,fastexit=0|0|zok: exit 0"
  "@,fastexit=0,port=80x|2|zok: the engine option port takes a whole number from 0 to 4294967295, not \"80x\""
  "@,fastexit=300|2|zok: the engine option fastexit takes an exit code from 0 to 255, or -1 for the console's default, not \"300\""
  # The boot table: to the map given (the demo level by default).
  "@,fastexit=0|0|map \"world/demo/demo_level.isc\", boot table to the map"
  "@,world/demo/demo_level.isc,fastexit=0|0|boot table to the map"
  # The language: the console's among the texts' (English, French, German,
  # Spanish, Italian, Dutch), English when it is not one of them, and then
  # stderr says so; the option "language" overrides it.
  "@,fastexit=0|0|zok: language 0 \\(console 1\\), title \"Demo level\""
  "@,--language,3,fastexit=0|0|zok: language 1 \\(console 3\\), title \"Niveau de demonstration\""
  "@,--language,2,fastexit=0|0|zok: language 3 \\(console 2\\), title \"Demo-Level\""
  "@,--language,0,fastexit=0|0|zok: language 0 \\(console 0\\), title \"Demo level\"\n.*zok: the texts lack ZOK_LANGUAGE_JAPANESE \\(console language 0\\): the ZOK_LANGUAGE_ENGLISH texts are used\n"
  "@,--language,4,fastexit=0|0|zok: language 4 \\(console 4\\), title \"Nivel de demostracion\"|the texts lack"
  "@,--language,3,language=3,fastexit=0|0|zok: language 3 \\(console 3\\)"
  "--language,12|2|--language takes a console language from 0 to 9"
  # The host's frame limit ends the loop (the power button), road or not;
  # the teardown follows.
  "@,--frame-limit,3,fastexit=0|0|frame   3  time [^\n]*\nzok: the loop ended at frame 3, before the demo road was over\nzok: audio mixed [^\n]*\nzok: record managers up [^\n]*\nzok: record managers missing [^\n]*\nzok: shut down"
  "--frame-limit,0|2|--frame-limit takes a count from 1 to 1000000"
  # A fault stops the program with the signal and the address, status
  # 128 + signal (SIGSEGV: 11).
  "@,simulatecrash=1|139|zok: fault: signal 11 \\(SIGSEGV, access fault\\) at address 0x10. stopped")

set(failures "")
set(index -1)
set(ranOldFrames OFF)
set(ranLateFrames OFF)
foreach(case IN LISTS cases)
  math(EXPR index "${index} + 1")
  math(EXPR shard "${index} % ${SHARDS}")
  if(NOT shard EQUAL SHARD)
    continue()
  endif()
  if(case MATCHES "old-frames")
    set(ranOldFrames ON)
  endif()
  if(case MATCHES "/late,")
    set(ranLateFrames ON)
  endif()
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 argtext)
  list(GET fields 1 status)
  list(GET fields 2 pattern)
  set(absent "")
  list(LENGTH fields n)
  if(n GREATER 3)
    list(GET fields 3 absent)
  endif()
  string(REPLACE "," ";" args "${argtext}")
  list(TRANSFORM args REPLACE "^@$" "--data;${data};--frames;8;--unpaced;--frame-line;every")
  list(TRANSFORM args REPLACE "^@f$" "--data;${DATA_DIR}/full;--frames;10;--virtual-clock;--frame-line;every")
  execute_process(COMMAND "${PROGRAM}" ${args}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
  if(NOT "${rc}" STREQUAL "${status}")
    string(APPEND failures "[${argtext}]: exit ${rc}, not ${status}\n${out}\n${err}\n")
  elseif(NOT "${out}${err}" MATCHES "${pattern}")
    string(APPEND failures "[${argtext}]: the output lacks \"${pattern}\":\n${out}\n${err}\n")
  elseif(absent AND "${out}${err}" MATCHES "${absent}")
    string(APPEND failures "[${argtext}]: the output holds \"${absent}\":\n${out}\n${err}\n")
  endif()
endforeach()

# The earlier run's frame went, the other file stayed.
if(ranOldFrames AND (EXISTS "${WORK_DIR}/old-frames/frame_000999.png" OR NOT EXISTS "${WORK_DIR}/old-frames/notes.txt"))
  string(APPEND failures "--frames-out: the earlier frame stayed or another file went\n")
endif()

# --frames-out-from 6: frame 6 written, frame 5 (drawn) not.
if(ranLateFrames AND (EXISTS "${WORK_DIR}/late/frame_000005.png" OR NOT EXISTS "${WORK_DIR}/late/frame_000006.png"))
  string(APPEND failures "--frames-out-from 6: frame 5 was written or frame 6 was not\n")
endif()

if(NOT SHARD EQUAL 0)
  if(failures)
    message(FATAL_ERROR "${failures}")
  endif()
  file(REMOVE_RECURSE "${WORK_DIR}")
  return()
endif()

# The frame line by default: once a second of game time and on each change
# of screen or map state, none of its lines over 200 characters, the other
# lines (the closing report's among them) whole. The same start-up with
# --frame-line every (the demo's script through the front end into the
# level) gives the screens the default's lines must all show, and the
# seconds they run.
foreach(way every changes)
  execute_process(COMMAND "${PROGRAM}" --data "${DATA_DIR}/full" --pads "${DATA_DIR}/full/demo_pads.txt"
      --nand "${WORK_DIR}/nand-${way}" --virtual-clock --frame-limit 500 --frame-line ${way} fastexit=0
    RESULT_VARIABLE rc OUTPUT_VARIABLE way_${way} ERROR_VARIABLE err TIMEOUT 90)
  if(NOT rc EQUAL 0)
    string(APPEND failures "[--frame-line ${way}]: exit ${rc}\n${way_${way}}\n${err}\n")
  endif()
endforeach()
string(REGEX MATCHALL "[^\n]*\n" every_lines "${way_every}")
string(REGEX MATCHALL "[^\n]*\n" changes_lines "${way_changes}")
set(every_states "")
set(every_seconds "")
set(every_frames 0)
set(every_others "")
foreach(line IN LISTS every_lines)
  if(line MATCHES "^frame +[0-9]+  time +([0-9]+)\\.[^\n]*  screen ([^\n]*)  p0 ")
    list(APPEND every_seconds ${CMAKE_MATCH_1})
    list(APPEND every_states "${CMAKE_MATCH_2}")
    math(EXPR every_frames "${every_frames} + 1")
  elseif(NOT line MATCHES "^zok: (frames to|disc root|audio)")
    list(APPEND every_others "${line}")
  endif()
endforeach()
list(REMOVE_DUPLICATES every_seconds)
set(changes_heads 0)
set(changes_others "")
set(changes_text "")
foreach(line IN LISTS changes_lines)
  string(LENGTH "${line}" length)
  if(length GREATER 201 AND line MATCHES "^(frame |  )")
    string(APPEND failures "--frame-line changes: a frame line of ${length} characters: ${line}")
  endif()
  if(line MATCHES "^frame +[0-9]+  time ")
    math(EXPR changes_heads "${changes_heads} + 1")
  elseif(NOT line MATCHES "^  " AND NOT line MATCHES "^zok: (frames to|disc root|audio)")
    list(APPEND changes_others "${line}")
  endif()
  string(APPEND changes_text "${line}")
endforeach()
# Fewer frame lines than the every-frame run's (which the front end's
# screens already thin to one in 30 frames), one at least for each second
# run.
list(LENGTH every_seconds seconds)
if(NOT every_frames GREATER 20 OR NOT changes_heads LESS every_frames OR changes_heads LESS seconds)
  string(APPEND failures "--frame-line changes printed ${changes_heads} frame lines for ${every_frames} frames and ${seconds} seconds\n")
endif()
foreach(second IN LISTS every_seconds)
  if(NOT changes_text MATCHES "(^|\n)frame +[0-9]+  time +${second}\\.")
    string(APPEND failures "--frame-line changes: no frame line in second ${second}\n")
  endif()
endforeach()
# Each screen and map state of the every-frame run shows (its words may
# wrap onto the next line: compared without the line breaks).
string(REGEX REPLACE "\n  " "  " changes_joined "${changes_text}")
list(REMOVE_DUPLICATES every_states)
foreach(state IN LISTS every_states)
  string(FIND "${changes_joined}" "screen ${state}  p0 " at)
  if(at LESS 0)
    string(APPEND failures "--frame-line changes: the state \"${state}\" never shows\n")
  endif()
endforeach()
# The other lines, the closing ones among them, are the same.
if(NOT every_others STREQUAL changes_others)
  string(REPLACE ";" "" a "${every_others}")
  string(REPLACE ";" "" b "${changes_others}")
  string(APPEND failures "--frame-line changes: the lines other than the frame lines differ:\n${a}\n--\n${b}\n")
endif()

# The tools' help: exit 0, every option with its default.
foreach(tool "${DEMO_DATA}|--help|  --replace +empties OUT-DIR[^\n]*\\(default off: a folder that is not empty is refused\\)\n[^\n]*\n\nDamage kinds[^\n]*\n  scene-unknown-class"
             "${DEMO_DATA}|-h|  template-zero "
             "${DEMO_DATA}|--help|  --players N +writes N player identities \\(1 to 4\\)[^\n]*\\(default 1\\)\n  --creatures N +adds N creatures \\(up to 1000\\)[^\n]*\\(default 0\\)\n"
             "${DEMO_DATA}|--help|  --bestiary +makes a new game open demo_bestiary, a level of its own[^\n]*\\(default off: a new game opens the demo level\\)\n"
             "${DEMO_DATA}|--help|  --results +makes the first level's exit go through the end-of-level map[^\n]*\\(default off: the exit takes the players back to the world map\\)\n"
             "${BUNDLE_WRITER}|--help|Flags of ipk[^\n]*\n  -z +store the following files compressed \\(default raw\\)"
             "${BUNDLE_WRITER}|-h|usage: bundle_writer ipk OUT.ipk")
  string(REPLACE "|" ";" fields "${tool}")
  list(GET fields 0 program)
  list(GET fields 1 flag)
  list(GET fields 2 pattern)
  execute_process(COMMAND "${program}" ${flag} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "${pattern}")
    string(APPEND failures "[${program} ${flag}]: exit ${rc}, or stdout lacks \"${pattern}\":\n${out}\n${err}\n")
  endif()
endforeach()

# The crowd's counts: a count out of range, a word or a crowd with
# --each-damage, the pedestal's road with --each-damage or a pit, and the
# co-op hang climb's, the layers', the chest's, the rides', the breakables', the fire's, the geysers', the stack's, the switches', the trees', the launchers', the bestiary's, the stones' and the results stage's with another road, are
# refused with their reason and exit 2, writing nothing.
foreach(refused "--creatures|2000|--creatures takes a number from 0 to 1000, not \"2000\""
                "--players|0|--players takes a number from 1 to 4, not \"0\""
                "--players|five|--players takes a number from 1 to 4, not \"five\""
                "--players|2,--each-damage|--each-damage writes the level as it is: not with --players, --creatures, --revive or --solo"
                "--pedestal|--each-damage|--each-damage writes the level as it is: not with --pedestal"
                "--pedestal|--revive|--pedestal plays its own road: not with --revive or --solo"
                "--hang|--water|--hang plays its own road: not with --pedestal, --water, --attackers, --revive or --solo"
                "--layers|--solo|--layers plays its own road: not with --pedestal, --hang, --water, --attackers, --sequence, --revive or --solo"
                "--platforms|--doors|--platforms plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --doors, --cage, --ending, --revive or --solo"
                "--cagemap|--water|--cagemap plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --ending, --revive, --solo or --ground"
                "--doors|--cagemap|--doors plays its own road: not with"
                "--cages|--cagemap|--cages plays its own road: not with --cagemap"
                "--doors|--cage|--doors plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --cage, --ending, --revive or --solo"
                "--chest|--doors|--chest plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --doors, --ground, --stargate, --cage, --platforms, --rank, --ending, --revive or --solo"
                "--chest|--stargate|--chest plays its own road: not with"
                "--rides|--chest|--rides plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --doors, --ground, --stargate, --cage, --platforms, --chest, --rank, --ending, --join, --revive or --solo"
                "--rides|--join|--rides plays its own road: not with"
                "--breakables|--rides|--breakables plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --doors, --ground, --stargate, --cage, --platforms, --chest, --rides, --rank, --ending, --join, --revive or --solo"
                "--fire|--breakables|--fire plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --doors, --ground, --stargate, --cage, --platforms, --chest, --rides, --breakables, --rank, --ending, --join, --revive or --solo"
                "--geysers|--breakables|--geysers plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --doors, --ground, --stargate, --cage, --platforms, --chest, --rides, --breakables, --fire, --rank, --ending, --join, --revive or --solo"
                "--stacks|--breakables|--stacks plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --doors, --ground, --stargate, --cage, --platforms, --chest, --rides, --breakables, --fire, --geysers, --rank, --ending, --join, --revive or --solo"
                "--stacks|--ending|--stacks plays its own road: not with"
                "--switches|--breakables|--switches plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --doors, --ground, --stargate, --cage, --platforms, --chest, --rides, --breakables, --fire, --geysers, --stacks, --rank, --ending, --join, --revive or --solo"
                "--switches|--solo|--switches plays its own road: not with"
                "--trees|--breakables|--trees plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --doors, --ground, --stargate, --cage, --platforms, --chest, --rides, --breakables, --fire, --geysers, --stacks, --switches, --rank, --ending, --join, --revive or --solo"
                "--trees|--solo|--trees plays its own road: not with"
                "--launchers|--trees|--launchers plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --doors, --ground, --stargate, --cage, --platforms, --chest, --rides, --breakables, --fire, --geysers, --stacks, --switches, --trees, --rank, --ending, --join, --revive or --solo"
                "--launchers|--solo|--launchers plays its own road: not with"
                "--bestiary|--launchers|--bestiary plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --doors, --ground, --stargate, --cage, --platforms, --chest, --rides, --breakables, --fire, --geysers, --stacks, --switches, --trees, --launchers, --rank, --ending, --join, --revive or --solo"
                "--bestiary|--ground|--bestiary plays its own road: not with"
                "--stones|--trees|--stones plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --doors, --ground, --stargate, --cage, --platforms, --chest, --rides, --breakables, --fire, --geysers, --stacks, --switches, --trees, --launchers, --bestiary, --rank, --ending, --join, --revive or --solo"
                "--stones|--join|--stones plays its own road: not with"
                "--results|--stones|--results plays its own road: not with --pedestal, --water, --attackers, --hang, --sequence, --layers, --doors, --ground, --stargate, --cage, --platforms, --chest, --rides, --breakables, --fire, --geysers, --stacks, --switches, --trees, --launchers, --bestiary, --stones, --abyss, --rank, --ending, --join, --revive or --solo"
                "--results|--cage|--results plays its own road: not with")
  string(REPLACE "|" ";" fields "${refused}")
  list(GET fields 0 option)
  list(GET fields 1 value)
  list(GET fields 2 pattern)
  string(REPLACE "," ";" value "${value}")
  execute_process(COMMAND "${DEMO_DATA}" ${option} ${value} "${WORK_DIR}/refused"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${pattern}" OR EXISTS "${WORK_DIR}/refused")
    string(APPEND failures "[demo_data ${option} ${value}]: exit ${rc}, or no \"${pattern}\", or it wrote:\n${err}\n")
  endif()
endforeach()

# demo_data into a folder of an earlier run: refused, or emptied first
# with --replace, so the logos do not stay after --no-logos; a folder with
# files of its own is never emptied.
set(again "${WORK_DIR}/again")
execute_process(COMMAND "${DEMO_DATA}" "${again}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
execute_process(COMMAND "${DEMO_DATA}" --no-logos "${again}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 2 OR NOT err MATCHES "again is not empty \\(an earlier run's files would stay\\). give --replace")
  string(APPEND failures "demo_data into a folder of an earlier run: exit ${rc}\n${err}\n")
endif()
execute_process(COMMAND "${DEMO_DATA}" --no-logos --replace "${again}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0 OR EXISTS "${again}/logos" OR EXISTS "${again}/demo_pads.txt" OR NOT EXISTS "${again}/secure_fat.gf")
  string(APPEND failures "demo_data --replace: exit ${rc}, or the earlier run's logos stayed\n${err}\n")
endif()
file(WRITE "${again}/mine.txt" "mine")
execute_process(COMMAND "${DEMO_DATA}" --replace "${again}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 2 OR NOT EXISTS "${again}/mine.txt" OR NOT err MATCHES "holds mine.txt, which demo_data does not write")
  string(APPEND failures "demo_data --replace over a file of its own: exit ${rc}\n${err}\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
