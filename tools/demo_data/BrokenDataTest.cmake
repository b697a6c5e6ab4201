# Run by CTest (tools/CMakeLists.txt): the program on broken demo data. The
# set-up (ProgramData.cmake) wrote the level once per damage kind, into
# DATA_DIR/damaged/KIND; for each case the program runs on its kind's folder
# and must exit non-zero, with a line on stderr that names the file at fault
# and says what is wrong, and must not count a failed resource as pending at
# the end. Case n runs in shard n % SHARDS (SHARD from 0; one shard without
# them).
#   cmake -DPROGRAM=... -DDATA_DIR=... [-DSHARD=i -DSHARDS=n] -P BrokenDataTest.cmake
foreach(var PROGRAM DATA_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
if(NOT DEFINED SHARDS)
  set(SHARD 0)
  set(SHARDS 1)
endif()

# damage (demo_data --damage) | stderr pattern [| the program's own options,
# ","-separated, in place of --frames 3]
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
  "texture-cut|zok: world/demo/textures/walker.tga: cannot read.*zok: the run saw [1-9][0-9]* failure|--frame-limit,12,--virtual-clock"
  # The start-up files: the game manager's own message, then the file and
  # the reason.
  "alias-damaged|Cannot load the game configuration: \nzok: common.alias: damaged: the alias file does not read\nzok: common.alias: no alias \"gameconfig\""
  "alias-missing|Cannot load the game configuration: \nzok: common.alias: missing \\(No such file or directory\\)"
  "game-config-damaged|Cannot load the game configuration: config/gameconfig.gmc\nzok: config/gameconfig.gmc: damaged: the game configuration does not read"
  "game-config-missing|Cannot load the game configuration: config/gameconfig.gmc\nzok: config/gameconfig.gmc: Missing file: config/gameconfig.gmc"
  "localisation-damaged|zok: localisation/localisation.loc: damaged: the localisation file does not read"
  "localisation-missing|zok: localisation/localisation.loc: missing \\(No such file or directory\\)"
  "template-zero|zok: world/demo/actors/walker.act: damaged: the actor template does not read"
  # A level bundle cut after the scene, or in it; a texture too large; a
  # FIFO for the level bundle (the disc refuses it instead of blocking).
  # The textures are asked for once the actors draw: the texture cases run
  # the default frames on the virtual clock, so the loads are done and
  # counted before the road ends.
  "level-bundle-cut-after-scene|zok: world/demo/textures/lamp.tga: cannot read \\(listed in demo_level_WII.ipk, but its copy lies past the end of the bundle\\).*zok: 7 resource file\\(s\\) failed to read|--frames,10,--virtual-clock"
  "level-bundle-cut-in-scene|zok: world/demo/demo_level.isc: Missing file: world/demo/demo_level.isc \\(its bundle demo_level_WII.ipk damaged: its copy lies past the end of the bundle\\)"
  "texture-too-large|zok: world/demo/textures/walker.tga: cannot read \\(it is 4096 x 4096, larger than the 1024 x 1024 the renderer takes\\).*zok: 1 resource file\\(s\\) failed to read|--frames,10,--virtual-clock"
  "level-bundle-fifo|zok: world/demo/demo_level.isc: Missing file: world/demo/demo_level.isc \\(its bundle demo_level_WII.ipk is a FIFO, not a bundle\\)")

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
  if(NOT IS_DIRECTORY "${data}")
    message(FATAL_ERROR "${damage}: no level written in ${data} (the set-up test program_data)")
  endif()

  execute_process(COMMAND "${PROGRAM}" --data "${data}" ${options} --unpaced fastexit=0
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
  if(rc EQUAL 0)
    string(APPEND failures "${damage}: the program exited 0\n${err}\n")
  elseif(NOT rc MATCHES "^[0-9]+$")
    string(APPEND failures "${damage}: the program did not exit normally (${rc})\n${err}\n")
  elseif(NOT err MATCHES "${pattern}")
    string(APPEND failures "${damage}: stderr lacks \"${pattern}\":\n${err}\n")
  elseif(out MATCHES "resources pending [1-9][^\n]*\nzok: [0-9]+ frames run")
    string(APPEND failures "${damage}: a failed resource is still counted as pending\n${out}\n")
  endif()
  message("--- ${damage}: exit ${rc}\n${err}")
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
