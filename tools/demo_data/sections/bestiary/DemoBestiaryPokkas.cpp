#include "tools/demo_data/sections/bestiary/DemoBestiaryPokkas.h"

#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/collectibles/Bor_SceneSettingsComponent.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/enemies/Bor_AIPokkaRoamingBehavior.h"
#include "game/enemies/Bor_AIPokkaTweenedBehavior.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/enemies/Bor_HandsAIComponent.h"
#include "game/enemies/Bor_PlatformEnemyAIComponent.h"
#include "game/enemies/Bor_PokkaAIComponent.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIPlayActionsBehavior.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/sequence/TweenActions.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/sequence/TweenTranslations.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"

namespace ZOK {
namespace demobestiary {
namespace pokkas {

namespace {

// The section's own tracks: the walker's squash (with a marker nobody
// listens to in place of the death marker) for the Pokka's landing, its
// bristle and its squash; the walker's walk played once with one of the
// hands' markers early on.
constexpr const char* SquashTrackFile = "bestiary_pokka_squash.anm";
constexpr const char* SquashTrackPath = "world/demo/anim/bestiary_pokka_squash.anm";
constexpr const char* HandsATrackFile = "bestiary_hands_a.anm";
constexpr const char* HandsATrackPath = "world/demo/anim/bestiary_hands_a.anm";
constexpr const char* HandsBTrackFile = "bestiary_hands_b.anm";
constexpr const char* HandsBTrackPath = "world/demo/anim/bestiary_hands_b.anm";
constexpr const char* SquashMarker = "bestiary_pokka_pressed";
constexpr const char* HandsStandInMarker = "bestiary_hands_marker";
constexpr f32 HandsMarkerFrame = 10.f;
constexpr const char* HandsAAnim = "hands_a";
constexpr const char* HandsBAnim = "hands_b";
constexpr const char* SquashAnim = "squash";
// How long each of the hands' two moves lasts.
constexpr f32 HandsMoveTime = 0.6f;

// The marked walk with the stand-in marker's id replaced by the hands'
// marker's (markers are known by their id only).
std::vector<u8> handsTrackBytes(u32 markerId) {
    std::vector<u8> bytes = demowalker::markedWalkTrackBytes(HandsStandInMarker, HandsMarkerFrame);
    const u32 from = StringID(HandsStandInMarker).getId();
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (bytes[i] == u8(from >> 24) && bytes[i + 1] == u8(from >> 16) && bytes[i + 2] == u8(from >> 8) &&
            bytes[i + 3] == u8(from)) {
            bytes[i] = u8(markerId >> 24);
            bytes[i + 1] = u8(markerId >> 16);
            bytes[i + 2] = u8(markerId >> 8);
            bytes[i + 3] = u8(markerId);
        }
    return bytes;
}

SubAnim_Template subAnim(const StringID& name, const char* file, i32 loop) {
    SubAnim_Template sub;
    sub.m_name = name;
    sub.m_trackPath = Path(file);
    sub.m_loop = loop;
    return sub;
}

// The walker's figure in a colour of its own, with the animations a Pokka
// plays: the walk while it hops, floats and falls, the squash (which ends)
// for its landing, its bristle and its squashes.
AnimLightComponent_Template* pokkaLook(const Color& color) {
    AnimLightComponent_Template* t = demowalker::animTemplate();
    t->m_defaultColor = color;
    auto& subs = t->m_subAnimSet.m_subAnims;
    for (const char* name : {"Idle", "apex", "FALL", "bounce"})
        subs.push_back(subAnim(StringID(name), demowalker::TrackFile, 1));
    for (u32 id : {EnemyIds::PokkaHomeAnim, EnemyIds::PokkaBristleFallAnim, EnemyIds::PokkaFastFallAnim})
        subs.push_back(subAnim(StringID(id), demowalker::TrackFile, 1));
    for (const char* name : {"bristle", "TINYCRUSH", SquashAnim})
        subs.push_back(subAnim(StringID(name), SquashTrackFile, 0));
    subs.push_back(subAnim(StringID(EnemyIds::PokkaLandAnim), SquashTrackFile, 0));
    t->m_defaultAnim = StringID("Idle");
    return t;
}

StickToPolylinePhysComponent_Template* legs(f32 radius) {
    StickToPolylinePhysComponent_Template* t = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    t->m_radius = radius;
    return t;
}

// The phantom the hero's punches find: wider than the mover's circle with
// which the Pokka feels a touch, so that his crush coming down on it
// reaches it before it feels him.
PhantomComponent_Template* body(f32 radius) {
    PhantomComponent_Template* t = PhantomComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeCircle(radius));
    t->m_collisionFilter = 4;
    return t;
}

AIIdleAction_Template* pause(const char* anim, f32 seconds) {
    AIIdleAction_Template* t = AIIdleAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(anim);
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

// The Pokka's squash under a landing hero: its squash for 0.6 s, then its
// death.
TemplateAIBehavior* crush() {
    AIPlayActionsBehavior_Template* t = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(CrushBehaviorName));
    t->addAction(pause(SquashAnim, 0.6f));
    return t;
}

Bor_PokkaAIComponent_Template* pokkaMind(TemplateAIBehavior* behavior) {
    Bor_PokkaAIComponent_Template* mind = Bor_PokkaAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_health = 1;
    mind->m_behavior = behavior;
    mind->m_receiveHitBehavior = demoground::receiveHit();
    mind->m_deathBehavior = demoground::death();
    mind->m_crushBehavior = crush();
    return mind;
}

// pokka_01: low hops on the spot (its dives out of the float drift toward
// the hero), a 1 s bristle, a level-0 hit; one hit ends it. It waits for
// its trigger: the hero walking into its box.
std::vector<u8> pokkaTemplateBytes() {
    Bor_AIPokkaRoamingBehavior_Template* hop = Bor_AIPokkaRoamingBehavior_Template::CreateNewObjectStatic();
    hop->setName(StringID(PokkaBehaviorName));
    hop->m_hitLevel = 0;
    hop->m_bristleDuration = 1.f;
    hop->m_jumpHeight = 0.3f;
    hop->m_apexDuration = 0.2f;
    hop->m_bounceSteering = 0.f;
    hop->m_floatExitSpeed = 1.f;
    hop->m_maxPullForce = 100.f;
    TriggerComponent_Template* wake = TriggerComponent_Template::CreateNewObjectStatic();
    wake->m_sendToSelf = 1;
    EventTrigger* enter = new EventTrigger();
    enter->m_activated = 1;
    wake->setOnEnterEvent(enter);
    return demorecords::templateBytes({legs(PokkaRadius), pokkaLook(Color(0.9f, 0.5f, 0.8f, 1.f)),
                                       body(PokkaBodyRadius), demoPlayerBox(Vec2d(PokkaWakeReach, 2.f)), wake,
                                       pokkaMind(hop)});
}

// The riders' tween: RideLength to the right over RideTime and back,
// for ever.
TweenComponent_Template* ride() {
    TweenComponent_Template* t = TweenComponent_Template::CreateNewObjectStatic();
    t->m_startSetName = StringID("ride");
    t->m_applyAngle = 0;
    t->m_applyScale = 0;
    t->m_sets.resize(1);
    TweenComponent_Template::InstructionSet& set = t->m_sets[0];
    set.m_name = StringID("ride");
    for (f32 dir : {1.f, -1.f}) {
        TweenTranslationLine_Template* line = TweenTranslationLine_Template::CreateNewObjectStatic();
        line->m_duration = RideTime;
        line->m_move = Vec3d(dir * RideLength, 0.f, 0.f);
        set.m_instructions.push_back(line);
    }
    return t;
}

std::vector<u8> tweenedPokkaTemplateBytes() {
    Bor_AIPokkaTweenedBehavior_Template* riding = Bor_AIPokkaTweenedBehavior_Template::CreateNewObjectStatic();
    riding->setName(StringID(TweenedBehaviorName));
    riding->m_hitLevel = 0;
    riding->m_bristleDuration = 1.f;
    return demorecords::templateBytes(
        {legs(PokkaRadius), pokkaLook(Color(0.6f, 0.4f, 0.9f, 1.f)), body(PokkaBodyRadius), ride(), pokkaMind(riding)});
}

// The platform enemy: a ground enemy that stands on its tween's path.
std::vector<u8> platformEnemyTemplateBytes() {
    DemoStandBehavior_Template* stand = DemoStandBehavior_Template::CreateNewObjectStatic();
    stand->setName(StringID(PlatformBehaviorName));
    Bor_PlatformEnemyAIComponent_Template* mind = Bor_PlatformEnemyAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_health = 30;
    mind->m_roamBehavior = stand;
    mind->m_receiveHitBehavior = demoground::receiveHit();
    mind->m_deathBehavior = demoground::death();
    mind->m_hitShape = new PhysShapeCircle(0.5f);
    AnimLightComponent_Template* look = demowalker::animTemplate();
    look->m_defaultColor = Color(0.3f, 0.7f, 0.7f, 1.f);
    return demorecords::templateBytes({legs(0.4f), look, body(0.45f), ride(), mind});
}

// The hands: their box wakes them as the hero walks up, and they make their
// two moves, one marker each, which they pass to the gate they are bound
// to. Their tween only plays the moves: it places nothing.
std::vector<u8> handsTemplateBytes() {
    AnimLightComponent_Template* look = demowalker::animTemplate();
    look->m_defaultColor = Color(0.95f, 0.8f, 0.6f, 1.f);
    look->m_subAnimSet.m_subAnims.push_back(subAnim(StringID(HandsAAnim), HandsATrackFile, 0));
    look->m_subAnimSet.m_subAnims.push_back(subAnim(StringID(HandsBAnim), HandsBTrackFile, 0));
    TweenComponent_Template* moves = TweenComponent_Template::CreateNewObjectStatic();
    moves->m_startMode = TweenComponent_Template::StartMode_Wait;
    moves->m_applyPosition = 0;
    moves->m_applyAngle = 0;
    moves->m_applyScale = 0;
    moves->m_sets.resize(1);
    TweenComponent_Template::InstructionSet& wave = moves->m_sets[0];
    wave.m_name = StringID("wave");
    wave.m_iterations = 1;
    wave.m_triggable = 1;
    for (const char* anim : {HandsAAnim, HandsBAnim}) {
        TweenInstructionAnim_Template* move = TweenInstructionAnim_Template::CreateNewObjectStatic();
        move->m_duration = HandsMoveTime;
        move->m_animName = StringID(anim);
        wave.m_instructions.push_back(move);
    }
    TriggerComponent_Template* wake = TriggerComponent_Template::CreateNewObjectStatic();
    wake->m_sendToSelf = 1;
    EventTrigger* enter = new EventTrigger();
    enter->m_activated = 1;
    wake->setOnEnterEvent(enter);
    Bor_HandsAIComponent_Template* mind = Bor_HandsAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_registerToAIManager = 0;
    return demorecords::templateBytes({look, demoPlayerBox(Vec2d(HandsReach, 2.f)), wake, moves, mind});
}

// The gate: a tall grey figure whose tween, waiting, opens it (a rise of
// GateRise over 1.5 s) on the first marker it is sent.
std::vector<u8> gateTemplateBytes() {
    AnimLightComponent_Template* look = demowalker::animTemplate();
    look->m_defaultColor = Color(0.5f, 0.5f, 0.55f, 1.f);
    TweenComponent_Template* opening = TweenComponent_Template::CreateNewObjectStatic();
    opening->m_startMode = TweenComponent_Template::StartMode_Wait;
    opening->m_applyAngle = 0;
    opening->m_applyScale = 0;
    opening->m_sets.resize(1);
    TweenComponent_Template::InstructionSet& open = opening->m_sets[0];
    open.m_name = StringID(GateOpenSet);
    open.m_iterations = 1;
    open.setStartEvent(new AnimGameplayEvent());
    TweenTranslationLine_Template* rise = TweenTranslationLine_Template::CreateNewObjectStatic();
    rise->m_duration = 1.5f;
    rise->m_move = Vec3d(0.f, GateRise, 0.f);
    open.m_instructions.push_back(rise);
    return demorecords::templateBytes({look, opening});
}

// The scene's settings at their defaults: enemies crushable, so the Pokkas
// answer a landing hero's stomp; players not crushable.
std::vector<u8> settingsTemplateBytes() {
    Bor_SceneSettingsComponent_Template* settings = Bor_SceneSettingsComponent_Template::CreateNewObjectStatic();
    return demorecords::templateBytes({settings});
}

std::vector<File> sectionFiles() {
    std::vector<File> out;
    out.push_back({PokkaTemplatePath, pokkaTemplateBytes()});
    out.push_back({TweenedPokkaTemplatePath, tweenedPokkaTemplateBytes()});
    out.push_back({PlatformEnemyTemplatePath, platformEnemyTemplateBytes()});
    out.push_back({HandsTemplatePath, handsTemplateBytes()});
    out.push_back({GateTemplatePath, gateTemplateBytes()});
    out.push_back({SettingsTemplatePath, settingsTemplateBytes()});
    out.push_back({SquashTrackPath, demowalker::squashTrackBytes(SquashMarker, demowalker::SquashDeathFrame)});
    out.push_back({HandsATrackPath, handsTrackBytes(EnemyIds::HandsMarkerA)});
    out.push_back({HandsBTrackPath, handsTrackBytes(EnemyIds::HandsMarkerB)});
    return out;
}

std::vector<const char*> sectionDependencies() {
    return {PokkaTemplatePath, TweenedPokkaTemplatePath,      PlatformEnemyTemplatePath, HandsTemplatePath,
            GateTemplatePath,  SettingsTemplatePath,          SquashTrackPath,           HandsATrackPath,
            HandsBTrackPath,   demo::HealthRewardTemplatePath};
}

void place(Scene& level, f32 x) {
    demoplace::actor(level, "bestiary_pokka_settings", SettingsTemplatePath, Vec2d(x, GroundY + 2.f));
    // Health rewards on his way in: the Pokka's hit costs him a hit point.
    for (f32 at : {0.3f, 0.9f}) {
        placeHealthReward(level, at < 0.5f ? "pokka_health_1" : "pokka_health_2", x + at);
    }
    // On the road, facing back toward the hero; it waits for him.
    Bor_PokkaAIComponent* waiting = Bor_PokkaAIComponent::CreateNewObjectStatic();
    waiting->setWaitForTrigger(1);
    demoplace::actor(level, PokkaName, PokkaTemplatePath, Vec2d(x + PokkaX, GroundY + PokkaRadius),
                     {AnimLightComponent::CreateNewObjectStatic(), waiting})
        ->setStartFlipped(1);
    // The gate, tall on the road, and the hands bound to it on its near
    // side.
    Actor* gate = demoplace::actor(level, GateName, GateTemplatePath, Vec2d(x + GateX, GroundY + 1.2f),
                                   {AnimLightComponent::CreateNewObjectStatic()});
    gate->setLocalInitialScale(Vec2d(0.8f, 2.4f));
    Actor* hands =
        demoplace::actor(level, HandsName, HandsTemplatePath, Vec2d(x + GateX + HandsOffsetX, GroundY + 0.9f),
                         {AnimLightComponent::CreateNewObjectStatic()});
    hands->setLocalInitialScale(Vec2d(0.5f, 0.5f));
    ActorBind* bind = ActorBind::CreateNewObjectStatic();
    bind->setParentPath(ObjectPath(GateName));
    bind->m_type = ActorBind::Root;
    bind->m_initialPosOffset = Vec3d(HandsOffsetX, -0.3f, 0.f);
    bind->m_posOffset = bind->m_initialPosOffset;
    hands->setParentBind(bind);
    // The riders, in the air over the road, side by side.
    demoplace::actor(level, PlatformEnemyName, PlatformEnemyTemplatePath, Vec2d(x + RideFromX, RideY),
                     {AnimLightComponent::CreateNewObjectStatic()});
    demoplace::actor(level, TweenedPokkaName, TweenedPokkaTemplatePath, Vec2d(x + RideFromX + 1.f, RideY - 0.1f),
                     {AnimLightComponent::CreateNewObjectStatic()});
}

// The hero walks into pokka_01 (it bristles and hits him), steps back,
// jumps and comes down on it with his crush (stick down and B in the air),
// which squashes it; then he walks on past the hands and their gate and
// under the riders to the exit.
const char Script[] = "0 0 stick 1 0\n"
                      "1500 0 stick -1 0\n"
                      "2050 0 stick 0 0\n"
                      "2300 0 buttons 0x0800\n"
                      "2300 0 stick 1 0\n"
                      "2500 0 buttons 0\n"
                      "2560 0 stick 0 -1\n"
                      "2580 0 buttons 0x0400\n"
                      "2650 0 buttons 0\n"
                      "2650 0 stick 0 0\n"
                      "3600 0 stick 1 0\n";

} // namespace

Section section() { return {"pokkas", Width, &place, &sectionFiles, &sectionDependencies, Script, 8000, false}; }

} // namespace pokkas
} // namespace demobestiary
} // namespace ZOK
