#pragma once
// The demo's creatures that strike (demo_data --attackers), placed on the
// hero's road past the creature target: the boxer, whose looping jab's hit
// polyline punches the hero walking through; the spitter, whose looping
// spit launches a seed every 1.5 s along the ground to the cliff; and the
// puffball, whose death is an explosion with a growing hit, three debris on
// Bezier arcs and two Glets.
#include "core/string/String8.h"

namespace ZOK {

class World;

namespace demo {
constexpr const char* BoxerName = "boxer_01";
constexpr const char* SpitterName = "spitter_01";
constexpr const char* PuffballName = "puffball_01";
constexpr const char* BoxerTemplatePath = "world/demo/actors/boxer.act";
constexpr const char* SpitterTemplatePath = "world/demo/actors/spitter.act";
constexpr const char* SeedTemplatePath = "world/demo/actors/seed.act";
constexpr const char* PuffballTemplatePath = "world/demo/actors/puffball.act";
constexpr const char* DebrisTemplatePath = "world/demo/actors/debris.act";
// On ground_right past the creature target (x 25), facing the hero.
constexpr float BoxerX = 27.6f;
// Beyond the boxer, where the hero stops to punch it.
constexpr float PuffballX = 29.6f;
// On the hurt section's ground before the thorns, spitting right along
// the ground to the cliff (x 42.3).
constexpr float SpitterX = 31.6f;
constexpr float AttackerY = -0.5f;
constexpr unsigned PuffballGlets = 2;
constexpr unsigned PuffballDebris = 3;
} // namespace demo

// "boxer hits 2  seeds 1 in flight  puffball explode"; the puffball's part
// is "idle", "receive-hit", "explode" or "gone"; "no attackers" when the
// world has none of them.
String8 demoAttackersFrameText(const World* world);
// The closing report's line: "attackers: boxer 2, seeds launched 14 (13 at the wall, 1
// left), explosions 1, debris 3" (the boxer's the most its frame texts
// saw).
String8 demoAttackersReportText();

} // namespace ZOK
