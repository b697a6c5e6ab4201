#include "tools/demo_data/sections/shooter/DemoShooterArmour.h"

#include <string>

#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorBind.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIReceiveCameraEjectHitAction.h"
#include "game/ai/Bor_AIShooterLaunchBulletAction.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/bosses/Bor_ShooterPirateShipAIComponent.h"
#include "game/bosses/Bor_ShooterTurretAIComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/shooter/Bor_AIShooterAttackBehavior.h"
#include "game/shooter/Bor_AIShooterFlyingBombBehavior.h"
#include "game/shooter/Bor_AIShooterStepDamageBehavior.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterGardianAIComponent.h"
#include "gameplay/ai/AIBezierAction.h"
#include "gameplay/ai/AIPlayActionsBehavior.h"
#include "gameplay/ai/AIPlayAnimAction.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/sequence/TweenTranslations.h"
#include "gameplay/triggers/CameraDetectorComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoShooterData.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/shooter/DemoShooterSection.h"

namespace ZOK {
namespace demoshootersection {

namespace {

using demorecords::templateBytes;

// The spit track's marker: the shot leaves there.
constexpr u32 ShotMarkerId = 0x8065C619u;
// The plates sit either side of the turret: the first on its far side,
// the second on its near side (the flyers come from the left).
constexpr f32 ArmourOffsets[2] = {0.8f, -0.8f};

AIPlayActionsBehavior_Template* playing(const char* name, const char* anim) {
    AIPlayActionsBehavior_Template* b = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    b->setName(StringID(name));
    AIPlayAnimAction_Template* a = AIPlayAnimAction_Template::CreateNewObjectStatic();
    a->m_animName = StringID(anim);
    b->addAction(a);
    return b;
}

PhantomComponent_Template* body(f32 radius) {
    PhantomComponent_Template* t = PhantomComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeCircle(radius));
    t->m_collisionFilter = 4;
    return t;
}

// Closed until its trigger, then watching 4.5 units about it and firing the
// pod's shot at the nearest flyer, one every 0.6 s.
Bor_ShooterTurretAIComponent_Template* turret() {
    Bor_ShooterTurretAIComponent_Template* t = Bor_ShooterTurretAIComponent_Template::CreateNewObjectStatic();
    t->m_faction = 0; // the heroes' foes
    t->m_health = 3;
    for (u32 i = 0; i < 2; ++i) {
        Bor_PieceData piece;
        piece.m_actorFile = Path(ArmourTemplatePaths[i]);
        piece.m_name = StringID(ArmourNames[i]);
        // The second plate may be swallowed once the first is gone.
        piece.m_vacuumThreshold = i == 0 ? -1 : 1;
        piece.m_breakHealth = 0;
        t->m_pieces.push_back(piece);
    }
    t->m_idle = playing("idle", "IDLE");
    t->m_closed = playing("closed", "IDLE");
    t->m_close = nullptr;
    t->m_death = playing("death", "HIT");
    Bor_AIShooterAttackBehavior_Template* attack = Bor_AIShooterAttackBehavior_Template::CreateNewObjectStatic();
    attack->setName(StringID("attack"));
    AIPlayAnimAction_Template* wait = AIPlayAnimAction_Template::CreateNewObjectStatic();
    wait->m_animName = StringID("IDLE");
    attack->m_idleAction = wait;
    Bor_AIShooterLaunchBulletAction_Template* shot = Bor_AIShooterLaunchBulletAction_Template::CreateNewObjectStatic();
    shot->m_animName = StringID("SPIT_START");
    shot->m_hitMarker = StringID(ShotMarkerId);
    shot->m_bulletPath = Path(demoshooter::ShotTemplatePath);
    attack->m_shootAction = shot;
    t->m_attack = attack;
    t->m_detectionRadius = 4.5f;
    t->m_tooCloseRadius = 1.f;
    t->m_triggerActivated = 1;
    return t;
}

// A plate: a mind of one hit point, of the turret's faction.
Bor_SimpleAIComponent_Template* armour() {
    Bor_SimpleAIComponent_Template* t = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
    t->m_faction = 0; // the heroes' foes
    t->m_health = 1;
    t->m_defaultBehavior = playing("stand", "IDLE");
    return t;
}

// The first plate's mind: a shot tears it off, thrown toward the camera
// out of its bind.
Bor_SimpleAIComponent_Template* tornArmour() {
    Bor_SimpleAIComponent_Template* t = armour();
    AIPlayActionsBehavior_Template* torn = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    torn->setName(StringID("torn"));
    torn->addAction(Bor_AIReceiveCameraEjectHitAction_Template::CreateNewObjectStatic());
    t->m_receiveHitBehavior = torn;
    return t;
}

// The ship: its cannon is its piece.
Bor_ShooterPirateShipAIComponent_Template* ship() {
    Bor_ShooterPirateShipAIComponent_Template* t = Bor_ShooterPirateShipAIComponent_Template::CreateNewObjectStatic();
    t->m_faction = 0;
    t->m_health = 3;
    Bor_PieceData cannon;
    cannon.m_actorFile = Path(ShipCannonTemplatePath);
    cannon.m_name = StringID(ShipCannonName);
    t->m_pieces.push_back(cannon);
    return t;
}

// From the level's start, once: forward to the play field's depth.
TweenComponent_Template* shipTween() {
    TweenComponent_Template* t = TweenComponent_Template::CreateNewObjectStatic();
    t->m_startMode = TweenComponent_Template::StartMode_Play;
    t->m_applyScale = 0;
    t->m_startSetName = StringID("forward");
    t->m_sets.emplace_back();
    TweenComponent_Template::InstructionSet& set = t->m_sets.back();
    set.m_name = StringID("forward");
    set.m_iterations = 1;
    TweenTranslationLine_Template* line = TweenTranslationLine_Template::CreateNewObjectStatic();
    line->m_duration = ShipTweenTime;
    line->m_move = Vec3d(0.f, 0.f, -ShipZ);
    set.m_instructions.push_back(line);
    return t;
}

// The guardian's steps: above 12 the first, then 12, then 4.
constexpr i32 GuardianSteps[3] = {24, 12, 4};

std::string stepAnim(const char* kind, i32 step) { return std::string(kind) + "_" + std::to_string(step); }

// Its look: per step an idle (looping) and a hit (once) of the walker's track.
AnimatedComponent_Template* guardianLook() {
    std::vector<std::string> names;
    for (i32 step : GuardianSteps) {
        names.push_back(stepAnim("IDLE", step));
        names.push_back(stepAnim("HIT", step));
    }
    auto sub = [&](size_t i) { return demowalker::subAnim(names[i].c_str(), demowalker::TrackFile, i % 2 ? 0 : 1); };
    return demowalker::animatedTemplate(demowalker::family::Ground, {sub(0), sub(1), sub(2), sub(3), sub(4), sub(5)});
}

Bor_ShooterGardianAIComponent_Template* guardian() {
    Bor_ShooterGardianAIComponent_Template* t = Bor_ShooterGardianAIComponent_Template::CreateNewObjectStatic();
    t->m_faction = 0; // the heroes' foes
    t->m_health = 6;
    t->m_healthPerExtraPlayer = 1.f;
    // A players' shot (hit level 0, a weak shot) is taken twice, 4 each
    // time: chipped by the guardian itself and taken by its step-damage
    // behaviour, which the stim reaches too. With the section's four
    // players (a maximum of 24) three shots bring it down, through the
    // steps of 24 (16 left), 12 (8 left) and 4 (none left).
    t->m_damageLevels.clear();
    t->m_damageLevels.push_back(4);
    Bor_AIShooterStepDamageBehavior_Template* steps = Bor_AIShooterStepDamageBehavior_Template::CreateNewObjectStatic();
    steps->setName(StringID("steps"));
    for (i32 step : GuardianSteps) {
        Bor_StepDamage d;
        d.m_health = step;
        d.m_hitAnim = StringID(stepAnim("HIT", step).c_str());
        d.m_idleAnim = StringID(stepAnim("IDLE", step).c_str());
        steps->m_steps.push_back(d);
    }
    t->m_defaultBehavior = steps;
    t->m_deathBehavior = playing("death", stepAnim("HIT", 4).c_str());
    t->m_deathPiece = Path(GuardianPieceTemplatePath);
    t->m_pieceCount = GuardianPieceCount;
    t->m_spawnDuration = 1.f;
    t->m_pieceDistance = Vec2d(0.5f, 1.f);
    t->m_pieceAngle = Vec2d(0.f, 3.14159f);
    return t;
}

AIPlayAnimAction_Template* playAnim(const char* anim) {
    AIPlayAnimAction_Template* a = AIPlayAnimAction_Template::CreateNewObjectStatic();
    a->m_animName = StringID(anim);
    return a;
}

// The bomb: it waits for its trigger, flies to it over 1.5 s, opens (the
// squash, once), blinks over its alarm and explodes (the squash again).
Bor_SimpleAIComponent_Template* bomb() {
    Bor_SimpleAIComponent_Template* t = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
    t->m_faction = 0; // the heroes' foes
    t->m_health = 1;
    Bor_AIShooterFlyingBombBehavior_Template* b = Bor_AIShooterFlyingBombBehavior_Template::CreateNewObjectStatic();
    b->setName(StringID("bomb"));
    AIBezierAction_Template* flight = AIBezierAction_Template::CreateNewObjectStatic();
    flight->m_animName = StringID(demowalker::WalkName);
    flight->m_duration = 1.5f;
    b->m_moveAction = flight;
    b->m_openingAction = playAnim(demowalker::SquashName);
    b->m_alarmAction = playAnim(demowalker::WalkName);
    b->m_explodeAction = playAnim(demowalker::SquashName);
    b->m_alarmAnim = StringID(demowalker::WalkName);
    b->m_alarmDuration = BombAlarmTime;
    b->m_waitForTrigger = 1;
    b->m_startScale = 0.5f;
    b->m_curveOffsetMin = Vec2d(0.f, 0.5f);
    b->m_curveOffsetMax = Vec2d(0.5f, 1.f);
    t->m_defaultBehavior = b;
    return t;
}

} // namespace

void addArmourFiles(std::vector<File>& out) {
    out.push_back({TurretTemplatePath, templateBytes({flyerLook(), body(0.5f), turret()})});
    out.push_back({ArmourTemplatePaths[0],
                   templateBytes({demowalker::animTemplate(demowalker::family::Ground), body(0.3f), tornArmour()})});
    out.push_back({ArmourTemplatePaths[1], templateBytes({demowalker::animTemplate(demowalker::family::Ground),
                                                          body(0.3f), armour(), vacuumable(nullptr)})});
    out.push_back(
        {ShipTemplatePath, templateBytes({demowalker::animTemplate(demowalker::family::Ground), shipTween(), ship()})});
    out.push_back(
        {ShipCannonTemplatePath, templateBytes({demowalker::animTemplate(demowalker::family::Ground), armour()})});
    out.push_back({GuardianTemplatePath, templateBytes({guardianLook(), body(0.5f), guardian()})});
    out.push_back({GuardianPieceTemplatePath, templateBytes({demowalker::animTemplate(demowalker::family::Ground)})});
    // The bomb's squash (its opening and its explosion).
    out.push_back({demowalker::SquashTrackPath, demowalker::squashTrackBytes()});
    out.push_back(
        {BombTemplatePath, templateBytes({demowalker::squashingAnimTemplate(demowalker::family::Ground), bomb()})});
    out.push_back({TurretTriggerTemplatePath,
                   templateBytes({CameraDetectorComponent_Template::CreateNewObjectStatic(), demoChildTrigger(),
                                  LinkComponent_Template::CreateNewObjectStatic()})});
}

void addArmourDependencies(std::vector<const char*>& out) {
    for (const char* p : {TurretTemplatePath, ArmourTemplatePaths[0], ArmourTemplatePaths[1], TurretTriggerTemplatePath,
                          ShipTemplatePath, ShipCannonTemplatePath, GuardianTemplatePath, GuardianPieceTemplatePath,
                          BombTemplatePath, demowalker::SquashTrackPath})
        out.push_back(p);
}

void placeArmour(Scene& level) {
    Bor_ShooterTurretAIComponent* mind = Bor_ShooterTurretAIComponent::CreateNewObjectStatic();
    mind->m_bulletTiming.m_delay = 0.2f;
    mind->m_bulletTiming.m_interval = 0.6f;
    demoplace::actor(level, TurretName, TurretTemplatePath, Vec2d(TurretX, TurretY), {mind});
    for (u32 i = 0; i < 2; ++i) {
        Actor* plate = demoplace::actor(level, ArmourNames[i], ArmourTemplatePaths[i],
                                        Vec2d(TurretX + ArmourOffsets[i], TurretY), {});
        ActorBind* bind = ActorBind::CreateNewObjectStatic();
        bind->setParentPath(ObjectPath(TurretName));
        bind->m_type = ActorBind::Root;
        bind->m_initialPosOffset = Vec3d(ArmourOffsets[i], 0.f, 0.f);
        bind->m_posOffset = bind->m_initialPosOffset;
        plate->setParentBind(bind);
    }
    // The ship with its own fog: dark blue, full 10 units behind the camera.
    Bor_ShooterPirateShipAIComponent* shipMind = Bor_ShooterPirateShipAIComponent::CreateNewObjectStatic();
    shipMind->m_useTemplateFog = 0;
    shipMind->m_instanceFogColor = Color(0.1f, 0.1f, 0.2f, 1.f);
    shipMind->m_instanceFogDistance = 10.f;
    Actor* shipActor = demoplace::actor(level, ShipName, ShipTemplatePath, Vec2d(ShipX, ShipY), {shipMind});
    shipActor->setLocalInitialPos(Vec3d(ShipX, ShipY, ShipZ));
    Actor* cannon = demoplace::actor(level, ShipCannonName, ShipCannonTemplatePath, Vec2d(ShipX + 0.6f, ShipY), {});
    cannon->setLocalInitialPos(Vec3d(ShipX + 0.6f, ShipY, ShipZ));
    ActorBind* toShip = ActorBind::CreateNewObjectStatic();
    toShip->setParentPath(ObjectPath(ShipName));
    toShip->m_type = ActorBind::Root;
    toShip->m_initialPosOffset = Vec3d(0.6f, 0.f, 0.f);
    toShip->m_posOffset = toShip->m_initialPosOffset;
    cannon->setParentBind(toShip);
    demoplace::actor(level, GuardianName, GuardianTemplatePath, Vec2d(GuardianX, GuardianY), {});
    demoplace::actor(level, BombName, BombTemplatePath, Vec2d(BombX, BombY), {});
    LinkComponent* toBomb = LinkComponent::CreateNewObjectStatic();
    toBomb->getChildren().push_back(ChildEntry(ObjectPath(BombName)));
    demoplace::actor(level, BombTriggerName, TurretTriggerTemplatePath, Vec2d(BombTriggerX, BombTriggerY), {toBomb});
    LinkComponent* toTurret = LinkComponent::CreateNewObjectStatic();
    toTurret->getChildren().push_back(ChildEntry(ObjectPath(TurretName)));
    demoplace::actor(level, TurretTriggerName, TurretTriggerTemplatePath, Vec2d(TurretTriggerX, EnemyY), {toTurret});
}

} // namespace demoshootersection
} // namespace ZOK
