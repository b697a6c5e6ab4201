# Run by CTest (tools/CMakeLists.txt): the cage map's ambiance, as
# demo_data --cagemap writes it on the rescue's road, run by the program on
# the virtual clock with the demo's controllers' script. The hero breaks the
# first cage as on the --cage road: the scene's colour blends from the first
# colour (no tint) to the second (0.10 0.20 0.60 0.35) and the shown decor
# group fades out from the ambiance outwards; walking on he breaks the
# second cage's two locks: the colour blends to the third (0.90 0.60 0.10
# 0.35) and the hidden group fades in. The frame line's "ambiance" field
# gives the state, the colour and the first object's alpha of each group.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoCageMapRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(cagemap "${WORK_DIR}" out)

in_order(out "--cagemap, the two steps"
  # At load: the first colour, the shown group at 1, the hidden one at 0.
  "ambiance 0 1\\.00 1\\.00 1\\.00 0\\.00 vanish 1\\.00 appear 0\\.00"
  # The first cage smashed: the blend, then the second colour, the shown
  # group fading out to 0 while the hidden one waits.
  "cage 0 brizzles [^\n]*ambiance 1 0\\.[0-9][0-9] 0\\.[0-9][0-9] 0\\.[0-9][0-9] 0\\.[0-3][0-9] vanish 1\\.00 appear 0\\.00"
  "ambiance 2 0\\.10 0\\.20 0\\.60 0\\.35 vanish 0\\.[1-9][0-9] appear 0\\.00"
  "ambiance 2 0\\.10 0\\.20 0\\.60 0\\.35 vanish 0\\.00 appear 0\\.00"
  # The second cage broken further along: the blend to the third colour,
  # then the hidden group fading in to 1.
  "hero [A-Za-z]+ 2[89]\\.[0-9][0-9] [^\n]*ambiance 2 0\\.10 0\\.20 0\\.60 0\\.35"
  "ambiance 3 0\\.[0-9][0-9] 0\\.[0-9][0-9] 0\\.[0-9][0-9] 0\\.35 vanish 0\\.00 appear 0\\.00"
  "ambiance 4 0\\.90 0\\.60 0\\.10 0\\.35 vanish 0\\.00 appear 0\\.[0-9][0-9]"
  "ambiance 4 0\\.90 0\\.60 0\\.10 0\\.35 vanish 0\\.00 appear 1\\.00")
if(NOT out MATCHES "\nzok: cage map: steps 2, colour 0\\.90 0\\.60 0\\.10 0\\.35, vanish 0\\.00, appear 1\\.00\n")
  fail("--cagemap: the closing report does not give both steps, the third colour and the groups at 0 and 1")
endif()
road_finish("demo_data --cagemap road")
file(REMOVE_RECURSE "${WORK_DIR}")
