# Run by CTest (tools/CMakeLists.txt): the program's start-up over a table
# of host options and command arguments, on one demo data folder. Each case
# gives the arguments (";"-separated: one argument each), the exit status
# and a pattern its stdout and stderr together must hold.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P ProgramOptionsTest.cmake
foreach(var DEMO_DATA PROGRAM WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
set(data "${WORK_DIR}/demo-data")
execute_process(COMMAND "${DEMO_DATA}" --no-logos "${data}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "demo_data failed (${rc}):\n${out}\n${err}")
endif()

# args | status | pattern. "@" stands for the data folder's options
# (--data DIR --frames 8 --unpaced).
set(cases
  # Host options.
  "--frames,0|2|--frames takes a count from 1 to 100000, not \"0\""
  "--frames,-3|2|--frames takes a count"
  "--frame-every,x|2|--frame-every takes a count"
  "--bogus|2|unknown host option --bogus"
  "--data|2|--data needs a value"
  "--data,${WORK_DIR}/none|1|no demo data folder"
  # The exit code after the loop: the option, or the console's 1 (and then
  # no teardown).
  "@,fastexit=0|0|zok: exit 0"
  "@,fastexit=3|3|zok: exit 3"
  "@|1|zok: exit 1"
  # An empty root ends the program at once, with 0.
  "@,root=|0|zok: shut down\nzok: exit 0"
  # The loop rate: what is not a positive number is refused.
  "@,fps=0,fastexit=0|0|the option fps=0 is not a positive rate. the display's 60 Hz is kept"
  "@,fps=-30,fastexit=0|0|the option fps=-30 is not a positive rate"
  "@,fps=fast,fastexit=0|0|the option fps=fast is not a positive rate"
  "@,fps=nan,fastexit=0|0|the option fps=nan is not a positive rate"
  "@,fps=30,fastexit=0|0|zok: exit 0"
  # The boot table: to the map given (the demo level by default).
  "@,fastexit=0|0|map \"world/demo/demo_level.isc\", boot table to the map"
  "@,world/demo/demo_level.isc,fastexit=0|0|boot table to the map"
  # The language: the console's among the texts' (English, French, German),
  # English when it is not one of them; the option "language" overrides it.
  "@,fastexit=0|0|zok: language 0 \\(console 1\\), title \"Demo level\""
  "@,--language,3,fastexit=0|0|zok: language 1 \\(console 3\\), title \"Niveau de demonstration\""
  "@,--language,2,fastexit=0|0|zok: language 3 \\(console 2\\), title \"Demo-Level\""
  "@,--language,0,fastexit=0|0|zok: language 0 \\(console 0\\), title \"Demo level\""
  "@,--language,3,language=3,fastexit=0|0|zok: language 3 \\(console 3\\)"
  "--language,12|2|--language takes a console language from 0 to 9"
  # The host's frame limit ends the loop (the power button), road or not;
  # the teardown follows.
  "@,--frame-limit,3,fastexit=0|0|frame   3  time [^\n]*\nzok: the loop ended at frame 3, before the demo road was over\nzok: record managers up [^\n]*\nzok: record managers missing [^\n]*\nzok: shut down"
  "--frame-limit,0|2|--frame-limit takes a count from 1 to 1000000"
  # A fault stops the program with the signal and the address, status
  # 128 + signal (SIGSEGV: 11).
  "@,simulatecrash=1|139|zok: fault: signal 11 \\(SIGSEGV, access fault\\) at address 0x10. stopped")

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 argtext)
  list(GET fields 1 status)
  list(GET fields 2 pattern)
  string(REPLACE "," ";" args "${argtext}")
  list(TRANSFORM args REPLACE "^@$" "--data;${data};--frames;8;--unpaced")
  execute_process(COMMAND "${PROGRAM}" ${args}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
  if(NOT "${rc}" STREQUAL "${status}")
    string(APPEND failures "[${argtext}]: exit ${rc}, not ${status}\n${out}\n${err}\n")
  elseif(NOT "${out}${err}" MATCHES "${pattern}")
    string(APPEND failures "[${argtext}]: the output lacks \"${pattern}\":\n${out}\n${err}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
