#include "tools/demo_data/DemoCreatureData.h"

#include "core/file/Path.h"
#include "engine/actors/Actor.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIDeathBehavior.h"
#include "game/ai/Bor_AIGround_ReceiveInAirHitAction.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIReceiveCameraEjectHitAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoLevel.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace tools {

namespace {

ReceiveHitData hitRow(AIAction_Template* action, i32 whenAlive, i32 whenDead, i32 inAir, i32 onGround) {
    ReceiveHitData row;
    row.m_action = action;
    row.m_whenAlive = whenAlive;
    row.m_whenDead = whenDead;
    row.m_inAir = inAir;
    row.m_onGround = onGround;
    return row;
}

Bor_SimpleAIComponent_Template* creatureMind(i32 health, bool timedAirHits) {
    Bor_SimpleAIComponent_Template* t = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
    // Faction 0: the foe of faction 1, the hero's (and the walkers').
    t->m_faction = 0;
    t->m_health = health;
    t->m_damageLevels.clear();
    t->m_damageLevels.push_back(40);
    t->m_damageLevels.push_back(40);
    Bor_EventSpawnRewardGlet* glets = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    glets->m_numRewards = demo::CreatureTargetGlets;
    // Shown on their circle round the creature rather than credited at once.
    glets->m_forPlayersOnly = 0;
    t->m_rewardEvent = glets;
    t->m_defaultBehavior = DemoStandBehavior_Template::CreateNewObjectStatic();
    t->m_defaultBehavior->setName(StringID("stand"));

    Bor_AIReceiveHitBehavior_Template* hits = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
    hits->setName(StringID("receive_hit"));
    hits->m_reactionTime = 1.f;
    // Pushed along the hit and up off the ground, landing a little way on.
    Bor_AIGround_ReceiveNormalHitAction_Template* normal =
        Bor_AIGround_ReceiveNormalHitAction_Template::CreateNewObjectStatic();
    normal->m_hitForce = 60.f;
    normal->m_upForce = 300.f;
    // Done when the reaction's time (1 s) has run out: the demo walk has
    // no end marker.
    normal->m_finishOnTimer = 1;
    // With timed air hits the push takes a hit in the air too, so that a
    // creature hit as it falls is done with it when the reaction's time is
    // out: the in-air reaction waits for the end of an animation the demo
    // walk (looping) never reaches, up to its recovery limit (4 s), and
    // takes no other hit meanwhile.
    hits->m_receiveHitData.push_back(hitRow(normal, 1, 0, timedAirHits ? 1 : 0, 1));
    Bor_AIGround_ReceiveInAirHitAction_Template* air =
        Bor_AIGround_ReceiveInAirHitAction_Template::CreateNewObjectStatic();
    air->m_hitForce = 150.f;
    hits->m_receiveHitData.push_back(hitRow(air, 1, 0, 1, 0));
    // Out toward the camera, spinning, faded out from 1 s over 1 s.
    Bor_AIReceiveCameraEjectHitAction_Template* eject =
        Bor_AIReceiveCameraEjectHitAction_Template::CreateNewObjectStatic();
    eject->m_minSpeed = Vec3d(1.f, 3.f, 2.5f);
    eject->m_maxSpeed = Vec3d(2.f, 4.f, 3.5f);
    eject->m_minDepthSpeed = 1.5f;
    eject->m_depthDeceleration = 1.f;
    eject->m_depthSign = 1;
    eject->m_spinSpeed = 6.f;
    eject->m_fadeStart = 1.f;
    eject->m_fadeTime = 1.f;
    hits->m_receiveHitData.push_back(hitRow(eject, 0, 1, 1, 1));
    // The demo walk stands in for the reactions' own animations, which the
    // demo has none of.
    for (ReceiveHitData& row : hits->m_receiveHitData)
        row.m_action->m_animName = StringID(demowalker::WalkName);
    t->m_receiveHitBehavior = hits;

    // Its end once the ejection is over: half a second more on its death
    // animation, then it is disabled; at the animation's death marker the
    // puff comes and the killing blow's reward (counts 0, 1, 2, 4 by its
    // level) is asked for.
    Bor_AIDeathBehavior_Template* death = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
    death->setName(StringID("death"));
    Bor_EventSpawnRewardGlet* deathGlets = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    deathGlets->m_forPlayersOnly = 0;
    death->m_rewardEvent = deathGlets;
    death->m_deathFxPath = Path(CreaturePuffTemplatePath);
    death->m_rewardOnMarker = 1;
    AIIdleAction_Template* linger = AIIdleAction_Template::CreateNewObjectStatic();
    linger->m_minDuration = demo::CreatureTargetDeathTime;
    linger->m_maxDuration = demo::CreatureTargetDeathTime;
    linger->m_animName = StringID(CreatureDeathAnim);
    death->addAction(linger);
    t->m_deathBehavior = death;
    return t;
}

} // namespace

std::vector<u8> creatureTargetTemplateBytes(i32 health, bool timedAirHits) {
    ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    mover->m_radius = 0.5f;
    tpl.add(mover);
    AnimLightComponent_Template* look = demowalker::animTemplate(demowalker::family::Creature);
    look->m_subAnimSet.m_subAnims.push_back(demowalker::subAnim(CreatureDeathAnim, CreatureDeathTrackFile, 0));
    tpl.add(look);
    // Found by the stims of the actors' filter (4).
    PhantomComponent_Template* phantom = PhantomComponent_Template::CreateNewObjectStatic();
    phantom->setShape(new PhysShapeCircle(0.5f));
    phantom->m_collisionFilter = 4;
    tpl.add(phantom);
    tpl.add(creatureMind(health, timedAirHits));
    return tpl.bytes();
}

std::vector<u8> creatureDeathTrackBytes() {
    return demowalker::markedWalkTrackBytes(Bor_AIDeathBehavior::DeathMarker, CreatureDeathMarkerFrame);
}

void placeCreatureTarget(Scene& level) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(demo::CreatureTargetTemplatePath));
    actor->setUserFriendly(String8(demo::CreatureTargetName));
    actor->setLocalInitialPos(Vec3d(demo::CreatureTargetX, demo::CreatureTargetY, 0.f));
    actor->addComponent(AnimLightComponent::CreateNewObjectStatic());
    level.registerPickable(actor);
}

} // namespace tools
} // namespace ZOK
