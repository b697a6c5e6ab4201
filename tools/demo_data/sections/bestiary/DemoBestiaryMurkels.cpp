#include "tools/demo_data/sections/bestiary/DemoBestiaryMurkels.h"

#include <cstdio>

#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/ai/Bor_AIPerformHitPunchAction.h"
#include "game/ai/Bor_AISleepBehavior.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/doors/Bor_ChildLaunchComponent.h"
#include "game/enemies/Bor_AIMurkelAttackBehavior.h"
#include "game/enemies/Bor_AIMurkelLaunchBehavior.h"
#include "game/enemies/Bor_AIMurkelTrapBehavior.h"
#include "game/enemies/Bor_MurkelAIComponent.h"
#include "game/enemies/Bor_MurkelTrapAIComponent.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/hazards/Bor_MurkelTrapHoleComponent.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBallisticsFixedGravityAction.h"
#include "gameplay/ai/AIFallAction.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoHeroAnimation.h"
#include "tools/demo_data/DemoHeroPunches.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerActions.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"

namespace ZOK {
namespace demobestiary {
namespace murkels {

namespace {

constexpr const char* IdleAnim = "murkel_idle";
constexpr const char* StrikeAnim = "boxer_punch";
constexpr const char* SpitAnim = "spitter_spit";

// The Murkel wears the hero's skeleton: on its guard while it lurks (its
// idle strike's window always open, on no polyline: low punches come back),
// the boxer's jab for its strike (a hit between frames 4 and 16 of 30), and
// the hero's walk for the shove of its hit reaction.
AnimLightComponent_Template* look() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demohero::AnimFolder);
    struct Anim {
        const char* name;
        const char* file;
        i32 loop;
    };
    const Anim anims[] = {{IdleAnim, demohero::GuardTrackFile, 1},
                          {StrikeAnim, demohero::BoxerTrackFile, 0},
                          {demowalker::WalkName, "hero_walk.anm", 1},
                          {SpitAnim, demohero::SpitterTrackFile, 0}};
    for (const Anim& anim : anims) {
        SubAnim_Template sub;
        sub.m_name = StringID(anim.name);
        sub.m_trackPath = Path(anim.file);
        sub.m_loop = anim.loop;
        t->m_subAnimSet.m_subAnims.push_back(sub);
    }
    t->m_defaultAnim = StringID(IdleAnim);
    // Murky green, apart from the hero it is shaped like.
    t->m_defaultColor = Color(0.35f, 0.7f, 0.4f, 1.f);
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

Bor_AIPerformHitPolylinePunchAction_Template* strike(const char* anim, i32 loop) {
    Bor_AIPerformHitPolylinePunchAction_Template* t =
        Bor_AIPerformHitPolylinePunchAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(anim);
    t->m_loop = loop;
    // The jab's box turned a quarter back to face ahead, as the boxer's.
    t->m_dirAngle = Angle(-MTH_PI * 0.5f);
    return t;
}

std::vector<u8> trapTemplateBytes() {
    Bor_AIMurkelTrapBehavior_Template* trap = Bor_AIMurkelTrapBehavior_Template::CreateNewObjectStatic();
    trap->setName(StringID(TrapBehaviorName));
    trap->m_startsHidden = 1;
    trap->m_returnHitMaxLevel = ReturnHitMaxLevel;
    trap->m_attackCooldown = AttackCooldown;
    trap->m_detectShape = new PhysShapeBox(Vec2d(DetectHalfWidth, 2.f));
    trap->m_attackShape = new PhysShapeBox(Vec2d(AttackHalfWidth, 1.5f));
    // Its guard hits nothing but sends low punches back.
    trap->m_trapIdle = strike(IdleAnim, 1);
    trap->m_trapAttack = strike(StrikeAnim, 0);
    Bor_MurkelTrapAIComponent_Template* mind = Bor_MurkelTrapAIComponent_Template::CreateNewObjectStatic();
    // The demo's enemies' faction (that of its ground walkers).
    mind->m_faction = 0;
    mind->m_health = 30;
    mind->m_holePath = Path(HoleTemplatePath);
    mind->m_holeOffset = Vec3d(0.f, -0.3f, 0.01f);
    mind->m_trapBehavior = trap;
    mind->m_receiveHitBehavior = demoground::receiveHit();
    mind->m_afterHitBehavior = demoground::death();
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.4f;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.45f));
    body->m_collisionFilter = 4;
    return demorecords::templateBytes({legs, look(), body, mind});
}

// The hole: a dark patch in the ground that the trap opens.
std::vector<u8> holeTemplateBytes() {
    TextureGraphicComponent_Template* patch = TextureGraphicComponent_Template::CreateNewObjectStatic();
    patch->m_texture = Path(demo::LampTexturePath);
    Bor_MurkelTrapHoleComponent_Template* hole = Bor_MurkelTrapHoleComponent_Template::CreateNewObjectStatic();
    return demorecords::templateBytes({patch, hole});
}

// A pause on the Murkel's idle.
AIIdleAction_Template* idlePause(f32 seconds) { return demowalker::pause(seconds, IdleAnim); }

// The launched Murkel's fight: it faces the hero, walks to him and strikes
// from the box in front of it (a level-0 punch at its spit's marker) half a
// second after it sees him.
Bor_AIMurkelAttackBehavior_Template* murkelAttack() {
    Bor_AIMurkelAttackBehavior_Template* attack = Bor_AIMurkelAttackBehavior_Template::CreateNewObjectStatic();
    attack->setName(StringID("attack"));
    attack->m_idle = idlePause(0.2f);
    AIWalkInDirAction_Template* walk = demowalker::steadyWalk(1.5f);
    attack->m_move = walk;
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID();
    attack->m_uturn = turn;
    attack->m_detect = idlePause(0.2f);
    attack->m_giveUp = idlePause(0.3f);
    // Landed from its flight, it may start its fight still off the ground.
    AIFallAction_Template* fall = AIFallAction_Template::CreateNewObjectStatic();
    fall->m_animName = StringID(IdleAnim);
    attack->m_fall = fall;
    // The same strike whether its way to him is clear (its travel attack) or
    // not.
    for (AIAction_Template** slot : {&attack->m_attack, &attack->m_travelAttack}) {
        Bor_AIPerformHitPunchAction_Template* strike = Bor_AIPerformHitPunchAction_Template::CreateNewObjectStatic();
        strike->m_animName = StringID(SpitAnim);
        strike->m_hitLevel = 0;
        strike->setHitShape(new PhysShapeCircle(0.6f));
        strike->m_hitOffset = Vec2d(0.8f, 0.3f);
        *slot = strike;
    }
    attack->m_attackDelay = 0.5f;
    return attack;
}

std::vector<u8> murkelTemplateBytes() {
    Bor_MurkelAIComponent_Template* mind = Bor_MurkelAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_health = 30;
    // Each of the hero's punches takes half its health.
    mind->m_damageLevels.clear();
    for (int i = 0; i < 4; ++i)
        mind->m_damageLevels.push_back(15);
    // Waiting at its place (hidden until launched), it stands idle.
    Bor_AIGroundRoamBehavior_Template* stand = Bor_AIGroundRoamBehavior_Template::CreateNewObjectStatic();
    stand->setName(StringID("roam"));
    stand->m_idle = idlePause(0.3f);
    stand->m_startIdleDelay = 100000.f;
    mind->m_roamBehavior = stand;
    mind->m_attackBehavior = murkelAttack();
    mind->m_receiveHitBehavior = demoground::receiveHit();
    mind->m_deathBehavior = demoground::death();
    Bor_AISleepBehavior_Template* sleep = Bor_AISleepBehavior_Template::CreateNewObjectStatic();
    sleep->setName(StringID("sleep"));
    sleep->m_sleepAction = idlePause(1000.f);
    mind->m_sleepBehavior = sleep;
    Bor_AIMurkelLaunchBehavior_Template* launch = Bor_AIMurkelLaunchBehavior_Template::CreateNewObjectStatic();
    launch->setName(StringID("launch"));
    AIBallisticsFixedGravityAction_Template* flight = AIBallisticsFixedGravityAction_Template::CreateNewObjectStatic();
    flight->m_animName = StringID(IdleAnim);
    flight->m_duration = 0.8f;
    flight->m_gravity = -20.f;
    launch->m_launch = flight;
    launch->m_land = idlePause(0.3f);
    mind->m_launchBehavior = launch;
    mind->m_hitShape = new PhysShapeCircle(0.5f);
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.4f;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.45f));
    body->m_collisionFilter = 4;
    return demorecords::templateBytes({legs, look(), body, mind});
}

// The launcher: a patch on its ledge that throws its linked child from
// where it stands.
std::vector<u8> launcherTemplateBytes() {
    TextureGraphicComponent_Template* patch = TextureGraphicComponent_Template::CreateNewObjectStatic();
    patch->m_texture = Path(demo::LampTexturePath);
    return demorecords::templateBytes({patch, LinkComponent_Template::CreateNewObjectStatic(),
                                       Bor_ChildLaunchComponent_Template::CreateNewObjectStatic()});
}

// The box that has its linked launcher throw everything it holds.
std::vector<u8> launchBoxTemplateBytes() {
    TriggerComponent_Template* trigger = TriggerComponent_Template::CreateNewObjectStatic();
    trigger->m_sendToSelf = 0;
    trigger->m_sendToChildren = 1;
    trigger->setOnEnterEvent(Bor_EventChildLaunchAll::CreateNewObjectStatic());
    return demorecords::templateBytes(
        {demoPlayerBox(Vec2d(0.3f, 1.f)), trigger, LinkComponent_Template::CreateNewObjectStatic()});
}

std::vector<File> sectionFiles() {
    std::vector<File> out;
    out.push_back({TrapTemplatePath, trapTemplateBytes()});
    out.push_back({HoleTemplatePath, holeTemplateBytes()});
    out.push_back({MurkelTemplatePath, murkelTemplateBytes()});
    out.push_back({LauncherTemplatePath, launcherTemplateBytes()});
    out.push_back({LaunchBoxTemplatePath, launchBoxTemplateBytes()});
    return out;
}

std::vector<const char*> sectionDependencies() {
    return {TrapTemplatePath,   HoleTemplatePath,     demo::HealthRewardTemplatePath,
            MurkelTemplatePath, LauncherTemplatePath, LaunchBoxTemplatePath};
}

void place(Scene& level, f32 x) {
    // Two health rewards on his way in, two hit points back: the trap's
    // strike and the punch it sends back each cost him one.
    for (int i = 0; i < 2; ++i) {
        char name[48];
        std::snprintf(name, sizeof(name), "murkel_health_%d", i);
        placeHealthReward(level, name, x + 1.f + f32(i));
    }
    // A third health reward before the launch.
    { placeHealthReward(level, "murkel_health_2", x + LaunchBoxX - 1.f); }
    // The launched Murkel at its place (kept disabled by the launcher until
    // thrown), facing the hero; the launcher on its ledge above the road;
    // the box before them.
    demoplace::actor(level, MurkelName, MurkelTemplatePath, Vec2d(x + MurkelX, GroundY + 0.5f),
                     {AnimLightComponent::CreateNewObjectStatic()})
        ->setStartFlipped(1);
    // The launcher's ledge, above the road.
    Frise* ledge = Frise::CreateNewObjectStatic();
    ledge->setUserFriendly(String8("murkel_launcher_ledge"));
    ledge->setFriseConfig(Path(demo::GroundFriezeConfigPath));
    ledge->setLocalInitialPos(Vec3d(0.f, 0.f, 0.001f));
    ledge->getPointsList().addPoint(Vec2d(x + LauncherX - 1.f, GroundY + LauncherHeight - 0.5f));
    ledge->getPointsList().addPoint(Vec2d(x + LauncherX + 1.f, GroundY + LauncherHeight - 0.5f));
    level.registerPickable(ledge);
    LinkComponent* toMurkel = LinkComponent::CreateNewObjectStatic();
    toMurkel->getChildren().push_back(ChildEntry(ObjectPath(MurkelName)));
    demoplace::actor(level, LauncherName, LauncherTemplatePath, Vec2d(x + LauncherX, GroundY + LauncherHeight),
                     {toMurkel});
    LinkComponent* toLauncher = LinkComponent::CreateNewObjectStatic();
    toLauncher->getChildren().push_back(ChildEntry(ObjectPath(LauncherName)));
    demoplace::actor(level, LaunchBoxName, LaunchBoxTemplatePath, Vec2d(x + LaunchBoxX, GroundY + 1.f), {toLauncher});
    // Facing left, toward the hero coming.
    demoplace::actor(level, TrapName, TrapTemplatePath, Vec2d(x + TrapX, GroundY + 0.5f),
                     {AnimLightComponent::CreateNewObjectStatic()})
        ->setStartFlipped(1);
}

// The hero walks on over the trap, which strikes him; he stands, taps B in
// its next strike's window (the punch comes back at him), then charges a
// punch (B held) and lets it go: the Murkel dies; he walks on. Past the
// launch box he stops some 1.5 short of where murkel_01 lands (near enough
// that both blows of a quick punch reach it, with room for a hero arriving
// a little behind), and taps B twice: it dies.
const char Script[] = "0 0 stick 1 0\n"
                      "1000 0 stick 0 0\n"
                      "1900 0 stick 1 0\n"
                      "2150 0 stick 0 0\n"
                      "2700 0 buttons 0x0400\n"
                      "2800 0 buttons 0\n"
                      "3400 0 stick -1 0\n"
                      "3650 0 stick 1 0\n"
                      "3700 0 stick 0 0\n"
                      "3800 0 buttons 0x0400\n"
                      "5100 0 buttons 0\n"
                      "5800 0 stick 1 0\n"
                      "7100 0 stick 0 0\n"
                      "8700 0 stick 1 0\n"
                      "9030 0 stick 0 0\n"
                      "9100 0 buttons 0x0400\n"
                      "9200 0 buttons 0\n"
                      "9450 0 buttons 0x0400\n"
                      "9550 0 buttons 0\n"
                      "10200 0 stick 1 0\n";

} // namespace

Section section() { return {"murkels", Width, &place, &sectionFiles, &sectionDependencies, Script, 11600, false}; }

} // namespace murkels
} // namespace demobestiary
} // namespace ZOK
