#include "tools/demo_data/sections/attackers/DemoAttackersData.h"

#include <utility>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIBasicBulletAction.h"
#include "game/ai/Bor_AIExplodeAction.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/demo/DemoAttackers.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoLevel.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/ai/AIBezierAction.h"
#include "gameplay/ai/AIDeathBehavior.h"
#include "gameplay/ai/AIDestroyAction.h"
#include "gameplay/ai/AIPlayActionsBehavior.h"
#include "gameplay/ai/AISimplePlayAnimBehavior.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoHeroAnimation.h"
#include "tools/demo_data/DemoHeroPunches.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace demoattackers {

namespace {

// Faction 0: the foe of the hero's faction 1.
constexpr u32 AttackerFaction = 0;

// An animation of the hero's look playing one looping track.
AnimLightComponent_Template* heroLook(const char* name, const char* file) {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demohero::AnimFolder);
    SubAnim_Template sub;
    sub.m_name = StringID(name);
    sub.m_trackPath = Path(file);
    sub.m_loop = 1;
    t->m_subAnimSet.m_subAnims.push_back(sub);
    t->m_defaultAnim = StringID(name);
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

TextureGraphicComponent_Template* quad(f32 spin) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::LampTexturePath);
    t->m_spinZ = spin;
    return t;
}

// A fixed creature of the attackers' faction doing one thing.
Bor_FixedAIComponent_Template* fixedMind(TemplateAIBehavior* behavior) {
    Bor_FixedAIComponent_Template* t = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    t->m_faction = AttackerFaction;
    t->m_behavior = behavior;
    return t;
}

AISimplePlayAnimBehavior_Template* playing(AIAction_Template* action, const char* name) {
    AISimplePlayAnimBehavior_Template* b = AISimplePlayAnimBehavior_Template::CreateNewObjectStatic();
    b->setName(StringID(name));
    b->m_action = action;
    return b;
}

std::vector<u8> boxerBytes() {
    // The jab: a hit along the box's mean normal turned a quarter
    // back to face ahead, continuous between its markers, once per 0.3 s.
    Bor_AIPerformHitPolylinePunchAction_Template* jab =
        Bor_AIPerformHitPolylinePunchAction_Template::CreateNewObjectStatic();
    jab->m_animName = StringID("boxer_punch");
    // Level 1: the hurt throws the hero on past the boxer (at level 0 it
    // stays in the jab's reach).
    jab->m_hitLevel = 1;
    jab->m_loop = 1;
    jab->m_dirAngle = Angle(-MTH_PI * 0.5f);
    return demorecords::templateBytes(
        {heroLook("boxer_punch", demohero::BoxerTrackFile), fixedMind(playing(jab, "jab"))});
}

std::vector<u8> spitterBytes() {
    Bor_AIHunterLaunchBulletAction_Template* spit = Bor_AIHunterLaunchBulletAction_Template::CreateNewObjectStatic();
    spit->m_animName = StringID("spitter_spit");
    spit->m_loop = 1;
    spit->m_bulletPath = Path(demo::SeedTemplatePath);
    return demorecords::templateBytes(
        {heroLook("spitter_spit", demohero::SpitterTrackFile), fixedMind(playing(spit, "spit"))});
}

std::vector<u8> seedBytes() {
    // Flies right at 6 units a second until the ground's geometry stops
    // it, then goes.
    Bor_AIBasicBulletAction_Template* fly = Bor_AIBasicBulletAction_Template::CreateNewObjectStatic();
    fly->m_bullet.m_velocity = Vec2d(6.f, 0.f);
    fly->m_bullet.m_lifeTime = 3.f;
    // A small circle swept against the geometry; it flies on past the view's
    // edge.
    fly->m_bullet.m_shape = new PhysShapeCircle(0.25f);
    fly->m_bullet.m_destroyOffScreen = 0;
    AIPlayActionsBehavior_Template* life = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    life->setName(StringID("fly"));
    life->addAction(fly);
    life->addAction(AIDestroyAction_Template::CreateNewObjectStatic());
    return demorecords::templateBytes({quad(8.f), fixedMind(life)});
}

std::vector<u8> debrisBytes() {
    AIBezierAction_Template* arc = AIBezierAction_Template::CreateNewObjectStatic();
    arc->m_animName = StringID();
    arc->m_duration = 0.6f;
    arc->m_easing = 5;
    AIPlayActionsBehavior_Template* life = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    life->setName(StringID("arc"));
    life->addAction(arc);
    life->addAction(AIDestroyAction_Template::CreateNewObjectStatic());
    return demorecords::templateBytes({quad(12.f), fixedMind(life)});
}

std::vector<u8> puffballBytes() {
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    mover->m_radius = 0.5f;
    tpl.add(mover);
    tpl.add(demowalker::animTemplate());
    PhantomComponent_Template* phantom = PhantomComponent_Template::CreateNewObjectStatic();
    phantom->setShape(new PhysShapeCircle(0.5f));
    phantom->m_collisionFilter = 4;
    tpl.add(phantom);

    Bor_SimpleAIComponent_Template* mind = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = AttackerFaction;
    // One punch of the hero's is its whole health.
    mind->m_health = 40;
    mind->m_damageLevels.clear();
    mind->m_damageLevels.push_back(40);
    mind->m_damageLevels.push_back(40);
    mind->m_defaultBehavior = DemoStandBehavior_Template::CreateNewObjectStatic();
    mind->m_defaultBehavior->setName(StringID("stand"));
    // A short shove, alive or not, then the death.
    Bor_AIReceiveHitBehavior_Template* hits = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
    hits->setName(StringID("receive_hit"));
    hits->m_reactionTime = 0.3f;
    Bor_AIGround_ReceiveNormalHitAction_Template* shove =
        Bor_AIGround_ReceiveNormalHitAction_Template::CreateNewObjectStatic();
    shove->m_hitForce = 20.f;
    shove->m_finishOnTimer = 1;
    shove->m_animName = StringID(demowalker::WalkName);
    ReceiveHitData row;
    row.m_action = shove;
    hits->m_receiveHitData.push_back(std::move(row));
    mind->m_receiveHitBehavior = hits;
    // The death: one explosion with a hit growing from 0.2 to 0.6 over
    // 0.4 s (it stops short of the hero standing by to punch), three debris
    // fanned up over a quarter turn each side, two Glets whatever the hit.
    Bor_AIExplodeAction_Template* boom = Bor_AIExplodeAction_Template::CreateNewObjectStatic();
    boom->m_startRadius = 0.2f;
    boom->m_endRadius = 0.6f;
    boom->m_growDuration = 0.4f;
    boom->m_hitLevel = 0;
    boom->m_removeActor = 0;
    boom->m_debrisPath = Path(demo::DebrisTemplatePath);
    boom->m_debrisCount = demo::PuffballDebris;
    boom->m_debrisSpread = Angle(MTH_PI * 0.5f);
    boom->m_debrisStartAngle = Angle(MTH_PI * 0.25f);
    Bor_EventSpawnRewardGlet* glets = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    glets->m_forPlayersOnly = 0;
    boom->setRewardEvent(glets);
    boom->m_rewardByHitLevel.clear();
    for (int i = 0; i < 4; ++i)
        boom->m_rewardByHitLevel.push_back(demo::PuffballGlets);
    AIDeathBehavior_Template* death = AIDeathBehavior_Template::CreateNewObjectStatic();
    death->setName(StringID("death"));
    death->addAction(boom);
    mind->m_deathBehavior = death;
    tpl.add(mind);
    return tpl.bytes();
}

void place(Scene& level, const char* name, const char* path, f32 x, bool flipped, bool animated) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(path));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(Vec3d(x, demo::AttackerY, 0.f));
    actor->setStartFlipped(flipped ? 1 : 0);
    if (animated)
        actor->addComponent(AnimLightComponent::CreateNewObjectStatic());
    level.registerPickable(actor);
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({demo::BoxerTemplatePath, boxerBytes()});
    out.push_back({demo::SpitterTemplatePath, spitterBytes()});
    out.push_back({demo::SeedTemplatePath, seedBytes()});
    out.push_back({demo::PuffballTemplatePath, puffballBytes()});
    out.push_back({demo::DebrisTemplatePath, debrisBytes()});
    return out;
}

void placeActors(Scene& level) {
    // The boxer faces the hero coming from the left.
    place(level, demo::BoxerName, demo::BoxerTemplatePath, demo::BoxerX, true, true);
    place(level, demo::PuffballName, demo::PuffballTemplatePath, demo::PuffballX, false, true);
    place(level, demo::SpitterName, demo::SpitterTemplatePath, demo::SpitterX, false, true);
    // (The thrown Murkel, on its own mind, stands in the bestiary's section:
    // DemoBestiaryMurkels.cpp.)
}

} // namespace demoattackers
} // namespace ZOK
