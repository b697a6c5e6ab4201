# Run by CTest (tools/CMakeLists.txt): the platforms' road, as demo_data
# --platforms writes it, run by the program on the virtual clock with the
# demo's controllers' script. The hero walks from his start and jumps onto
# the seesaw's plank left of its pivot, where he stands and it tilts to his
# side (its left side down, a negative tilt); past the pivot he stands again
# and it tilts the other way; he walks off its far end onto the ground and
# into the crate, which he pushes to the right from x 1 past x 3, never
# faster than its cap of 2. He jumps over the crate onto the ledge, where
# the state platform is still closed, and punches the switch standing
# there: its hit trigger raises the platform's activation counter and its
# open counter, and the platform goes through active to open while his
# punch plays; he jumps onto it from the ledge and stands there over the
# gap, then walks on along the chain: landing on its first platform
# makes the second appear, landing on the second the third, and landing on
# the third makes the second disappear behind him, each by its tween set
# (the appear set popping the platform up and back, the disappear set
# dipping it) playing as he stands on the one before. He walks on onto the
# spiky platform past the chain: his arrival plays its occupied set, which
# sinks it with him on it by 0.25; once he has walked off its far end its
# vacated set raises it back.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoPlatformsRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(platforms "${WORK_DIR}" out)

in_order(out "--platforms, the seesaw"
  "  seesaw tilt -0\\.[0-9][1-9]"
  "  seesaw tilt 0\\.[0-9][1-9]")
in_order(out "--platforms, the crate"
  "  crate 1\\.00 speed 0\\.00"
  "  crate 1\\.[1-9][0-9] speed [01]\\.[0-9][0-9]"
  "  crate [3-9]\\.[0-9][0-9] speed")
in_order(out "--platforms, the state platform"
  "hero State[A-Za-z]+ 7\\.[0-9][0-9] 0\\.25 on edge 0 of ledge [^\n]*  platform state_platform state closed  chain 100"
  "hero StateHitPrepare 7\\.[0-9][0-9] 0\\.25 on edge 0 of ledge [^\n]*  platform state_platform state closed  chain 100"
  "hero StatePunch[A-Za-z]+ 7\\.[0-9][0-9] 0\\.25 on edge 0 of ledge [^\n]*  platform state_platform state active  chain 100"
  "hero StatePunch[A-Za-z]+ 7\\.[0-9][0-9] 0\\.25 on edge 0 of ledge [^\n]*  platform state_platform state open  chain 100"
  "hero State[A-Za-z]+ [0-9.]+ 1\\.25 on edge 0 of state_platform [^\n]*  platform state_platform state open  chain 100")
# Its look is its flaps alone, drawn by the walker's bank in every state
# it goes through (the walker's body, given no width, the third patch).
in_order(out "--platforms, the state platform's flaps drawn"
  "  platform state_platform state closed  chain 100 [^\n]*  state platform 3 patches"
  "  platform state_platform state active  chain 100 [^\n]*  state platform 3 patches"
  "  platform state_platform state open  chain 100 [^\n]*  state platform 3 patches")
in_order(out "--platforms, the chain"
  "hero State[A-Za-z]+ [0-9.]+ 1\\.25 on edge 0 of chain_01 [^\n]*  platform chain_01 state stays  chain 110 sets -a-"
  "hero State[A-Za-z]+ [0-9.]+ 1\\.25 on edge 0 of chain_02 [^\n]*  platform chain_02 state appeared  chain 111 sets --a"
  "hero State[A-Za-z]+ [0-9.]+ 1\\.25 on edge 0 of chain_03 [^\n]*  platform chain_03 state appeared  chain 101 sets -d-")
in_order(out "--platforms, the spiky platform"
  "  spiky spiky_platform idle users 0 y 0\\.75"
  "hero State[A-Za-z]+ 1[78]\\.[0-9][0-9] [^\n]* on edge 0 of spiky_platform [^\n]*  spiky spiky_platform occupied users 1 y 0\\.[5-7][0-9]"
  "hero StateIdle 18\\.[0-9][0-9] 1\\.00 on edge 0 of spiky_platform [^\n]*  spiky spiky_platform idle users 1 y 0\\.50"
  "hero State[A-Za-z]+ (19|2[0-9])\\.[0-9][0-9] [^\n]*  spiky spiky_platform vacated users 0 y 0\\.[5-7][0-9]"
  "  spiky spiky_platform idle users 0 y 0\\.75")
string(REGEX MATCH "\nzok: platforms: seesaw tilt (-0\\.[0-9][0-9]) to (0\\.[0-9][0-9]); crate 1\\.00 to ([0-9]+\\.[0-9][0-9]), top speed ([0-9]\\.[0-9][0-9]); state platform reached closed active open; chain appeared 2, disappeared 1; spiky occupied 1, vacated 1\n" line "${out}")
if(NOT line)
  fail("the closing report lacks the platforms' line (the seesaw's tilt both ways, the crate pushed from 1.00, the state platform's states, the chain's two appearances and one disappearance, the spiky platform's one occupied and one vacated set)")
elseif(CMAKE_MATCH_4 GREATER 2.0001)
  fail("the crate went faster than its cap of 2: ${CMAKE_MATCH_4}")
endif()

road_finish("the platforms' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
