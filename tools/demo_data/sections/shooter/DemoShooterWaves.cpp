#include "tools/demo_data/sections/shooter/DemoShooterWaves.h"

#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIFlyIdleAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_AIShooterProjectileAction.h"
#include "game/ai/Bor_AIShooterReceiveHitAction.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/shooter/Bor_AIShooterEjectedBehavior.h"
#include "game/shooter/Bor_AIShooterVacuumBehavior.h"
#include "game/shooter/Bor_ShooterAIComponent.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterSpawnerComponent.h"
#include "gameplay/ai/AIDestroyAction.h"
#include "gameplay/ai/AIFadeAction.h"
#include "gameplay/ai/AIPlayActionsBehavior.h"
#include "gameplay/ai/AIPlayAnimAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/CameraDetectorComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoShooterData.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace demoshootersection {

namespace {

using demorecords::templateBytes;

// The flyer's look's spit marker.
constexpr u32 SpitMarkerId = 0x8065C619u;

// The flyer's mind, a shooter enemy's: it hovers where it is, a foe of the
// players (their shots and what they spit hit it).
Bor_ShooterAIComponent_Template* hoverer() {
    Bor_ShooterAIComponent_Template* t = Bor_ShooterAIComponent_Template::CreateNewObjectStatic();
    t->m_faction = 0;
    t->m_health = 1;
    AIPlayActionsBehavior_Template* hover = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    hover->setName(StringID("hover"));
    // A stiff spring: the flyers stay within the vacuum's reach of their
    // place.
    Bor_AIFlyIdleAction_Template* idle = Bor_AIFlyIdleAction_Template::CreateNewObjectStatic();
    idle->m_stiffness = 8.f;
    hover->addAction(idle);
    t->m_defaultBehavior = hover;
    // A hit takes its one point of health: it fades out and goes.
    t->m_damageLevels.clear();
    t->m_damageLevels.push_back(1);
    Bor_AIReceiveHitBehavior_Template* hit = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
    hit->setName(StringID("hit"));
    Bor_AIShooterReceiveHitAction_Template* stun = Bor_AIShooterReceiveHitAction_Template::CreateNewObjectStatic();
    stun->m_fixedStunTime = 0.2f;
    ReceiveHitData row;
    row.m_action = stun;
    hit->m_receiveHitData.push_back(std::move(row));
    t->m_hitBehavior = hit;
    AIPlayActionsBehavior_Template* death = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    death->setName(StringID("death"));
    AIFadeAction_Template* fade = AIFadeAction_Template::CreateNewObjectStatic();
    fade->m_duration = 0.2f;
    death->addAction(fade);
    death->addAction(AIDestroyAction_Template::CreateNewObjectStatic());
    t->m_deathBehavior = death;
    return t;
}

PhantomComponent_Template* flyerBody() {
    PhantomComponent_Template* t = PhantomComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeCircle(0.4f));
    t->m_collisionFilter = 4;
    return t;
}

// Vacuumable, one stack unit; spat, it flies straight on as a projectile
// until it leaves the view, then goes.
Bor_ShooterActorParameterComponent_Template* flyerParameters() {
    Bor_ShooterActorParameterComponent_Template* t =
        Bor_ShooterActorParameterComponent_Template::CreateNewObjectStatic();
    t->m_stackData.m_stackSize = 1;
    t->m_gaugeThresholdNear = 0.1f;
    t->m_gaugeThresholdFar = 0.2f;
    Bor_AIShooterEjectedBehavior_Template* ejected = Bor_AIShooterEjectedBehavior_Template::CreateNewObjectStatic();
    ejected->setName(StringID("ejected"));
    Bor_AIShooterProjectileAction_Template* flight = Bor_AIShooterProjectileAction_Template::CreateNewObjectStatic();
    flight->m_bullet.m_velocity = Vec2d(8.f, 0.f);
    flight->m_bullet.m_shape = new PhysShapeCircle(0.5f);
    ejected->m_projectileAction = flight;
    ejected->m_maxHits = 1;
    t->m_ejectedBehavior = ejected;
    return t;
}

// Three flyers 1.5 s apart, the first 2 s after its trigger tells it (each
// at the wave's point: the hero deals with one before the next comes); a
// reward worth one per flyer.
Bor_ShooterSpawnerComponent_Template* wave() {
    Bor_ShooterSpawnerComponent_Template* t = Bor_ShooterSpawnerComponent_Template::CreateNewObjectStatic();
    t->m_actorPath = Path(WaveFlyerTemplatePath);
    t->m_data.m_delay = 2.f;
    t->m_data.m_interval = 1.5f;
    t->m_data.m_perBurst = i32(WaveSpawnees);
    t->m_data.m_bursts = 1;
    t->setStartEvent(new EventTrigger());
    t->m_smallReward = Path(WaveRewardTemplatePath);
    return t;
}

// The vacuuming enemy: waits, vacuums on state 1 (from the action's
// start), spits one swallowed actor at the look's spit marker, down and
// back.
Bor_SimpleAIComponent_Template* sucker() {
    Bor_SimpleAIComponent_Template* t = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
    // The players' foe (the flyers are of faction 1): what it spits hurts them.
    t->m_faction = 0;
    Bor_AIShooterVacuumBehavior_Template* b = Bor_AIShooterVacuumBehavior_Template::CreateNewObjectStatic();
    b->setName(StringID("vacuum"));
    b->m_vacuum.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
    b->m_vacuum.m_forceModifier.m_polylineData.m_polylineName = StringID(demoshooter::VacuumPolyline);
    b->m_vacuum.m_forceModifier.m_force = Vec2d(-3.f, 0.f);
    AIPlayAnimAction_Template* wait = AIPlayAnimAction_Template::CreateNewObjectStatic();
    wait->m_animName = StringID("IDLE");
    AIPlayAnimAction_Template* suck = AIPlayAnimAction_Template::CreateNewObjectStatic();
    suck->m_animName = StringID("VACUUM");
    AIPlayAnimAction_Template* spitting = AIPlayAnimAction_Template::CreateNewObjectStatic();
    spitting->m_animName = StringID("SPIT_START");
    b->m_waitAction = wait;
    b->m_vacuumAction = suck;
    b->m_spitAction = spitting;
    b->m_spitMarker = StringID(SpitMarkerId);
    b->m_spitDirection = Vec2d(-1.f, -1.f);
    t->m_defaultBehavior = b;
    return t;
}

// A trigger the view takes in, telling its linked enemy the state.
std::vector<u8> stateTriggerBytes(u32 state) {
    TriggerComponent_Template* trigger = TriggerComponent_Template::CreateNewObjectStatic();
    trigger->m_sendToSelf = 0;
    trigger->m_sendToChildren = 1;
    Bor_EventShooterVacuumBhvChangeState* change = new Bor_EventShooterVacuumBhvChangeState();
    change->m_state = state;
    trigger->setOnEnterEvent(change);
    return templateBytes({CameraDetectorComponent_Template::CreateNewObjectStatic(), trigger,
                          LinkComponent_Template::CreateNewObjectStatic()});
}

} // namespace

void addWaveFiles(std::vector<File>& out) {
    out.push_back({SuckerTemplatePath, templateBytes({flyerLook(), sucker()})});
    for (u32 i = 0; i < 2; ++i)
        out.push_back({SuckerTriggerTemplatePaths[i], stateTriggerBytes(i + 1)});
    out.push_back({WaveFlyerTemplatePath, templateBytes({demowalker::animTemplate(demowalker::family::Creature),
                                                         flyerBody(), hoverer(), flyerParameters()})});
    out.push_back({WaveTemplatePath, templateBytes({wave()})});
    out.push_back({WaveTriggerTemplatePath,
                   templateBytes({CameraDetectorComponent_Template::CreateNewObjectStatic(), demoChildTrigger(),
                                  LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({WaveRewardTemplatePath, templateBytes({demowalker::animTemplate(demowalker::family::Frog)})});
}

void addWaveDependencies(std::vector<const char*>& out) {
    for (const char* p : {WaveFlyerTemplatePath, WaveTemplatePath, WaveTriggerTemplatePath, WaveRewardTemplatePath,
                          SuckerTemplatePath, SuckerTriggerTemplatePaths[0], SuckerTriggerTemplatePaths[1]})
        out.push_back(p);
}

void placeWaves(Scene& level) {
    demoplace::actor(level, SuckerName, SuckerTemplatePath, Vec2d(SuckerX, SuckerY), {});
    // The mine: a wave flyer of its own, floating where the sucker's vacuum
    // reaches.
    demoplace::actor(level, MineName, WaveFlyerTemplatePath, Vec2d(MineX, SuckerY), {});
    for (u32 i = 0; i < 2; ++i) {
        LinkComponent* toSucker = LinkComponent::CreateNewObjectStatic();
        toSucker->getChildren().push_back(ChildEntry(ObjectPath(SuckerName)));
        demoplace::actor(level, SuckerTriggerNames[i], SuckerTriggerTemplatePaths[i], Vec2d(SuckerTriggerX[i], WaveY),
                         {toSucker});
    }
    // The ground the flyers land on past shooter_cp_exit, out to the level's
    // exit.
    demoplace::frieze(level, "shooter_ground_exit", demo::GroundFriezeConfigPath,
                      {Vec2d(ExitX - 1.f, GroundY), Vec2d(LevelExitX + 8.f, GroundY)}, 0.f);
    demoplace::actor(level, WaveName, WaveTemplatePath, Vec2d(WaveX, WaveY), {});
    LinkComponent* toWave = LinkComponent::CreateNewObjectStatic();
    toWave->getChildren().push_back(ChildEntry(ObjectPath(WaveName)));
    demoplace::actor(level, WaveTriggerName, WaveTriggerTemplatePath, Vec2d(WaveTriggerX, WaveY), {toWave});
}

} // namespace demoshootersection
} // namespace ZOK
