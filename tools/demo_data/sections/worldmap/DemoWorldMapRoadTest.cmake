# Run by CTest (tools/CMakeLists.txt): the world map's section, as
# demo_data --worldmap writes it, run by the program on the virtual clock
# with the demo's controllers' script. After the first level the leader
# walks onto the world's spot: the world recap fades in, opens its two
# elements (demo_level completed, demo_level_2 at half alpha) and shows;
# leaving it closes them and fades out. Down the branch, the bonus spot
# demo_bonus stays locked (it asks for 5 Brizzles), its sign shown and its
# gate off; its bubble says the first locked line, then on the second
# arrival the second. The closing report gathers the board, the recap and
# the bonus spot. While the leader stands on the bonus spot its camera
# modifier frames it: the frames written then show the map (the ground, the
# spots, the walkers), not the background alone.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -DPYTHON=... -DCOMPARE_FRAMES=... -P DemoWorldMapRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(worldmap "${WORK_DIR}" out --frames-out "${WORK_DIR}/frames" --frame-every 30)

# The recap's states in order, with the world's two levels. State 3 (the
# elements told to close) lasts from the departure to the recap's next
# update, which may come in the same frame: the frame line shows 3 or 4.
in_order(out "--worldmap, the recap"
  "  recap 0 levels 2"
  "  recap 1 levels 2"
  "  recap 2 levels 2 demo_level 1\\.00 demo_level_2 0\\.50"
  "  recap [34] levels 2"
  "  recap 4 levels 2"
  "  recap 5 levels 2"
  "  recap 6 levels 2")
# The bonus spot, locked with its sign shown and its gate off, says its
# locked lines in turn.
in_order(out "--worldmap, the bonus spot"
  "  bonus Locked blocker off line -1 sign on"
  "  bonus Locked blocker off line 0 sign on \"Five Brizzles open this gate\\.\""
  "  bonus Locked blocker off line 1 sign on \"Come back with more Brizzles\\.\"")
if(out MATCHES "  bonus (Open|Started|Completed)")
  fail("--worldmap: the bonus spot does not stay locked")
endif()
if(NOT out MATCHES "\nzok: world map: stats cages [0-9]+ teeth [0-9]+; recap shown 1 hidden 1; bonus demo_bonus lines said 2, blocker sends 0\n")
  fail("--worldmap: the closing report does not give the board, one show and one hide, two lines said and no blocker send")
endif()
# The frames drawn while the leader stands on the bonus spot, its camera
# modifier on: each shows the map below the board's row (the pixels that
# differ from the background's colour, read in the bottom row's corner).
# A zone that put the camera inside its near plane left them blank.
# A picture is drawn in the frame whose line first gives its number.
string(REGEX MATCHALL "gx frame [0-9]+ hash [^\n]*" lines "${out}")
set(drawn "")
set(last "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^gx frame ([0-9]+)" _ "${line}")
  set(n "${CMAKE_MATCH_1}")
  if(NOT n STREQUAL last AND line MATCHES "  wm map stand spot demo_bonus")
    list(APPEND drawn "${n}")
  endif()
  set(last "${n}")
endforeach()
list(REMOVE_DUPLICATES drawn)
list(LENGTH drawn drawn_count)
if(drawn_count LESS 2)
  fail("--worldmap: fewer than two frames drawn while the leader stands on the bonus spot (${drawn_count})")
elseif(PYTHON AND COMPARE_FRAMES)
  set(count_map "import sys; sys.path.insert(0, sys.argv[1]); import compare_frames as c
w, h, step, rows = c.read_png(sys.argv[2])
bg = rows[h - 1][0:3]
print(sum(1 for y in range(100, h) for x in range(w) if sum(abs(rows[y][x * step + i] - bg[i]) for i in range(3)) > 40))")
  get_filename_component(scripts "${COMPARE_FRAMES}" DIRECTORY)
  foreach(n IN LISTS drawn)
    string(LENGTH "${n}" digits)
    set(name "${n}")
    while(digits LESS 6)
      set(name "0${name}")
      math(EXPR digits "${digits} + 1")
    endwhile()
    execute_process(COMMAND "${PYTHON}" -c "${count_map}" "${scripts}" "${WORK_DIR}/frames/frame_${name}.png"
      RESULT_VARIABLE rc OUTPUT_VARIABLE seen ERROR_VARIABLE err)
    string(STRIP "${seen}" seen)
    if(NOT rc EQUAL 0)
      fail("--worldmap: frame ${name} does not read (${err})")
    elseif(NOT seen GREATER 5000)
      fail("--worldmap: frame ${name}, the leader on the bonus spot with its camera modifier on, shows no map (${seen} pixels off the background)")
    endif()
  endforeach()
endif()
road_finish("demo_data --worldmap road")
file(REMOVE_RECURSE "${WORK_DIR}")
