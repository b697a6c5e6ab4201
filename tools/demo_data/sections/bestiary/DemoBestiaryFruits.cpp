#include "tools/demo_data/sections/bestiary/DemoBestiaryFruits.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/enemies/Bor_AIBoulderSentBackBehavior.h"
#include "game/enemies/Bor_AIFruitRoamingBehavior.h"
#include "game/enemies/Bor_AIFruitTrapBehavior.h"
#include "game/enemies/Bor_AIStoneManAttackBehavior.h"
#include "game/enemies/Bor_BoulderAIComponent.h"
#include "game/enemies/Bor_StoneManAIComponent.h"
#include "game/hazards/Bor_StimComponent.h"
#include "gameplay/ai/AIPlayAnimAction.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoHeroAnimation.h"
#include "tools/demo_data/DemoHeroPunches.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerActions.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demobestiary {
namespace fruits {

namespace {

constexpr const char* HangAnim = "fruit_hang";
constexpr const char* SpringAnim = "fruit_spring";
constexpr const char* GuardAnim = "stoneman_guard";
constexpr const char* PickUpAnim = "stoneman_pick_up";
constexpr const char* WindUpAnim = "stoneman_wind_up";
constexpr const char* ThrowAnim = "stoneman_throw";
// The spring: the platform tips over 8 frames, its left end up, its right
// end down to the road, stays tipped, and comes back level by its last
// frame (90 frames, 1.5 s).
constexpr u16 SpringFrames = 90;
constexpr f32 SpringTilt = -1.35f;
// The stump's line upright (a hair short of a quarter turn: a key's angle
// stays inside half a turn).
constexpr f32 StumpTilt = 1.57f;
// The ramp's depth behind the actors on it.
constexpr f32 RampBehind = -0.05f;

AnimTrackBonePAS key(u16 frame, f32 radians) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = i16(radians / 3.14159f * 32768.f);
    k.m_scaleX = 16384;
    k.m_scaleY = 16384;
    return k;
}

// A pose over the walker's skeleton whose legs lie in one line through the
// hips, turned by `tilt` from level: the feet polyline between them is a
// platform, the body stands up (a stalk) or lies along the right leg. The
// spring's track turns the line to SpringTilt over its first 8 frames and
// back over its last 8; the others hold it still.
std::vector<u8> lineTrackBytes(u16 last, f32 tilt, bool bodyAlong, bool spring) {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    b.bone({key(0, 0.f)}); // root
    b.bone({key(0, bodyAlong ? tilt - MTH_PIBY2 : 0.f)});
    // leg_l out to the left, leg_r out to the right.
    const u16 back = u16(last - 7);
    for (const f32 out : {-MTH_PIBY2, MTH_PIBY2}) {
        if (spring)
            b.bone({key(0, out + tilt), key(8, out + SpringTilt), key(back, out + SpringTilt), key(last, out + tilt)});
        else
            b.bone({key(0, out + tilt)});
    }
    b.skeleton(demowalker::SkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.polylineFrame(0.f, {demowalker::FeetPolyline});
    b.compress(true);
    b.track().m_lastFrame = f32(last);
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = Vec2d(-0.8f, -0.6f);
    b.track().m_boxMax = Vec2d(0.8f, 1.f);
    return b.write();
}

AnimLightComponent_Template* trapLook() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    const std::pair<const char*, const char*> anims[] = {{HangAnim, TrapHangTrackFile},
                                                         {SpringAnim, TrapSpringTrackFile}};
    for (const auto& [name, file] : anims) {
        SubAnim_Template sub;
        sub.m_name = StringID(name);
        sub.m_trackPath = Path(file);
        sub.m_loop = name == HangAnim ? 1 : 0;
        t->m_subAnimSet.m_subAnims.push_back(sub);
    }
    t->m_defaultAnim = StringID(HangAnim);
    // A ripe orange.
    t->m_defaultColor = Color(1.f, 0.6f, 0.1f, 1.f);
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

// An action playing a non-looping animation to its end.
AIPlayAnimAction_Template* play(const char* anim) {
    AIPlayAnimAction_Template* t = AIPlayAnimAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(anim);
    return t;
}

// The platform: the feet polyline, solid and moving with the legs.
PolylineComponent_Template* trapPlatform() {
    PolylineComponent_Template* t = PolylineComponent_Template::CreateNewObjectStatic();
    PolylineParameters feet;
    feet.m_hasCollision = 1;
    feet.m_isMoving = 1;
    feet.m_polylineNames.push_back(StringID(demowalker::FeetPolyline));
    t->m_polylineParams.push_back(feet);
    return t;
}

// The trap waits hanging still and springs (plays the tip, then waits
// again) once the hero has stood on it for its carry time.
std::vector<u8> trapTemplateBytes() {
    Bor_AIFruitTrapBehavior_Template* trap = Bor_AIFruitTrapBehavior_Template::CreateNewObjectStatic();
    trap->m_carryTime = TrapCarryTime;
    trap->m_carryWeight = TrapCarryWeight;
    // Without an end (no draw of the shared seeder for its length).
    trap->m_waitAction = demowalker::pause(0.f, HangAnim);
    trap->m_triggerAction = play(SpringAnim);
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_behavior = trap;
    // The simple render turns the bones and the polyline each frame and
    // tells the platform.
    return demorecords::templateBytes(
        {trapLook(), RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), trapPlatform(), mind});
}

StickToPolylinePhysComponent_Template* legs(f32 radius) {
    StickToPolylinePhysComponent_Template* t = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    t->m_radius = radius;
    return t;
}

PhantomComponent_Template* body(f32 radius) {
    PhantomComponent_Template* t = PhantomComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeCircle(radius));
    t->m_collisionFilter = 4;
    return t;
}

// The stone man wears the hero's skeleton: its guard while it holds a
// boulder, the boxer's jab (0.5 s) as it takes a boulder and as it winds
// up, the spitter's raised arm for its throw (the boulder leaves at the
// marker of frame 45 of 90).
AnimLightComponent_Template* stoneManLook() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demohero::AnimFolder);
    struct Anim {
        const char* name;
        const char* file;
        i32 loop;
    };
    const Anim anims[] = {{GuardAnim, demohero::GuardTrackFile, 1},
                          {PickUpAnim, demohero::BoxerTrackFile, 0},
                          {WindUpAnim, demohero::BoxerTrackFile, 0},
                          {ThrowAnim, demohero::SpitterTrackFile, 0}};
    for (const Anim& anim : anims) {
        SubAnim_Template sub;
        sub.m_name = StringID(anim.name);
        sub.m_trackPath = Path(anim.file);
        sub.m_loop = anim.loop;
        t->m_subAnimSet.m_subAnims.push_back(sub);
    }
    t->m_defaultAnim = StringID(GuardAnim);
    // Stone grey.
    t->m_defaultColor = Color(0.55f, 0.55f, 0.6f, 1.f);
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

// The throwing cycle: awake from the start (no sleep), a boulder taken,
// held until asked, a wind-up, the throw. Its timed steps end with their
// animations, its waits never: none draws from the shared seeder, whose
// sequence the other sections' creatures share.
Bor_AIStoneManAttackBehavior_Template* throwing() {
    Bor_AIStoneManAttackBehavior_Template* t = Bor_AIStoneManAttackBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(ThrowBehaviorName));
    t->m_respawnBoulderAction = play(PickUpAnim);
    t->m_idleAction = demowalker::pause(0.f, GuardAnim);
    t->m_anticipationAction = play(WindUpAnim);
    t->m_sleepAction = demowalker::pause(0.f, GuardAnim);
    t->m_wakeUpAction = play(PickUpAnim);
    Bor_AIHunterLaunchBulletAction_Template* hurl = Bor_AIHunterLaunchBulletAction_Template::CreateNewObjectStatic();
    hurl->m_animName = StringID(ThrowAnim);
    hurl->m_loop = 0;
    hurl->m_bulletPath = Path(BoulderTemplatePath);
    // From its hand, along its arm: the boulder leaves clear of its body,
    // thrown ahead of it.
    hurl->m_boneName = StringID("arm");
    hurl->m_useBoneOrientation = 1;
    hurl->m_speedFactor = BoulderSpeed;
    t->m_launchActions.push_back(hurl);
    return t;
}

// Its box: while the hero is in it, a trigger every frame; the cycle
// throws whenever it holds a boulder.
TriggerComponent_Template* throwTrigger() {
    TriggerComponent_Template* t = demoSelfTrigger();
    t->m_triggerOnce = 0;
    t->m_sendWhileInside = 1;
    return t;
}

std::vector<u8> stoneManTemplateBytes() {
    Bor_StoneManAIComponent_Template* mind = Bor_StoneManAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_health = 30;
    mind->m_roamBehavior = throwing();
    mind->m_receiveHitBehavior = demoground::receiveHit();
    mind->m_receiveHitWithBoulderBehavior = demoground::receiveHit();
    mind->m_deathBehavior = demoground::death();
    mind->m_hitShape = new PhysShapeCircle(0.5f);
    // It stands where it is placed, on the ramp, with no mover and no snap
    // to the ground below: the ramp's slope is there only once the ramp's
    // animation has run, after the stone man came into play, and either
    // would drop it through to the road first.
    mind->m_groundSnapDistance = 0.f;
    // The box reaches back along the slope and down to the road.
    return demorecords::templateBytes(
        {stoneManLook(), body(0.45f), demoPlayerBox(Vec2d(9.f, 3.f)), throwTrigger(), mind});
}

// A boulder: a round grey stone that bounces down the slope toward the
// hero, its damage stim on once it is older than its stim delay; a few
// seconds without a bounce end it. Punched back, it flies at the stone man
// and breaks where its body overlaps one.
std::vector<u8> boulderTemplateBytes() {
    AnimLightComponent_Template* look = demowalker::animTemplate();
    look->m_defaultColor = Color(0.45f, 0.4f, 0.35f, 1.f);
    Bor_AIFruitRoamingBehavior_Template* roll = Bor_AIFruitRoamingBehavior_Template::CreateNewObjectStatic();
    roll->setName(StringID(BoulderRollBehaviorName));
    roll->m_bounceHeight = 0.5f;
    roll->m_maxBounceSpeed = 4.f;
    roll->m_bounceOnPlayersEnabled = 0;
    roll->m_canAttachToCharacters = 0;
    // Thrown back down the slope, toward the hero.
    roll->m_initialSpeed = Vec2d(-BoulderSpeed, 0.f);
    roll->m_idleAnim = StringID(demowalker::WalkName);
    Bor_AIBoulderSentBackBehavior_Template* flight = Bor_AIBoulderSentBackBehavior_Template::CreateNewObjectStatic();
    flight->setName(StringID(BoulderFlightBehaviorName));
    flight->m_flightGravity = 2.f;
    flight->m_flightDrag = 0.5f;
    Bor_BoulderAIComponent_Template* mind = Bor_BoulderAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_health = 1;
    mind->m_roamBehavior = roll;
    mind->m_deathBehavior = demoground::death();
    mind->m_sentBackBehavior = flight;
    mind->m_sentBackMaxTime = 2.f;
    mind->m_maxBounces = 100.f;
    mind->m_maxTimeWithoutBounce = 4.f;
    mind->m_sentBackSpeed = 9.f;
    Bor_StimComponent_Template* stim = Bor_StimComponent_Template::CreateNewObjectStatic();
    stim->setShape(new PhysShapeCircle(0.4f));
    stim->m_faction = 0;
    return demorecords::templateBytes({legs(0.35f), look, body(0.35f), stim, mind});
}

// The branch: a bar of the ground's texture, bark brown (a quad, not a
// frieze: it has no collision).
std::vector<u8> branchTemplateBytes() {
    TextureGraphicComponent_Template* look = TextureGraphicComponent_Template::CreateNewObjectStatic();
    look->m_texture = Path(demo::GroundTexturePath);
    look->m_color = Color(0.45f, 0.3f, 0.15f, 1.f);
    return demorecords::templateBytes({look});
}

// A still prop of the walker's legs in one line, its feet polyline solid:
// the ramp (the line grown to the slope's length, stone brown) and the
// stump (the line upright, a short wall of bark).
std::vector<u8> linePropTemplateBytes(const char* trackFile, const Color& color) {
    AnimLightComponent_Template* look = AnimLightComponent_Template::CreateNewObjectStatic();
    look->m_animPath = Path(demowalker::AnimFolder);
    SubAnim_Template stand;
    stand.m_name = StringID("stand");
    stand.m_trackPath = Path(trackFile);
    stand.m_loop = 1;
    look->m_subAnimSet.m_subAnims.push_back(stand);
    look->m_defaultAnim = stand.m_name;
    look->m_defaultColor = color;
    look->m_backZOffset = demowalker::DrawAhead;
    look->m_frontZOffset = demowalker::DrawAhead;
    return demorecords::templateBytes(
        {look, RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), trapPlatform()});
}

std::vector<File> sectionFiles() {
    std::vector<File> out;
    out.push_back({BranchTemplatePath, branchTemplateBytes()});
    out.push_back({TrapTemplatePath, trapTemplateBytes()});
    out.push_back({TrapHangTrackPath, lineTrackBytes(29, 0.f, false, false)});
    out.push_back({TrapSpringTrackPath, lineTrackBytes(u16(SpringFrames - 1), 0.f, false, true)});
    out.push_back({RampTemplatePath, linePropTemplateBytes(RampTrackFile, Color(0.5f, 0.42f, 0.35f, 1.f))});
    out.push_back({StumpTemplatePath, linePropTemplateBytes(StumpTrackFile, Color(0.4f, 0.28f, 0.15f, 1.f))});
    out.push_back({StumpTrackPath, lineTrackBytes(29, StumpTilt, true, false)});
    out.push_back({RampTrackPath, lineTrackBytes(29, SlopeAngle, true, false)});
    out.push_back({StoneManTemplatePath, stoneManTemplateBytes()});
    out.push_back({BoulderTemplatePath, boulderTemplateBytes()});
    return out;
}

std::vector<const char*> sectionDependencies() {
    return {BranchTemplatePath,
            RampTemplatePath,
            StumpTemplatePath,
            TrapTemplatePath,
            StoneManTemplatePath,
            BoulderTemplatePath,
            demo::HealthRewardTemplatePath};
}

void place(Scene& level, f32 x) {
    // A health reward on his way in: the boulder that reaches him costs
    // him a hit point.
    placeHealthReward(level, "fruit_health", x + 0.3f);
    // The branch the trap hangs from, out of the hero's reach, and the
    // trap under it: its hips (the platform) TrapPlatformHeight above the
    // road, its stalk up to the branch.
    const f32 platformY = GroundY + TrapPlatformHeight;
    const f32 branchY = platformY + 0.8f * TrapScale;
    demoplace::actor(level, "bestiary_fruit_branch", BranchTemplatePath, Vec2d(x + TrapX - 1.f, branchY))
        ->setLocalInitialScale(Vec2d(3.5f, 0.3f));
    Actor* trap = demoplace::actor(level, TrapName, TrapTemplatePath, Vec2d(x + TrapX, platformY),
                                   {AnimLightComponent::CreateNewObjectStatic()});
    trap->setLocalInitialScale(Vec2d(TrapScale, TrapScale));
    // The stump just before it: the hero walks into it, wherever he came
    // into the section, and jumps from there onto the trap's platform.
    Actor* stump = demoplace::actor(level, "bestiary_fruit_stump", StumpTemplatePath,
                                    Vec2d(x + StumpX, GroundY + StumpHeight * 0.5f),
                                    {AnimLightComponent::CreateNewObjectStatic()});
    stump->setLocalInitialScale(Vec2d(StumpHeight, StumpHeight));
    // The ramp: its foot on the road at SlopeFromX, its top SlopeRise
    // above it; the stone man on it near its top, facing back down the
    // slope, toward the hero.
    const f32 length = SlopeRise / std::sin(SlopeAngle);
    const Vec2d foot(x + SlopeFromX, GroundY);
    const Vec2d along(std::cos(SlopeAngle), std::sin(SlopeAngle));
    Actor* ramp = demoplace::actor(level, "bestiary_stone_ramp", RampTemplatePath, foot + along * (length * 0.5f),
                                   {AnimLightComponent::CreateNewObjectStatic()});
    // The walker's legs are 0.5 long: the scale makes the line `length`.
    ramp->setLocalInitialScale(Vec2d(length, length));
    // Drawn behind the stone man and its boulders.
    ramp->setLocalInitialPos(ramp->getLocalInitialPos() + Vec3d(0.f, 0.f, RampBehind));
    const Vec2d stand = foot + along * (length * StoneManAlong);
    demoplace::actor(level, StoneManName, StoneManTemplatePath,
                     stand + Vec2d(0.f, StoneManRadius / std::cos(SlopeAngle)),
                     {AnimLightComponent::CreateNewObjectStatic()})
        ->setStartFlipped(1);
}

// The hero walks into the stump, jumps from it onto the trap, stands
// there until it springs and tips him off down its right side, and walks
// on from there before it comes back level, up the stone man's ramp. He
// stops on the slope as the first boulder comes down it and punches it
// back at the stone man; the next one rolls down into him and hurts him,
// and he walks on over the ramp's top.
const char Script[] = "0 0 stick 1 0\n"
                      "1600 0 buttons 0x0800\n"
                      "2050 0 buttons 0\n"
                      "2150 0 stick 0 0\n"
                      "3300 0 stick 1 0\n"
                      "6150 0 stick 0 0\n"
                      "6250 0 buttons 0x0400\n"
                      "6350 0 buttons 0\n"
                      "9300 0 stick 1 0\n";

} // namespace

Section section() { return {"fruits", Width, &place, &sectionFiles, &sectionDependencies, Script, 10520, false}; }

} // namespace fruits
} // namespace demobestiary
} // namespace ZOK
