# Run by CTest (tools/CMakeLists.txt): the road from the logos to the first
# level's start in each of the console's ten languages, on the demo data
# with the console's screens that the set-up wrote (ProgramData.cmake:
# DATA_DIR/full). Each language's logos and home-button menu archive are on
# that disc, so every run must exit 0, reach the gameplay screen, show the
# texts of its language, and name on stderr a language the texts lack (the
# English texts are then used). The runs stop with --frame-limit soon after
# the level's start: the rest of the road is the same in every language.
# Language n runs in shard n % SHARDS (SHARD from 0; one shard without them).
#   cmake -DPROGRAM=... -DDATA_DIR=... -DWORK_DIR=... [-DSHARD=i -DSHARDS=n] -P DemoLanguagesRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(PROGRAM DATA_DIR WORK_DIR)
if(NOT DEFINED SHARDS)
  set(SHARD 0)
  set(SHARDS 1)
endif()

set(data "${DATA_DIR}/full")
if(NOT EXISTS "${data}/demo_pads.txt")
  message(FATAL_ERROR "no demo data with the console's screens in ${data} (the set-up test program_data)")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")

# console language | texts' language | title | the language the texts lack
# ("-": the texts have it).
set(languages
  "0|0|Demo level|ZOK_LANGUAGE_JAPANESE"
  "1|0|Demo level|-"
  "2|3|Demo-Level|-"
  "3|1|Niveau de demonstration|-"
  "4|4|Nivel de demostracion|-"
  "5|5|Livello dimostrativo|-"
  "6|12|Demoniveau|-"
  "7|0|Demo level|ZOK_LANGUAGE_SIMPLIFIEDCHINESE"
  "8|0|Demo level|ZOK_LANGUAGE_TRADITIONALCHINESE"
  "9|0|Demo level|ZOK_LANGUAGE_KOREAN")
# The gameplay screen comes at frame 643 of the demo's road, and the level
# plays from frame 645.
set(frame_limit 720)

foreach(language IN LISTS languages)
  string(REPLACE "|" ";" fields "${language}")
  list(GET fields 0 console)
  list(GET fields 1 texts)
  list(GET fields 2 title)
  list(GET fields 3 lacked)
  math(EXPR shard "${console} % ${SHARDS}")
  if(NOT shard EQUAL SHARD)
    continue()
  endif()
  set(label "language ${console}")
  execute_process(COMMAND "${PROGRAM}" --data "${data}" --nand "${WORK_DIR}/nand-${console}" --pads "${data}/demo_pads.txt"
      --virtual-clock --language ${console} --frame-limit ${frame_limit} fastexit=0
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0)
    fail("${label}: the program exited ${rc}, not 0:\n${err}")
    continue()
  endif()
  if(NOT out MATCHES "zok: language ${texts} \\(console ${console}\\), title \"${title}\"\n")
    fail("${label}: not the texts of language ${texts} (\"${title}\")")
  endif()
  # Both of the language's logos shown, then the level.
  in_order(out "${label}" "zok: screen MainMenu at frame"
    "zok: the logo screen ended after [0-9]+ frame\\(s\\); pictures shown: 0 1\n" "zok: screen Gameplay at frame"
    "zok: the gameplay screen is ready at frame [0-9]+: the level plays")
  if(NOT lacked STREQUAL "-")
    set(said "zok: the texts lack ${lacked} \\(console language ${console}\\): the ZOK_LANGUAGE_ENGLISH texts are used\n")
    if(NOT err MATCHES "${said}")
      fail("${label}: stderr does not name the language the texts lack:\n${err}")
    endif()
  elseif(err MATCHES "the texts lack")
    fail("${label}: the texts have the language, yet stderr says they lack it:\n${err}")
  endif()
endforeach()

road_finish("the road in each language")
file(REMOVE_RECURSE "${WORK_DIR}")
