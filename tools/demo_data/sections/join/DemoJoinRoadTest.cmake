# Run by CTest (tools/CMakeLists.txt): the players joining near the level's
# exit, as demo_data --join writes them (a hero for every player slot), run
# by the program on the virtual clock with the demo's controllers' script.
# Player 0's hero appears in its level-start state and then stands idle;
# as remotes 1, 2 and 3 let go of A near the exit, each player's hero comes
# into play (the first beside player 0's, who jumps and glides then, so it
# comes in the air; the next ones beside the player furthest back), falls
# to the ground there and shows on the frame line ("p1 StateFalling 70.17
# 0.36"); the closing report names them: "players joined: p1 p2 p3, heroes
# in play beside p0: p1 p2 p3". Then players 0 to 2 walk on towards the
# exit, moved to the far end of the level's ground, while player 3 walks
# left and stands: the camera, framing the four, loses him past its left
# edge and his off-screen bubble shows; he walks right to catch up and it
# goes, and the four walk into the exit. In the second level the four part, and
# player 3, left standing as the three others walk away, is pushed along
# behind them by the eject box.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoJoinRoadTest.cmake
foreach(var DEMO_DATA PROGRAM WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")

set(data "${WORK_DIR}/demo-data")
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${DEMO_DATA}" --join "${data}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "demo_data --join failed (${rc}):\n${out}\n${err}")
endif()
execute_process(COMMAND "${PROGRAM}" --data "${data}" --nand "${WORK_DIR}/nand"
    --pads "${data}/demo_pads.txt" --virtual-clock --frame-line every fastexit=0
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program failed on --join (${rc}):\n${out}\n${err}")
endif()

# The level's start: the appearance, then standing.
string(FIND "${out}" "  hero StateStartLevel " start_at)
if(start_at LESS 0)
  fail("player 0's hero never shows its level-start state")
else()
  string(SUBSTRING "${out}" ${start_at} -1 after_start)
  if(NOT after_start MATCHES "  hero StateIdle ")
    fail("player 0's hero does not stand idle after its level-start state")
  endif()
endif()

# Each joining player's hero comes into play after the hurt section (no
# join by the road's harness) beside the player furthest back along the
# level's direction (the limiter zone's, the first level's x): player 1
# beside player 0 as he jumps, so that he comes in the air and falls to the
# ground; players 2 and 3 where player 1 stands then. Each shows its state
# and stands on the ground (y -0.50).
set(join_p1_x "")
foreach(p 1 2 3)
  if(NOT out MATCHES "zok: player ${p}'s hero in play at frame [0-9]+ at \\(([-0-9.]+), ([-0-9.]+)\\), player 0's at \\(([-0-9.]+), ([-0-9.]+)\\)(, beside it)?\n")
    fail("player ${p}'s hero does not come into play")
  else()
    set(join_x "${CMAKE_MATCH_1}")
    set(join_beside "${CMAKE_MATCH_5}")
    if(CMAKE_MATCH_3 LESS 60)
      fail("player ${p}'s hero came into play before the level's exit (player 0 at x ${CMAKE_MATCH_3})")
    endif()
    if(p EQUAL 1)
      set(join_p1_x "${join_x}")
      if(join_beside STREQUAL "")
        fail("player 1's hero does not come into play beside player 0's")
      endif()
    elseif(NOT join_x STREQUAL join_p1_x)
      fail("player ${p}'s hero comes in at x ${join_x}, not where player 1 stands (x ${join_p1_x})")
    endif()
  endif()
  string(FIND "${out}" "  p${p} StateFalling " fall_at)
  if(fall_at LESS 0)
    fail("the frame line never shows player ${p}'s hero falling")
  else()
    string(SUBSTRING "${out}" ${fall_at} -1 after_fall)
    if(p EQUAL 1 AND NOT after_fall MATCHES "  p1 StateFalling [-0-9.]+ (-0\\.[0-4]|[0-9])")
      fail("player 1's hero never falls from above the ground")
    endif()
    if(NOT after_fall MATCHES "  p${p} StateIdle [-0-9.]+ -0\\.50")
      fail("player ${p}'s hero does not stand on the ground after coming in")
    endif()
  endif()
endforeach()
if(out MATCHES "zok: player [1-3] joins at frame")
  fail("the road's harness joined a player who joins by his pad")
endif()
if(NOT out MATCHES "\nzok: players joined: p1 p2 p3, heroes in play beside p0: p1 p2 p3\n")
  fail("the closing report does not name the three players joined beside player 0")
endif()

# Player 3 left behind in the first level: his hero walks left from where
# it came in (x 70.17) and stands while the three walk on; once the camera
# has lost him (past its left edge for the appear delay) his bubble shows
# while the three are still in view; he walks back right and it goes once
# he is back in the view; nobody's bubble but his shows there, and he
# leaves the level with the others (he never dies: checked below).
in_order(out "--join, player 3's off-screen bubble"
  "level demo_level state [0-9]  [^\n]*  offscreen 0 hidden 1 hidden 2 hidden 3 hidden  [^\n]*  p3 StateIdle 6[6-9]\\.[0-9][0-9] "
  "level demo_level state [0-9]  [^\n]*  offscreen 0 hidden 1 hidden 2 hidden 3 shown  [^\n]*  p3 StateIdle 6[6-9]\\.[0-9][0-9] "
  "level demo_level state [0-9]  [^\n]*  offscreen 0 hidden 1 hidden 2 hidden 3 shown  [^\n]*  p3 StateIdle 7[0-9]\\.[0-9][0-9] "
  "level demo_level state [0-9]  [^\n]*  offscreen 0 hidden 1 hidden 2 hidden 3 hidden  "
  "  p3 StateExitLevel ")
if(out MATCHES "level demo_level state [0-9]  [^\n]*  offscreen [^\n]*[012] shown")
  fail("another player's bubble shows in the first level")
endif()
if(NOT out MATCHES "\nzok: hud: player 0 count [0-9]+, pulses [0-9]+, joins 3; offscreen bubbles 1; dead souls 0\n")
  fail("the closing report does not count player 3's one bubble (and no dead soul)")
endif()
# The bubble came on at the screen's left edge: 24 pixels in from it (the
# template's margin), at the height of his hero.
if(NOT out MATCHES "\nzok: offscreen bubbles first shown: p3 at 24,[0-9]+\n")
  fail("player 3's bubble does not come on at the screen's left edge")
endif()

# In the second level the four heroes appear on the checkpoint's one spot:
# their soft collisions push each from the three others (softcoll 12) and
# part them along the ground, until on the run's last frame each stands
# more than one soft radius (0.5) from the next.
if(NOT out MATCHES "world 1  [^\n]*  softcoll 12  ")
  fail("the four heroes on one spot never push each other apart")
endif()
# Then players 0 to 2 walk right while player 3's pad stays still: the
# camera frames the four, and once the three are a screen ahead player 3
# reaches the left side of the eject box (the second level's limiter zone:
# 1 inside the screen, a strength of 600) and the limits push him along
# behind them, the push starting small and growing with the square of his
# distance past the box; the three walking away are never pushed.
string(REGEX MATCHALL "level demo_level_2 state [0-9]  [^\n]*  limit p3 push [0-9]+\\.[0-9][0-9]  " join_pushes "${out}")
list(LENGTH join_pushes join_push_frames)
if(join_push_frames LESS 30)
  fail("the eject box pushes player 3 in ${join_push_frames} frames of the second level, not 30 or more")
elseif(NOT out MATCHES "level demo_level_2 state [0-9]  [^\n]*  limit p3 push [0-9]\\.[0-9][0-9]  [^\n]*\n[^\n]*  limit p3 push [1-9][0-9]+\\.[0-9][0-9]  ")
  fail("the push on player 3 does not start small and grow")
endif()
if(out MATCHES "  limit p[0-2] push ")
  fail("a player walking away from player 3 was pushed by the eject box")
endif()
# Pushed along, he stays near the box: from his first push on he is never
# as far past it as the push's cap (the square root of the hero's
# cameraEjectPushMax of 2: 1.41), he walks nowhere himself yet ends more
# than 5 units further right, and nobody dies of the limits.
if(NOT out MATCHES "\nzok: camera limits: pushes ([0-9]+) frames, deaths ([0-9]+); p3 pushed from x (-?[0-9]+)\\.([0-9][0-9]) to (-?[0-9]+)\\.([0-9][0-9]), at most ([0-9]+)\\.([0-9][0-9]) past the eject box\n")
  fail("the closing report does not count the pushes and name player 3 pushed along")
else()
  if(CMAKE_MATCH_1 LESS join_push_frames)
    fail("the closing report counts ${CMAKE_MATCH_1} frames of pushes, fewer than the frame lines show")
  endif()
  if(NOT CMAKE_MATCH_2 EQUAL 0)
    fail("${CMAKE_MATCH_2} players died of the camera limits on the joined players' road")
  endif()
  math(EXPR join_pushed_by "${CMAKE_MATCH_5} - ${CMAKE_MATCH_3}")
  if(join_pushed_by LESS 5)
    fail("player 3 was pushed along only from x ${CMAKE_MATCH_3} to x ${CMAKE_MATCH_5}")
  endif()
  if(CMAKE_MATCH_7 GREATER 0 AND CMAKE_MATCH_8 GREATER 40 OR CMAKE_MATCH_7 GREATER 1)
    fail("player 3 fell ${CMAKE_MATCH_7}.${CMAKE_MATCH_8} past the eject box after his push began")
  endif()
endif()
if(out MATCHES "  p3 StateDeath")
  fail("player 3 died on the joined players' road")
endif()
string(REGEX MATCHALL "frame +[0-9]+  time [^\n]*\n" join_frames "${out}")
list(GET join_frames -1 join_last)
set(join_xs "")
foreach(who "hero" "p1" "p2" "p3")
  if(NOT join_last MATCHES "  ${who} State[A-Za-z]+ (-?)([0-9]+)\\.([0-9][0-9]) ")
    fail("the last frame line lacks ${who}'s position: ${join_last}")
  else()
    math(EXPR x "${CMAKE_MATCH_2} * 100 + 1${CMAKE_MATCH_3} - 100")
    if(CMAKE_MATCH_1 STREQUAL "-")
      math(EXPR x "0 - ${x}")
    endif()
    # Shifted to stay positive for the sort.
    math(EXPR x "${x} + 100000")
    list(APPEND join_xs ${x})
  endif()
endforeach()
list(SORT join_xs COMPARE NATURAL)
set(join_reach 0)
foreach(x IN LISTS join_xs)
  if(x LESS_EQUAL join_reach)
    fail("two heroes stand within one soft radius of each other at the end: ${join_xs}")
  endif()
  math(EXPR join_reach "${x} + 50")
endforeach()

if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "the joining players' road failed:\n${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
