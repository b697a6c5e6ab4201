# Run by CTest (tools/CMakeLists.txt): the program on broken demo data. The
# set-up (ProgramData.cmake) wrote the level once per damage kind, into
# DATA_DIR/damaged/KIND (and once whole, DATA_DIR/clean, the case "clean");
# for each case the program runs on its kind's folder and must exit 1, with
# a line on stderr that names the file at fault and says what is wrong, and
# must not count a failed resource as pending at the end. In a case's
# options @NAND@ stands for a fresh storage folder, @NANDFILE@ for a file in
# a storage folder's place and @NANDBADTMP@ for a storage folder whose "tmp"
# is a file (all in WORK_DIR). Case n runs in shard n % SHARDS (SHARD from
# 0; one shard without them).
#   cmake -DPROGRAM=... -DDATA_DIR=... -DWORK_DIR=... [-DSHARD=i -DSHARDS=n] -P BrokenDataTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(PROGRAM DATA_DIR WORK_DIR)
if(NOT DEFINED SHARDS)
  set(SHARD 0)
  set(SHARDS 1)
endif()

# damage (demo_data --damage) | stderr pattern [| the program's own options,
# ","-separated, in place of --frames 3]. Patterns joined by "&&" must each
# match, in any order: files read on the loading thread fail in the order
# their reads end.
set(cases
  "level-bundle-cut|zok: world/demo/demo_level.isc: Missing file: world/demo/demo_level.isc \\(its bundle demo_level_WII.ipk damaged: its header or file table does not read\\)"
  "level-bundle-flipped|zok: world/demo/demo_level.isc: Missing file: world/demo/demo_level.isc \\(its bundle demo_level_WII.ipk damaged"
  "level-bundle-missing|zok: world/demo/demo_level.isc: Missing file: world/demo/demo_level.isc \\(its bundle demo_level_WII.ipk missing \\(No such file or directory\\)\\)"
  "level-bundle-folder|zok: world/demo/demo_level.isc: Missing file: world/demo/demo_level.isc \\(its bundle demo_level_WII.ipk is a directory, not a bundle\\)"
  "startup-bundle-cut|zok: bundle_WII.ipk: damaged"
  "startup-bundle-empty|zok: bundle_WII.ipk: is empty \\(0 bytes\\), not a bundle"
  "startup-bundle-folder|zok: bundle_WII.ipk: is a directory, not a bundle"
  "file-table-damaged|zok: secure_fat.gf: damaged"
  "file-table-missing|zok: secure_fat.gf: Missing file: secure_fat.gf \\(No such file or directory\\)"
  "scene-unknown-class|zok: world/demo/demo_level.isc: unknown class CRC 0x0BADC1A5 at byte [0-9]+"
  "texture-cut|zok: world/demo/textures/walker.tga: cannot read"
  # The frame limit ends the loop before the road: the failure still counts
  # (on the virtual clock the texture is read within the limit however slow
  # the build).
  "texture-cut|zok: world/demo/textures/walker.tga: cannot read.*zok: the run saw [1-9][0-9]* failure|--frame-limit,25,--virtual-clock"
  # The start-up files: the game manager's own message, then the file and
  # the reason.
  "alias-damaged|Cannot load the game configuration: \\(no path\\): common.alias: damaged: the alias file does not read \\(too short at byte 4\\)\nzok: common.alias: damaged: the alias file does not read \\(too short at byte 4\\)\nzok: common.alias: no alias \"gameconfig\""
  "alias-missing|Cannot load the game configuration: \\(no path\\): common.alias: Missing file: common.alias\nzok: common.alias: missing \\(No such file or directory\\)"
  "game-config-damaged|Cannot load the game configuration: config/gameconfig.gmc: damaged: the template does not read \\([a-z0-9 ]+ at byte [0-9]+\\)\nzok: config/gameconfig.gmc: damaged: the template does not read \\([a-z0-9 ]+ at byte [0-9]+\\)"
  "game-config-missing|Cannot load the game configuration: config/gameconfig.gmc: Missing file: config/gameconfig.gmc\nzok: config/gameconfig.gmc: Missing file: config/gameconfig.gmc"
  "localisation-damaged|zok: localisation/localisation.loc: damaged: the localisation file does not read"
  "localisation-missing|zok: localisation/localisation.loc: missing \\(No such file or directory\\)"
  "template-zero|zok: world/demo/actors/walker.act: damaged: the template does not read \\([0-9]+ bytes past its end at byte [0-9]+\\)"
  # A level bundle cut after the scene, or in it; a texture too large; a
  # FIFO for the level bundle (the disc refuses it instead of blocking).
  # The textures are asked for once the actors draw: the texture cases run
  # the default frames on the virtual clock, so the loads are done and
  # counted before the road ends.
  # Each file of the level's bundle past the cut is named: the friezes'
  # configurations (the default one among them), the textures and the
  # walker's animation files.
  "level-bundle-cut-after-scene|zok: world/demo/friezes/ground.fcg: cannot read \\(listed in demo_level_WII.ipk, but its copy lies past the end of the bundle\\)&&zok: world/demo/anim/walker.skl: cannot read \\(listed in demo_level_WII.ipk, but its copy lies past the end of the bundle\\)&&zok: world/demo/textures/lamp.tga: cannot read \\(listed in demo_level_WII.ipk, but its copy lies past the end of the bundle\\)&&zok: 17 resource file\\(s\\) failed to read|--frames,10,--virtual-clock"
  "level-bundle-cut-in-scene|zok: world/demo/demo_level.isc: Missing file: world/demo/demo_level.isc \\(its bundle demo_level_WII.ipk damaged: its copy lies past the end of the bundle\\)"
  "texture-too-large|zok: world/demo/textures/walker.tga: cannot read \\(it is 4096 x 4096, larger than the 1024 x 1024 the renderer takes\\).*zok: 1 resource file\\(s\\) failed to read|--frames,10,--virtual-clock"
  "level-bundle-fifo|zok: world/demo/demo_level.isc: Missing file: world/demo/demo_level.isc \\(its bundle demo_level_WII.ipk is a FIFO, not a bundle\\)"
  # Each reader of the newer files, its file cut, zeroed or with a count
  # made huge: the file and the cause named, also where a default stands
  # in (the ground's frieze configuration). The readers of resources load
  # on the loading thread: those run on the virtual clock.
  "frieze-config-cut|zok: world/demo/friezes/ground.fcg: damaged: the frieze configuration does not read \\(too short at byte [0-9]+\\)"
  "frieze-config-zeroed|zok: world/demo/friezes/ground.fcg: damaged: the frieze configuration does not read \\([0-9]+ bytes past its end at byte [0-9]+\\)"
  "frieze-config-count-huge|zok: world/demo/friezes/ground.fcg: damaged: the frieze configuration does not read \\(bad count 4294967280 at byte 4\\)"
  "font-cut|zok: world/demo/fonts/title.fnt: cannot read \\(cut short or damaged: fewer \"char\" lines than its \"chars\" line counts\\).*zok: 1 resource file\\(s\\) failed to read|--frames,10,--virtual-clock"
  "font-zeroed|zok: world/demo/fonts/title.fnt: cannot read \\(not a font: the text holds a zero byte\\)|--frames,10,--virtual-clock"
  "font-count-huge|zok: world/demo/fonts/title.fnt: cannot read \\(cut short or damaged: fewer \"char\" lines than its \"chars\" line counts\\)|--frames,10,--virtual-clock"
  "atlas-cut|zok: zok_cooked/wii/atlascontainer.ckd: damaged: the atlas container does not read \\(bad count [0-9]+ at byte [0-9]+\\)"
  "atlas-zeroed|zok: zok_cooked/wii/atlascontainer.ckd: damaged: the atlas container does not read \\([0-9]+ bytes past its end at byte 8\\)"
  "atlas-count-huge|zok: zok_cooked/wii/atlascontainer.ckd: damaged: the atlas container does not read \\(bad count 4294967280 at byte 4\\)"
  "sound-config-cut|zok: sound/soundconfig.sct: damaged: the template does not read \\(too short at byte [0-9]+\\)"
  "sound-config-zeroed|zok: sound/soundconfig.sct: damaged: the template does not read \\([0-9]+ bytes past its end at byte [0-9]+\\)"
  # The huge bus count reads the buses on into the bus mixes behind them:
  # the reader refuses a value there or runs out of bytes.
  "sound-config-count-huge|zok: sound/soundconfig.sct: damaged: the template does not read \\([a-z ]+ at byte [0-9]+\\)"
  "input-config-cut|zok: config/input/hero_sideway.ipt: damaged: the template does not read \\(too short at byte [0-9]+\\)"
  "input-config-zeroed|zok: config/input/hero_sideway.ipt: damaged: the template does not read \\([0-9]+ bytes past its end at byte [0-9]+\\)"
  "input-config-count-huge|zok: config/input/hero_sideway.ipt: damaged: the template does not read \\(bad count 4294967280 at byte 12\\)"
  "faction-config-cut|zok: config/factionconfig.fcf: damaged: the template does not read \\(bad count 2 at byte 4\\)"
  "faction-config-zeroed|zok: config/factionconfig.fcf: damaged: the template does not read \\([0-9]+ bytes past its end at byte 4\\)"
  "faction-config-count-huge|zok: config/factionconfig.fcf: damaged: the template does not read \\(bad count 4294967280 at byte 0\\)"
  "game-material-cut|zok: world/demo/materials/pad.gmt: damaged: the template does not read \\(too short at byte [0-9]+\\)"
  "game-config-zeroed|Cannot load the game configuration: config/gameconfig.gmc: damaged: the template does not read \\([0-9]+ bytes past its end at byte [0-9]+\\)\nzok: config/gameconfig.gmc: damaged: the template does not read \\([0-9]+ bytes past its end at byte [0-9]+\\)"
  "game-config-count-huge|Cannot load the game configuration: config/gameconfig.gmc: damaged: the template does not read \\(bad count 4294967280 at byte 800\\)\nzok: config/gameconfig.gmc: damaged: the template does not read \\(bad count 4294967280 at byte 800\\)"
  "skeleton-cut|zok: world/demo/anim/walker.skl: cannot read \\(bad count [0-9]+ at byte [0-9]+\\)|--frames,10,--virtual-clock"
  "skeleton-zeroed|zok: world/demo/anim/walker.skl: cannot read \\(wrong version 0 at byte 0\\)|--frames,10,--virtual-clock"
  "skeleton-count-huge|zok: world/demo/anim/walker.skl: cannot read \\(bad count 4294967280 at byte 4\\)|--frames,10,--virtual-clock"
  "patch-bank-cut|zok: world/demo/textures/walker.pbk: cannot read \\(bad count [0-9]+ at byte [0-9]+\\)|--frames,10,--virtual-clock"
  "patch-bank-zeroed|zok: world/demo/textures/walker.pbk: cannot read \\(wrong version 0 at byte 0\\)|--frames,10,--virtual-clock"
  "patch-bank-count-huge|zok: world/demo/textures/walker.pbk: cannot read \\(bad count 4294967280 at byte 12\\)|--frames,10,--virtual-clock"
  "anim-track-cut|zok: world/demo/anim/walker_walk.anm: cannot read \\(too short at byte [0-9]+\\)|--frames,10,--virtual-clock"
  "anim-track-zeroed|zok: world/demo/anim/walker_walk.anm: cannot read \\(bad value at byte 0\\)|--frames,10,--virtual-clock"
  "anim-track-count-huge|zok: world/demo/anim/walker_walk.anm: cannot read \\(bad count 4294967280 at byte 8\\)|--frames,10,--virtual-clock"
  "anim-dependencies-cut|zok: zok_cooked/wii/world/demo/anim/animdependencies.dep: cannot read \\([a-z]+ [a-z]+ ([0-9]+ )?at byte [0-9]+\\)"
  "anim-dependencies-count-huge|zok: zok_cooked/wii/world/demo/anim/animdependencies.dep: cannot read \\(bad count 4294967280 at byte 4\\)"
  # A template that carries particles and sounds (the lamp's sparks and hum).
  "lamp-template-cut|zok: world/demo/actors/lamp.act: damaged: the template does not read \\(too short at byte [0-9]+\\)"
  "lamp-template-zeroed|zok: world/demo/actors/lamp.act: damaged: the template does not read \\([0-9]+ bytes past its end at byte [0-9]+\\)"
  # The console's files: a logo (the logo screen is then skipped), the
  # home-button menu's icon and folder (the menu stages its files to the
  # storage, which needs one), and the storage's own folder.
  "logo-cut|zok: logos/strap/strap_en_0.tpl: damaged: not a picture file \\(its table, headers or pictures do not fit its [0-9]+ bytes\\)"
  "logo-zeroed|zok: logos/strap/strap_en_0.tpl: damaged: not a picture file"
  "logo-count-huge|zok: logos/strap/strap_en_0.tpl: damaged: not a picture file"
  "home-icon-zeroed|zok: HomeButton2/homeBtnIcon.tpl: damaged: not a picture file \\(its table, headers or pictures do not fit its [0-9]+ bytes\\)"
  "home-file-missing|zok: HomeButton2/home.csv: missing \\(No such file or directory\\)|--frames,8,--nand,@NAND@"
  "home-file-folder|zok: HomeButton2/home.csv: is a directory, not a file of the home-button menu|--frames,8,--nand,@NAND@"
  # The intro movie: each damage named with why, and the game goes on
  # through its menu to the level (checked below for every movie case).
  "movie-zeroed|zok: movies/intro_16x9_WII.bik: damaged: not a movie \\(its header does not read\\)"
  "movie-empty|zok: movies/intro_16x9_WII.bik: is empty \\(0 bytes\\), not a movie"
  "movie-missing|zok: movies/intro_16x9_WII.bik: missing \\(No such file or directory\\)"
  "movie-fifo|zok: movies/intro_16x9_WII.bik: is a FIFO, not a movie"
  "movie-folder|zok: movies/intro_16x9_WII.bik: is a directory, not a movie"
  "movie-cut|zok: movies/intro_16x9_WII.bik: damaged: cut short \\(it ends after frame 29 of the 60 its header counts\\)"
  "clean|zok: [^\n]*/nand-file: is a file, not a folder \\(the folder that stands for the console's storage\\)|--frames,8,--nand,@NANDFILE@"
  "clean|zok: [^\n]*/nand-bad-tmp: its folder /tmp is a file, not a folder \\(the folder that stands for the console's storage\\)|--frames,8,--nand,@NANDBADTMP@")

set(failures "")
set(index -1)
foreach(case IN LISTS cases)
  math(EXPR index "${index} + 1")
  math(EXPR shard "${index} % ${SHARDS}")
  if(NOT shard EQUAL SHARD)
    continue()
  endif()
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} damage)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${case}" ${from} -1 pattern)
  set(options --frames 3)
  string(FIND "${pattern}" "|" bar)
  if(bar GREATER -1)
    math(EXPR from "${bar} + 1")
    string(SUBSTRING "${pattern}" ${from} -1 optionText)
    string(SUBSTRING "${pattern}" 0 ${bar} pattern)
    string(REPLACE "," ";" options "${optionText}")
  endif()
  set(data "${DATA_DIR}/damaged/${damage}")
  if(damage STREQUAL "clean")
    set(data "${DATA_DIR}/clean")
  endif()
  if(NOT IS_DIRECTORY "${data}")
    message(FATAL_ERROR "${damage}: no level written in ${data} (the set-up test program_data)")
  endif()
  # The storage folders of the case.
  set(nand "${WORK_DIR}/case-${index}")
  file(REMOVE_RECURSE "${nand}")
  file(MAKE_DIRECTORY "${nand}/nand" "${nand}/nand-bad-tmp")
  file(WRITE "${nand}/nand-file" "not a folder")
  file(WRITE "${nand}/nand-bad-tmp/tmp" "not a folder")
  list(TRANSFORM options REPLACE "^@NAND@$" "${nand}/nand")
  list(TRANSFORM options REPLACE "^@NANDFILE@$" "${nand}/nand-file")
  list(TRANSFORM options REPLACE "^@NANDBADTMP@$" "${nand}/nand-bad-tmp")

  execute_process(COMMAND "${PROGRAM}" --data "${data}" ${options} --unpaced --frame-line every fastexit=0
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
  string(REPLACE "&&" ";" patterns "${pattern}")
  set(missing "")
  foreach(one IN LISTS patterns)
    if(NOT err MATCHES "${one}")
      set(missing "${one}")
      break()
    endif()
  endforeach()
  if(NOT rc MATCHES "^[0-9]+$")
    string(APPEND failures "${damage}: the program did not exit normally (${rc})\n${err}\n")
  elseif(NOT rc EQUAL 1)
    string(APPEND failures "${damage}: the program exited ${rc}, not 1\n${err}\n")
  elseif(NOT missing STREQUAL "")
    string(APPEND failures "${damage}: stderr lacks \"${missing}\":\n${err}\n")
  elseif(out MATCHES "resources pending [1-9][^\n]*\nzok: [0-9]+ frames run")
    string(APPEND failures "${damage}: a failed resource is still counted as pending\n${out}\n")
  elseif(damage MATCHES "^movie-" AND NOT out MATCHES "zok: the gameplay screen is ready at frame [0-9]+: the level plays\n")
    string(APPEND failures "${damage}: the game did not go on past the intro movie to the level\n${out}\n")
  endif()
  message("--- ${damage}: exit ${rc}\n${err}")
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
