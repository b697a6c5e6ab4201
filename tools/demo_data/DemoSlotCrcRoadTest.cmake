# Run by CTest (tools/CMakeLists.txt): the main menu on a save slot whose
# data checksum is wrong. The slot is the game's own: a first run of the
# default road on an empty storage folder starts the new game that saves
# slot 0 (stopped by the frame limit once the level has begun to load);
# then the 4 bytes of the data checksum the slot's header keeps (offset
# 268 of title/00010000/5a4f4b45/data/slot_0.sav) are inverted, so the
# data no longer matches it. The second run, on that folder with the same
# controllers' script, lets A go on slot 0 again, which now holds a save:
# the load ends in the load error, its one-button message 620 shows once
# (on the page "TRCMessage_OneButton", the frame line's menu field names
# it) and the A of the pause at 11.15 s answers it, back to the slot list,
# where the run stays until its frame limit. The damaged slot is named on
# stderr with why, and that run exits 1 as a run with a damaged file does.
# Both runs on the virtual clock.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -DPYTHON=... -P DemoSlotCrcRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR PYTHON)

set(data "${WORK_DIR}/demo-data")
set(nand "${WORK_DIR}/nand")
set(slot "${nand}/title/00010000/5a4f4b45/data/slot_0.sav")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${nand}")
road_write_data("${data}")

# The first run: the new game saves slot 0.
execute_process(COMMAND "${PROGRAM}" --data "${data}" --nand "${nand}" --pads "${data}/demo_pads.txt"
    --virtual-clock --frame-limit 800 --frame-line every fastexit=0
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first run failed (${rc}):\n${out}\n${err}")
endif()
if(NOT out MATCHES "zok: main menu ShowingMainMenu_NewGame_WaitPrologueLoad at frame" OR NOT EXISTS "${slot}")
  message(FATAL_ERROR "the first run did not save slot 0:\n${out}\n${err}")
endif()
file(SIZE "${slot}" size)
if(NOT size EQUAL 20480)
  message(FATAL_ERROR "slot 0 is ${size} bytes, not 20480")
endif()

# The kept data checksum inverted; the rest of the slot as the game saved it.
execute_process(COMMAND "${PYTHON}" -c
    "import sys\np = sys.argv[1]\nb = bytearray(open(p, 'rb').read())\nb[268:272] = bytes(x ^ 0xFF for x in b[268:272])\nopen(p, 'wb').write(b)"
    "${slot}"
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not damage slot 0 (${rc}): ${err}")
endif()

execute_process(COMMAND "${PROGRAM}" --data "${data}" --nand "${nand}" --pads "${data}/demo_pads.txt"
    --virtual-clock --frame-limit 820 --frame-line every fastexit=0
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the second run exited ${rc}, not 1 (the damaged slot named):\n${out}\n${err}")
endif()
# The slot named once, at its one load, with the checksums that disagree.
string(REGEX MATCHALL "zok: /title/00010000/5a4f4b45/data/slot_0.sav \\([^\n]*slot_0.sav\\): damaged: its data's checksum 0x[0-9A-F]+ is not the 0x[0-9A-F]+ its header kept, so the load fails\n" named "${err}")
list(LENGTH named named_count)
if(NOT named_count EQUAL 1)
  fail("the damaged slot is named ${named_count} time(s) on stderr, not once:\n${err}")
endif()

# The main menu's states as they change (the frame limit ends the run
# before the closing report): the load of slot 0 ends in the load error,
# then the slot list again, and nothing after it.
string(REGEX MATCHALL "zok: main menu [A-Za-z_]+ at frame" state_lines "${out}")
set(states "")
foreach(line IN LISTS state_lines)
  string(REGEX REPLACE "zok: main menu ([A-Za-z_]+) at frame" "\\1" state "${line}")
  string(APPEND states " ${state}")
endforeach()
set(wanted " ShowingMainMenu_SaveLoad_WaitingForAction ShowingMainMenu_Load_Action ShowingMainMenu_Load_StartLoading ShowingMainMenu_Load_WaitLoaded ShowingMainMenu_Load_Error ShowingMainMenu_LoadSave_Root ShowingMainMenu_SaveLoad_WaitingForAction")
string(FIND "${states}" "${wanted}" at)
if(at EQUAL -1 OR NOT states MATCHES "ShowingMainMenu_Load_Error ShowingMainMenu_LoadSave_Root ShowingMainMenu_SaveLoad_WaitingForAction$")
  fail("the main menu's states are not the load error and back to the slot list:${states}")
endif()
if(out MATCHES "zok: screen Gameplay at frame")
  fail("the second run left the main menu for a level")
endif()

# Message 620 shown once, on its page, and closed.
string(REGEX MATCHALL "zok: system message 620 shown at frame [0-9]+: page [A-Za-z_]+" shown "${out}")
list(LENGTH shown shown_count)
if(NOT shown_count EQUAL 1)
  fail("message 620 shown ${shown_count} time(s), not once: ${shown}")
elseif(NOT shown MATCHES "page TRCMessage_OneButton$")
  fail("message 620 not on its page: ${shown}")
endif()
string(REGEX MATCHALL "zok: system message 620 closed at frame [0-9]+" closed "${out}")
list(LENGTH closed closed_count)
if(NOT closed_count EQUAL 1)
  fail("message 620 closed ${closed_count} time(s), not once")
endif()
# What a player sees: the message's page in front while the screen is in
# the load error, the slot list after.
road_lines(out "screen MainMenu ShowingMainMenu_Load_Error " error_lines)
set(on_page 0)
foreach(line IN LISTS error_lines)
  if(line MATCHES "  menu TRCMessage_OneButton template_button  ")
    math(EXPR on_page "${on_page} + 1")
  endif()
endforeach()
if(on_page LESS 60)
  fail("the message's page was in front on ${on_page} load-error frame line(s), not for a second or more")
endif()
road_lines(out "  \\| front end" front_lines)
list(GET front_lines -1 last_line)
# Up to its last "| front end", as the line was read before.
string(REGEX MATCH "^.*  \\| front end" last_line "${last_line}")
if(NOT last_line MATCHES "screen MainMenu ShowingMainMenu_SaveLoad_WaitingForAction .*  menu menuPlaywii slot_1  ")
  fail("the last frame is not the slot list: ${last_line}")
endif()

if(failures)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "the damaged slot's road:${text}\n--- output:\n${out}\n${err}")
endif()
message(STATUS "the damaged slot's road: load error, message 620 shown once, back to the slot list")
