# Run by CTest (tools/CMakeLists.txt): the page door's road, as demo_data
# --doors writes it, run by the program on the virtual clock with the demo's
# controllers' script. The hero walks from his start into the page door
# (door_page_a, x -4.5): the change-page sequence flies him into it alone
# (one living player: no grace time), fades the screen while the second
# page high above loads, teleports him onto its door (door_page_b, x -10),
# lets him out at its exit point (5.5 to its right, found on the ground)
# and walks him to its final point (6.5 to its right), where its checkpoint
# (checkpoint_page_b, linked by the first door) becomes current. The door
# is not a cage map door: it is not recorded as used. Past the checkpoint
# the animated page door takes him a step further on through the
# page-change-with-animation sequence. On that page he walks into
# the cave's entry and comes out at its exit behind the fade (the hidden
# area), then through the shrink's box and the two scale doors, shrunk to
# half his size by the first and grown back by the second; past them the
# level's exit, and on the world map its room, entered and left. Between
# the scale doors and the exit two scale tunnels: walking along the first
# he shrinks step by step to half his size, stands shrunk between them, and
# the second (flipped) grows him back. Past them a skull coin he takes,
# whose band breaks as he walks on and pays out its Glets, and a scale
# funnel that swallows him and spits him out at half his size by the exit.
# On the second page he takes two Glets, which win the level's two Glet
# challenges when a box before the coin has the level's medal weigh them:
# two Brizzles rescued. In the room stands the costume room: the leader,
# walking his step, walks into the costume of 2 Brizzles and wears its
# identity.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoDoorsRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(doors "${WORK_DIR}" out)

# The page door's states as the frame line shows them, in order: the
# travel, the fade-out while the destination loads (the screen covered),
# the frame on the destination door, the exit walk to the checkpoint and
# the end. (AllArrived and FadeIn pass within the frame that enters them.)
in_order(out "--doors, the page door"
  "hero State[A-Za-z]+ -[45]\\.[0-9][0-9] -0\\.50 [^\n]*  seq ChangePage AllPlayersTravel"
  "  fade Fade_Default covering [^\n]*  seq ChangePage FadeOut"
  "  fade Fade_Default covered 1\\.00[^\n]*  seq ChangePage FadeOut"
  "hero State[A-Za-z]+ -10\\.00 19\\.50 [^\n]*  seq ChangePage Teleported"
  "hero State[A-Za-z]+ -4\\.50 1[89]\\.[0-9][0-9] [^\n]*  fade Fade_Default uncovering [^\n]*  seq ChangePage Enter"
  "hero StateIdle -3\\.[0-9][0-9] 19\\.50 [^\n]*  seq ChangePage Done"
  "  fade none[^\n]*  seq none")
if(NOT out MATCHES "zok: checkpoint checkpoint_page_b current at frame [0-9]+\n" OR
   NOT out MATCHES "checkpoint checkpoint_page_b current  kind plain  ")
  fail("the destination's checkpoint does not become current")
endif()
# Past the checkpoint the animated page door (door_page_anim, x -2): the
# hero walking into it is handed to the page-change-with-animation
# sequence, which plays its own opening and its trigger effect (its
# sparks: one effect playing on it, over by the time the screen is black)
# and his jump as he flies to the
# start point its animation names (2 to its right, 0.4 up), fades the screen
# out, puts him at the exit of its linked page door (door_page_c, x -6,
# facing right: 5.5 to its right) behind the black screen and, as the
# screen clears, walks him to its final point (6.5 to its right).
in_order(out "--doors, the animated page door"
  "hero StateIdle -3\\.[0-9][0-9] 19\\.50 [^\n]*  seq none"
  "hero StatePlayAnim -[0-2]\\.[0-9][0-9] 19\\.[45][0-9] [^\n]*  seq ChangePageWithAnim Enter door door_page_anim open fx 1"
  "hero StatePlayAnim 0\\.00 19\\.40 [^\n]*  fade Fade_Default covering [^\n]*  seq ChangePageWithAnim FadeBlack door door_page_anim open fx [01]"
  "hero StateIdle -0\\.[0-9][0-9] 19\\.50 [^\n]*  fade Fade_Default uncovering [^\n]*  seq ChangePageWithAnim FadeToGame door door_page_anim open fx 0"
  "hero StateIdle 0\\.50 19\\.50 [^\n]*  fade none[^\n]*  seq none")
# Then the cave on the second page: the hero walks into its entry (x 2),
# whose own trigger sends him to its linked exit door, the only active
# player, so the fade starts at once; behind the black screen he is put at
# the exit's way in (x 7, half a unit over the door standing on the
# ground: its track's polyline), the screen clears and he walks out to its
# way out (2 to its right).
in_order(out "--doors, the hidden area"
  "hero StateIdle [01]\\.[0-9][0-9] 19\\.50 [^\n]*  seq HiddenArea WaitForPlayersEntry"
  "  fade Fade_Default covering [^\n]*  seq HiddenArea FadeOut"
  "  fade Fade_Default covered 1\\.00[^\n]*  seq HiddenArea FadeOut"
  "hero StateIdle 7\\.00 19\\.50 [^\n]*  seq HiddenArea Wait"
  "  fade Fade_Default uncovering [^\n]*  seq HiddenArea FadeIn"
  "hero StateIdle [89]\\.[0-9][0-9] 19\\.50 [^\n]*  fade none[^\n]*  seq none")
# Then the shrink's box (the power-up on) and the scale doors: pulled into
# the first at full size and pushed out at half (his circle's centre 0.25
# over the ground), standing shrunk between them; the second grows him
# back.
in_order(out "--doors, the scale doors"
  "  powerups scale_door"
  "  seq ScaleDoor Entering scale 1\\.00"
  "  seq ScaleDoor Exiting scale 0\\.50"
  "hero StateIdle 1[5-9]\\.[0-9][0-9] 19\\.25 [^\n]*  seq none"
  "  seq ScaleDoor Entering scale 0\\.50"
  "  seq ScaleDoor Exiting scale 1\\.00"
  "hero StateIdle 2[1-9]\\.[0-9][0-9] 19\\.50 [^\n]*  seq none")
# Then the tunnels: along the first (x 23 to 26) its ratio rises from
# 0 and his scale falls with it, his circle's centre lowering; out of it he
# stands at half his size; along the second (flipped: from 1 down) he grows
# back, and past it he is whole again.
in_order(out "--doors, the scale tunnels"
  "hero StateIdle [23][0-9]\\.[0-9][0-9] 19\\.50 [^\n]*  tunnel scale_tunnel_narrow 0\\.0[0-9] scale (1\\.00|0\\.9[0-9])"
  "hero StateIdle [23][0-9]\\.[0-9][0-9] 19\\.3[0-9] [^\n]*  tunnel scale_tunnel_narrow 0\\.[45][0-9] scale 0\\.[78][0-9]"
  "hero StateIdle [23][0-9]\\.[0-9][0-9] 19\\.2[0-9] [^\n]*  tunnel scale_tunnel_narrow 0\\.9[0-9] scale 0\\.5[0-9]"
  "hero StateIdle [23][0-9]\\.[0-9][0-9] 19\\.25 [^\n]*  tunnel none scale 0\\.50"
  "hero StateIdle [23][0-9]\\.[0-9][0-9] 19\\.2[0-9] [^\n]*  tunnel scale_tunnel_wide 0\\.9[0-9] scale 0\\.5[0-9]"
  "hero StateIdle [23][0-9]\\.[0-9][0-9] 19\\.3[0-9] [^\n]*  tunnel scale_tunnel_wide 0\\.[45][0-9] scale 0\\.[78][0-9]"
  "hero StateIdle [23][0-9]\\.[0-9][0-9] 19\\.50 [^\n]*  tunnel none scale 1\\.00")
# On the second page he takes its two Glets, one past the checkpoint and
# one past the animated door's way out.
foreach(glet "glet_page_01 taken at -2\\.90" "glet_page_02 taken at 1\\.00")
  if(NOT out MATCHES "\nzok: glet ${glet} 19\\.60 by p0, worth 1\n")
    fail("the hero does not take the second page's Glet (${glet})")
  endif()
endforeach()
# Then the skull coin (x 31.5): he walks into it and takes it; its band
# stretches behind him as he walks on and breaks past 1.5, paying out its
# five Glets (pending for his score, then flying to it); the coin is gone.
in_order(out "--doors, the skull coin"
  "hero StateIdle 3[01]\\.[0-9][0-9] 19\\.50 [^\n]*  coin Idle"
  "hero StateIdle 3[01]\\.[0-9][0-9] 19\\.50 [^\n]*  coin Carried 0\\.[0-9][0-9]"
  "hero StateIdle 3[23]\\.[0-9][0-9] 19\\.50 [^\n]*  coin Carried 1\\.[0-9][0-9]"
  "glets p0 2 pending 5 [^\n]*  coin Won"
  "glets p0 [0-9] pending [0-9] flying [1-5][^\n]*  coin Taken")
if(NOT out MATCHES "\nzok: skull coin: skull_coin taken by p0, carried 0\\.[0-9][0-9] s, won at band 1\\.5[0-9], glets 5\n" OR
   NOT out MATCHES "\nzok: glets: p0 score 7\n")
  fail("the skull coin is not taken, carried and won by the hero, or its five Glets do not reach his score (7 with the page's two)")
endif()
# The box before the coin (x 30.4): with his two Glets counted the level's
# medal finds both Glet challenges (1 and 2 Glets) won, two Brizzles
# rescued, which the world map's counter shows (the level recorded them
# as it ended).
if(NOT out MATCHES "  overlay brizzles 2\\.00/2 " OR
   NOT out MATCHES "\nzok: world-map overlays: brizzles 2 -> 2, ")
  fail("the level's two Glet challenges do not give the world map two Brizzles")
endif()
# Past the coin the scale funnel (x 34): walking into its mouth the hero
# is swallowed (his collision shape touching the outline its animation
# gives), slid back to its entry point and spat out at its exit point at
# half his size, just before the level's exit.
in_order(out "--doors, the scale funnel"
  "hero StateIdle 3[23]\\.[0-9][0-9] 19\\.50 [^\n]*  funnel scale_funnel idle scale 1\\.00"
  "hero StateIdle 33\\.([0-9][0-9]) 19\\.[45][0-9] [^\n]*  funnel scale_funnel swallowing scale 1\\.00"
  "hero StateIdle 33\\.[0-9][0-9] 19\\.[45][0-9] [^\n]*  funnel scale_funnel swallowing scale 1\\.00"
  "hero [A-Za-z]+ 34\\.8[0-9] 19\\.4[0-9] [^\n]*  funnel scale_funnel (swallowing|out) scale 0\\.50")
# Past it the level's exit (moved there) ends the level, and
# on the world map C takes the leader into its room: the room change fades
# the screen out, switches the player to his platforming game mode (0) and
# puts his hero at the room's door (x 40) behind the black screen, then
# fades in. He stands in the door's area, which does not take him back
# (disarmed, touched by one); once he has walked a step out of it, it arms
# again. The room's pause page (menuHomeMap) and its
# change-room item take him back out behind the fade, in the world map's
# game mode (2) on the map's spot, where the world-map character of the
# identity he now wears, new to the map, runs the map's unlock sequence as
# a leader arriving on it does.
in_order(out "--doors, the world map's room"
  "  hero StateExitLevel "
  "  seq room modes 2( door [a-z]+ [0-9])?  [^\n]*wm map "
  "  fade Fade_Default covering [^\n]*  seq ChangeRoom FadeBlack room modes 2( door [a-z]+ [0-9])?  "
  "  fade Fade_Default covered 1\\.00[^\n]*  seq ChangeRoom FadeBlack room modes 2( door [a-z]+ [0-9])?  "
  "hero StateIdle 40\\.00 -0\\.50 [^\n]*  fade Fade_Default uncovering [^\n]*  seq ChangeRoom FadeToGame room modes 0 door disarmed [0-9]  "
  "hero StateIdle 40\\.00 -0\\.50 [^\n]*  fade none[^\n]*  seq room modes 0 door disarmed 1  "
  "hero StateIdle 4[01]\\.[0-9][0-9] -0\\.50 [^\n]*  fade none[^\n]*  seq room modes 0 door armed 0  "
  "  menu menuHomeMap changeroom  [^\n]*  seq room modes 0( door [a-z]+ [0-9])?  "
  "  fade Fade_Default covering [^\n]*  seq ChangeRoom FadeBlack room modes 0( door [a-z]+ [0-9])?  "
  "  fade Fade_Default uncovering [^\n]*  seq (WMUnlock [A-Za-z]+ )?ChangeRoom FadeToGame room modes 2( door [a-z]+ [0-9])?  [^\n]*wm map stand spot demo_level "
  "  fade none[^\n]*  seq room modes 2( door [a-z]+ [0-9])?  [^\n]*wm map stand spot demo_level ")
# The costume room: its manager's prices (the hero's 0, the first
# follower's 2, the second follower's 50) and the two Brizzles make the
# first two available, the hero's in use by the leader (state 3), and the
# third the next to earn, the price sign over it showing 50. His step right
# from the door walks him into the first follower's costume: the slot that
# held that identity, inactive, swaps with his; he plays on in his slot
# wearing it (state 3), the hero's free again (2); he leaves the room so.
in_order(out "--doors, the costume room"
  "seq room modes 0 door disarmed 1  [^\n]*  costumes hero:3 wm_follower_2:2 wm_follower_3:1 sign 50 p0 hero  "
  "seq room modes 0 door armed 0  [^\n]*  costumes hero:2 wm_follower_2:3 wm_follower_3:1 sign 50 p0 wm_follower_2  "
  "  menu menuHomeMap changeroom  [^\n]*  costumes hero:2 wm_follower_2:3 wm_follower_3:1 sign 50 p0 wm_follower_2  ")
if(NOT out MATCHES "\nzok: costume room: costume wm_follower_2 taken by player 0\n")
  fail("the closing report does not name the costume the leader took")
endif()
# One traveller (the page door's own trigger sent him), no used door; the
# checkpoint of the second page plain; the cave entered
# by one player; the scale doors in their order with their scales; the
# tunnels with the hero's scale going in and coming out; the room entered
# and left once, the game modes at each end.
if(NOT out MATCHES "\nzok: doors: page door_page_a -> door_page_b, travellers 1, used doors 0; page anim door_page_anim -> door_page_c, travellers 1, steps Enter FadeBlack FadeToGame, door anim open, fx 1; hidden area cave_entry -> cave_exit, entered 1; scale doors scale_door_a 0\\.50, scale_door_b 1\\.00; tunnels scale_tunnel_narrow 1\\.00 -> 0\\.50, scale_tunnel_wide 0\\.50 -> 1\\.00; funnel scale_funnel swallowed 1, scale 1\\.00 -> 0\\.50; room entered 1 \\(modes 0\\), left 1 \\(modes 2\\)\n")
  fail("the closing report lacks the doors' line (one traveller, no used door, the animated page door's crossing and its steps, the cave, the two scale doors, the tunnels, the funnel, the room entered and left)")
endif()

road_finish("the page door's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
