# Run by CTest (tools/CMakeLists.txt): the damaged-save message (607) in
# front of what a player sees. A first short run on an empty storage folder
# writes the save files; two runs then start from copies of that folder,
# one as it is and one with slot 1's file all zeros, with the same
# controllers' script (the demo's, at its fixed times), every fifth frame
# drawn and a frame line every frame. The damaged run names the
# slot and posts 607 at start-up; the logo screen holds it back (nothing
# of the game is drawn under the logos), it shows once they are over, on
# its page "TRCMessage_TwoButton", the intro movie waits behind it, and
# the A the script presses answers it after its page has been up for over
# 30 frames (the page's own refusal); the movie plays after. The pictures
# written while the page is up differ from the healthy run's (before it
# the frame line's "gx frame N hash H" are the same, as the runs are the
# same until then), and the frame lines name the page in front. Both runs
# on the virtual clock.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -DPYTHON=... -P DemoSlotDamagedRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR PYTHON)

set(data "${WORK_DIR}/demo-data")
set(slot_file "title/00010000/5a4f4b45/data/slot_1.sav")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/nand")
road_write_data("${data}")

# The save files, written at start-up.
execute_process(COMMAND "${PROGRAM}" --data "${data}" --nand "${WORK_DIR}/nand" --pads "${data}/demo_pads.txt"
    --virtual-clock --frame-limit 30 fastexit=0
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK_DIR}/nand/${slot_file}")
  message(FATAL_ERROR "the first run wrote no save files (${rc}):\n${out}\n${err}")
endif()
file(COPY "${WORK_DIR}/nand/" DESTINATION "${WORK_DIR}/nand_healthy")
file(COPY "${WORK_DIR}/nand/" DESTINATION "${WORK_DIR}/nand_damaged")
# Slot 1 all zeros, its length kept.
execute_process(COMMAND "${PYTHON}" -c
    "import sys\np = sys.argv[1]\nn = len(open(p, 'rb').read())\nopen(p, 'wb').write(bytes(n))"
    "${WORK_DIR}/nand_damaged/${slot_file}"
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not zero slot 1 (${rc}): ${err}")
endif()

# The demo's script with its fixed times: its waits on the screens (the
# intro movie's end before the A that starts the new game) would hold the
# script forever here, the movie waiting behind the message that A answers.
file(READ "${data}/demo_pads.txt" script)
string(REGEX REPLACE "\n[0-9]+ [0-9]+ wait [^\n]*" "" script "${script}")
if(script MATCHES "\n[0-9]+ [0-9]+ wait ")
  message(FATAL_ERROR "the controllers' script keeps a wait after its waits were taken out")
endif()
file(WRITE "${WORK_DIR}/pads.txt" "${script}")
foreach(run healthy damaged)
  execute_process(COMMAND "${PROGRAM}" --data "${data}" --nand "${WORK_DIR}/nand_${run}"
      --pads "${WORK_DIR}/pads.txt" --virtual-clock --frame-limit 520 --frame-line every
      --frames-out "${WORK_DIR}/frames_${run}" --frame-every 5 fastexit=0
    RESULT_VARIABLE rc_${run} OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err_${run} TIMEOUT 300)
endforeach()
if(NOT rc_healthy EQUAL 0)
  message(FATAL_ERROR "the healthy run failed (${rc_healthy}):\n${out_healthy}\n${err_healthy}")
endif()
set(out "${out_damaged}")
set(err "${err_damaged}")
if(NOT rc_damaged EQUAL 1)
  fail("the damaged run exited ${rc_damaged}, not 1 (the damaged slot is a failure)")
endif()
if(NOT err MATCHES "zok: /${slot_file} \\([^\n]*\\): damaged: a save of no data \\(a header of zeros\\); saving is off")
  fail("the damaged run does not name slot 1 and why")
endif()

# Held back by the logo screen, shown after it on its page, answered late.
if(NOT out MATCHES "zok: the logo screen ended after ([0-9]+) frame")
  fail("the damaged run has no logo screen")
endif()
set(logos_end "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "zok: system message 607 shown at frame [0-9]+: page [A-Za-z_]+" shown "${out}")
list(LENGTH shown shown_count)
if(NOT shown_count EQUAL 1 OR NOT shown MATCHES "at frame ([0-9]+): page TRCMessage_TwoButton$")
  fail("message 607 not shown once on its page: ${shown}")
  set(shown_at 0)
else()
  set(shown_at "${CMAKE_MATCH_1}")
endif()
if(NOT out MATCHES "zok: system message 607 closed at frame ([0-9]+)")
  fail("message 607 never closed")
  set(closed_at 0)
else()
  set(closed_at "${CMAKE_MATCH_1}")
endif()
if(logos_end AND shown_at LESS logos_end)
  fail("message 607 shown at frame ${shown_at}, under the logo screen (over at frame ${logos_end})")
endif()
math(EXPR up "${closed_at} - ${shown_at}")
if(up LESS 31)
  fail("message 607 up for ${up} frame(s), not past its page's 30 frames of refusal")
endif()
in_order(out "the intro movie behind the message"
  "zok: movie intro: held while system message [0-9]+ is up\n"
  "zok: system message 607 closed at frame"
  "zok: movie intro: playing after the logo screen\n")

# The frame lines: the page in front while it is up, and the frames drawn
# then not the healthy run's; the frames before it the same.
function(gx_hashes text out_var)
  string(REGEX MATCHALL "\nframe +[0-9]+ [^\n]*gx frame [0-9]+ hash [0-9a-f]+" lines "${text}")
  set(pairs "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "\nframe +([0-9]+) .*gx frame ([0-9]+) hash ([0-9a-f]+)" found "${line}")
    list(APPEND pairs "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}:${CMAKE_MATCH_3}")
  endforeach()
  set(${out_var} "${pairs}" PARENT_SCOPE)
endfunction()
gx_hashes("${out_healthy}" healthy_pairs)
gx_hashes("${out_damaged}" damaged_pairs)
set(same_before 0)
set(differ_while_up 0)
set(same_while_up 0)
foreach(pair IN LISTS damaged_pairs)
  string(REPLACE ":" ";" fields "${pair}")
  list(GET fields 0 frame)
  list(GET fields 1 gx)
  list(GET fields 2 hash)
  set(healthy_hash "")
  foreach(other IN LISTS healthy_pairs)
    if(other MATCHES "^${frame}:${gx}:([0-9a-f]+)$")
      set(healthy_hash "${CMAKE_MATCH_1}")
      break()
    endif()
  endforeach()
  if(healthy_hash STREQUAL "")
    continue()
  endif()
  if(frame LESS shown_at)
    if(hash STREQUAL healthy_hash)
      math(EXPR same_before "${same_before} + 1")
    endif()
  endif()
endforeach()
# The pictures drawn while the page is up (the front end prints a frame line
# only every 30th frame, so the pictures themselves are compared): each
# written picture from two display copies after the page came up to its
# close, against the healthy run's picture of the same display copy.
file(GLOB damaged_pictures RELATIVE "${WORK_DIR}/frames_damaged" "${WORK_DIR}/frames_damaged/frame_*.png")
math(EXPR first_up "${shown_at} + 5")
foreach(picture IN LISTS damaged_pictures)
  string(REGEX REPLACE "^frame_0*([0-9]+)\\.png$" "\\1" gx "${picture}")
  if(gx LESS first_up OR NOT gx LESS closed_at OR NOT EXISTS "${WORK_DIR}/frames_healthy/${picture}")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/frames_damaged/${picture}"
    "${WORK_DIR}/frames_healthy/${picture}" RESULT_VARIABLE picture_differs)
  if(picture_differs)
    math(EXPR differ_while_up "${differ_while_up} + 1")
  else()
    math(EXPR same_while_up "${same_while_up} + 1")
  endif()
endforeach()
if(same_before LESS 5)
  fail("only ${same_before} frame(s) before the message match the healthy run's: the runs do not line up")
endif()
if(differ_while_up LESS 2 OR NOT same_while_up EQUAL 0)
  fail("while message 607 was up ${differ_while_up} frame(s) drawn differ from the healthy run's, ${same_while_up} are the same")
endif()
string(REGEX MATCHALL "\nframe +[0-9]+ [^\n]*  menu TRCMessage_TwoButton template_button_left  " on_page "${out}")
list(LENGTH on_page on_page_count)
if(on_page_count LESS 2)
  fail("the frame lines name the message's page in front ${on_page_count} time(s)")
endif()

road_finish("the damaged slot's message")
message(STATUS "the damaged slot's message: shown at frame ${shown_at} after the logos (${logos_end}), answered at ${closed_at}, its frames not the healthy run's")
