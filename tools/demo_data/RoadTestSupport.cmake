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
#   in_order(name label step ...): each step (a regular expression) found
#     in the variable `name` (a run's output: its name, not its text, for a
#     copy of a frame-line log costs tens of milliseconds) after the end of
#     the one before it; in_order_overlapping: from the start of the one
#     before (two steps may match one line).
#   road_lines(name phrase out_var): the lines of the text in the variable
#     `name` that hold a match of the regular expression `phrase`, each
#     whole, in order: what MATCHALL "[^\n]*phrase[^\n]*" finds, which tries
#     every character of the text as a start and takes seconds on a 20 MB
#     log; this one starts at line starts only. A "|" of phrase stays in a
#     group.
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
# step from the start of the one before. Each step is searched with
# if(<variable> MATCHES), which reads the text where it is held: the first
# in the caller's variable itself, each later one in the rest after the
# step before, which the search of that step captured as its last group
# ("<step>(.*)"; the step's own groups come before it; overlapping, the
# whole match). Nothing is copied for the last step, and no step's match
# is searched for twice. The step stays at the head of its expression, so
# that the search skips to the places where its first character is.
function(road_steps_in_order _road_overlap _road_name _road_label)
  # A call in the old form (the text itself) or a name nothing set fails
  # here, saying so.
  if(NOT _road_name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    string(SUBSTRING "${_road_name}" 0 40 _road_head)
    message(FATAL_ERROR "${_road_label}: in_order takes the name of the variable that holds the text (in_order(out ...)), not the text \"${_road_head}...\"")
  endif()
  if(NOT DEFINED ${_road_name})
    message(FATAL_ERROR "${_road_label}: in_order is given the name of the variable that holds the text; \"${_road_name}\" is not set")
  endif()
  set(_road_in ${_road_name})
  list(LENGTH ARGN _road_left)
  foreach(_road_step IN LISTS ARGN)
    math(EXPR _road_left "${_road_left} - 1")
    if(_road_left EQUAL 0)
      # The last step: its rest is not needed.
      if(NOT ${_road_in} MATCHES "${_road_step}")
        fail("${_road_label}: lacks \"${_road_step}\" after the steps before it")
        set(failures "${failures}" PARENT_SCOPE)
      endif()
      return()
    endif()
    # The step's own groups, which come before the rest's: escaped
    # characters and bracket expressions left out, each "(" opens one. A
    # "|" outside every group would take the rest's group into its last
    # alternative: such a step is searched as one group.
    string(REGEX REPLACE "\\\\.|\\[\\^?]?[^]]*]" "" _road_bare "${_road_step}")
    string(REGEX REPLACE "[^(]" "" _road_open "${_road_bare}")
    string(LENGTH "${_road_open}" _road_groups)
    set(_road_top "${_road_bare}")
    while(_road_top MATCHES "\\([^()]*\\)")
      string(REGEX REPLACE "\\([^()]*\\)" "" _road_top "${_road_top}")
    endwhile()
    set(_road_expression "${_road_step}")
    if(_road_top MATCHES "[|]")
      set(_road_expression "(${_road_step})")
      math(EXPR _road_groups "${_road_groups} + 1")
    endif()
    math(EXPR _road_rest_group "${_road_groups} + 1")
    if(_road_rest_group GREATER 9)
      message(FATAL_ERROR "${_road_label}: the step \"${_road_step}\" has more groups than in_order can take (8)")
    endif()
    if(NOT ${_road_in} MATCHES "${_road_expression}(.*)")
      fail("${_road_label}: lacks \"${_road_step}\" after the steps before it")
      set(failures "${failures}" PARENT_SCOPE)
      return()
    endif()
    if(CMAKE_MATCH_COUNT GREATER _road_rest_group)
      message(FATAL_ERROR "${_road_label}: the groups of \"${_road_step}\" were miscounted")
    endif()
    # The next step's text: from the end of this one's match, or (overlapping)
    # from its start, the whole match with the rest.
    if(_road_overlap)
      set(_road_rest "${CMAKE_MATCH_0}")
    else()
      set(_road_rest "${CMAKE_MATCH_${_road_rest_group}}")
    endif()
    set(_road_in _road_rest)
  endforeach()
endfunction()

function(in_order _road_name _road_label)
  road_steps_in_order(0 "${_road_name}" "${_road_label}" ${ARGN})
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(in_order_overlapping _road_name _road_label)
  road_steps_in_order(1 "${_road_name}" "${_road_label}" ${ARGN})
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(road_lines _road_name _road_phrase _road_out)
  string(REGEX MATCHALL "\n[^\n]*${_road_phrase}[^\n]*" _road_found "\n${${_road_name}}")
  if(NOT _road_found STREQUAL "")
    # Each match starts with its line's newline.
    string(REPLACE ";\n" ";" _road_found "${_road_found}")
    string(SUBSTRING "${_road_found}" 1 -1 _road_found)
  endif()
  set(${_road_out} "${_road_found}" PARENT_SCOPE)
endfunction()

function(road_finish title)
  if(failures)
    string(REPLACE ";" "\n" text "${failures}")
    message(FATAL_ERROR "${title}:\n${text}")
  endif()
endfunction()
