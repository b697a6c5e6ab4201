#include "tools/demo_data/sections/bestiary/DemoBestiaryLooseFruits.h"

#include <utility>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_AISleepBehavior.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoLevel.h"
#include "game/enemies/Bor_AIFruitRoamingBehavior.h"
#include "game/enemies/Bor_FruitAIComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerActions.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"
#include "tools/writers/AnimationWriter.h"
#include "tools/writers/GameDataWriter.h"

namespace ZOK {
namespace demobestiary {
namespace loosefruits {

namespace {

constexpr const char* FruitAnim = "fruit_idle";
constexpr const char* StandAnim = "stand";
// The fruit's legs turned up past level, a V: the feet polyline between
// them lies across its top, the platform its riders stand on.
constexpr f32 FruitLegSpread = 2.1f;
// An upright line (a hair short of a quarter turn: a key's angle stays
// inside half a turn).
constexpr f32 UprightTilt = 1.57f;
// The push of a punch along its direction.
constexpr f32 KnockForce = 700.f;

AnimTrackBonePAS key(f32 radians) {
    AnimTrackBonePAS k;
    k.m_frame = 0;
    k.m_angle = i16(radians / 3.14159f * 32768.f);
    k.m_scaleX = 16384;
    k.m_scaleY = 16384;
    return k;
}

// A still pose over the walker's skeleton: its legs out to either side at
// `legLeft` and `legRight` (level at minus and plus a quarter turn), its
// body turned by `body`; the feet polyline runs between the feet.
std::vector<u8> poseTrackBytes(f32 body, f32 legLeft, f32 legRight) {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    b.bone({key(0.f)}); // root
    b.bone({key(body)});
    b.bone({key(legLeft)});
    b.bone({key(legRight)});
    b.skeleton(demowalker::SkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.polylineFrame(0.f, {demowalker::FeetPolyline});
    b.compress(true);
    b.track().m_lastFrame = 29.f;
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = Vec2d(-0.8f, -0.6f);
    b.track().m_boxMax = Vec2d(0.8f, 1.f);
    return b.write();
}

AnimLightComponent_Template* look(const char* anim, const char* trackFile, const Color& color) {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    SubAnim_Template sub;
    sub.m_name = StringID(anim);
    sub.m_trackPath = Path(trackFile);
    sub.m_loop = 1;
    t->m_subAnimSet.m_subAnims.push_back(sub);
    t->m_defaultAnim = sub.m_name;
    t->m_defaultColor = color;
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

// The feet polyline, solid, moving with the pose; of the given material
// (none when null).
PolylineComponent_Template* feetPlatform(const char* material) {
    PolylineComponent_Template* t = PolylineComponent_Template::CreateNewObjectStatic();
    PolylineParameters feet;
    feet.m_hasCollision = 1;
    feet.m_isMoving = 1;
    if (material)
        feet.m_gameMaterial = Path(material);
    feet.m_polylineNames.push_back(StringID(demowalker::FeetPolyline));
    t->m_polylineParams.push_back(feet);
    return t;
}

// Bounces in place (no side speed, so no draw of the shared seeder for a
// side), on no player's head and taken by none.
Bor_AIFruitRoamingBehavior_Template* roam() {
    Bor_AIFruitRoamingBehavior_Template* t = Bor_AIFruitRoamingBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(RoamBehaviorName));
    t->m_bounceHeight = BounceHeight;
    t->m_maxBounceSpeed = 6.f;
    t->m_bounceOnPlayersEnabled = 0;
    t->m_canAttachToCharacters = 0;
    t->m_idleAnim = StringID(FruitAnim);
    return t;
}

// Asleep, its waits without an end (no draw for a length), until the
// trigger of its box wakes it.
Bor_AISleepBehavior_Template* sleep() {
    Bor_AISleepBehavior_Template* t = Bor_AISleepBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(SleepBehaviorName));
    t->m_sleepAction = demowalker::pause(0.f, FruitAnim);
    t->m_wakeUpAction = demowalker::pause(0.2f, FruitAnim);
    t->m_wakeOnTrigger = 1;
    return t;
}

// A punch knocks it away along the punch, a little up, for half a second
// (or until it is blocked).
Bor_AIReceiveHitBehavior_Template* knocked() {
    Bor_AIReceiveHitBehavior_Template* t = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(HitBehaviorName));
    t->m_reactionTime = 0.5f;
    Bor_AIGround_ReceiveNormalHitAction_Template* normal =
        Bor_AIGround_ReceiveNormalHitAction_Template::CreateNewObjectStatic();
    normal->m_hitForce = KnockForce;
    normal->m_upForce = 200.f;
    normal->m_finishOnTimer = 1;
    normal->m_animName = StringID(FruitAnim);
    ReceiveHitData row;
    row.m_action = normal;
    t->m_receiveHitData.push_back(std::move(row));
    return t;
}

TemplateAIBehavior* stand(const char* name) {
    DemoStandBehavior_Template* t = DemoStandBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(name));
    return t;
}

std::vector<u8> fruitTemplateBytes() {
    Bor_FruitAIComponent_Template* mind = Bor_FruitAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_health = 30;
    mind->m_roamBehavior = roam();
    mind->m_deathBehavior = demoground::death();
    mind->m_receiveHitBehavior = knocked();
    mind->m_sleepBehavior = sleep();
    mind->m_stuckBehavior = stand(StuckBehaviorName);
    mind->m_restickDelay = 0.5f;
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = FruitRadius;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(FruitRadius + 0.05f));
    body->m_collisionFilter = 4;
    // A ripe plum; its box wakes it as the hero comes near.
    return demorecords::templateBytes({legs, look(FruitAnim, FruitTrackFile, Color(0.6f, 0.2f, 0.7f, 1.f)),
                                       RenderSimpleAnimComponent_Template::CreateNewObjectStatic(),
                                       feetPlatform(nullptr), body, demoPlayerBox(Vec2d(WakeReachX, 2.f)),
                                       demoSelfTrigger(), mind});
}

// An upright line prop: the stump (plain bark) and the sticky wall (green
// with sap, its line of the fruit-sticky material).
std::vector<u8> uprightTemplateBytes(const Color& color, const char* material) {
    return demorecords::templateBytes({look(StandAnim, WallTrackFile, color),
                                       RenderSimpleAnimComponent_Template::CreateNewObjectStatic(),
                                       feetPlatform(material)});
}

std::vector<File> sectionFiles() {
    std::vector<File> out;
    out.push_back({FruitTemplatePath, fruitTemplateBytes()});
    out.push_back({FruitTrackPath, poseTrackBytes(0.f, -FruitLegSpread, FruitLegSpread)});
    out.push_back(
        {WallTrackPath, poseTrackBytes(UprightTilt - MTH_PIBY2, UprightTilt - MTH_PIBY2, UprightTilt + MTH_PIBY2)});
    out.push_back({StumpTemplatePath, uprightTemplateBytes(Color(0.4f, 0.28f, 0.15f, 1.f), nullptr)});
    out.push_back({WallTemplatePath, uprightTemplateBytes(Color(0.3f, 0.6f, 0.2f, 1.f), StickyMaterialPath)});
    Bor_GameMaterial_Template sap;
    sap.m_fruitSticky = 1;
    out.push_back({StickyMaterialPath, tools::writeGameMaterialFile(sap)});
    return out;
}

std::vector<const char*> sectionDependencies() { return {FruitTemplatePath, WallTemplatePath, StumpTemplatePath}; }

void placeUpright(Scene& level, const char* name, const char* templatePath, f32 x, f32 height) {
    // The line is the walker's two legs, 0.5 long each: the scale makes it
    // `height` long.
    demoplace::actor(level, name, templatePath, Vec2d(x, GroundY + height * 0.5f),
                     {AnimLightComponent::CreateNewObjectStatic()})
        ->setLocalInitialScale(Vec2d(height, height));
}

void placeFruit(Scene& level, const char* name, f32 x) {
    Bor_FruitAIComponent* mind = Bor_FruitAIComponent::CreateNewObjectStatic();
    mind->setInitialBounceDirection(1.f);
    demoplace::actor(level, name, FruitTemplatePath, Vec2d(x, GroundY + FruitRadius),
                     {AnimLightComponent::CreateNewObjectStatic(), mind})
        ->setLocalInitialScale(Vec2d(FruitScale, FruitScale));
}

void place(Scene& level, f32 x) {
    placeUpright(level, "bestiary_loose_fruit_stump", StumpTemplatePath, x + StumpX, StumpHeight);
    placeFruit(level, StuckFruitName, x + StuckFruitX);
    placeUpright(level, WallName, WallTemplatePath, x + WallX, WallHeight);
    placeFruit(level, RiddenFruitName, x + RiddenFruitX);
}

// The hero walks into the stump, jumps it and walks up to fruit_01, awake
// and bouncing; he stops and punches it into the sticky wall. He walks
// into the wall, jumps it, and jumps from the road onto fruit_02, awake
// and bouncing; he stands on it a while as it bounces, then walks on off
// it.
const char Script[] = "0 0 stick 1 0\n"
                      "600 0 buttons 0x0800\n"
                      "1050 0 buttons 0\n"
                      "1300 0 stick 0 0\n"
                      "1500 0 buttons 0x0400\n"
                      "1600 0 buttons 0\n"
                      "2600 0 stick 1 0\n"
                      "3600 0 buttons 0x0800\n"
                      "4050 0 buttons 0\n"
                      "4600 0 buttons 0x0800\n"
                      "4800 0 stick 0 0\n"
                      "5050 0 buttons 0\n"
                      "7000 0 stick 1 0\n";

} // namespace

Section section() { return {"loose_fruits", Width, &place, &sectionFiles, &sectionDependencies, Script, 8000, false}; }

} // namespace loosefruits
} // namespace demobestiary
} // namespace ZOK
