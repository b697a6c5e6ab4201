#pragma once
// The demo's data-driven creatures: the walkers' roaming mind and the zone
// walker's wait, the frog that hops beside the hero's road before the
// creature, the bouncer at the level's end (demo_data --bouncer), and the texts the program's frame line and closing
// report show of them.
#include <string>

#include "core/string/String8.h"

namespace ZOK {

class Actor;
class World;

namespace demo {

constexpr const char* RoamBehaviorName = "roam";
constexpr const char* WaitBehaviorName = "wait";
constexpr float WaitSeconds = 2.f;
// The walker nearest the zone: a child of the zone's trigger.
constexpr const char* ZoneWalkerName = "walker_03";
constexpr const char* FrogName = "frog";
constexpr const char* FrogTemplatePath = "world/demo/actors/frog.act";
constexpr const char* HopBehaviorName = "hop";
constexpr float FrogX = 21.5f;
constexpr float FrogY = -0.6f;
// The pod bouncing off the level end's ground (demo_data --bouncer).
constexpr const char* BouncerName = "bouncer";
constexpr const char* BouncerTemplatePath = "world/demo/actors/bouncer.act";
constexpr const char* BounceBehaviorName = "bounce";
constexpr float BouncerX = 75.f;
constexpr float BouncerY = 1.f;

} // namespace demo

// " roam AIWalkInDirAction": the AI's current behaviour and action (empty
// without an AI component).
String8 demoAIBehaviorText(const Actor& actor);
// "frog hop AIJumpInDirAction" (or "frog gone" once disabled), then "zone
// walker wait", then, when the level has the bouncer, "bouncer X Y bounce
// AIBounceAction".
std::string demoAIFrameText(const World* world);
// The actor of that name in the world's root scene, or null (the frame
// lines' look-up of the demo's actors).
const Actor* findDemoActor(const World* world, const char* name);
// "ai actions: walk N, u-turn N, jump N, spawn N, fade N".
std::string demoAIReportLine();

} // namespace ZOK
