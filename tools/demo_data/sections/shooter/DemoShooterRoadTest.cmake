# Run by CTest (tools/CMakeLists.txt): the shooter, as demo_data --shooter
# writes it, run by the program on the virtual clock with the demo's
# controllers' script. A new game opens demo_shooter, a level of its own,
# whose configuration names an empty base map: the first shooter
# checkpoint's parameters make the hero's flyer there, parked at
# shooter_cp_01; the hero walks into it and is in the shooter mode; the
# shooter camera takes over and scrolls; he swallows the first enemy and
# spits it back, swallows the pod and spits its two shots, fires the base
# shot; sucker_01, an enemy that vacuums, swallows a mine on its first
# trigger and spits it on its second, into the flyer (one hit); players 1
# to 3 join at the start and walk into their own flyers, player 1
# hangs back out of the view and becomes a bubble; past the water the view takes in
# wave_01's trigger, the wave sends
# its three flyers one at a time: he swallows the first, spits it into the
# second and shoots the third (the wave is won, its rewards scatter); a base
# shot pops player 1's bubble (he flies back and revives); gunner_01 past the wave fires
# its bursts and its seeking bullets (a bullet of its first burst hits
# him once), he shoots it, and biter_01 lunges
# at him and is swallowed; turret_01's near plate is refused to his vacuum
# until a base shot tears its far plate off, then swallowed, and the turret
# closes (guardian_01, in the water band, was shot down on the way by the
# pod's shots and the base shot, through its steps of 24, 12 and 4); the flyer reaches
# shooter_cp_exit, which asks it to land; he lands, is handed back to the
# platform mode and walks to the level's exit; the world map loads.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoShooterRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(shooter "${WORK_DIR}" out)

# --- the level: its own, from its own bundle, the hero at its start.
if(NOT out MATCHES "zok: world 1 \\(the gameplay screen\\): \"world/demo/demo_shooter\\.isc\" loaded")
  fail("the gameplay screen did not load the shooter's level")
endif()
if(NOT out MATCHES "bundles registered: bundle, demo_shooter;")
  string(REGEX MATCH "bundles registered:[^\n]*" found "${out}")
  fail("the shooter's level does not read from its own bundle: ${found}")
endif()
if(NOT out MATCHES "zok: player 0's hero placed at \\(-4\\.00, -0\\.50\\)")
  fail("the hero does not start at the shooter level's checkpoint")
endif()

# --- the flyer: made in the base world by the first shooter checkpoint's
# parameters, parked there (shown at the checkpoint, 4 0.25) while the
# hero walks; he walks into it and is in the shooter mode, flying it.
in_order(out "--shooter, the switch into the shooter mode"
  "  shooter p0 mode 0 STATE_WAIT_PLAYER stack 0/5 at 4\\.00 0\\.2[0-9] z 0\\.00 vacuum off [^\n]*  shootercp shooter_cp_01"
  "hero State[A-Za-z]+ [0-9]\\.[0-9]+ [-0-9.]+[^\n]*  shooter p0 mode 1 ")
if(out MATCHES "  shooter p0 mode 0 [^\n]*\n[^\n]*  shooter p0 mode 1 [^\n]*\n(.*)")
  set(after "${CMAKE_MATCH_1}")
  # Up to the landing the exit asks (after it he may land and walk again).
  string(FIND "${after}" "STATE_SEQUENCE_LAND_TRAVEL" landing_at)
  if(landing_at GREATER -1)
    string(SUBSTRING "${after}" 0 ${landing_at} after)
  endif()
  if(after MATCHES "  shooter p0 mode 0 ")
    fail("the hero left the shooter mode again before the exit")
  endif()
endif()

# --- players 1 to 3: they join at the start (remotes 1 to 3, a Nunchuk on
# each, let go of A in turn), their heroes beside the hero; their flyers
# are parked at shooter_cp_01 too, each walks into his own and flies; all
# four fly with their platform actors put away, and the mode holds each to
# the exit's landing.
in_order(out "--shooter, players 1 to 3 join"
  "zok: player 1 joined at frame [0-9]+: 2 of 4 active"
  "zok: player 2 joined at frame [0-9]+: 3 of 4 active"
  "zok: player 3 joined at frame [0-9]+: 4 of 4 active")
foreach(p 1 2 3)
  in_order(out "--shooter, player ${p} walks into his flyer"
    "  shooter p${p} mode 0 STATE_WAIT_PLAYER stack 0/5 at 4\\.00 0\\.2[0-9] z 0\\.00 vacuum off "
    "  shooter p${p} mode 1 [^\n]* foot off")
endforeach()
in_order(out "--shooter, the four players fly with their platform actors put away"
  "  shooter p0 mode 1 [A-Z_]+ [^\n]* foot off[^\n]*  shooter p1 mode 1 [A-Z_]+ [^\n]* foot off[^\n]*  shooter p2 mode 1 [A-Z_]+ [^\n]* foot off[^\n]*  shooter p3 mode 1 [A-Z_]+ [^\n]* foot off")
# --- what a person sees of the four, on the first frame where player 1
# (the last to board) flies: the HUD row holds the four players' counts
# (no join prompt left), and the four flyers, none parked, are within the
# view's width (frame_000840.png of a --frames-out run shows them there,
# the first two overlapping, and four counts in the HUD).
string(FIND "${out}" "  shooter p1 mode 1 STATE_NORMAL " boarded_at)
if(boarded_at LESS 0)
  fail("player 1's flyer never flew")
else()
  string(SUBSTRING "${out}" 0 ${boarded_at} before)
  string(FIND "${before}" "\nframe " line_at REVERSE)
  string(SUBSTRING "${out}" ${line_at} 8000 line)
  string(FIND "${line}" "\nframe " next_at)
  if(next_at GREATER 0)
    string(SUBSTRING "${line}" 0 ${next_at} line)
  endif()
  set(num "(-?[0-9]+)\\.[0-9]+")
  set(flyer "mode 1 [A-Z_]+ stack [0-9]/5 at ${num} -?[0-9.]+ z [-0-9.]+ vacuum")
  if(line MATCHES "camera at z 0: \\(${num}, [-0-9.]+\\) to \\(${num}, .* hud 0:[0-9]+/[0-9.]+/[0-9] 1:[0-9]+/[0-9.]+/[0-9] 2:[0-9]+/[0-9.]+/[0-9] 3:[0-9]+/[0-9.]+/[0-9] .*  shooter p0 ${flyer}.*  shooter p1 ${flyer}.*  shooter p2 ${flyer}.*  shooter p3 ${flyer}")
    foreach(i 3 4 5 6)
      if(CMAKE_MATCH_${i} LESS CMAKE_MATCH_1 OR CMAKE_MATCH_${i} GREATER CMAKE_MATCH_2)
        fail("a flyer at ${CMAKE_MATCH_${i}} is outside the view from ${CMAKE_MATCH_1} to ${CMAKE_MATCH_2}")
      endif()
    endforeach()
  else()
    string(SUBSTRING "${line}" 0 200 head)
    fail("the frame where player 1 boarded shows no HUD row of four counts and four flying, unparked flyers: ${head}")
  endif()
endif()
foreach(p 0 1 2 3)
  if(out MATCHES "  shooter p${p} mode 1 [A-Z_]+ [^\n]*\n(.*)")
    set(after "${CMAKE_MATCH_1}")
    string(FIND "${after}" "shooter p${p} mode 1 STATE_SEQUENCE_LAND_TRAVEL" landing_at)
    if(landing_at GREATER -1)
      string(SUBSTRING "${after}" 0 ${landing_at} after)
    endif()
    if(after MATCHES "  shooter p${p} mode 0 ")
      fail("player ${p} left the shooter mode again before the exit")
    endif()
  endif()
endforeach()

# --- the view: once he flies, the shooter camera scrolls it to the right
# on its own (3.5 a second): its left edge moves on by more than 10 over the
# flight.
string(REGEX MATCHALL "camera at z 0: \\(-?[0-9.]+, [-0-9.]+\\) to [^\n]*  shooter p0 mode 1 " flying "${out}")
list(LENGTH flying flying_frames)
if(flying_frames LESS 300)
  fail("the flyer flew only ${flying_frames} frames")
else()
  list(GET flying 0 first)
  list(GET flying -1 last)
  # The whole units of the view's left edge, first and last flying frame.
  string(REGEX MATCH "^camera at z 0: \\((-?[0-9]+)" m "${first}")
  set(first_x "${CMAKE_MATCH_1}")
  string(REGEX MATCH "^camera at z 0: \\((-?[0-9]+)" m "${last}")
  set(last_x "${CMAKE_MATCH_1}")
  math(EXPR moved "${last_x} - (${first_x})")
  if(moved LESS 10)
    fail("the view did not scroll right while he flew: its left edge from ${first_x} to ${last_x}")
  endif()
endif()

# --- the flyer's buttons: B held opens the vacuum (its outline out to its
# full length of 3 ahead of the mouth), let go it closes. Held in front of
# the first enemy, the vacuum takes it (one unit of the stack's five) and
# A spits it. Held over the pod, the vacuum catches it and swallows it: its
# two shots fill two units; A spits them one at a time, and with the stack
# empty again A fires the base shot.
in_order(out "--shooter, the vacuum, the swallows, the spits and the base shot"
  "  shooter p0 mode 1 STATE_VACCUM_START [^\n]* vacuum on "
  "  shooter p0 mode 1 STATE_VACCUM_LOOP [^\n]* vacuum on 3\\.00 "
  "  shooter p0 mode 1 STATE_VACCUM_LOOP_CATCH stack 1/5 "
  "  shooter p0 mode 1 STATE_VACCUM_FINISHED_FROM_START stack 1/5 "
  "  shooter p0 mode 1 STATE_NORMAL [^\n]* vacuum off "
  "  shooter p0 mode 1 STATE_SPIT_START stack 1/5 "
  "  shooter p0 mode 1 [A-Z_]+ stack 0/5 "
  "  shooter p0 mode 1 STATE_VACCUM_START "
  "  shooter p0 mode 1 STATE_VACCUM_LOOP_CATCH "
  "  shooter p0 mode 1 [A-Z_]+ stack 2/5 "
  "  shooter p0 mode 1 STATE_SPIT_START stack 2/5 "
  "  shooter p0 mode 1 [A-Z_]+ stack 1/5 "
  "  shooter p0 mode 1 STATE_SPIT_START stack 1/5 "
  "  shooter p0 mode 1 [A-Z_]+ stack 0/5 "
  "  shooter p0 mode 1 STATE_SPIT_BASESHOOT stack 0/5 ")

# The first enemy (kind 0), floating at 14.5: the vacuum's wind draws it
# while its gauge fills; taken, it is pulled to the mouth and swallowed
# (Bor_EventShooterSwallow received, the actor disabled); spat, it is
# enabled again at the mouth, just ahead of the flyer, with its
# Bor_EventShooterEjectActor.
in_order(out "--shooter, the first enemy taken, swallowed and spat"
  "STATE_VACCUM_LOOP [^\n]*  shooter enemy shooter_enemy_01 gauge 0\\.00 at 14\\.50 -4\\.00 swallowed 0 "
  "STATE_VACCUM_LOOP [^\n]*  shooter enemy shooter_enemy_01 gauge 0\\.[1-9][0-9]* [^\n]*swallowed 0 "
  "  shooter enemy shooter_enemy_01 gauge [0-9.]+ taken at [^\n]* swallowed 0 ejected 0"
  "  shooter enemy shooter_enemy_01 gauge [0-9.]+ taken off at [^\n]* swallowed 1 ejected 0"
  "  shooter enemy shooter_enemy_01 gauge [0-9.]+ at [-0-9.]+ [-0-9.]+ swallowed 1 ejected 1")
if(out MATCHES "STATE_SPIT_[A-Z_]+ stack 0/5 at (-?[0-9]+)\\.[0-9]+ [^\n]*  shooter enemy shooter_enemy_01 gauge [0-9.]+ at (-?[0-9]+)\\.[0-9]+ [-0-9.]+ swallowed 1 ejected 1")
  math(EXPR ahead "${CMAKE_MATCH_2} - (${CMAKE_MATCH_1})")
  if(ahead LESS 0 OR ahead GREATER 2)
    fail("the first enemy was spat at ${CMAKE_MATCH_2}, not at the mouth of the flyer at ${CMAKE_MATCH_1}")
  endif()
else()
  fail("the first enemy was not enabled again by its spit")
endif()

# --- no death on the way: leaving the view for its grace time, a crush or a
# hit of the last point would end in the death state (or a bubble). His
# hits, the spat mine's and gunner_01's bullet's, are checked with the bubble
# (DemoShooterBubbleRoad.cmake) and the enemies (DemoShooterEnemiesRoad.cmake).
if(out MATCHES "  shooter p0 mode 1 STATE_(DEATH|DEATH_BUBBLE|BUBBLE) ")
  fail("the flyer died on the way to the exit")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/DemoShooterBubbleRoad.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/DemoShooterEnemiesRoad.cmake")

# --- the exit: the flyer reaches shooter_cp_exit, which becomes the game's
# checkpoint and asks it to land (Bor_EventShooterLandingRequested: it
# enters STATE_SEQUENCE_LAND_TRAVEL, whose travel is not flown yet).
if(NOT out MATCHES "zok: checkpoint shooter_cp_exit current at frame")
  fail("the flyer did not reach shooter_cp_exit")
endif()
in_order(out "--shooter, the landing asked at the exit"
  "  shooter p0 mode 1 STATE_SPIT_BASESHOOT "
  "  shooter p0 mode 1 STATE_SEQUENCE_LAND_TRAVEL [^\n]*  shootercp shooter_cp_exit")
foreach(p 1 2 3)
  if(NOT out MATCHES "  shooter p${p} mode 1 STATE_SEQUENCE_LAND_TRAVEL [^\n]*  shootercp shooter_cp_exit")
    fail("player ${p}'s flyer was not asked to land at shooter_cp_exit")
  endif()
endforeach()

# --- the closing line: six units swallowed over the run (the floater's
# one, the pod's two, the wave's first flyer, biter_01 and turret_01's near
# plate), spat as four or more
# (spits with the stack empty fire the base shot); the wave won with its three rewards; player 1
# a bubble once and revived; the two hits player 0 took (the spat mine's and
# gunner_01's bullet's); one landing asked of each of the four flyers and
# each player handed back to the platform mode.
if(NOT out MATCHES "\nzok: shooter: mode 1 at frame [0-9]+; swallowed 6, spat [4-9], base shots [1-9][0-9]*, punches [0-9]+; water in [0-9]+ out [0-9]+; landing asked 4; wave_01 won, rewards 3; p1 bubble 1 revived 1; hits taken 2; landed 4\n")
  string(REGEX MATCH "zok: shooter:[^\n]*" found "${out}")
  fail("the closing report has no shooter line with the mode's start: ${found}")
endif()

# --- the base shot: its animation (the flyer's NORMAL while the machine's
# input of the base shot's state is up) sends the spit marker, which takes
# a shot from the pool (out of it and in flight), then the end marker, on
# which the base shot returns to the normal state before the exit.
in_order(out "--shooter, the base shot's pooled shot, and its end by the end marker"
  "  shooter p0 mode 1 STATE_SPIT_BASESHOOT [^\n]* pulling 0  *foot off"
  "  shooter p0 mode 1 STATE_SPIT_BASESHOOT [^\n]* pulling 0 shots [1-9]"
  "  shooter p0 mode 1 STATE_NORMAL "
  "  shooter p0 mode 1 STATE_SEQUENCE_LAND_TRAVEL ")
if(out MATCHES "  shooter p0 mode 1 STATE_NORMAL [^\n]* pulling 0 shots 1[^\n]*\n[^\n]*  shooter p0 mode 1 STATE_NORMAL [^\n]* pulling 0 shots 2")
  fail("a shot left the pool while the flyer only flew")
endif()

# --- the water band (a swim region from x 30 to 43, its surface at -3):
# the flyer flies into it from its side (event 1), rises toward the surface,
# whose band pushes him back down (event 4), leaves it through the surface
# (event 2) and is pushed up by it from above (event 3).
in_order(out "--shooter, the water band"
  "  shooter p0 mode 1 [^\n]* at 3[0-9]\\.[0-9]+ [-0-9.]+ [^\n]* water in event 1 "
  "  shooter p0 mode 1 [^\n]* water in event 4 "
  "  shooter p0 mode 1 [^\n]* water surface event 2 "
  "  shooter p0 mode 1 [^\n]* water surface event 3 ")
if(NOT out MATCHES "\nzok: shooter: [^\n]*; water in [1-9][0-9]* out [1-9][0-9]*;")
  string(REGEX MATCH "zok: shooter:[^\n]*" found "${out}")
  fail("the closing report counts no water entry and exit: ${found}")
endif()

# --- the liquid strip past the band (x 46 to 53, a fluid frieze on a
# liquid, not solid, material): the low flyer rests on its surface and is
# held against its edges while it flies along (its fluid edges listed),
# then let go past its end, on to the exit.
in_order(out "--shooter, the flyer held against the liquid strip's edges"
  "  shooter p0 mode 1 [^\n]* at (4[5-9]|5[0-3])\\.[0-9]+ [^\n]* fluid [1-9]"
  "  shooter p0 mode 1 [^\n]* at 5[4-9]\\.[0-9]+ -?[0-9.]+ z [^\n]* foot off  "
  "  shooter p0 mode 1 STATE_SEQUENCE_LAND_TRAVEL ")

# --- the door: shooter_door_01, shut while its trigger is out of the view,
# opens once the view passes the trigger, and answers open before the exit.
in_order(out "--shooter, the door opened by its trigger"
  "  shooter door shooter_door_01 closed 0\\.00"
  "  shooter door shooter_door_01 closed 0\\.[0-9]*[1-9]"
  "  shooter door shooter_door_01 open 1\\.00  shootercp shooter_cp_01"
  "  shooter p0 mode 1 STATE_SEQUENCE_LAND_TRAVEL [^\n]*  shooter door shooter_door_01 open 1\\.00")
# --- sucker_01, the enemy that vacuums: its first trigger asks it to vacuum
# and it takes and swallows the mine floating ahead of it (the flyer's stack
# and swallow count stay as above: the sucker swallowed it); its second asks
# it to spit and the mine comes out of its mouth (its eject event) and flies
# down and back as a projectile into player 0's flyer: its one hit ends its
# flight and it goes.
in_order(out "--shooter, sucker_01 swallows the mine and spits it"
  "  shooter enemy shooter_mine_01 gauge [0-9.]+ at 49\\.00 -0\\.50 swallowed 0 ejected 0"
  "  shooter enemy shooter_mine_01 gauge [0-9.]+ taken at "
  "  shooter enemy shooter_mine_01 gauge [0-9.]+ taken off at 47\\.00 -0\\.50 swallowed 1 ejected 0"
  "  shooter enemy shooter_mine_01 gauge [0-9.]+ at 4[0-9]\\.[0-9]+ -[0-9.]+ swallowed 1 ejected 1"
  "  shooter enemy shooter_mine_01 gauge [0-9.]+ off at [^\n]* swallowed 1 ejected 1")

# --- wave_01: idle until the view takes in its trigger; 2 s later its
# first flyer, then one every 1.5 s, each hovering where the wave sends
# it. He hangs back before it: his vacuum takes the first alone (swallowed
# before the second is out), he spits it into the second (its flight as a
# projectile takes the second's one point of health: it fades out), and
# his base shot takes the third's; with the three swallowed or dead the
# wave is won.
in_order(out "--shooter, wave_01 won by one flyer spat into the next and a shot"
  "  wave wave_01 alive 0/0 running"
  "  wave wave_01 alive 1/1 running"
  "  wave wave_01 alive 0/1 running"
  "  shooter p0 mode 1 [A-Z_]+ stack 1/5 [^\n]*  wave wave_01 alive 1/2 running"
  "  shooter p0 mode 1 STATE_SPIT_START stack 1/5 "
  "  shooter enemy @[0-9]+ gauge [0-9.]+ at [-0-9.]+ -4\\.[0-9]+ swallowed 1 ejected 1[^\n]*  wave wave_01 alive 1/2 running"
  "  wave wave_01 alive 0/2 running"
  "  wave wave_01 alive 1/3 running"
  "  shooter p0 mode 1 STATE_SPIT_BASESHOOT stack 0/5 [^\n]*  wave wave_01 alive 1/3 running"
  "  wave wave_01 alive 0/3 won")
if(out MATCHES "  wave wave_01 alive [0-9]+/[0-9]+ lost")
  fail("wave_01 was lost")
endif()

# --- turret_01: closed with its two armour plates until the view takes in
# its trigger, then watching; a flyer in its reach is fired at through its
# attack behaviour. The hero's vacuum, held past the biter, reaches its
# near plate, which the turret's gate refuses while the far one holds (its
# gauge stays 0); a base shot through the turret tears the far plate off,
# the vacuum again swallows the near one, and with both gone the turret
# closes for good.
in_order(out "--shooter, turret_01 opened, firing, its plates lost and closed"
  "  turret closed pieces 2/2 vacuumable 0"
  "  turret idle pieces 2/2 vacuumable 0"
  "  turret attack pieces 2/2 vacuumable 0"
  "  turret [a-z]+ pieces 1/2 vacuumable 1"
  "  turret closed pieces 0/2 vacuumable 0")
in_order(out "--shooter, turret_01's near plate refused to the vacuum, then swallowed"
  "  shooter p0 mode 1 STATE_VACCUM_LOOP stack 1/5 at (79|8[0-3])\\.[0-9]+ [^\n]*  shooter enemy turret_01_armour_b gauge 0\\.00 at 82\\.20 [^\n]*  turret [a-z]+ pieces 2/2 vacuumable 0"
  "  turret [a-z]+ pieces 1/2 vacuumable 1"
  "  shooter enemy turret_01_armour_b gauge 0\\.[0-9]*[1-9][0-9]* "
  "  shooter enemy turret_01_armour_b gauge [0-9.]+ taken off at [^\n]* swallowed 1 ")

# --- pirate_ship_01: at depth -10 its fog is full; its tween brings it to
# the play field's depth and the fog falls, never growing again, to none.
in_order(out "--shooter, pirate_ship_01's fog fading as it comes forward"
  "  ship fog 1\\.00 z -9\\.[0-9]+"
  "  ship fog 0\\.5[0-9] z -5\\.[0-9]+"
  "  ship fog 0\\.00 z 0\\.00")
# --- guardian_01: base health 6, one share of it per extra active player,
# the health rescaled with the maximum at each join: 6 while player 0 plays
# alone, 12, 18, then 24 once players 1 to 3 have joined. Its step-damage
# behaviour chose its step at the start (the step of 12, for 6): its look
# plays that step's idle animation until the first hit.
in_order(out "--shooter, guardian_01's health by the active players"
  "  guardian hp 6/6 step 12 anim idle 12"
  "zok: player 1 joined at frame "
  "  guardian hp 12/12 step 12 "
  "zok: player 2 joined at frame "
  "  guardian hp 18/18 step 12 "
  "zok: player 3 joined at frame "
  "  guardian hp 24/24 step 12 anim idle 12")
# --- then shot down on the flight line: the pod's two shots the hero
# spits and his base shot (whole-actor projectiles of the players' faction)
# take 8 each, and each hit's new step is what its look plays: the hit
# animation of the step of 24 (16 left), of 12 (8 left), of 4 (none left);
# dead, it scatters its three pieces.
in_order(out "--shooter, guardian_01 shot down through its steps"
  "  guardian hp 24/24 step 12 anim idle 12"
  "  guardian hp 16/24 step 24 anim hit 24"
  "  guardian hp 8/24 step 12 anim hit 12"
  "  guardian hp 0/24 step 4 anim hit 4")
# --- bomb_01: it waits until the view takes in its trigger, then flies to
# the trigger, opens, blinks over its alarm and explodes.
in_order(out "--shooter, bomb_01's flight, opening and explosion"
  "  bomb wait"
  "  bomb fly"
  "  bomb open"
  "  bomb alarm"
  "  bomb explode")
if(NOT out MATCHES "\nzok: shooter foes: turret_01 shots [1-9][0-9]* lost 2 closed; pirate_ship_01 fog 1\\.00 -> 0\\.00; guardian_01 max 24 died pieces 3; bomb_01 flew opened exploded\n")
  string(REGEX MATCH "zok: shooter foes:[^\n]*" found "${out}")
  fail("turret_01 did not fire and close with both plates lost, pirate_ship_01's fog did not fall to none, guardian_01 was not shot down with its maximum of 24 and its three pieces, or bomb_01 did not explode: ${found}")
endif()

# --- the landing: shooter_cp_exit's flight to the landing point, then the
# player is handed back to the platform mode (mode 0, his flyer parked),
# the hero stands on the ground past the exit and walks to the level's
# exit; the level ends and the world map loads.
in_order(out "--shooter, landed in the platform mode, the level's end and the world map"
  "  shooter p0 mode 1 STATE_SEQUENCE_LAND_TRAVEL "
  "hero State[A-Za-z]+ (8[6-9]|9[0-9])\\.[0-9]+ -0\\.50 on edge [0-9]+ of shooter_ground_exit[^\n]*  shooter p0 mode 0 STATE_WAIT_PLAYER "
  "zok: level 0x[0-9A-F]+ completed at frame "
  "zok: screen WorldMap at frame ")
if(out MATCHES "hero StateDeath")
  fail("the hero died after the landing")
endif()
road_finish("demo_data --shooter")
