#pragma once
// The bestiary's weak point: weakpoint_01 (game/bosses/Bor_BossTobboAIComponent,
// multi-hit mode, three hits, the players' faction) stands hidden on the
// road, linked to a reward child (the demo's Glet prize bubble, waiting up
// and to its right to be launched) and to a door past it. A trigger zone
// before it exposes it as the hero walks in; he stops in front of it and
// punches it three times: on the third the bubble is launched from it, the
// door hears of the hit and opens, and the weak point dies.
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace weakpoint {

constexpr const char* WeakPointTemplatePath = "world/demo/actors/bestiary_weak_point.act";
constexpr const char* DeathTrackFile = "bestiary_weak_point_death.anm";
constexpr const char* DeathTrackPath = "world/demo/anim/bestiary_weak_point_death.anm";
constexpr const char* DoorTemplatePath = "world/demo/actors/bestiary_weak_point_door.act";
constexpr const char* ZoneTemplatePath = "world/demo/actors/bestiary_weak_point_zone.act";
constexpr const char* WeakPointName = "weakpoint_01";
constexpr const char* RewardName = "weakpoint_reward";
constexpr const char* DoorName = "weakpoint_door";
constexpr const char* ZoneName = "weakpoint_zone";
constexpr u32 HitCount = 3;
// The players' faction, the only attackers that count.
constexpr u32 PlayersFaction = 1;
// From the section's start.
constexpr f32 Width = 10.f;
constexpr f32 ZoneX = 1.5f;
constexpr f32 WeakPointX = 4.4f;
constexpr f32 RewardX = 6.5f;
constexpr f32 RewardHeight = 3.5f; // above the ground's top
constexpr f32 DoorX = 8.f;

Section section();

} // namespace weakpoint
} // namespace demobestiary
} // namespace ZOK
