# Included by DemoShooterRoadTest.cmake on its output `out`: the hit player
# 0's flyer takes and player 1's bubble.
#
# --- player 1 hangs back past the left edge of the view: out of it longer
# than his grace time while player 0 lives, he dies and floats as a bubble
# (his flyer dead, player 0's not). He steers it ahead of player 0, whose
# base shot (a whole-actor projectile of the players' faction, still in
# flight: the pool's shots out) pops it; it flies back to player 0 and he
# revives, immune for a moment, and flies on.
in_order(out "--shooter, player 1's bubble, popped, and his revive"
  "  shooter p1 mode 1 STATE_NORMAL "
  "  shooter p0 mode 1 [A-Z_]+ stack [0-9]/5 at [-0-9.]+ [-0-9.]+ z [-0-9.]+ vacuum [^\n]*  shooter p1 mode 1 STATE_BUBBLE stack 0/5 at [-0-9.]+ [-0-9.]+ z [-0-9.]+ dead [^\n]*  bubble p1 STATE_BUBBLE "
  "  shooter p0 mode 1 STATE_SPIT_BASESHOOT stack 0/5 "
  "  shooter p0 mode 1 [A-Z_]+ stack 0/5 [^\n]* shots [1-9][^\n]*  shooter p1 mode 1 STATE_BUBBLE_EXIT [^\n]*  bubble p1 STATE_BUBBLE_EXIT "
  "  shooter p1 mode 1 STATE_NORMAL stack 0/5 at [-0-9.]+ [-0-9.]+ z [-0-9.]+ vacuum [^\n]*  immune p1 [0-9.]+"
  "  shooter p1 mode 1 STATE_SEQUENCE_LAND_TRAVEL ")
string(REGEX MATCHALL "  shooter p1 mode 1 STATE_BUBBLE " bubble_frames "${out}")
list(LENGTH bubble_frames bubble_frames)
if(bubble_frames LESS 60)
  fail("player 1 floated as a bubble for ${bubble_frames} frames only")
endif()

# --- player 0's first hit: the mine sucker_01 spat, flying as a bullet,
# reaches his flyer and takes one of his hit points (5 to 4); he enters the
# hit state, immune for a while, and flies on (no second hit from it, no
# death).
in_order(out "--shooter, the spat mine's hit on player 0's flyer, and his immunity"
  "p0 hp 5/8 [^\n]*  shooter enemy shooter_mine_01 gauge [0-9.]+ at [^\n]* swallowed 1 ejected 1[^\n]*  bullets 1"
  "p0 hp 4/8 [^\n]*  shooter p0 mode 1 STATE_HIT [^\n]*  immune p0 [0-9.]+"
  "  shooter p0 mode 1 STATE_NORMAL [^\n]*  immune p0 [0-9.]+"
  "  shooter p0 mode 1 STATE_SEQUENCE_LAND_TRAVEL ")
string(REGEX MATCHALL "  immune p0 " immune_frames "${out}")
list(LENGTH immune_frames immune_frames)
if(immune_frames LESS 30)
  fail("player 0's immunity after the hit lasted ${immune_frames} frames only")
endif()
# Past it, his one other hit is gunner_01's bullet's (DemoShooterEnemiesRoad.cmake).
if(out MATCHES "p0 hp [0-2]/8 [^\n]*  shooter p0 mode 1 ")
  fail("player 0's flyer lost more than the mine's and gunner_01's bullet's hit points")
endif()
