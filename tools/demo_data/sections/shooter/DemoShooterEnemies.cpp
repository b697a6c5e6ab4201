#include "tools/demo_data/sections/shooter/DemoShooterEnemies.h"

#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/MathConstants.h"
#include "core/math/Vec2d.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIShooterLaunchBulletAction.h"
#include "game/shooter/Bor_AIShooterAttackBehavior.h"
#include "game/shooter/Bor_AIShooterCloseAttackBehavior.h"
#include "game/shooter/Bor_BulletAIComponent.h"
#include "game/shooter/Bor_ShooterAIComponent.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "gameplay/ai/AIDestroyAction.h"
#include "gameplay/ai/AIFadeAction.h"
#include "gameplay/ai/AIJumpInDirAction.h"
#include "gameplay/ai/AIPlayActionsBehavior.h"
#include "gameplay/ai/AIPlayAnimAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoStillProp.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/shooter/DemoShooterSection.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demoshootersection {

// Named, not anonymous: the section's sources share a unity batch.
namespace enemyparts {

using demorecords::templateBytes;

// The flyer's look's spit and punch markers: the gunner's plain shots leave
// at the first (its spit), its seeking ones at the second (its punch), so
// that one animation follows the other and each starts from its beginning.
constexpr u32 ShotMarkerId = 0x8065C619u;
constexpr u32 SeekerMarkerId = 0xD72B73E9u;
// Its end marker: a shot's action ends there.
constexpr u32 EndMarkerId = 0x582395E1u;
// The players' foes.
constexpr u32 FoesFaction = 0;

AIPlayActionsBehavior_Template* playing(const char* name, AIAction_Template* action) {
    AIPlayActionsBehavior_Template* b = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    b->setName(StringID(name));
    b->addAction(action);
    return b;
}

AIPlayAnimAction_Template* playAnim(const char* anim) {
    AIPlayAnimAction_Template* a = AIPlayAnimAction_Template::CreateNewObjectStatic();
    a->m_animName = StringID(anim);
    return a;
}

// Floats where it is put: no gravity (the bullets' force cancels it too).
StickToPolylinePhysComponent_Template* floating(f32 radius) {
    StickToPolylinePhysComponent_Template* t = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    t->m_radius = radius;
    t->m_gravityMultiplier = 0.f;
    return t;
}

PhantomComponent_Template* body(f32 radius) {
    PhantomComponent_Template* t = PhantomComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeCircle(radius));
    t->m_collisionFilter = 4;
    return t;
}

// The bullets' bones, by the walker's names and order (its bank's patches
// draw them): the body lies along the flight (authored facing right), the
// legs trail behind it as fins. The nose polyline crosses the body's tip.
constexpr u32 BulletBones = 4;
constexpr f32 BulletBodyLength = 0.4f;
constexpr f32 BulletFinLength = 0.25f;
constexpr f32 BulletFinSpread = 0.5f; // radians off the flight's back
const Vec2d BulletBoxMin(-0.3f, -0.3f);
const Vec2d BulletBoxMax(0.5f, 0.3f);
constexpr f32 BulletFadeTime = 0.1f; // seconds

std::vector<u8> bulletSkeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 body = b.bone("body", root);
    const i32 finL = b.bone("leg_l", root);
    const i32 finR = b.bone("leg_r", root);
    b.rest(root).m_length = 0.001f;
    b.rest(body).m_angleLocal = 0.f;
    b.rest(body).m_length = BulletBodyLength;
    b.rest(finL).m_angleLocal = MTH_PI - BulletFinSpread;
    b.rest(finL).m_length = BulletFinLength;
    b.rest(finR).m_angleLocal = MTH_PI + BulletFinSpread;
    b.rest(finR).m_length = BulletFinLength;
    const u32 nose = b.polyline(BulletNosePolyline);
    b.point(nose, body, Vec2d(1.f, -0.5f));
    b.point(nose, body, Vec2d(1.f, 0.5f));
    return b.write();
}

// A bullet of the gunner's: it flies at 4 a second for up to 3 s and goes
// when it dies or leaves the view; a character its nose touches takes a
// punch from it (lethal: the bullet ends there either way). It leaves from
// inside the gunner's body: its nose is not tested over its first moments
// (else the test of its activation would find the gunner and end it there).
void tuneBullet(Bor_BulletAIComponent_Template& t) {
    t.m_faction = FoesFaction;
    t.m_lethal = 1;
    t.m_noseDelay = 0.3f;
    t.m_health = 1;
    t.m_speed = 4.f;
    t.m_lifeTime = 3.f;
    t.m_destroyOffScreen = 1;
    // Its impact fades it out over a few frames before it goes (the end of
    // its flight stays in view where it struck).
    AIFadeAction_Template* fade = AIFadeAction_Template::CreateNewObjectStatic();
    fade->m_duration = BulletFadeTime;
    AIPlayActionsBehavior_Template* gone = playing("gone", fade);
    gone->addAction(AIDestroyAction_Template::CreateNewObjectStatic());
    t.m_impactDeathBehavior = gone;
    t.m_hitDeathBehavior = playing("shot", AIDestroyAction_Template::CreateNewObjectStatic());
}

std::vector<u8> bulletBytes() {
    Bor_BulletAIComponent_Template* t = Bor_BulletAIComponent_Template::CreateNewObjectStatic();
    tuneBullet(*t);
    return templateBytes({floating(0.2f), demostillprop::look(BulletTrackFile, Color::white()), t});
}

// The seeker: it looks for the nearest player ahead of it (to its left)
// every 0.2 s and turns toward him at up to 4 radians a second.
std::vector<u8> seekerBytes() {
    Bor_SeekingBulletAIComponent_Template* t = Bor_SeekingBulletAIComponent_Template::CreateNewObjectStatic();
    tuneBullet(*t);
    t->m_turnRate = Angle(4.f);
    t->m_autoSeek = 1;
    t->m_searchPeriod = 0.2f;
    t->m_searchBox = AABB(Vec2d(-16.f, -8.f), Vec2d(2.f, 8.f));
    return templateBytes({floating(0.2f), demostillprop::look(BulletTrackFile, demowalker::family::Frog), t});
}

Bor_AIShooterLaunchBulletAction_Template* launch(const char* bulletPath, const char* anim, u32 marker) {
    Bor_AIShooterLaunchBulletAction_Template* a = Bor_AIShooterLaunchBulletAction_Template::CreateNewObjectStatic();
    a->m_animName = StringID(anim);
    a->m_hitMarker = StringID(marker);
    a->m_endMarker = StringID(EndMarkerId);
    a->m_bulletPath = Path(bulletPath);
    return a;
}

// The gunner: held back until its trigger; its attack aims straight ahead
// (flipped: to the left), a plain bullet per tick of its clock, a seeking
// one from its idle action, which plays once a burst is over (within a
// burst the next tick cuts it short before its shot leaves).
Bor_ShooterAIComponent_Template* gunner() {
    Bor_ShooterAIComponent_Template* t = Bor_ShooterAIComponent_Template::CreateNewObjectStatic();
    t->m_faction = FoesFaction;
    t->m_health = 3;
    t->m_waitForTrigger = 1;
    Bor_AIShooterAttackBehavior_Template* attack = Bor_AIShooterAttackBehavior_Template::CreateNewObjectStatic();
    attack->setName(StringID("attack"));
    attack->m_idleAction = launch(GunnerSeekerTemplatePath, "PUNCH", SeekerMarkerId);
    attack->m_shootAction = launch(GunnerBulletTemplatePath, "SPIT_START", ShotMarkerId);
    attack->m_fixedAim = 1;
    attack->m_faceForward = 0;
    t->m_defaultBehavior = attack;
    t->m_hitBehavior = playing("hit", playAnim("HIT"));
    t->m_deathBehavior = playing("death", playAnim("DEATH"));
    return t;
}

// The biter: held back until a player comes near, then its close attack
// lunges it at him (to the left), once.
Bor_ShooterAIComponent_Template* biter() {
    Bor_ShooterAIComponent_Template* t = Bor_ShooterAIComponent_Template::CreateNewObjectStatic();
    t->m_faction = FoesFaction;
    t->m_health = 1;
    t->m_waitForTrigger = 1;
    Bor_AIShooterCloseAttackBehavior_Template* bite =
        Bor_AIShooterCloseAttackBehavior_Template::CreateNewObjectStatic();
    bite->setName(StringID("bite"));
    AIJumpInDirAction_Template* lunge = AIJumpInDirAction_Template::CreateNewObjectStatic();
    lunge->m_force = Vec2d(-120.f, 0.f);
    lunge->m_flipWithActor = 0;
    bite->m_attackAction = lunge;
    t->m_defaultBehavior = bite;
    // No hit behaviour: shots do not stop its lunge (it is swallowed, not
    // shot down).
    return t;
}

// A box a flying player's phantom enters, half-size (w, h), telling the
// linked actor the event.
std::vector<u8> zoneBytes(f32 w, f32 h, Event* event) {
    PlayerDetectorComponent_Template* zone = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    zone->setShape(new PhysShapeBox(Vec2d(w, h)));
    TriggerComponent_Template* trigger = demoChildTrigger();
    if (event)
        trigger->setOnEnterEvent(event);
    return templateBytes({zone, trigger, LinkComponent_Template::CreateNewObjectStatic()});
}

// The gunner's clock, as its trigger hands it over.
EventTimedSpawnerDataSet* gunnerClock() {
    EventTimedSpawnerDataSet* e = new EventTimedSpawnerDataSet();
    e->setDelay(0.f);
    e->setInterval(GunnerShotInterval);
    e->setPerBurst(GunnerShots);
    e->setBursts(-1);
    e->setBurstDelay(GunnerBurstDelay);
    return e;
}

void linkedZone(Scene& level, const char* name, const char* path, const char* child, f32 x, f32 y) {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(child)));
    demoplace::actor(level, name, path, Vec2d(x, y), {link});
}

} // namespace enemyparts

void addEnemyFiles(std::vector<File>& out) {
    out.push_back(
        {GunnerTemplatePath, demorecords::templateBytes({flyerLook(), enemyparts::body(0.4f), enemyparts::gunner()})});
    out.push_back({GunnerBulletTemplatePath, enemyparts::bulletBytes()});
    out.push_back({GunnerSeekerTemplatePath, enemyparts::seekerBytes()});
    out.push_back({BulletSkeletonPath, enemyparts::bulletSkeletonBytes()});
    out.push_back(
        {BulletTrackPath, demostillprop::trackBytes(enemyparts::BulletBones, BulletSkeletonPath, {BulletNosePolyline},
                                                    enemyparts::BulletBoxMin, enemyparts::BulletBoxMax)});
    // The gunner's two triggers share the same zone: one lets it go, the
    // other starts its clock.
    out.push_back({GunnerTriggerTemplatePaths[0], enemyparts::zoneBytes(1.f, 8.f, nullptr)});
    out.push_back({GunnerTriggerTemplatePaths[1], enemyparts::zoneBytes(1.f, 8.f, enemyparts::gunnerClock())});
    out.push_back(
        {BiterTemplatePath,
         demorecords::templateBytes({enemyparts::floating(0.4f), demowalker::animTemplate(demowalker::family::Creature),
                                     enemyparts::body(0.4f), enemyparts::biter(), vacuumable(nullptr)})});
    out.push_back({BiterTriggerTemplatePath, enemyparts::zoneBytes(3.f, 8.f, nullptr)});
}

void addEnemyDependencies(std::vector<const char*>& out) {
    for (const char* p :
         {GunnerTemplatePath, GunnerBulletTemplatePath, GunnerSeekerTemplatePath, GunnerTriggerTemplatePaths[0],
          GunnerTriggerTemplatePaths[1], BiterTemplatePath, BiterTriggerTemplatePath})
        out.push_back(p);
}

void addEnemyAnimDependencies(AnimationDependenciesMap& map) {
    demostillprop::addDependencies(map, BulletTrackPath, BulletSkeletonFile, enemyparts::BulletBoxMin,
                                   enemyparts::BulletBoxMax);
}

void placeEnemies(Scene& level) {
    demoplace::actor(level, GunnerName, GunnerTemplatePath, Vec2d(GunnerX, GunnerY), {});
    for (u32 i = 0; i < 2; ++i)
        enemyparts::linkedZone(level, GunnerTriggerNames[i], GunnerTriggerTemplatePaths[i], GunnerName, GunnerTriggerX,
                               GunnerY);
    demoplace::actor(level, BiterName, BiterTemplatePath, Vec2d(BiterX, BiterY), {});
    enemyparts::linkedZone(level, BiterTriggerName, BiterTriggerTemplatePath, BiterName, BiterX - 1.f, BiterY);
}

} // namespace demoshootersection
} // namespace ZOK
