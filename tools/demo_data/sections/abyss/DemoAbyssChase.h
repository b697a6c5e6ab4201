#pragma once
// The abyss's chase corridor: flat ground with a trigger near its start, a
// path of 6 node actors laid along it (one branch into two ways that meet
// again, and a link that grows a second pool on the way), the chase swarm
// linked to the path's first node, and a door at the corridor's end. The
// hero runs right through it at full speed: the trigger sets the swarm
// pouring along the path behind him; its leader keeps within its lead
// distance of the camera, but is held to a base speed below the hero's, so
// he outruns it to the door.
#include "tools/demo_data/sections/abyss/DemoAbyss.h"

namespace ZOK {
namespace demoabyss {
namespace chase {

constexpr const char* SwarmTemplatePath = "world/demo/actors/abyss_chase_swarm.act";
constexpr const char* NodeTemplatePath = "world/demo/actors/abyss_chase_node.act";
constexpr const char* TriggerTemplatePath = "world/demo/actors/abyss_chase_trigger.act";
constexpr const char* DoorTemplatePath = "world/demo/actors/abyss_chase_door.act";
constexpr const char* SwarmName = "abyss_chase_swarm";
constexpr const char* TriggerName = "abyss_chase_trigger";
constexpr const char* DoorName = "abyss_chase_door";

// From the row's start.
constexpr f32 Width = 40.f;
constexpr f32 TriggerX = 5.f;
constexpr f32 DoorX = 36.f;
constexpr u32 ObjectCount = 60;
// The leader: 3.5 a second behind the camera, up to 6 when the camera
// leads it by 6 (the hero runs at about 4.5).
constexpr f32 SpeedMin = 3.5f;
constexpr f32 SpeedMax = 6.f;
constexpr f32 LeadDistance = 6.f;

Row row();

} // namespace chase
} // namespace demoabyss
} // namespace ZOK
