# Run by CTest (tools/CMakeLists.txt): the bird boss's level, as demo_data
# --boss bird writes it, run by the program on the virtual clock with the
# demo's controllers' script. A new game opens demo_bosses at the bird's
# arena; the hero walks into the zone that wakes the bird and onto its
# tail, which wins phase 0 after 1 s; the bird's fight
# animation drops a volley of five eggs from its body bone in front of
# him (he punches the first back: five Glets from the fight's budget),
# sends a flock of three birds, shows its weak point, which the hero
# punches (a coin launched, phase 2, stopping the second volley), shows it
# again (the second coin, phase 3), starts the first sequence of its chain
# and, at its medal marker, the last, whose trigger reaches map_end_bird:
# the boss medal, the closing sequence, the level's end.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoBossBirdRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run("boss bird" "${WORK_DIR}" out)

if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_bosses\\.isc\" loaded")
  fail("the gameplay screen did not load the boss level")
endif()

# --- the bird: asleep (no field) until the hero's zone wakes it, then in
# phase 0 with the fight's Glet budget.
if(NOT out MATCHES "  boss bird phase 0 eggs [0-9]+ glets 50 tail 0")
  fail("the frame line never showed the bird awake in phase 0")
endif()
# The tail: the hero gets on it (one rider), and after its hold time of
# 1 s phase 0 is won.
in_order(out "the tail ride"
  "  boss bird phase 0 eggs [0-9] glets 50 tail 0"
  "  boss bird phase 0 eggs [0-9] glets 50 tail 1"
  "  boss bird phase 1 eggs [0-9] glets [0-9]+ tail 1")
string(REGEX MATCH "\nframe ([0-9]+) [^\n]*  boss bird phase 0 eggs [0-9] glets 50 tail 1" on "${out}")
set(on_frame "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nframe ([0-9]+) [^\n]*  boss bird phase 1 " won "${out}")
set(won_frame "${CMAKE_MATCH_1}")
if(on_frame AND won_frame)
  math(EXPR held "${won_frame} - ${on_frame}")
  if(NOT held EQUAL 60)
    fail("phase 0 was won ${held} frames after the hero got on the tail, not 60 (1 s)")
  endif()
endif()

# The volley's timing: the first egg 0.5 s (30 steps) after the eggs
# marker, the next 0.25 s (15 frames) later. The marker comes before the
# boss's step of its own frame, whose line already shows the volley: its
# first step is that frame's, so the first egg shows 29 lines on.
set(volley "")
foreach(left 5 4 3)
  string(REGEX MATCH "\nframe ([0-9]+) [^\n]*  boss bird phase [01] eggs ${left} glets" found "${out}")
  list(APPEND volley "${CMAKE_MATCH_1}")
endforeach()
list(LENGTH volley n)
if(n EQUAL 3)
  list(GET volley 0 v5)
  list(GET volley 1 v4)
  list(GET volley 2 v3)
  math(EXPR first "${v4} - ${v5}")
  math(EXPR second "${v3} - ${v4}")
  if(NOT first EQUAL 29 OR NOT second EQUAL 15)
    fail("the volley's eggs dropped ${first} and ${second} frames apart, not 29 and 15")
  endif()
else()
  fail("the frame line never showed a volley of eggs under way")
endif()

# --- the egg punched back: the hero's punch takes the first egg of the
# volley, which asks the bird for five Glets of its budget of 50; the
# others fall to the ground beside him and hurt no one.
in_order(out "the egg punched back"
  "  boss bird phase 0 eggs 4 glets 50 tail 1"
  "  boss bird phase 0 eggs [0-9] glets 45 tail 1")
if(out MATCHES "glets 40 tail")
  fail("more than one egg was punched back")
endif()

# --- the weak point: shown by the bird's marker, punched by the hero: each
# defeat launches a coin and advances the phase, the first stopping the
# second volley under way.
in_order(out "the weak point's defeats"
  "  boss bird phase 1 eggs 5 glets 45 tail 1"
  "  boss bird phase 2 eggs 0 glets 45 tail 1"
  "  boss bird phase 3 eggs 0 glets 45 tail 1")

# --- the chain: the sequence marker starts the first sequence, the medal
# marker (template field 1 set) the last, its first link, which triggers
# map_end_bird, whose medal plays the closing sequence.
in_order(out "the sequence chain"
  "  seq seq_bird_1 1 playing"
  "  seq seq_bird_2 1 playing"
  "  seq seq_bird_end 0 playing")

# --- the medal: the closing sequence played, the level ended; the closing
# report's tallies, with both coins and the bird's offset from its place:
# its root track rises (2.6, 1.4), snapped to (3, 1) when its animation
# ended.
if(NOT out MATCHES "zok: level [^\n]* completed at frame [0-9]+\n")
  fail("the boss level was not completed")
endif()
if(NOT out MATCHES "\nzok: bosses: bird phases 3 eggs 5 birds 3 coins 2 moved 3\\.00 1\\.00 medal\n")
  string(REGEX MATCH "zok: bosses:[^\n]*" found "${out}")
  fail("the closing report does not give the bird's phases, its one whole volley, its flock, its two coins, its root motion snapped to whole units and its medal: ${found}")
endif()
road_finish("demo_data --boss bird")
