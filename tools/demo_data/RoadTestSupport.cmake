# Shared by the scripts CTest runs on the demo's data and the program
# (tools/CMakeLists.txt), include()d at their top:
#   road_require(VAR ...): stops unless each variable is set (-DVAR=...).
#   fail(text): adds a failure to `failures`; the script goes on, and
#     road_finish reports them all.
#   road_option_run(option dir out_var [program arguments ...]): demo_data
#     (with --option unless option is "") writes <dir>/demo-data and the
#     program runs it on the virtual clock with its controllers' script and
#     the storage folder <dir>/nand; its standard output goes to out_var.
#     Stops at once when either fails. With road_until set to a line of
#     the controllers' script ("# the world map"), the script ends before
#     that line: the road ends there, as far as the section it checks.
#   in_order(text label step ...): each step (a regular expression) found
#     after the end of the one before it; in_order_overlapping: from the
#     start of the one before (two steps may match one line).
#   road_finish(title): fails with every failure collected, one a line.

macro(road_require)
  foreach(var ${ARGN})
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "${var} is not set")
    endif()
  endforeach()
endmacro()

set(failures "")
function(fail text)
  list(APPEND failures "${text}")
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# Writes the demo data into `dir` (the tool's options after it, if any);
# a failed write ends the test at once.
function(road_write_data dir)
  execute_process(COMMAND "${DEMO_DATA}" ${ARGN} "${dir}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "demo_data ${ARGN} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

function(road_option_run option dir out_var)
  set(data "${dir}/demo-data")
  file(REMOVE_RECURSE "${dir}")
  # The option may be a list ("sequence;no-skip"): each given with its --;
  # one with a value holds it after a space ("boss moray").
  set(args "")
  set(name "demo_data")
  foreach(o IN LISTS option)
    string(REPLACE " " ";" words "--${o}")
    list(APPEND args ${words})
    string(APPEND name " --${o}")
  endforeach()
  execute_process(COMMAND "${DEMO_DATA}" ${args} "${data}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} failed (${rc}):\n${out}\n${err}")
  endif()
  set(pads "${data}/demo_pads.txt")
  if(road_until)
    file(READ "${pads}" script)
    string(FIND "${script}" "\n${road_until}\n" until_at)
    if(until_at LESS 0)
      message(FATAL_ERROR "the controllers' script of ${name} has no line \"${road_until}\"")
    endif()
    math(EXPR until_at "${until_at} + 1")
    string(SUBSTRING "${script}" 0 ${until_at} script)
    set(pads "${dir}/road_pads.txt")
    file(WRITE "${pads}" "${script}")
  endif()
  execute_process(COMMAND "${PROGRAM}" --data "${data}" --nand "${dir}/nand"
      --pads "${pads}" --virtual-clock --frame-line every ${ARGN} fastexit=0
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the program failed on ${name} (${rc}):\n${out}\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# The steps of in_order and in_order_overlapping; overlap 1 searches each
# step from the start of the one before.
function(road_steps_in_order overlap text label)
  set(rest "${text}")
  foreach(step IN LISTS ARGN)
    string(REGEX MATCH "${step}" found "${rest}")
    if(NOT found)
      fail("${label}: lacks \"${step}\" after the steps before it")
      set(failures "${failures}" PARENT_SCOPE)
      return()
    endif()
    string(FIND "${rest}" "${found}" at)
    if(NOT overlap)
      string(LENGTH "${found}" length)
      math(EXPR at "${at} + ${length}")
    endif()
    string(SUBSTRING "${rest}" ${at} -1 rest)
  endforeach()
endfunction()

function(in_order text label)
  road_steps_in_order(0 "${text}" "${label}" ${ARGN})
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(in_order_overlapping text label)
  road_steps_in_order(1 "${text}" "${label}" ${ARGN})
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(road_finish title)
  if(failures)
    string(REPLACE ";" "\n" text "${failures}")
    message(FATAL_ERROR "${title}:\n${text}")
  endif()
endfunction()
