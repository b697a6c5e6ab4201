#pragma once
// The shooter section's armoured foes (demo_data --shooter): turret_01, a
// gun turret on the flight line before the exit, closed until the view
// takes in its trigger, then watching the flight line and firing the pod's
// shot at the nearest flyer through its attack behaviour. Two armour plates
// are bound to it as its pieces: the first, on its far side, is torn off
// by a shot (its hit reaction throws it toward the camera, out of its
// bind); the second, on its near side, may be swallowed once the first is
// lost (refused to the vacuum before). With both gone the turret closes
// for good.
//
// And pirate_ship_01, a pirate ship far behind the play field (depth -10)
// with one bound cannon, brought by its tween to the field's depth over
// ShipTweenTime seconds from the level's start: its depth fog (its own
// colour, full over 10 units behind the camera's plane) fades from full to
// none, and its cannon takes the fog it passes on.
//
// And guardian_01, a guardian in the water band, on the flight line ahead
// of the place where the hero spits the pod's two shots and fires his base
// shot: base health 6 and one share of it per extra active player (24 once
// players 1 to 3 have joined), each shot taking 8 of it; its default
// behaviour shows its damage by steps (24, 12 and 4, an idle and a hit
// animation each); shot down, it scatters GuardianPieceCount pieces about it.
//
// And bomb_01, a flying bomb high above the flight line, waiting for its
// trigger: once the view takes in bomb_trigger_01 the bomb flies a curve
// down to that trigger, opens, blinks faster and faster over
// BombAlarmTime seconds and explodes.
#include <vector>

#include "core/types.h"
#include "tools/demo_data/sections/shooter/DemoShooterSection.h"

namespace ZOK {

class Scene;

namespace demoshootersection {

constexpr const char* TurretName = "turret_01";
constexpr const char* TurretTriggerName = "turret_trigger_01";
constexpr const char* TurretTemplatePath = "world/demo/shooter_turret.act";
constexpr const char* TurretTriggerTemplatePath = "world/demo/shooter_turret_trigger.act";
constexpr const char* ArmourTemplatePaths[2] = {"world/demo/shooter_turret_armour_a.act",
                                                "world/demo/shooter_turret_armour_b.act"};
constexpr const char* ArmourNames[2] = {"turret_01_armour_a", "turret_01_armour_b"};
constexpr f32 TurretX = 83.f;
constexpr f32 TurretY = -4.f;
constexpr f32 TurretTriggerX = 83.f;

constexpr const char* ShipName = "pirate_ship_01";
constexpr const char* ShipCannonName = "pirate_ship_01_cannon";
constexpr const char* ShipTemplatePath = "world/demo/shooter_pirate_ship.act";
constexpr const char* ShipCannonTemplatePath = "world/demo/shooter_pirate_cannon.act";
constexpr f32 ShipX = 12.f;
constexpr f32 ShipY = 3.f;
constexpr f32 ShipZ = -10.f;
constexpr f32 ShipTweenTime = 8.f;

constexpr const char* GuardianName = "guardian_01";
constexpr const char* GuardianTemplatePath = "world/demo/shooter_guardian.act";
constexpr const char* GuardianPieceTemplatePath = "world/demo/shooter_guardian_piece.act";
constexpr f32 GuardianX = 35.5f;
constexpr f32 GuardianY = -4.f;
constexpr u32 GuardianPieceCount = 3;

constexpr const char* BombName = "bomb_01";
constexpr const char* BombTriggerName = "bomb_trigger_01";
constexpr const char* BombTemplatePath = "world/demo/shooter_bomb.act";
constexpr f32 BombX = 52.f;
constexpr f32 BombY = 6.f;
constexpr f32 BombTriggerX = 48.f;
constexpr f32 BombTriggerY = 2.f;
constexpr f32 BombAlarmTime = 1.5f;

void addArmourFiles(std::vector<File>& out);
void addArmourDependencies(std::vector<const char*>& out);
void placeArmour(Scene& level);

} // namespace demoshootersection
} // namespace ZOK
