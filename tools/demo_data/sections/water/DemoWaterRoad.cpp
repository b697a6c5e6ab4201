#include "tools/demo_data/sections/water/DemoWaterRoad.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/file/Path.h"
#include "core/math/MathConstants.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/demo/DemoEventRelay.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoPlank.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/platforms/Bor_SinkingPlatformComponent.h"
#include "game/platforms/Bor_SwingComponent.h"
#include "game/platforms/Bor_SwingRopeComponent.h"
#include "game/platforms/Bor_WaterFloatingPlatformComponent.h"
#include "game/platforms/Bor_WaterPerturbationComponent.h"
#include "gameplay/components/ObjectControllerComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoStillProp.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/AnimationWriter.h"
#include "tools/writers/GameDataWriter.h"

namespace ZOK {
namespace demowater {

namespace {

using demorecords::templateBytes;

Frise* frieze(Scene& level, const char* name, const char* config, std::initializer_list<Vec2d> points, f32 z) {
    Frise* f = Frise::CreateNewObjectStatic();
    f->setUserFriendly(String8(name));
    f->setFriseConfig(Path(config));
    f->setLocalInitialPos(Vec3d(0.f, 0.f, z));
    for (const Vec2d& p : points)
        f->getPointsList().addPoint(p);
    level.registerPickable(f);
    return f;
}

void actor(Scene& level, const char* name, const char* templatePath, const Vec2d& at) {
    Actor* a = Actor::CreateNewObjectStatic();
    a->setTemplatePath(Path(templatePath));
    a->setUserFriendly(String8(name));
    a->setLocalInitialPos(Vec3d(at.x, at.y, 0.f));
    level.registerPickable(a);
}

DemoEventRelayComponent_Template* relay(i32 kind) {
    DemoEventRelayComponent_Template* t = DemoEventRelayComponent_Template::CreateNewObjectStatic();
    t->m_kind = kind;
    t->m_length = SwingLength;
    t->m_maxAngle = SwingMaxAngle;
    t->m_gravityFactor = 1.f;
    t->m_danceTime = DanceTime;
    return t;
}

// One arm reaching for the players, the rope's length and arc handed to the
// one it latches.
Bor_SwingComponent_Template* swing() {
    Bor_SwingComponent_Template* t = Bor_SwingComponent_Template::CreateNewObjectStatic();
    t->m_armCount = 1;
    t->m_swingLength = SwingLength;
    t->m_maxSwingAngle = Angle(SwingMaxAngle);
    t->m_gravityMultiplier = 1.f;
    return t;
}

// The swing arm's animation inputs (arm 0's state, angle and moving flag,
// the all-arms flag) and the marker ending arm 0's opening and closing, by
// the ids the swing knows them by.
constexpr u32 Arm0StateInput = 0xDF0F011Eu;
constexpr u32 Arm0AngleInput = 0xF6F06B15u;
constexpr u32 Arm0MovingInput = 0xC5B445FFu;
constexpr u32 AllArmsInput = 0x892D18CDu;
constexpr u32 Arm0TransitionMarker = 0x99AB9C65u;
constexpr f32 ArmPi = 3.14159f;
const Vec2d ArmBoxMin(-0.8f, -1.2f);
const Vec2d ArmBoxMax(0.8f, 0.6f);

// Angle keys in 1/32768 of pi, scale keys in 1/32768 of 2.
AnimTrackBonePAS armKey(u16 frame, f32 radians, f32 scale = 1.f) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = i16(std::fmax(-32768.f, std::fmin(32767.f, radians / ArmPi * 32768.f)));
    k.m_scaleX = i16(scale * 16384.f);
    k.m_scaleY = 16384;
    return k;
}

// The walker's four bones turned over by the root: the body (the arm) from
// one length to another over the track's frames, the legs (the hub's
// clamp) still; with the transition marker on the last frame when asked.
std::vector<u8> armTrackBytes(f32 fromScale, f32 toScale, u16 last, bool marker) {
    tools::TrackBuilder b;
    b.ranges(ArmPi, 2.f, 2.f);
    b.bone({armKey(0, -ArmPi)});                                     // root, upside down
    b.bone({armKey(0, 0.f, fromScale), armKey(last, 0.f, toScale)}); // body: the arm
    b.bone({armKey(0, 0.3f)});                                       // leg_l
    b.bone({armKey(0, -0.3f)});                                      // leg_r
    b.skeleton(demowalker::SkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    if (marker) {
        AnimGameplayEvent* e = new AnimGameplayEvent();
        e->m_name = StringID(Arm0TransitionMarker);
        b.event(f32(last), e);
    }
    b.track().m_lastFrame = f32(last);
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = ArmBoxMin;
    b.track().m_boxMax = ArmBoxMax;
    return b.write();
}

// The stretched arm swept across the arc below the hub: from pointing left
// on the first frame through straight down to pointing right on the last.
// The arm-angle input (the direction from the hub to the arm's target,
// radians from the actor's x axis, 0 to 2 pi) chooses the frame: pi (left)
// the first, 3 pi / 2 (down) the middle one, 2 pi (right) the last.
constexpr u16 ArmSweepFrames = 32;

std::vector<u8> armSweepTrackBytes() {
    tools::TrackBuilder b;
    b.ranges(ArmPi, 2.f, 2.f);
    b.bone({armKey(0, -ArmPi)}); // root, upside down
    b.bone({armKey(0, -0.5f * ArmPi), armKey(ArmSweepFrames / 2, 0.f),
            armKey(ArmSweepFrames, 0.5f * ArmPi)}); // body: the arm, turned
    b.bone({armKey(0, 0.3f)});                      // leg_l
    b.bone({armKey(0, -0.3f)});                     // leg_r
    b.skeleton(demowalker::SkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.track().m_lastFrame = f32(ArmSweepFrames);
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = ArmBoxMin;
    b.track().m_boxMax = ArmBoxMax;
    return b.write();
}

struct ArmAnim {
    const char* sub;
    const char* path;
    i32 state; // the arm state choosing it (0: any other)
    i32 loop;
    bool pointing; // its frame chosen by the arm-angle input
};

const ArmAnim ArmAnims[] = {
    {"arm_opening", ArmOpeningTrackPath, Bor_SwingComponent::ArmState_Opening, 0, false},
    {"arm_open", ArmOpenTrackPath, Bor_SwingComponent::ArmState_Open, 1, true},
    {"arm_closing", ArmClosingTrackPath, Bor_SwingComponent::ArmState_Closing, 0, false},
    {"arm_idle", ArmIdleTrackPath, 0, 1, false},
};

const char* fileOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The swing's look: arm 0's state chooses the track (the idle one for any
// state without its own).
AnimatedComponent_Template* swingArm() {
    AnimatedComponent_Template* t = AnimatedComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    t->m_useBase = 0;
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    t->m_defaultColor = Color(0.6f, 0.9f, 0.5f, 1.f);
    t->m_inputs.push_back(InputDesc(StringID(Arm0StateInput), InputType_U32));
    t->m_inputs.push_back(InputDesc(StringID(Arm0AngleInput), InputType_F32));
    t->m_inputs.push_back(InputDesc(StringID(Arm0MovingInput), InputType_U32));
    t->m_inputs.push_back(InputDesc(StringID(AllArmsInput), InputType_U32));
    typedef BlendTreeNodeChooseBranch_Template<AnimTreeResult> Choose;
    Choose* choose = Choose::CreateNewObjectStatic();
    choose->m_name = StringID("arm");
    for (const ArmAnim& a : ArmAnims) {
        SubAnim_Template sub;
        sub.m_name = StringID(a.sub);
        sub.m_trackPath = Path(fileOf(a.path));
        sub.m_loop = a.loop;
        t->m_subAnimSet.m_subAnims.push_back(sub);
        AnimTreeNodePlayAnim_Template* play = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
        play->m_animationName = StringID(a.sub);
        if (a.pointing) {
            play->m_proceduralCursor.m_inputName = StringID(Arm0AngleInput);
            play->m_proceduralCursor.m_inMin = ArmPi;
            play->m_proceduralCursor.m_inMax = 2.f * ArmPi;
        }
        choose->m_children.push_back(play);
        Choose::BlendLeaf leaf;
        if (a.state != 0) {
            CriteriaDesc c;
            c.m_inputName = StringID(Arm0StateInput);
            c.m_operator = StringID(Criteria::OperatorIds[Criteria::Code_Equal]);
            c.m_value = f32(a.state);
            leaf.m_criteria.push_back(c);
        }
        choose->m_leaves.push_back(leaf);
    }
    t->m_tree.m_nodes.push_back(choose);
    return t;
}

TextureGraphicComponent_Template* look(const char* texture, const Color& color) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_color = color;
    return t;
}

// A plank of the pool's platforms' length to stand on.
DemoPlankComponent_Template* plank() {
    DemoPlankComponent_Template* t = DemoPlankComponent_Template::CreateNewObjectStatic();
    t->m_halfWidth = PoolPlatformHalfLength;
    t->m_halfHeight = 0.f;
    t->m_box = 0;
    return t;
}

// It sinks under one hero (weight 1) towards its deepest, quickly enough to
// show within a second.
Bor_SinkingPlatformComponent_Template* sinking() {
    Bor_SinkingPlatformComponent_Template* t = Bor_SinkingPlatformComponent_Template::CreateNewObjectStatic();
    t->m_sinkWeight = 0.5f;
    t->m_maxSinkDepth = SinkingMaxDepth;
    t->m_sinkSpeed = 0.03f;
    t->m_riseSpeed = 0.03f;
    return t;
}

// A lively float: small bobbing, a quick spring, and a tilt that shows when
// the hero stands off its middle.
Bor_WaterFloatingPlatformComponent_Template* floating() {
    Bor_WaterFloatingPlatformComponent_Template* t =
        Bor_WaterFloatingPlatformComponent_Template::CreateNewObjectStatic();
    t->m_tiltPerTorque = 0.3f;
    t->m_bobMid = 0.1f;
    t->m_bobMax = 0.2f;
    t->m_rockMinAngle = Angle(0.03f);
    t->m_rockMaxAngle = Angle(0.06f);
    t->m_landingImpulseFactor = 0.05f;
    return t;
}

// A fish wandering a little around its place, its ripple on the surface.
Bor_WaterPerturbationComponent_Template* swimmer() {
    Bor_WaterPerturbationComponent_Template* t = Bor_WaterPerturbationComponent_Template::CreateNewObjectStatic();
    t->m_surfaceFXPath = Path(RippleTemplatePath);
    t->m_wanderRangeX = 1.5f;
    t->m_wanderRangeY = 0.5f;
    t->m_wanderSpeed = 0.5f;
    return t;
}

// The rope's chain: the root at the beam, then the body and the two legs,
// each hanging from the one before. They are the walker's bone names, so
// that its bank draws them; the bank's templates give them their lengths
// (the walker's body and legs), which the skeleton's rest pose repeats.
const struct {
    const char* name;
    f32 length;
} RopeChain[] = {{"body", 0.8f}, {"leg_l", 0.5f}, {"leg_r", 0.5f}};
constexpr f32 RopeLength = 1.8f;
const Vec2d RopeBoxMin(-0.6f, -RopeLength);
const Vec2d RopeBoxMax(0.6f, 0.1f);
// The walker's patches are 0.7 across: the rope's bones a quarter of that.
constexpr f32 RopeThickness = 0.25f;

std::vector<u8> ropeSkeletonBytes() {
    tools::SkeletonBuilder b;
    i32 parent = b.bone("root");
    b.rest(parent).m_length = 0.001f;
    for (const auto& link : RopeChain) {
        const i32 bone = b.bone(link.name, parent);
        // The first bone hangs straight down; each one after it goes on
        // from its parent's end the same way.
        b.rest(bone).m_angleLocal = parent == 0 ? -MTH_PIBY2 : 0.f;
        b.rest(bone).m_length = link.length;
        parent = bone;
    }
    return b.write();
}

// The rope standing still at its rest pose, thinned across.
std::vector<u8> ropeTrackBytes() {
    AnimTrackBonePAS still = armKey(0, 0.f);
    tools::TrackBuilder b;
    b.ranges(ArmPi, 2.f, 2.f);
    b.bone({still}); // root
    still.m_scaleY = i16(RopeThickness * 16384.f);
    for (u32 i = 1; i < RopeBones; ++i)
        b.bone({still});
    b.skeleton(RopeSkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.track().m_lastFrame = 29.f;
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = RopeBoxMin;
    b.track().m_boxMax = RopeBoxMax;
    return b.write();
}

// A body on each bone's start, pinned at the top, and one on the last
// bone's end; a link of fixed length along each bone. Its polyline runs
// from the top down (climbing up goes toward its start), of the rope's
// material; it swings a little way either side.
Bor_SwingRopeComponent_Template* rope() {
    Bor_SwingRopeComponent_Template* t = Bor_SwingRopeComponent_Template::CreateNewObjectStatic();
    std::string previous;
    for (const auto& link : RopeChain) {
        const char* name = link.name;
        SoftPlatformComponent_Template::BodyData body;
        body.m_boneName = name;
        body.m_static = previous.empty() ? 1 : 0;
        t->m_bodies.push_back(body);
        if (!previous.empty()) {
            SoftPlatformComponent_Template::ConstraintData link;
            link.m_boneA = previous;
            link.m_boneB = name;
            link.m_limitLength = 1;
            link.m_stiffness = 30.f;
            link.m_damping = 2.f;
            t->m_constraints.push_back(link);
        }
        previous = name;
    }
    SoftPlatformComponent_Template::BodyData end;
    end.m_boneName = previous + "*";
    t->m_bodies.push_back(end);
    SoftPlatformComponent_Template::ConstraintData last;
    last.m_boneA = previous;
    last.m_boneB = end.m_boneName;
    last.m_limitLength = 1;
    last.m_stiffness = 30.f;
    last.m_damping = 2.f;
    t->m_constraints.push_back(last);
    t->m_gameMaterial = Path(RopeMaterialPath);
    t->m_usePolyline = 1;
    t->m_swingAmplitude = Angle(0.6f);
    return t;
}

// Climbable, climbed up and down, not solid, no obstacle to the hang and
// climb boxes (as the lianas' material).
std::vector<u8> ropeMaterialBytes() {
    Bor_GameMaterial_Template m;
    m.m_solid = 0;
    m.m_climbFromPoint = 1;
    m.m_reserved1 = 1; // vertical climb
    m.m_noHangClimbCollision = 1;
    return tools::writeGameMaterialFile(m);
}

// The dive for every player once one of them enters the box: a global
// power-up.
TriggerComponent_Template* diveGift() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToActivator = 1;
    Bor_EventPowerUp* dive = new Bor_EventPowerUp();
    dive->m_powerUp = Bor_PowerUpManager::Swim;
    dive->m_enable = 1;
    t->setOnEnterEvent(dive);
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    // The swing's box: below the pivot, around where the rope hangs, above
    // the pit (a jump from the bank's edge reaches it, a walk on the bank
    // does not).
    out.push_back({SwingTemplatePath, templateBytes({demoPlayerBox(Vec2d(1.2f, 4.f)), swingArm(), swing()})});
    const f32 folded = ArmFoldedScale;
    out.push_back({ArmIdleTrackPath, armTrackBytes(folded, folded, 29, false)});
    out.push_back({ArmOpeningTrackPath, armTrackBytes(folded, 1.f, ArmTransitionFrames, true)});
    out.push_back({ArmOpenTrackPath, armSweepTrackBytes()});
    out.push_back({ArmClosingTrackPath, armTrackBytes(1.f, folded, ArmTransitionFrames, true)});
    out.push_back({DanceTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.4f, 1.f)), demoSelfTrigger(),
                                                     relay(DemoEventRelayComponent::Kind_SnapDance)})});
    out.push_back({DiveGiftTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.5f, 2.f)), diveGift()})});
    // The platforms' stick events reach their component through the object
    // controller (which has no object to drive: the plank is the actor's).
    out.push_back({FloatingTemplatePath,
                   templateBytes({plank(), ObjectControllerComponent_Template::CreateNewObjectStatic(), floating(),
                                  look(demo::GroundTexturePath, Color(0.8f, 0.6f, 0.3f, 1.f))})});
    out.push_back(
        {SinkingTemplatePath, templateBytes({plank(), ObjectControllerComponent_Template::CreateNewObjectStatic(),
                                             sinking(), look(demo::GroundTexturePath, Color(0.5f, 0.4f, 0.3f, 1.f))})});
    out.push_back(
        {SwimmerTemplatePath, templateBytes({swimmer(), look(demo::LampTexturePath, Color(1.f, 0.5f, 0.1f, 1.f))})});
    out.push_back({RippleTemplatePath, templateBytes({look(demo::LampTexturePath, Color(0.8f, 0.9f, 1.f, 0.6f))})});
    out.push_back({RopeTemplatePath,
                   templateBytes({demostillprop::look(fileOf(RopeTrackPath), Color(0.7f, 0.5f, 0.3f, 1.f)), rope()})});
    out.push_back({RopeSkeletonPath, ropeSkeletonBytes()});
    out.push_back({RopeTrackPath, ropeTrackBytes()});
    out.push_back({RopeMaterialPath, ropeMaterialBytes()});
    // The spot player 1 joins at: a bare marker.
    out.push_back({RopeSpotTemplatePath, templateBytes({})});
    return out;
}

void addDependencies(AnimationDependenciesMap& map) {
    for (const ArmAnim& a : ArmAnims)
        demostillprop::addDependencies(map, a.path, fileOf(demowalker::SkeletonPath), ArmBoxMin, ArmBoxMax);
    demostillprop::addDependencies(map, RopeTrackPath, fileOf(RopeSkeletonPath), RopeBoxMin, RopeBoxMax);
}

void placeActors(Scene& level, const char* markConfig, const Layout& at, bool rope, bool danceSpot) {
    // The ground along the way, from the lead before the pool (if any) past
    // the pit: the basin the pool fills, the bank, the pit and the ground
    // beyond it; its points run left to right (its top is the side walked on).
    const f32 near = at.poolNearX;
    const f32 poolFar = at.poolFarX();
    const f32 pitNear = at.pitNearX();
    const f32 pitFar = at.pitFarX();
    std::vector<Vec2d> road;
    if (at.leadLength > 0.f)
        road.push_back(Vec2d(near - at.dir * at.leadLength, RoadY));
    for (const Vec2d& p : {Vec2d(near, RoadY), Vec2d(near, PoolBottomY), Vec2d(poolFar, PoolBottomY),
                           Vec2d(poolFar, RoadY), Vec2d(pitNear, RoadY), Vec2d(pitNear, PitBottomY),
                           Vec2d(pitFar, PitBottomY), Vec2d(pitFar, RoadY), Vec2d(at.farEndX(), RoadY)})
        road.push_back(p);
    if (at.dir < 0.f)
        std::reverse(road.begin(), road.end());
    Frise* ground = frieze(level, RoadName, demo::GroundFriezeConfigPath, {}, 0.f);
    for (const Vec2d& p : road)
        ground->getPointsList().addPoint(p);
    // The water, with itself on the left of its outline (its surface runs
    // right to left), a little in front of the basin.
    const f32 poolLeft = std::fmin(near, poolFar);
    const f32 poolRight = std::fmax(near, poolFar);
    // Friezes of one depth draw in the order of their addresses, which differ
    // from run to run: the pool's transparent look stands a step behind the
    // ground, the water and the marks a step in front of it (and behind the
    // hero). A step of 0.01 is wider than the fluid's own depth offsets and
    // the renderer's address bias; all of them stay in the ground's depth range.
    constexpr f32 Step = 0.01f;
    Frise* pool = frieze(
        level, PoolName, PoolFriezeConfigPath,
        {Vec2d(poolLeft, PoolBottomY), Vec2d(poolRight, PoolBottomY), Vec2d(poolRight, RoadY), Vec2d(poolLeft, RoadY)},
        -Step);
    pool->getPointsList().setLoop(1);
    pool->getPointsList().checkLoop();
    frieze(level, "pool_water", PoolWaterFriezeConfigPath,
           {Vec2d(poolLeft, RoadY - PoolWaterDepth * 0.5f), Vec2d(poolRight, RoadY - PoolWaterDepth * 0.5f)}, Step);
    // The beam the swing hangs from, and the mark on the ground where the
    // dance spot is.
    const f32 swingX = at.swingX();
    const f32 danceX = at.danceX();
    frieze(level, "swing_beam", markConfig, {Vec2d(swingX - 0.4f, SwingY + 0.2f), Vec2d(swingX + 0.4f, SwingY + 0.2f)},
           Step);
    frieze(level, "dance_mark", markConfig, {Vec2d(danceX - 0.5f, RoadY + 0.25f), Vec2d(danceX + 0.5f, RoadY + 0.25f)},
           Step);
    actor(level, SwingName, SwingTemplatePath, Vec2d(swingX, SwingY));
    if (rope) {
        const f32 ropeX = at.ropeX();
        frieze(level, "rope_beam", markConfig,
               {Vec2d(ropeX - 0.3f, RopeTopY + 0.2f), Vec2d(ropeX + 0.3f, RopeTopY + 0.2f)}, Step);
        actor(level, RopeName, RopeTemplatePath, Vec2d(ropeX, RopeTopY));
        actor(level, RopeSpotName, RopeSpotTemplatePath, Vec2d(at.ropeSpotX(), RoadY + 0.5f));
    }
    if (danceSpot)
        actor(level, DanceName, DanceTemplatePath, Vec2d(danceX, RoadY + 0.5f));
    actor(level, "dive_gift", DiveGiftTemplatePath, Vec2d(at.diveGiftX, RoadY + 1.f));
    // The pool's objects, drawn a step in front of the water.
    const struct {
        const char* name;
        const char* path;
        f32 offset, y;
        Vec2d scale;
    } objects[] = {
        {FloatingName, FloatingTemplatePath, at.floatingOffset, RoadY, Vec2d(2.f * PoolPlatformHalfLength, 0.3f)},
        {SinkingName, SinkingTemplatePath, at.sinkingOffset, RoadY, Vec2d(2.f * PoolPlatformHalfLength, 0.3f)},
        {SwimmerName, SwimmerTemplatePath, SwimmerOffset, SwimmerY, Vec2d(0.6f, 0.3f)},
    };
    for (const auto& o : objects) {
        Actor* a = Actor::CreateNewObjectStatic();
        a->setTemplatePath(Path(o.path));
        a->setUserFriendly(String8(o.name));
        a->setLocalInitialPos(Vec3d(near + at.dir * o.offset, o.y, 2.f * Step));
        a->setLocalInitialScale(o.scale);
        level.registerPickable(a);
    }
}

} // namespace demowater
} // namespace ZOK
