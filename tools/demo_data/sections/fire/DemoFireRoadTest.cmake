# Run by CTest (tools/CMakeLists.txt): the fire's road, as demo_data --fire
# writes it, run by the program on the virtual clock with the demo's
# controllers' script. The hero walks from his start through the box that
# lights the fire patch over the road and stops under it: its front runs
# along the 4-unit curve (Igniting) until the fire burns along its whole
# length with every sub-patch in its loop. He walks on through the second
# box, which puts it out: the tail runs after the front (Extinguishing),
# the sub-patches it passes leave their loop, and once it has passed the
# front the fire is off. Past it he walks through the box that unrolls the
# music staff over the road and waits under it: it opens along its arch and
# its two snapped notes open in order as it reaches them (a then b); once
# it is open he walks through the box that rolls it up, it closes back to
# nothing and both notes close again. Past it the lightning generator hangs
# under its wall, aimed down at the lightning it spawned (cursor 0.17): the
# bolt charges, opens, grows down across the road and stops at the ledge's
# top (1.85 below its start, held there with one frame's growth: 1.98,
# from 1.60 to -0.38), then closes, over and over. The hero waits short of
# it while it strikes, walks under it while it is closed and waits past it
# while it strikes again behind him, unhurt; then he steps back under it,
# and its next strike hurts him and throws him back out of it.
#   cmake -DDEMO_DATA=... -DPROGRAM=... -DWORK_DIR=... -P DemoFireRoadTest.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../RoadTestSupport.cmake")
road_require(DEMO_DATA PROGRAM WORK_DIR)
road_option_run(fire "${WORK_DIR}" out)

in_order(out "--fire, lit: the front runs along the curve"
  "hero StateIdle -[56]\\.[0-9]+ -0\\.50[^\n]*  fire fire_patch Off front 0\\.00 loop 0 of 8"
  "  fire fire_patch Igniting front 0\\.[0-9]+ loop 0 of 8"
  "  fire fire_patch Igniting front 1\\.[0-9]+ loop [1-3] of 8"
  "  fire fire_patch Igniting front 2\\.[0-9]+ loop [2-5] of 8"
  "  fire fire_patch Igniting front 3\\.[0-9]+ loop [4-8] of 8")
in_order(out "--fire, burning, the hero waiting under it"
  "hero StateIdle -[1-3]\\.[0-9]+ -0\\.50[^\n]*  fire fire_patch Burning front 4\\.00 loop 8 of 8"
  "hero StateIdle -[1-3]\\.[0-9]+ -0\\.50[^\n]*  fire fire_patch Burning front 4\\.00 loop 8 of 8")
in_order(out "--fire, put out: the tail passes and the fire is off"
  "  fire fire_patch Extinguishing front 4\\.00 loop [1-7] of 8"
  "  fire fire_patch Extinguishing front 4\\.00 loop 0 of 8"
  "  fire fire_patch Off front 4\\.00 loop 0 of 8")
if(NOT out MATCHES "\nzok: fire: fire_patch lit, front to 4\\.00, 8 of 8 sub-patches looped, out\n")
  fail("the closing report lacks the fire's line (lit, its front along the whole curve, every sub-patch looped, out)")
endif()

in_order(out "--fire, the music staff unrolled by the hero's box, its notes opened in order"
  "  staff Closed ratio 0\\.00  "
  "hero StateIdle [3-5]\\.[0-9]+ [^\n]*  staff Opening ratio 0\\.[0-2][0-9]  "
  "  staff Opening ratio 0\\.[0-9]+ opened staff_note_a  "
  "  staff Opening ratio 0\\.[0-9]+ opened staff_note_a staff_note_b  "
  "  staff Open ratio 1\\.00 opened staff_note_a staff_note_b  ")
in_order(out "--fire, the music staff rolled up by the second box"
  "hero StateIdle [7-9]\\.[0-9]+ [^\n]*  staff Open ratio 1\\.00 "
  "  staff Closing ratio 0\\.[5-9][0-9] "
  "  staff Closing ratio 0\\.[0-4][0-9] "
  "  staff Closed ratio 0\\.00 ")
if(NOT out MATCHES "\nzok: staff: music_staff unrolled to 1\\.00, children opened staff_note_a then staff_note_b, 2 of 2 closed, rolled up\n")
  fail("the closing report lacks the staff's line (unrolled whole, its notes opened a then b, both closed, rolled up)")
endif()

in_order(out "--fire, the lightning: charged, opened, grown down to the ledge's top, closed"
  "  lightning Charging length 0\\.00 "
  "  lightning Open length 0\\.[0-9]+ from 11\\.10 1\\.60 to 11\\.10 [0-9]\\.[0-9]+ cursor 0\\.17"
  "  lightning Open length 1\\.[0-8][0-9] from 11\\.10 1\\.60 to 11\\.10 -?0\\.[0-9]+ cursor 0\\.17"
  "  lightning Open length 1\\.98 from 11\\.10 1\\.60 to 11\\.10 -0\\.38 cursor 0\\.17"
  "  lightning Closing length 1\\.98 "
  "  lightning Off length 1\\.98 ")
if(out MATCHES "lightning [A-Za-z]+ length (2|1\\.99|[3-9])")
  fail("--fire: the bolt grew past the ledge's top (1.98 from its start)")
endif()
in_order(out "--fire, the hero waits while it strikes, passes under it closed and waits past it"
  "hero StateIdle 8\\.[0-9]+ -0\\.50[^\n]*  lightning Open length 1\\.98 from 11\\.10 1\\.60 to 11\\.10 -0\\.38 "
  "hero StateIdle 8\\.[0-9]+ -0\\.50[^\n]*  lightning Off "
  "hero StateIdle 1[01]\\.[0-9]+ -0\\.50[^\n]*  lightning Off "
  "hero StateIdle 12\\.[0-9]+ -0\\.50[^\n]*  lightning Open length 1\\.98 from 11\\.10 1\\.60 to 11\\.10 -0\\.38 "
  "hero StateIdle 12\\.[0-9]+ -0\\.50[^\n]*  lightning Off ")
string(FIND "${out}" "hero StateHitReceive" hurt_at)
if(hurt_at EQUAL -1)
  fail("--fire: the bolt never hurt the hero standing under it")
else()
  string(SUBSTRING "${out}" 0 ${hurt_at} before_hurt)
  if(NOT before_hurt MATCHES "p0 hp 8/8[^\n]*hero StateIdle 12\\.[0-9]+ -0\\.50[^\n]*  lightning Open length 1\\.98 ")
    fail("--fire: the hero was hurt before he stepped back under the bolt (he passes under it only while it is closed)")
  endif()
endif()
in_order(out "--fire, the hero steps back under the bolt and its next strike hurts him"
  "p0 hp 8/8[^\n]*hero StateIdle 11\\.[0-9]+ -0\\.50[^\n]*  lightning Charging "
  "p0 hp 8/8[^\n]*hero StateIdle 11\\.[0-9]+ -0\\.50[^\n]*  lightning Open "
  "p0 hp [1-7]/8[^\n]*hero StateHitReceive 1[01]\\.[0-9]+ -0\\.50[^\n]*  lightning Open "
  "p0 hp [1-7]/8[^\n]*hero StateIdle (9|10)\\.[0-9]+ -0\\.50[^\n]*  lightning Closing ")
if(NOT out MATCHES "\nzok: lightning: 6 charges, 6 opens, 6 closes, length to 1\\.98, [1-9][0-9]* punches\n")
  fail("the closing report lacks the lightning's line (6 charges, opens and closes, the bolt 1.98 long at most, its punches)")
endif()

road_finish("the fire's road failed")
file(REMOVE_RECURSE "${WORK_DIR}")
