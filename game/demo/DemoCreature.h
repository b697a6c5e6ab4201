#pragma once
// The demo's creature that takes the hero's hits: "target_01", a simple
// game creature (game/ai/Bor_SimpleAIComponent.h) of faction 1 standing on
// ground_right past the hero's bounce pad. It stands (DemoStandBehavior)
// until hit; its receive-hit behaviour pushes it on a living hit, throws it
// in the air on a hit in the air and ejects it toward the camera, spinning
// and fading from 1 s, on the killing hit. Its first hit asks the game
// manager for three Glets.
//
// The hero's own punches reach it (their stims through the stims manager).
#include "core/string/String8.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class World;

namespace demo {
constexpr const char* CreatureTargetTemplatePath = "world/demo/actors/creature_target.act";
constexpr const char* CreatureTargetName = "target_01";
// On ground_right (its top at y -1), past the plank the hero punches first
// (x 19) and before the ground's end (30).
constexpr float CreatureTargetX = 25.0f;
constexpr float CreatureTargetY = -0.5f;
constexpr int CreatureTargetHealth = 60;
constexpr unsigned CreatureTargetGlets = 3;
// Seconds its death lingers after the ejection before it is disabled.
constexpr float CreatureTargetDeathTime = 0.5f;
// The puff its death throws up: an actor of its own, which goes once its
// dust has settled.
constexpr const char* CreaturePuffTemplatePath = "world/demo/actors/creature_puff.act";
// The configuration's reward Glet: the road's Glet (game/demo/DemoGlets.h).
constexpr const char* GletTemplatePath = "world/demo/actors/Glet.act";
constexpr float GletCircleRadius = 0.8f;
} // namespace demo

// A behaviour that does nothing: the creature stands where it is.
class DemoStandBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(DemoStandBehavior, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {}
};

class DemoStandBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(DemoStandBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(DemoStandBehavior_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override;
};

// "creature target_01 stand none health 60", "creature target_01
// receive-hit normal-hit health 20", "... receive-hit camera-eject health
// 0 depth 3.20 alpha 0.40"; "no creature" when the world has none.
String8 demoCreatureFrameText(const World* world);
// The closing report's line: "creatures: target_01 hits 2, rewards 1,
// camera eject" (the last part the reaction it is in, or "standing").
String8 demoCreatureReportText(const World* world);
// The closing report's line of the creatures' ends: "ends: deaths 1,
// puffs 1 (0 left), bubbles 0 popped 0, hops 0" (deaths started, death
// effects spawned and the creature puffs still in the level, bubbles made
// and popped, hops of bounce roamers).
String8 demoEndsReportText(const World* world);
// Once a frame: each reward request the game manager has taken since is
// reported ("zok: the game manager took reward request 1").
void demoCreatureStep();

} // namespace ZOK
