# Included by DemoShooterRoadTest.cmake on its output `out`: the shooter
# enemies past the wave.
#
# --- gunner_01: held back until the hero's flyer enters its trigger's box,
# then firing: each burst two bullet actors from its clock, then a seeking
# one from its idle action, which finds a player and turns toward him.
in_order(out "--shooter, gunner_01 let go, its burst and its seeking bullet"
  "  gunner_01 off bursts 0 bullets 0 hit 0 refused 0"
  "  gunner_01 attack bursts 1 bullets 1 "
  "  gunner_01 attack bursts 1 bullets 2 "
  "  gunner_01 [a-z]+ bursts 1 bullets 3 "
  "  seekers [1-9] tracking [1-9]"
  "  gunner_01 attack bursts 2 bullets [4-9] ")
# --- its first burst reaches player 0's flyer, close before it: a bullet's
# nose touches the flyer, which takes its second hit of the run (4 to 3
# hit points: the hit state, immune for a while); the burst's other bullets
# end on it within that immunity and take nothing (checked with the mine's
# hit, DemoShooterBubbleRoad.cmake).
in_order(out "--shooter, gunner_01's first burst hits player 0's flyer once"
  "  gunner_01 attack bursts 1 bullets 1 "
  "p0 hp 3/8 [^\n]*  shooter p0 mode 1 STATE_HIT [^\n]*  immune p0 [0-9.]+[^\n]*  gunner_01 [a-z]+ bursts 1 bullets [1-3] "
  "  shooter p0 mode 1 STATE_NORMAL [^\n]*  immune p0 [0-9.]+")
# --- the base shots at it: the first lands (its hit behaviour plays) and
# flies on through it, and its touches within the 0.25 s cooldown are
# refused; a later shot lands again once the gunner is back to its attack.
in_order(out "--shooter, gunner_01 shot, a shot inside the cooldown refused, shot again"
  "  gunner_01 attack bursts [0-9]+ bullets [0-9]+ hit 0 refused 0"
  "  gunner_01 hit bursts [0-9]+ bullets [0-9]+ hit 1 refused 0"
  "  gunner_01 hit bursts [0-9]+ bullets [0-9]+ hit 1 refused [1-9]"
  "  gunner_01 attack bursts [0-9]+ bullets [0-9]+ hit [1-9]"
  "  gunner_01 hit bursts [0-9]+ bullets [0-9]+ hit [2-9]")
# --- biter_01: held back until the flyer comes near, then lunging at him
# (to the left of its place, 80), and swallowed by his vacuum.
in_order(out "--shooter, biter_01 lunging and swallowed"
  "  biter_01 off at 80\\.00 -4\\.00 swallowed 0"
  "  biter_01 bite at 80\\.00 -4\\.00 swallowed 0"
  "  biter_01 bite at 7[0-9]\\.[0-9]+ -4\\.[0-9]+ swallowed 0"
  "  biter_01 off at [-0-9.]+ [-0-9.]+ swallowed 1")
if(NOT out MATCHES "\nzok: shooter enemies: gunner_01 bursts [1-9][0-9]*, bullets [1-9][0-9]*, hits on players [1-9][0-9]*; biter_01 swallowed\n")
  string(REGEX MATCH "zok: shooter enemies:[^\n]*" found "${out}")
  fail("the closing report has no shooter enemies' line with gunner_01's bursts, its bullets ending on a player and biter_01 swallowed: ${found}")
endif()
