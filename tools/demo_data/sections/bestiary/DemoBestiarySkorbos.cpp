#include "tools/demo_data/sections/bestiary/DemoBestiarySkorbos.h"

#include <initializer_list>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/enemies/Bor_AIRobotPatrolBehavior.h"
#include "game/enemies/Bor_AISkorboPatrolBehavior.h"
#include "game/enemies/Bor_AISkorboStaticBehavior.h"
#include "game/enemies/Bor_AISkorboWaiterBehavior.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIFallAction.h"
#include "gameplay/ai/AIPlayAnimAction.h"
#include "gameplay/ai/AISimplePlayAnimBehavior.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerActions.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demobestiary {
namespace skorbos {

namespace {

// The foes' faction in the demo's table (the hero's own is 1).
constexpr u32 FoeFaction = 0;
constexpr u32 GuestFaction = 1;

AnimTrackBonePAS key(u16 frame, f32 radians) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = i16(radians / 3.14159f * 32768.f);
    k.m_scaleX = 16384;
    k.m_scaleY = 16384;
    return k;
}

// The fire: the walker leaning forward and back, the fire's two markers.
std::vector<u8> flameTrackBytes() {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    const u16 last = u16(FlameFrames - 1);
    b.bone({key(0, 0.f)});                                                 // root
    b.bone({key(0, 0.f), key(10, -0.4f), key(30, -0.4f), key(last, 0.f)}); // body leans into the fire
    b.bone({key(0, 0.4f)});                                                // leg_l
    b.bone({key(0, -0.4f)});                                               // leg_r
    b.skeleton(demowalker::SkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.polylineFrame(0.f, {demowalker::FeetPolyline});
    b.compress(true);
    b.track().m_lastFrame = f32(last);
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = Vec2d(-0.8f, -0.6f);
    b.track().m_boxMax = Vec2d(0.8f, 1.f);
    for (const auto& [frame, name] : {std::pair<f32, const char*>(FlameStartFrame, EnemyIds::FlameStartMarker),
                                      std::pair<f32, const char*>(FlameStopFrame, EnemyIds::FlameStopMarker)}) {
        AnimGameplayEvent* marker = new AnimGameplayEvent();
        marker->m_name = StringID(name);
        b.event(frame, marker);
    }
    return b.write();
}

// The walker's skeleton with the waiter's tray: a polyline across the top
// of its body, drawn left to right (the bone points up, so its local y is
// the world's left), its solid side up.
std::vector<u8> waiterSkeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 body = b.bone("body", root);
    const i32 legL = b.bone("leg_l", root);
    const i32 legR = b.bone("leg_r", root);
    b.rest(root).m_length = 0.001f;
    b.rest(body).m_angleLocal = MTH_PIBY2;
    b.rest(body).m_length = 0.8f;
    b.rest(legL).m_angleLocal = -MTH_PIBY2;
    b.rest(legL).m_length = 0.5f;
    b.rest(legR).m_angleLocal = -MTH_PIBY2;
    b.rest(legR).m_length = 0.5f;
    const u32 feet = b.polyline(demowalker::FeetPolyline);
    b.point(feet, legL, Vec2d(1.f, 0.f));
    b.point(feet, legR, Vec2d(1.f, 0.f));
    const u32 tray = b.polyline(TrayPolyline);
    b.point(tray, body, Vec2d(1.1f, 1.f));
    b.point(tray, body, Vec2d(1.1f, -1.f));
    return b.write();
}

// The waiter's walk (the walker's keys) or its fire, on its own skeleton,
// its feet and tray shown the whole track.
std::vector<u8> waiterTrackBytes(bool flame) {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    const u16 last = u16((flame ? FlameFrames : demowalker::WalkFrames) - 1);
    b.bone({key(0, 0.f)});
    if (flame) {
        b.bone({key(0, 0.f), key(10, -0.4f), key(30, -0.4f), key(last, 0.f)});
        b.bone({key(0, 0.4f)});
        b.bone({key(0, -0.4f)});
    } else {
        b.bone({key(0, 0.f), key(15, 0.08f), key(30, 0.f), key(45, -0.08f), key(last, 0.f)});
        b.bone({key(0, 0.4f), key(30, -0.4f), key(last, 0.4f)});
        b.bone({key(0, -0.4f), key(30, 0.4f), key(last, -0.4f)});
    }
    b.skeleton(WaiterSkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.polylineFrame(0.f, {demowalker::FeetPolyline, TrayPolyline});
    b.compress(true);
    b.track().m_lastFrame = f32(last);
    b.track().m_flags = 2;
    b.track().m_boxMin = Vec2d(-1.2f, -0.6f);
    b.track().m_boxMax = Vec2d(1.2f, 1.2f);
    if (flame)
        for (const auto& [frame, name] : {std::pair<f32, const char*>(FlameStartFrame, EnemyIds::FlameStartMarker),
                                          std::pair<f32, const char*>(FlameStopFrame, EnemyIds::FlameStopMarker)}) {
            AnimGameplayEvent* marker = new AnimGameplayEvent();
            marker->m_name = StringID(name);
            b.event(frame, marker);
        }
    return b.write();
}

// The waiter's look: its walk and its fire on its own skeleton.
AnimLightComponent_Template* waiterLook() {
    AnimLightComponent_Template* t = demowalker::animTemplate();
    t->m_subAnimSet.m_subAnims[0].m_trackPath = Path(WaiterWalkTrackFile);
    SubAnim_Template flame;
    flame.m_name = StringID(FlameName);
    flame.m_trackPath = Path(WaiterFlameTrackFile);
    flame.m_loop = 0;
    t->m_subAnimSet.m_subAnims.push_back(flame);
    return t;
}

// The walker's look with the fire beside its walk.
AnimLightComponent_Template* look() {
    AnimLightComponent_Template* t = demowalker::animTemplate();
    SubAnim_Template flame;
    flame.m_name = StringID(FlameName);
    flame.m_trackPath = Path(FlameTrackFile);
    flame.m_loop = 0;
    t->m_subAnimSet.m_subAnims.push_back(flame);
    return t;
}

using demowalker::pause;

using demowalker::steadyWalk;

AIPlayAnimAction_Template* fire() {
    AIPlayAnimAction_Template* t = AIPlayAnimAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(FlameName);
    return t;
}

template <class T>
T* patrolOf() {
    T* p = T::CreateNewObjectStatic();
    p->setName(StringID("roam"));
    p->m_idle = pause(0.3f);
    p->m_move = steadyWalk(1.5f);
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID();
    p->m_uturn = turn;
    AIFallAction_Template* fall = AIFallAction_Template::CreateNewObjectStatic();
    fall->m_animName = StringID(demowalker::WalkName);
    p->m_fall = fall;
    p->m_pause = pause(0.4f);
    p->m_holeDetectDistance = 0.5f;
    p->m_uturnCooldown = 0.5f;
    return p;
}

std::vector<u8> walkerBytes(TemplateAIBehavior* roam, f32 minWallSpeed, i32 health = 1,
                            TemplateAIBehavior* receiveHit = nullptr) {
    Bor_GroundEnemyAIComponent_Template* mind = Bor_GroundEnemyAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = FoeFaction;
    mind->m_health = health;
    mind->m_roamBehavior = roam;
    mind->m_receiveHitBehavior = receiveHit;
    mind->m_deathBehavior = demoground::death();
    mind->m_hitShape = new PhysShapeCircle(0.5f);
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.4f;
    legs->m_minWallSpeed = minWallSpeed;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.4f));
    body->m_collisionFilter = 4;
    return demorecords::templateBytes({legs, look(), body, mind});
}

// The patrol's hit reaction: a short stagger where it stands (no push:
// its ledge is short, a knock would throw it off), then back to its walk.
TemplateAIBehavior* patrolHits() {
    Bor_AIReceiveHitBehavior_Template* hits = static_cast<Bor_AIReceiveHitBehavior_Template*>(demoground::receiveHit());
    hits->m_reactionTime = 0.3f;
    for (ReceiveHitData& row : hits->m_receiveHitData)
        if (Bor_AIGround_ReceiveNormalHitAction_Template* normal =
                DynamicCast<Bor_AIGround_ReceiveNormalHitAction_Template>(row.m_action)) {
            normal->m_hitForce = 0.f;
            normal->m_upForce = 0.f;
        }
    return hits;
}

// Sees the hero below and ahead of it, and behind it.
std::vector<u8> patrolBytes() {
    Bor_AISkorboPatrolBehavior_Template* p = patrolOf<Bor_AISkorboPatrolBehavior_Template>();
    p->m_attack = fire();
    p->m_detectionBox = AABB(Vec2d(-3.f, -4.f), Vec2d(5.f, 1.f));
    // The hero's punches: each a short reaction, then back to its patrol;
    // the third takes the last of its health and it dies.
    return walkerBytes(p, 5.f, PatrolHealth, patrolHits());
}

// Sees nobody: it only walks round its box.
std::vector<u8> robotBytes() {
    Bor_AIRobotPatrolBehavior_Template* p = patrolOf<Bor_AIRobotPatrolBehavior_Template>();
    p->m_maxDropDepth = 10.f;
    // Its walk pushes as hard up a wall or along the box's underside as on
    // its top.
    static_cast<AIWalkInDirAction_Template*>(p->m_move)->m_useSlopeEfficiency = 0;
    // Its mover keeps to the walls and the underside at any speed its walk
    // gives it (the walk's push comes in pulses).
    return walkerBytes(p, 0.f);
}

// No mover: it hangs where it is put, firing every 2 s.
std::vector<u8> staticBytes() {
    Bor_AISkorboStaticBehavior_Template* s = Bor_AISkorboStaticBehavior_Template::CreateNewObjectStatic();
    s->setName(StringID("static"));
    s->m_idle = pause(0.5f);
    s->m_attack = fire();
    s->m_idleDuration = 2.f;
    s->m_watchEnemies = 0;
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = FoeFaction;
    mind->m_behavior = s;
    return demorecords::templateBytes({look(), mind});
}

std::vector<u8> waiterBytes() {
    Bor_AISkorboWaiterBehavior_Template* w = Bor_AISkorboWaiterBehavior_Template::CreateNewObjectStatic();
    w->setName(StringID("waiter"));
    w->m_idle = pause(0.3f);
    w->m_move = steadyWalk(1.2f);
    w->m_uturn = pause(0.3f);
    AIFallAction_Template* fall = AIFallAction_Template::CreateNewObjectStatic();
    fall->m_animName = StringID(demowalker::WalkName);
    w->m_fall = fall;
    w->m_patrol = steadyWalk(1.2f);
    w->m_attack = fire();
    w->m_crushed = pause(1.f);
    w->m_uturnWalk = pause(0.4f);
    w->m_targetBox = AABB(Vec2d(0.f, -4.f), Vec2d(6.f, 1.f));
    w->m_holeDetectDistance = 0.6f;
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = FoeFaction;
    mind->m_behavior = w;
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.4f;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.4f));
    body->m_collisionFilter = 4;
    // The tray: solid, moving with the waiter.
    PolylineComponent_Template* polylines = PolylineComponent_Template::CreateNewObjectStatic();
    PolylineParameters tray;
    tray.m_hasCollision = 1;
    tray.m_isMoving = 1;
    tray.m_polylineNames.push_back(StringID(TrayPolyline));
    polylines->m_polylineParams.push_back(tray);
    // Its renderer tells the tray's component each frame that the pose moved.
    return demorecords::templateBytes(
        {legs, waiterLook(), RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), polylines, body, mind});
}

// A creature of the hero's side that only stands where it lands.
std::vector<u8> guestBytes() {
    AISimplePlayAnimBehavior_Template* stand = AISimplePlayAnimBehavior_Template::CreateNewObjectStatic();
    stand->setName(StringID("stand"));
    stand->m_action = pause(1000.f);
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = GuestFaction;
    mind->m_behavior = stand;
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.4f;
    return demorecords::templateBytes({legs, look(), mind});
}

std::vector<File> sectionFiles() {
    std::vector<File> out;
    out.push_back({FlameTrackPath, flameTrackBytes()});
    out.push_back({PatrolTemplatePath, patrolBytes()});
    out.push_back({RobotTemplatePath, robotBytes()});
    out.push_back({StaticTemplatePath, staticBytes()});
    out.push_back({WaiterTemplatePath, waiterBytes()});
    out.push_back({WaiterSkeletonPath, waiterSkeletonBytes()});
    out.push_back({WaiterWalkTrackPath, waiterTrackBytes(false)});
    out.push_back({WaiterFlameTrackPath, waiterTrackBytes(true)});
    out.push_back({GuestTemplatePath, guestBytes()});
    return out;
}

std::vector<const char*> sectionDependencies() {
    return {PatrolTemplatePath, RobotTemplatePath, StaticTemplatePath, WaiterTemplatePath, GuestTemplatePath};
}

Frise* frieze(Scene& level, const char* name, std::initializer_list<Vec2d> points) {
    return demoplace::frieze(level, name, demo::GroundFriezeConfigPath, points, 0.001f);
}

void place(Scene& level, f32 x) {
    const f32 ground = GroundY;
    frieze(level, "bestiary_skorbo_ledge",
           {Vec2d(x + PatrolLedgeFromX, PatrolLedgeY), Vec2d(x + PatrolLedgeToX, PatrolLedgeY)});
    // The robot's box: closed, drawn clockwise from its top's left corner so
    // that every side's solid face is outward.
    Frise* box = frieze(level, "bestiary_robot_box",
                        {Vec2d(x + RobotFromX, RobotTopY), Vec2d(x + RobotToX, RobotTopY),
                         Vec2d(x + RobotToX, RobotBottomY), Vec2d(x + RobotFromX, RobotBottomY)});
    box->getPointsList().setLoop(1);
    box->getPointsList().checkLoop();
    // The passage's ceiling, drawn right to left: its solid side up.
    frieze(level, "bestiary_passage_ceiling",
           {Vec2d(x + PassageToX, ground + PassageCeilingY), Vec2d(x + PassageFromX, ground + PassageCeilingY)});
    frieze(level, "bestiary_waiter_ledge",
           {Vec2d(x + WaiterLedgeFromX, WaiterLedgeY), Vec2d(x + WaiterLedgeToX, WaiterLedgeY)});
    demoplace::actor(level, PatrolName, PatrolTemplatePath,
                     Vec2d(x + 0.5f * (PatrolLedgeFromX + PatrolLedgeToX), PatrolLedgeY + 0.6f),
                     {AnimLightComponent::CreateNewObjectStatic()});
    demoplace::actor(level, RobotName, RobotTemplatePath, Vec2d(x + 0.5f * (RobotFromX + RobotToX), RobotTopY + 0.6f),
                     {AnimLightComponent::CreateNewObjectStatic()});
    // Upside down under the ceiling, its head toward the ground.
    Actor* hanging = demoplace::actor(level, StaticName, StaticTemplatePath,
                                      Vec2d(x + 0.5f * (PassageFromX + PassageToX), ground + PassageCeilingY - 0.5f),
                                      {AnimLightComponent::CreateNewObjectStatic()});
    hanging->setLocalInitialRot(MTH_PI);
    demoplace::actor(level, WaiterName, WaiterTemplatePath, Vec2d(x + WaiterLedgeFromX + 1.f, WaiterLedgeY + 0.6f),
                     {AnimLightComponent::CreateNewObjectStatic()});
    // Dropped from a little above the tray as the section wakes.
    demoplace::actor(level, GuestName, GuestTemplatePath, Vec2d(x + WaiterLedgeFromX + 1.f, WaiterLedgeY + 2.6f),
                     {AnimLightComponent::CreateNewObjectStatic()});
}

// The hero jumps onto skorbo_01's ledge, stands and taps punch three
// times, a little apart (each hit's reaction over before the next), and
// walks on through the rest.
const char Script[] = "0 0 stick 1 0\n"
                      "150 0 buttons 0x0800\n"
                      "450 0 buttons 0\n"
                      "600 0 stick 0 0\n"
                      "900 0 buttons 0x0400\n"
                      "1000 0 buttons 0\n"
                      "1700 0 buttons 0x0400\n"
                      "1800 0 buttons 0\n"
                      "2500 0 buttons 0x0400\n"
                      "2600 0 buttons 0\n"
                      "3240 0 stick 1 0\n";
// The stop on the ledge, on top of the walk through.
constexpr u32 PunchStopMs = 2700;

} // namespace

void addDependencies(AnimationDependenciesMap& map) {
    AnimationDependencies waiter =
        demowalker::lookDependencies(map, "skorbo_waiter.skl", Vec2d(-1.2f, -0.6f), Vec2d(1.2f, 1.2f));
    for (const char* track : {WaiterWalkTrackPath, WaiterFlameTrackPath})
        map.m_entries[StringID(track)] = waiter;
}

Section section() {
    return {"skorbos",
            Width,
            &place,
            &sectionFiles,
            &sectionDependencies,
            Script,
            u32(Width / HeroWalkSpeed * 1000.f) + PunchStopMs,
            false};
}

} // namespace skorbos
} // namespace demobestiary
} // namespace ZOK
