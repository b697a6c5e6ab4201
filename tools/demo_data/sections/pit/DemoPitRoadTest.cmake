# Run by CTest (tools/CMakeLists.txt): the hurt section with its pit, as
# demo_data --revive and --solo write it, each run by the program on the
# virtual clock with the demo's controllers' script.
#   --revive: player 1 joins and waits past the pit; the hero, hurt once by
#   the thorns, walks into the pit, dies there (its death region) and, with
#   player 1 alive, becomes a dead soul that pad 0 steers up out of the pit
#   to player 1, whose punch revives it.
#   --solo: the hero dies in the pit alone: no soul, and its death has the
#   game manager restore the level at the current checkpoint behind a fade.
#   He walks into the pit again from there: the second death at that
#   checkpoint has the restore offer to skip the level (the demo's threshold
#   is two deaths). The offer's element, in the game's 2D world, appears and
#   waits over the paused level; A takes the menu's first item (retry), the
#   element disappears and the level is restored at the checkpoint again,
#   where the hero walks on.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoPitRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)

# The run's output for one option.
function(pit_run option out_var)
  road_option_run(${option} "${WORK_DIR}/${option}" out)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

pit_run(revive revive_out)
# A player joining a running level alive comes in with the configured
# revive hit points.
if(NOT revive_out MATCHES "zok: player 1 joins at frame [0-9]+, its hero placed at \\(38\\.50, -0\\.50\\), hp 3\n")
  fail("--revive: player 1 does not join past the pit")
endif()
in_order_overlapping(revive_out "--revive"
  "p0 hp 1/8  [^\n]*  hero StateHitReceive 3[12]\\.[0-9][0-9] "
  "p0 hp 0/8  [^\n]*  hero StateDeath 3[5-7]\\.[0-9][0-9] [-0-9.]+ "
  "p0 hp 0/8  [^\n]*  hero StateDeadSoul 3[5-7]\\.[0-9][0-9] -[12]\\.[0-9][0-9] "
  # steered up out of the pit, above the ground's level
  "p0 hp 0/8  [^\n]*  hero StateDeadSoul 3[6-9]\\.[0-9][0-9] (-0\\.[0-3][0-9]|0\\.[0-9][0-9]) "
  # player 1's punch (pad 1's B) revives it: the revive's flight, then the
  # hero stands again with the configured revive hit points
  "p0 hp 0/8  [^\n]*  hero StateRevive 3[6-9]\\.[0-9][0-9] "
  "p0 hp 3/8  [^\n]*  hero StateIdle 3[7-9]\\.[0-9][0-9] -0\\.50 ")
if(NOT revive_out MATCHES "\nzok: hero hits 1, deaths 1, revived by player 1\n")
  fail("--revive: the closing report does not count one hit, one death and player 1's revive")
endif()

pit_run(solo solo_out)
in_order_overlapping(solo_out "--solo"
  "p0 hp 1/8  [^\n]*  hero StateHitReceive 3[12]\\.[0-9][0-9] "
  "p0 hp 0/8  [^\n]*  hero StateDeath 3[5-7]\\.[0-9][0-9] [-0-9.]+ ")
if(solo_out MATCHES "hero StateDeadSoul")
  fail("--solo: a lone hero became a soul")
endif()
# Every player dead: the game manager restores the level. The screen fades
# out while the hero lies in the pit, the level comes back at the current
# checkpoint (checkpoint_01 on the ledge, x 9) behind the black screen, and
# the screen is clear again.
in_order_overlapping(solo_out "--solo restore"
  "hero StateDeath 3[5-7]\\.[0-9][0-9] [^\n]*  fade Fade_Default covering [^\n]*  seq RestoreDeath FadeBlack"
  "checkpoint checkpoint_01 current  [^\n]*  fade Fade_Default covered 1\\.00[^\n]*  seq RestoreDeath FadeBlack"
  "  seq RestoreDeath FadeToGame"
  "hero State[A-Za-z]+ 9\\.[0-9][0-9] [^\n]*  fade none[^\n]*  seq none"
  # back on its feet at the checkpoint, alive
  "p0 hp [1-8]/8  [^\n]*  hero StateIdle 9\\.[0-9][0-9] 0\\.25 on edge [0-9]+ of ")
# The second death at checkpoint_01 offers the skip: the element stays
# hidden until the restore asks for it behind the black screen, appears and
# waits while the menu's retry item is selected; A declines, the element
# disappears and hides before the level is restored at the checkpoint, and
# the hero walks on from there.
string(REGEX MATCHALL "  skip [A-Za-z]+" skip_fields "${solo_out}")
list(REMOVE_DUPLICATES skip_fields)
if(NOT skip_fields STREQUAL "  skip Hidden;  skip Appearing;  skip Shown;  skip Disappearing")
  fail("--solo: the skip element's states are not hidden, appearing, shown and disappearing: ${skip_fields}")
endif()
in_order_overlapping(solo_out "--solo skip offer"
  "  seq RestoreDeath FadeToGame"
  "p0 hp 0/8  [^\n]*  hero StateDeath 3[5-7]\\.[0-9][0-9] [^\n]*  seq RestoreDeath FadeBlack[^\n]*  skip Hidden"
  "  fade Fade_Default covered 1\\.00[^\n]*  menu menu_skiplevel skiplevel_retry  [^\n]*  seq RestoreDeath SkipMenu[^\n]*  skip Appearing"
  "  menu menu_skiplevel skiplevel_retry  [^\n]*  seq RestoreDeath SkipMenu[^\n]*  skip Shown"
  "  seq RestoreDeath SkipAnswered[^\n]*  skip Disappearing"
  "  seq RestoreDeath SkipAnswered[^\n]*  skip Hidden"
  "  seq RestoreDeath FadeToGame[^\n]*  skip Hidden"
  "p0 hp 8/8  [^\n]*  hero StateIdle 9\\.00 0\\.25 [^\n]*  seq none[^\n]*  skip Hidden"
  "p0 hp 8/8  [^\n]*  hero State[A-Za-z]+ 9\\.[1-9][0-9] 0\\.25 ")
if(solo_out MATCHES "  seq RestoreDeath SkipMenu[^\n]*  skip (Hidden|ShowRequested)")
  fail("--solo: the skip element stands still while the level is paused")
endif()
if(NOT solo_out MATCHES "\nzok: hero hits 2, deaths 2, restored at the checkpoint\n")
  fail("--solo: the closing report does not say the level was restored at the checkpoint after both deaths")
endif()
if(NOT solo_out MATCHES "\nzok: sequences: restore after death 2 \\(done 2\\), checkpoint cut-scene 0 \\(done 0\\), teleport cheat 0 \\(done 0\\)\n")
  fail("--solo: the closing report does not count two restores run to their end")
endif()
# The Glets taken before the ledge's checkpoint (the road's row and the
# ledge's first) were saved taken: none of them ever stands again; those
# taken past it stand again at each restore.
if(NOT solo_out MATCHES "zok: glet glet_11 taken at 10\\.00 0\\.35 by p0")
  fail("--solo: the hero did not take the ledge's Glets past its checkpoint")
endif()
foreach(glet "glet_11 back at 10\\.00 0\\.35" "glet_12 back at 11\\.00 0\\.35" "glet_14 back at 16\\.55 3\\.00")
  string(REGEX MATCHALL "zok: glet ${glet}\n" back "${solo_out}")
  list(LENGTH back back_count)
  if(NOT back_count EQUAL 2)
    fail("--solo: \"${glet}\" is seen ${back_count} times, not once per restore")
  endif()
endforeach()
if(solo_out MATCHES "zok: glet glet_(0[0-9]|10) back at")
  fail("--solo: a Glet taken before the ledge's checkpoint stood again")
endif()

road_finish("the pit's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
