#pragma once
// The demo's ground creatures (demo_data --ground): two ground enemies
// ("grub_01", "grub_02") and a ground creature ("critter") on the first
// level's end ground, where the hero passes on its way to the exit, and
// the texts the program's frame line and closing report show of them.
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
// On the level end's flat ground (its top at y -1): the critter where the
// hero lands from the glide, grub_01 just before the exit (the hero meets
// it there and is punched once on its way out), grub_02 past the exit,
// where the hero never goes.
constexpr float CritterX = 74.f;
constexpr float Grub1X = 79.4f;
constexpr float Grub2X = 84.f;
constexpr float GroundCreatureY = 0.f;
} // namespace demo

// "grub_01 roam touches 0  grub_02 roam touches 0  critter roam stance 0";
// empty when the level has none of them.
std::string demoGroundFrameText(const World* world);
// "ground: punched players N, crushed N, floated N": the players the grubs
// punched back, the grubs that entered their crush, the critters
// that entered their float, counted from the frame lines' observations;
// empty when no frame line saw them.
std::string demoGroundReportLine();

} // namespace ZOK
