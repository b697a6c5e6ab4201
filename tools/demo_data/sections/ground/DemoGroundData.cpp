#include "tools/demo_data/sections/ground/DemoGroundData.h"

#include <initializer_list>
#include <utility>

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIBounceRoamingBehavior.h"
#include "game/ai/Bor_AIBubbleDeathBehavior.h"
#include "game/ai/Bor_AIDeathBehavior.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIHitWallBehavior.h"
#include "game/ai/Bor_AILookatBehavior.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_AISleepBehavior.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/collectibles/Bor_SceneSettingsComponent.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoGround.h"
#include "game/demo/DemoLevel.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBehaviorKinds.h"
#include "gameplay/ai/AIComponentKinds.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerActions.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace demoground {

namespace {

using demowalker::pause;

// A walk to and fro at that speed, turning every 3 to 4 s.
TemplateAIBehavior* roam(f32 speed) {
    AIRoamingBehavior_Template* roam = AIRoamingBehavior_Template::CreateNewObjectStatic();
    roam->setName(StringID(demo::GroundRoamName));
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID();
    roam->m_turnAction = turn;
    AIWalkInDirAction_Template* walk = AIWalkInDirAction_Template::CreateNewObjectStatic();
    walk->m_animName = StringID(demowalker::WalkName);
    walk->m_walkForce = 6400.f;
    walk->m_maxSpeed = speed;
    walk->m_flipActor = 1;
    walk->m_minWalkTime = 3.f;
    walk->m_maxWalkTime = 4.f;
    roam->m_walkAction = walk;
    return roam;
}

// The grubs' roam, the ground walkers' own: it keeps its spot, its first
// idle (before any walk) lasting longer than any road, so that the hero
// finds each grub where it was placed; a walk, its turn and the pauses are
// there for when it would move on.
TemplateAIBehavior* grubRoam() {
    Bor_AIGroundRoamBehavior_Template* roam = Bor_AIGroundRoamBehavior_Template::CreateNewObjectStatic();
    roam->setName(StringID(demo::GroundRoamName));
    roam->m_idle = pause(1.f);
    AIWalkInDirAction_Template* walk = AIWalkInDirAction_Template::CreateNewObjectStatic();
    walk->m_animName = StringID(demowalker::WalkName);
    walk->m_walkForce = 6400.f;
    walk->m_maxSpeed = 1.f;
    walk->m_flipActor = 1;
    roam->m_move = walk;
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID();
    roam->m_uturn = turn;
    roam->m_defaultPause = pause(0.3f);
    roam->m_startIdleDelay = 100000.f;
    return roam;
}

// One short action under that name.
TemplateAIBehavior* short_(const char* name, f32 seconds) {
    AIPlayActionsBehavior_Template* t = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(name));
    t->addAction(pause(seconds));
    return t;
}

StickToPolylinePhysComponent_Template* legs(f32 radius = 0.4f) {
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    mover->m_radius = radius;
    return mover;
}

// Found by the hero's punches and by its landings (the actors' filter, 4).
PhantomComponent_Template* body(f32 radius) {
    PhantomComponent_Template* phantom = PhantomComponent_Template::CreateNewObjectStatic();
    phantom->setShape(new PhysShapeCircle(radius));
    phantom->m_collisionFilter = 4;
    return phantom;
}

Actor* place(Scene& level, const char* name, const char* path, f32 x, f32 y = demo::GroundCreatureY) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(path));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(Vec3d(x, y, 0.f));
    actor->addComponent(AnimLightComponent::CreateNewObjectStatic());
    level.registerPickable(actor);
    return actor;
}

Frise* frieze(Scene& level, const char* name, std::initializer_list<Vec2d> points,
              const char* config = demo::GroundFriezeConfigPath, f32 z = 0.f) {
    Frise* f = Frise::CreateNewObjectStatic();
    f->setUserFriendly(String8(name));
    f->setFriseConfig(Path(config));
    f->setLocalInitialPos(Vec3d(0.f, -1.f, z));
    for (const Vec2d& p : points)
        f->getPointsList().addPoint(p);
    level.registerPickable(f);
    return f;
}

// The crush: the squash track, whose "MRK_Death" marker ends it in the
// death before the pause is over.
TemplateAIBehavior* squash() {
    AIPlayActionsBehavior_Template* t = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(demo::GroundCrushName));
    t->addAction(pause(1.f, demowalker::SquashName));
    return t;
}

// Asleep until the trigger: the mover stays on, so that it stands on the
// ground it was placed over; a short wake-up.
TemplateAIBehavior* sleep() {
    Bor_AISleepBehavior_Template* t = Bor_AISleepBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(demo::GroundSleepName));
    t->m_sleepAction = pause(1000.f);
    t->m_wakeUpAction = pause(0.3f);
    t->m_disablePhysicsWhileAsleep = 0;
    t->m_wakeOnTrigger = 1;
    return t;
}

// A grub; the sleeper starts asleep (its sleep slot filled) and reacts to a
// touch.
std::vector<u8> grubTemplateBytes(bool sleeper) {
    Bor_GroundEnemyAIComponent_Template* mind = Bor_GroundEnemyAIComponent_Template::CreateNewObjectStatic();
    // The hero's foe, as the frog is.
    mind->m_faction = 0;
    mind->m_health = 1;
    // It keeps its spot (its roam idles).
    mind->m_roamBehavior = grubRoam();
    mind->m_receiveHitBehavior = receiveHit();
    mind->m_deathBehavior = death();
    mind->m_crushBehavior = squash();
    // The sleeper (grub_01) punches back a hero touching it; the other
    // (grub_02) only waits to be landed on.
    if (sleeper) {
        mind->m_closeRangeAttackBehavior = short_(demo::GroundTouchName, 0.4f);
        mind->m_sleepBehavior = sleep();
    }
    // Thrown against a wall by a punch, it is pinned flat there a moment.
    Bor_AIHitWallBehavior_Template* wall = Bor_AIHitWallBehavior_Template::CreateNewObjectStatic();
    wall->setName(StringID("hit_wall"));
    wall->m_hitWallAction = pause(0.5f);
    mind->m_hitWallBehavior = wall;
    mind->m_hitShape = new PhysShapeCircle(0.5f);
    return demorecords::templateBytes(
        {legs(), demowalker::squashingAnimTemplate(demowalker::family::Ground), body(0.4f), mind});
}

std::vector<u8> critterTemplateBytes() {
    Bor_GroundAIComponent_Template* mind = Bor_GroundAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 1;
    mind->m_health = 1;
    mind->m_roamBehavior = roam(1.5f);
    mind->m_receiveHitBehavior = receiveHit();
    mind->m_deathBehavior = death();
    mind->m_crushBehavior = short_(demo::GroundCrushName, 0.3f);
    mind->m_floatBehavior = short_(demo::GroundFloatName, 1.f);
    return demorecords::templateBytes({legs(), demowalker::animTemplate(demowalker::family::Ground), mind});
}

// The bubbler: one punch takes its one hit point, and its death is a prize
// bubble that swells, floats up for 3 s (pulsing in the last one) and pops
// by itself; bubbling gives a Glet.
std::vector<u8> bubblerTemplateBytes() {
    Bor_SimpleAIComponent_Template* mind = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_health = 1;
    mind->m_defaultBehavior = DemoStandBehavior_Template::CreateNewObjectStatic();
    mind->m_defaultBehavior->setName(StringID("stand"));
    Bor_AIReceiveHitBehavior_Template* hits = static_cast<Bor_AIReceiveHitBehavior_Template*>(receiveHit());
    hits->m_reactionTime = 0.3f;
    mind->m_receiveHitBehavior = hits;
    Bor_AIBubbleDeathBehavior_Template* bubble = Bor_AIBubbleDeathBehavior_Template::CreateNewObjectStatic();
    bubble->setName(StringID("bubble"));
    Bor_EventSpawnRewardGlet* glet = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    glet->m_numRewards = 1;
    glet->m_forPlayersOnly = 0;
    bubble->m_bubbleReward = glet;
    bubble->m_enterAction = pause(0.3f);
    bubble->m_floatAction = pause(1000.f);
    bubble->m_popAction = pause(0.2f);
    bubble->m_lifeTime = demo::BubblerLifeTime;
    mind->m_deathBehavior = bubble;
    return demorecords::templateBytes(
        {legs(0.5f), demowalker::animTemplate(demowalker::family::Ground), body(0.5f), mind});
}

// A generic mind of that one behaviour, not filed with the creatures:
// nobody targets it.
GenericAIComponent_Template* unfiledMind(TemplateAIBehavior* behavior) {
    GenericAIComponent_Template* mind = GenericAIComponent_Template::CreateNewObjectStatic();
    mind->m_registerToAIManager = 0;
    mind->setBehavior(behavior);
    return mind;
}

// The watcher: idle until the hero comes within 6, then it faces him and
// follows him with its look; it has no attack.
std::vector<u8> watcherTemplateBytes() {
    Bor_AILookatBehavior_Template* look = Bor_AILookatBehavior_Template::CreateNewObjectStatic();
    look->setName(StringID("look"));
    look->m_idleAction = pause(1000.f);
    look->m_aggroAction = pause(1000.f);
    look->m_detectRange = 6.f;
    look->m_loseInterestTime = 1.f;
    look->m_lookSmoothing = 0.2f;
    return demorecords::templateBytes(
        {legs(), demowalker::animTemplate(demowalker::family::Ground), unfiledMind(look)});
}

// The bounce roamer: idles 0.6 to 1 s, walks 1 to 1.5 s, turning at each
// idle, and hops the low steps on either side of it.
std::vector<u8> roamerTemplateBytes() {
    Bor_AIBounceRoamingBehavior_Template* roam = Bor_AIBounceRoamingBehavior_Template::CreateNewObjectStatic();
    roam->setName(StringID("bounce_roam"));
    AIWalkInDirAction_Template* walk = AIWalkInDirAction_Template::CreateNewObjectStatic();
    walk->m_animName = StringID(demowalker::WalkName);
    walk->m_walkForce = 6400.f;
    // A walk at full speed from its start (no ramp): each step is short.
    walk->m_maxSpeed = 1.6f;
    walk->m_rampTime = 0.f;
    walk->m_flipActor = 1;
    // Short steps and pauses: the roam looks at its time and the wall ahead
    // each time one ends.
    walk->m_minWalkTime = 0.3f;
    walk->m_maxWalkTime = 0.3f;
    roam->m_moveAction = walk;
    roam->m_idleAction = pause(0.2f);
    AIJumpInDirAction_Template* hop = AIJumpInDirAction_Template::CreateNewObjectStatic();
    hop->m_animName = StringID(demowalker::WalkName);
    hop->m_force = Vec2d(150.f, 480.f);
    hop->m_flipWithActor = 1;
    roam->m_hopAction = hop;
    roam->m_minMoveTime = 1.f;
    roam->m_maxMoveTime = 1.5f;
    roam->m_minIdleTime = 0.6f;
    roam->m_maxIdleTime = 1.f;
    roam->m_wallCheckDistance = 1.5f;
    roam->m_maxHopHeight = 3.f;
    return demorecords::templateBytes(
        {legs(), demowalker::animTemplate(demowalker::family::Ground), unfiledMind(roam)});
}

} // namespace

TemplateAIBehavior* receiveHit() {
    Bor_AIReceiveHitBehavior_Template* hits = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
    hits->setName(StringID(demo::GroundHitName));
    hits->m_reactionTime = 0.5f;
    Bor_AIGround_ReceiveNormalHitAction_Template* normal =
        Bor_AIGround_ReceiveNormalHitAction_Template::CreateNewObjectStatic();
    normal->m_hitForce = 40.f;
    normal->m_upForce = 200.f;
    normal->m_finishOnTimer = 1;
    normal->m_animName = StringID(demowalker::WalkName);
    ReceiveHitData row;
    row.m_action = normal;
    hits->m_receiveHitData.push_back(std::move(row));
    return hits;
}

// The game creatures' death: the fade, the mover frozen, no reward.
TemplateAIBehavior* death() {
    Bor_AIDeathBehavior_Template* t = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(demo::GroundDeathName));
    AIFadeAction_Template* fade = AIFadeAction_Template::CreateNewObjectStatic();
    fade->m_duration = 1.f;
    t->addAction(fade);
    t->m_disableActorAtEnd = 1;
    return t;
}

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({demo::GrubTemplatePath, grubTemplateBytes(false)});
    out.push_back({demo::GrubSleeperTemplatePath, grubTemplateBytes(true)});
    out.push_back({demo::CritterTemplatePath, critterTemplateBytes()});
    out.push_back({demo::BubblerTemplatePath, bubblerTemplateBytes()});
    out.push_back({demo::WatcherTemplatePath, watcherTemplateBytes()});
    out.push_back({demo::RoamerTemplatePath, roamerTemplateBytes()});
    // The box before grub_01 that wakes it when the hero walks in.
    out.push_back(
        {demo::GrubTriggerTemplatePath, demorecords::templateBytes({demoPlayerBox(Vec2d(0.5f, 3.f)), demoChildTrigger(),
                                                                    LinkComponent_Template::CreateNewObjectStatic()})});
    // Players crushable (the grubs answer a landing hero's stomp by the
    // enemies' setting, which stays on).
    Bor_SceneSettingsComponent_Template* settings = Bor_SceneSettingsComponent_Template::CreateNewObjectStatic();
    settings->m_playersCrushable = 1;
    out.push_back({demo::SceneSettingsTemplatePath, demorecords::templateBytes({settings})});
    return out;
}

void placeLevelEnd(Scene& level) {
    // The flat ground with the creek's basin sunk into it.
    constexpr f32 floorY = demo::CreekFloorY + 1.f;
    frieze(level, "ground_level_end",
           {Vec2d(70.f, 0.f), Vec2d(demo::CreekFromX, 0.f), Vec2d(demo::CreekFromX + demo::CreekBankWidth, floorY),
            Vec2d(demo::CreekToX - demo::CreekBankWidth, floorY), Vec2d(demo::CreekToX, 0.f),
            Vec2d(demo::GroundSectionEndX, 0.f)});
    // The creek's water over the basin, its strip (centred on its points)
    // from the ground's top down; in front of the ground and behind the
    // critter (drawn 0.01 ahead of its depth).
    const f32 middle = -0.5f * demo::CreekDepth;
    frieze(level, demo::CreekName, {Vec2d(demo::CreekFromX, middle), Vec2d(demo::CreekToX, middle)},
           demo::CreekFriezeConfigPath, 0.005f);
    // Overhead, the watcher's perch, the roamer's step up from it, its ledge
    // and the wall that ends it: one frieze a straight piece, so that each collision is its
    // line and the pieces join end to end (the roamer's wall test follows
    // them). In front of the ground as the ledge is (friezes of one depth
    // draw in the order of their addresses).
    const f32 y = demo::PerchY + 1.f;
    const f32 top = y + demo::RoamerStepHeight;
    const std::pair<const char*, std::pair<Vec2d, Vec2d>> pieces[] = {
        {"watcher_perch", {Vec2d(demo::WatcherPerchFromX, y), Vec2d(demo::RoamerStepFromX, y)}},
        {"roamer_step_up", {Vec2d(demo::RoamerStepFromX, y), Vec2d(demo::RoamerStepFromX, top)}},
        {"roamer_step", {Vec2d(demo::RoamerStepFromX, top), Vec2d(demo::RoamerStepToX, top)}},
        {"roamer_step_down", {Vec2d(demo::RoamerStepToX, top), Vec2d(demo::RoamerStepToX, y)}},
        {"roamer_ledge", {Vec2d(demo::RoamerStepToX, y), Vec2d(demo::RoamerLedgeToX, y)}},
        {"roamer_wall", {Vec2d(demo::RoamerLedgeToX, y), Vec2d(demo::RoamerLedgeToX, y + demo::RoamerWallHeight)}}};
    for (const auto& [name, ends] : pieces)
        frieze(level, name, {ends.first, ends.second}, demo::GroundFriezeConfigPath, 0.001f);
}

void placeActors(Scene& level) {
    Actor* settings = Actor::CreateNewObjectStatic();
    settings->setTemplatePath(Path(demo::SceneSettingsTemplatePath));
    settings->setUserFriendly(String8("scene_settings"));
    settings->setLocalInitialPos(Vec3d(demo::Grub1X, 2.f, 0.f));
    level.registerPickable(settings);
    Actor* trigger = Actor::CreateNewObjectStatic();
    trigger->setTemplatePath(Path(demo::GrubTriggerTemplatePath));
    trigger->setUserFriendly(String8(demo::GrubTriggerName));
    trigger->setLocalInitialPos(Vec3d(demo::GrubTriggerX, 0.f, 0.f));
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(demo::Grub1Name)));
    trigger->addComponent(link);
    level.registerPickable(trigger);
    place(level, demo::Grub1Name, demo::GrubSleeperTemplatePath, demo::Grub1X);
    place(level, demo::Grub2Name, demo::GrubTemplatePath, demo::Grub2X);
    place(level, demo::CritterName, demo::CritterTemplatePath, demo::CritterX);
    place(level, demo::BubblerName, demo::BubblerTemplatePath, demo::BubblerX);
    place(level, demo::WatcherName, demo::WatcherTemplatePath, demo::WatcherX, demo::PerchY + 0.6f);
    place(level, demo::RoamerName, demo::RoamerTemplatePath, demo::RoamerX, demo::PerchY + 0.6f);
}

} // namespace demoground
} // namespace ZOK
