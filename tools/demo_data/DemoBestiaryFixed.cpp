#include "tools/demo_data/DemoBestiaryFixed.h"

#include "engine/actors/Actor.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/enemies/Bor_AIMurkelusVorrixBehavior.h"
#include "game/enemies/Bor_AIUtensilTrapBehavior.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/enemies/Bor_VorrixAIComponent.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/ai/AIPlayAnimAction.h"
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

AIPlayAnimAction_Template* playing(const char* anim) {
    AIPlayAnimAction_Template* t = AIPlayAnimAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(anim);
    return t;
}

// The Vorrix's strike: the walker's squash with the Vorrix's extend marker
// (known by its id only) early on, so that its reach grows until it is
// full. The track is written with a stand-in marker name whose id is then
// put in place of the stand-in's.
constexpr const char* StrikeName = "vorrix_strike";
constexpr const char* StrikeTrackFile = "bestiary_vorrix_strike.anm";
constexpr const char* StrikeTrackPath = "world/demo/anim/bestiary_vorrix_strike.anm";
constexpr const char* StandInMarker = "bestiary_vorrix_extend";

std::vector<u8> strikeTrackBytes() {
    std::vector<u8> bytes = demowalker::squashTrackBytes(StandInMarker, 2.f);
    const u32 from = StringID(StandInMarker).getId();
    const u32 to = EnemyIds::VorrixExtendMarker;
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (bytes[i] == u8(from >> 24) && bytes[i + 1] == u8(from >> 16) && bytes[i + 2] == u8(from >> 8) &&
            bytes[i + 3] == u8(from)) {
            bytes[i] = u8(to >> 24);
            bytes[i + 1] = u8(to >> 16);
            bytes[i + 2] = u8(to >> 8);
            bytes[i + 3] = u8(to);
        }
    return bytes;
}

AnimLightComponent_Template* vorrixLook() {
    AnimLightComponent_Template* t = demowalker::squashingAnimTemplate();
    SubAnim_Template strike;
    strike.m_name = StringID(StrikeName);
    strike.m_trackPath = Path(StrikeTrackFile);
    strike.m_loop = 0;
    t->m_subAnimSet.m_subAnims.push_back(strike);
    return t;
}

// The Vorrix: the walker's figure, its walk while it watches and charges,
// its squash (which ends) for the reaction and the recovery, the marked
// squash for the strike. Of the hero's foes' faction; no reaction to hits.
std::vector<u8> vorrixTemplateBytes() {
    Bor_AIMurkelusVorrixBehavior_Template* routine = Bor_AIMurkelusVorrixBehavior_Template::CreateNewObjectStatic();
    routine->setName(StringID("vorrix"));
    routine->m_lookAction = playing(demowalker::WalkName);
    routine->m_spotAction = playing(demowalker::SquashName);
    routine->m_chargeAction = playing(demowalker::WalkName);
    Bor_AIPerformHitPolylinePunchAction_Template* strike =
        Bor_AIPerformHitPolylinePunchAction_Template::CreateNewObjectStatic();
    strike->m_animName = StringID(StrikeName);
    routine->m_attackAction = strike;
    routine->m_recoverAction = playing(demowalker::SquashName);
    Bor_VorrixAIComponent_Template* mind = Bor_VorrixAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_health = 3;
    mind->m_defaultBehavior = routine;
    return demorecords::templateBytes({vorrixLook(), mind});
}

std::vector<File> sectionFiles() {
    // The walker's squash track: the level's bundle holds only its walk.
    return {{UtensilTemplatePath, utensilTemplateBytes()},
            {VorrixTemplatePath, vorrixTemplateBytes()},
            {demowalker::SquashTrackPath, demowalker::squashTrackBytes()},
            {StrikeTrackPath, strikeTrackBytes()}};
}

std::vector<const char*> sectionDependencies() {
    return {UtensilTemplatePath, VorrixTemplatePath, demowalker::SquashTrackPath, StrikeTrackPath};
}

void place(Scene& level, f32 x) {
    Actor* vorrix = demoplace::actor(level, VorrixName, VorrixTemplatePath, Vec2d(x + VorrixX, GroundY + VorrixHeight),
                                     {AnimLightComponent::CreateNewObjectStatic()});
    vorrix->setStartFlipped(1);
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
