#pragma once
// The demo's ground creatures (demo_data --ground): two ground enemies
// ("grub_01", asleep until a trigger wakes it, and "grub_02"), a ground
// creature ("critter") by a creek, and the creatures' ends beside them (a
// watcher, a bubbler and a bounce roamer) on the first level's end ground,
// where the hero's road of that option ends, and the texts the program's
// frame line and closing report show of them.
#include <string>

namespace ZOK {

class World;

namespace demo {
constexpr const char* GrubTemplatePath = "world/demo/actors/grub.act";
constexpr const char* CritterTemplatePath = "world/demo/actors/critter.act";
constexpr const char* Grub1Name = "grub_01";
constexpr const char* Grub2Name = "grub_02";
constexpr const char* CritterName = "critter";
constexpr const char* GroundRoamName = "roam";
constexpr const char* GroundSleepName = "sleep";
constexpr const char* GroundTouchName = "touch";
constexpr const char* GroundCrushName = "crush";
constexpr const char* GroundDeathName = "death";
constexpr const char* GroundHitName = "receive_hit";
constexpr const char* GroundFloatName = "float";
constexpr const char* GroundSpawnName = "spawn";
// With --ground the level end's flat ground (its top at y -1) runs on to
// x 114 and the exit stands at x 112, past the section; the hero's road
// ends before it. Along the hero's way from the glide's landing (x 70):
// overhead, the perch of the watcher and, joined to it by a low step, the
// ledge of the bounce roamer (3.5 above the ground); then the bubbler,
// grub_02, which the hero's jump comes down on, the trigger zone that wakes
// grub_01 and grub_01; past the hero's stop, the critter by the creek (a
// basin of water, a "Swim" region).
constexpr float GroundSectionEndX = 114.f;
constexpr float GroundExitX = 112.f;
constexpr float PerchY = 2.5f; // the perch's and the roamer's ledge's top
constexpr float WatcherPerchFromX = 71.5f;
constexpr float RoamerStepFromX = 74.f; // the step up from the perch, two units wide
constexpr float RoamerStepToX = 76.f;
constexpr float RoamerStepHeight = 0.4f;
// The roamer's ledge past the step ends at a wall too high to hop (a post
// two units tall).
constexpr float RoamerLedgeToX = 78.5f;
constexpr float RoamerWallHeight = 2.f;
constexpr float WatcherX = 72.75f;
constexpr float RoamerX = 77.25f;
constexpr float BubblerX = 81.5f;
constexpr float BubblerLifeTime = 3.f; // seconds its bubble floats
constexpr float Grub2X = 84.5f;
constexpr float GrubTriggerX = 86.5f;
constexpr float Grub1X = 89.5f;
constexpr float CritterX = 106.f; // right of the creek, which it walks into
// The creek's basin: its banks slope down gently enough (under 45 degrees)
// for a walker to go on down them; its water's surface at the ground's top.
constexpr float CreekFromX = 99.f;
constexpr float CreekToX = 105.f;
constexpr float CreekBankWidth = 1.6f;
constexpr float CreekFloorY = -2.4f;
constexpr float CreekDepth = 1.5f;
constexpr float GroundCreatureY = 0.f;
constexpr const char* GrubSleeperTemplatePath = "world/demo/actors/grub_sleeper.act";
constexpr const char* GrubTriggerTemplatePath = "world/demo/actors/grub_trigger.act";
constexpr const char* BubblerTemplatePath = "world/demo/actors/bubbler.act";
constexpr const char* WatcherTemplatePath = "world/demo/actors/watcher.act";
constexpr const char* RoamerTemplatePath = "world/demo/actors/roamer.act";
constexpr const char* SceneSettingsTemplatePath = "world/demo/actors/scene_settings.act";
constexpr const char* CreekFriezeConfigPath = "world/demo/friezes/creek.fcg";
constexpr const char* GrubTriggerName = "grub_trigger";
constexpr const char* BubblerName = "bubbler";
constexpr const char* WatcherName = "watcher";
constexpr const char* RoamerName = "roamer";
constexpr const char* CreekName = "creek";
constexpr const char* SquashName = "squash";
} // namespace demo

// "grub_01 sleep touches 0  grub_02 roam touches 0  critter float stance 0
// creek 1 entries 1" (creek N: the actors in the creek's water, entries
// the critter's entries seen); empty when the level has none of them.
std::string demoGroundFrameText(const World* world);
// "ground: punched players N, crushed N, floated N": the players the grubs
// punched back, the grubs that entered their crush, the critters
// that entered their float, counted from the frame lines' observations;
// empty when no frame line saw them.
std::string demoGroundReportLine();
// The creatures' ends of --ground: "bubble float life 1.25  watcher look
// 12.5 facing left  bouncer hop" (the bubbler's phase and the seconds of
// life its bubble has left, the watcher's look angle in degrees and the way it
// faces, the roamer's action: move, idle or hop); empty without them.
std::string demoEndsFrameText(const World* world);

} // namespace ZOK
