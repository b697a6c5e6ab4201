#include "tools/demo_data/DemoBestiaryFixed.h"

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/enemies/Bor_AIUtensilTrapBehavior.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "gameplay/ai/AIIdleAction.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace demobestiary {
namespace fixed {

namespace {

AIIdleAction_Template* hold(f32 seconds) {
    AIIdleAction_Template* t = AIIdleAction_Template::CreateNewObjectStatic();
    // The walker's figure stands for the utensil: its walk shows it.
    t->m_animName = StringID(demowalker::WalkName);
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

// The utensil: armed until a live player crosses its line, a short
// trigger, the flight at 12 a second, a short strike, then stuck. Its
// sticking point is its stickPos sub-anchor; it files itself in no AI
// registry (nothing fights it).
std::vector<u8> utensilTemplateBytes() {
    Bor_SubAnchorComponent_Template* anchors = Bor_SubAnchorComponent_Template::CreateNewObjectStatic();
    Bor_SubAnchor_Template stick;
    stick.m_name = StringID(EnemyIds::UtensilStickPosAnchor);
    stick.m_offset = Vec3d(-StickReach, 0.f, 0.f);
    anchors->getAnchors().push_back(stick);
    Bor_AIUtensilTrapBehavior_Template* trap = Bor_AIUtensilTrapBehavior_Template::CreateNewObjectStatic();
    trap->m_stickMargin = StickMargin;
    trap->m_flightSpeed = FlightSpeed;
    trap->m_armed = hold(1000.f);
    trap->m_trigger = hold(0.2f);
    trap->m_flight = hold(1000.f);
    trap->m_strike = hold(0.2f);
    trap->m_stuck = hold(1000.f);
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_registerToAIManager = 0;
    mind->m_health = 1;
    mind->m_behavior = trap;
    return demorecords::templateBytes({anchors, demowalker::animTemplate(), mind});
}

std::vector<File> sectionFiles() { return {{UtensilTemplatePath, utensilTemplateBytes()}}; }

std::vector<const char*> sectionDependencies() { return {UtensilTemplatePath}; }

void place(Scene& level, f32 x) {
    Actor* utensil = demoplace::actor(level, UtensilName, UtensilTemplatePath, Vec2d(x + UtensilX, GroundY + 0.5f),
                                      {AnimLightComponent::CreateNewObjectStatic()});
    // Facing back along the hero's way.
    utensil->setStartFlipped(1);
}

// The hero walks on into its line, stops to watch it strike and walks on.
const char Script[] = "0 0 stick 1 0\n"
                      "700 0 stick 0 0\n"
                      "2200 0 stick 1 0\n";

} // namespace

Section section() { return {"fixed", Width, &place, &sectionFiles, &sectionDependencies, Script, 4200, false}; }

} // namespace fixed
} // namespace demobestiary
} // namespace ZOK
