# Run by CTest (tools/CMakeLists.txt): the switches' road, as demo_data
# --switches writes it, run by the program on the virtual clock with the
# demo's controllers' script. The hero jumps from his start onto the
# pressure plate: it goes down (1), is down (2) and triggers the spawner
# once, which throws its three creatures one interval (0.2 s, to a frame)
# apart, the first one interval after the trigger. He walks off the plate,
# past the creatures, into the force field they lock, which stops him; the
# plate rises behind him (3) and is up again (0). He turns back and punches
# the creatures: in the frame the last of them dies the field opens, and
# the conditional trigger the spawner's "Dead" link holds opens the gate,
# once, never before. He walks through the field and the gate.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoSwitchesRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(switches "${WORK_DIR}" out)

in_order(out "--switches, the plate"
  "hero StateIdle -6\\.00 -0\\.50 [^\n]*  button 0  spawned 0/3 alive 0  field locked  gate shut 0"
  "hero State[A-Za-z]+ -[2-4]\\.[0-9][0-9] 0\\.30 [^\n]*  button 1  spawned 0/3"
  "  button 2  spawned [0-3]/3"
  "  button 3  spawned 3/3 alive 3  field locked"
  "  button 0  spawned 3/3 alive 3  field locked")
# The plate's states in order, each change once, and one trigger.
if(NOT out MATCHES "\nzok: switches: button triggered 1, states 1 2 3 0; spawned 3; field opened with 0 alive; gate opened 1\n")
  string(REGEX MATCH "zok: switches[^\n]*" found "${out}")
  fail("the closing report lacks the switches' line (one trigger, states 1 2 3 0, three spawns, the field opened with none alive, the gate opened once): ${found}")
endif()

# The frames' times (in ms) where the spawned count first reaches 1, 2
# and 3, and where the plate first goes down.
macro(first_time pattern var)
  string(REGEX MATCH "frame +[0-9]+  time +([0-9]+)\\.([0-9][0-9][0-9])[^\n]*${pattern}" found "${out}")
  if(found)
    math(EXPR ${var} "${CMAKE_MATCH_1} * 1000 + ${CMAKE_MATCH_2}")
  else()
    fail("no frame shows \"${pattern}\"")
    set(${var} 0)
  endif()
endmacro()
first_time("  button 1  spawned 0/3" pressed)
first_time("  spawned 1/3" spawn1)
first_time("  spawned 2/3" spawn2)
first_time("  spawned 3/3" spawn3)
# 0.2 s apart, as the data's rate of 5 a second gives it, within a frame
# (1/60 s) of the virtual clock's steps.
foreach(pair "pressed;spawn1" "spawn1;spawn2" "spawn2;spawn3")
  list(GET pair 0 from)
  list(GET pair 1 to)
  math(EXPR gap "${${to}} - ${${from}}")
  if(gap LESS 199 OR gap GREATER 218)
    fail("${from} to ${to}: ${gap} ms, not the spawner's interval of 200 ms")
  endif()
endforeach()

# Locked, the field stops the hero (his circle of 0.5 against its wall's
# left side at x 1.3) while he walks into it; it holds while any creature
# lives.
in_order(out "--switches, the field locked"
  "hero StateIdle 0\\.80 -0\\.50 [^\n]*  spawned 3/3 alive 3  field locked  gate shut 0"
  "hero StatePunch[A-Za-z]+ 0\\.[0-9][0-9] -0\\.50 [^\n]*  spawned 3/3 alive 3  field locked  gate shut 0")
if(out MATCHES "hero State[A-Za-z]+ (0\\.(8[1-9]|9[0-9])|[1-9]\\.[0-9][0-9]) [^\n]*field locked")
  fail("the hero got past the locked field's wall")
endif()
if(out MATCHES "spawned 3/3 alive 0  field locked")
  fail("the field stayed locked once every creature was dead")
endif()
if(out MATCHES "alive [1-3]  field open" OR out MATCHES "spawned [0-2]/3 [^\n]*field open")
  fail("the field opened while a creature lived")
endif()
# The last death, the field's opening and the gate's in one frame: the
# frame before has a creature alive and all shut (the program's other
# lines may come between).
if(NOT out MATCHES "spawned 3/3 alive [1-3]  field locked  gate shut 0[^\n]*\n([^f][^\n]*\n)*frame [^\n]*spawned 3/3 alive 0  field open  gate open 1")
  fail("the field and the gate do not open in the frame the last creature dies")
endif()
if(out MATCHES "gate open 0" OR out MATCHES "gate (shut|open) [2-9]")
  fail("the gate opened other than once by the conditional trigger")
endif()
if(out MATCHES "alive [1-3]  field (locked|open)  gate open")
  fail("the gate opened before the last creature died")
endif()

# Open, he walks through the field and past the gate.
in_order(out "--switches, through the field and the gate"
  "  spawned 3/3 alive 0  field open  gate open 1"
  "hero State[A-Za-z]+ 1\\.[5-9][0-9] -0\\.50 [^\n]*  field open  gate open 1"
  "hero State[A-Za-z]+ [4-9]\\.[0-9][0-9] -0\\.50 [^\n]*  field open  gate open 1")

road_finish("the switches' road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
