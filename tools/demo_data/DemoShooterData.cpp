#include "tools/demo_data/DemoShooterData.h"

#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/MathConstants.h"
#include "core/math/Vec2d.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimatedComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demoshooter {

namespace {

using demorecords::templateBytes;

// The marker that ends the states whose end-marker flag is set.
constexpr u32 MarkerEnd = 0x582395E1u;

constexpr f32 BodyLength = 0.6f;
constexpr f32 LegLength = 0.5f;

// Bones in this order: root, body, leg_l, leg_r (the walker's, which its
// patch bank draws), mouth, belly.
std::vector<u8> skeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 body = b.bone("body", root);
    const i32 legL = b.bone("leg_l", root);
    const i32 legR = b.bone("leg_r", root);
    const i32 mouth = b.bone(MouthBone, root);
    const i32 belly = b.bone(SwallowBone, root);
    b.rest(root).m_length = 0.001f;
    b.rest(body).m_angleLocal = MTH_PIBY2;
    b.rest(body).m_length = BodyLength;
    b.rest(legL).m_angleLocal = -MTH_PIBY2;
    b.rest(legL).m_length = LegLength;
    b.rest(legR).m_angleLocal = -MTH_PIBY2;
    b.rest(legR).m_length = LegLength;
    // The mouth points ahead; its length is the vacuum's.
    b.rest(mouth).m_posLocal = Vec2d(MouthAhead, 0.f);
    b.rest(mouth).m_length = VacuumLength;
    b.rest(belly).m_posLocal = Vec2d(BellyAhead, 0.f);
    b.rest(belly).m_length = 0.001f;
    // The outline in the order the vacuum reads it (p0 at the mouth, p1
    // and p2 at the far end, p3 at the mouth: the mouth is the middle of p0
    // and p3), clockwise, the winding the stims' polygon sweep finds
    // bodies inside.
    const u32 vacuum = b.polyline(VacuumPolyline, 1);
    b.point(vacuum, mouth, Vec2d(0.f, 0.2f));
    b.point(vacuum, mouth, Vec2d(1.f, VacuumHalfWidth));
    b.point(vacuum, mouth, Vec2d(1.f, -VacuumHalfWidth));
    b.point(vacuum, mouth, Vec2d(0.f, -0.2f));
    return b.write();
}

AnimTrackBonePAS still() {
    AnimTrackBonePAS k;
    k.m_frame = 0;
    k.m_scaleX = 16384;
    k.m_scaleY = 16384;
    return k;
}

// The flight: one still frame looping, the walker's patches and the
// outline shown. Each loop sends the end marker: the states that play the
// flight and end on it (the base shot) go back to the normal state on it,
// the others let it pass.
std::vector<u8> trackBytes() {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    for (int bone = 0; bone < 6; ++bone)
        b.bone({still()});
    b.skeleton(SkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.polylineFrame(0.f, {VacuumPolyline});
    b.compress(true);
    b.track().m_lastFrame = 1.f;
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = Vec2d(-0.8f, -0.6f);
    b.track().m_boxMax = Vec2d(MouthAhead + VacuumLength, 1.f);
    AnimGameplayEvent* end = new AnimGameplayEvent();
    end->m_name = StringID(MarkerEnd);
    b.event(0.5f, end);
    return b.write();
}

// The hero's look: the flight under every state's animation name, so that
// whatever the machine asks for, the figure and its outline are there.
// The demo draws no animation per state: its tree is one node playing the
// flight, and the states' own looks are not drawn.
AnimatedComponent_Template* heroLook() {
    AnimatedComponent_Template* t = AnimatedComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    t->m_useBase = 0;
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    SubAnim_Template fly;
    fly.m_name = StringID(FlyName);
    fly.m_trackPath = Path(TrackFile);
    fly.m_loop = 1;
    t->m_subAnimSet.m_subAnims.push_back(fly);
    t->m_defaultAnim = StringID(FlyName);
    AnimTreeNodePlayAnim_Template* play = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    play->m_animationName = StringID(FlyName);
    t->m_tree.m_nodes.push_back(play);
    return t;
}

StickToPolylinePhysComponent_Template* flyer(f32 radius) {
    StickToPolylinePhysComponent_Template* t = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    t->m_radius = radius;
    return t;
}

Bor_ShooterControllerComponent_Template* heroController() {
    Bor_ShooterControllerComponent_Template* t = Bor_ShooterControllerComponent_Template::CreateNewObjectStatic();
    t->m_mouthBone = StringID(MouthBone);
    t->m_swallowBone = StringID(SwallowBone);
    t->m_baseShotPath = Path(ShotTemplatePath);
    PhysForceModifier& zone = t->m_vacuum.m_forceModifier;
    zone.m_shapeType = PhysForceModifier::ShapeType_Polyline;
    zone.m_polylineData.m_polylineName = StringID(VacuumPolyline);
    zone.m_force = Vec2d(-20.f, 0.f); // toward the mouth
    zone.m_radial = 1;
    return t;
}

Bor_ShooterActorParameterComponent_Template* vacuumable(u32 stackSize, const char* spawnPath) {
    Bor_ShooterActorParameterComponent_Template* t =
        Bor_ShooterActorParameterComponent_Template::CreateNewObjectStatic();
    t->m_stackData.m_stackSize = stackSize;
    if (spawnPath) {
        t->m_stackData.m_spawnPath = Path(spawnPath);
        t->m_stackData.m_projectileCount = 2;
    }
    return t;
}

} // namespace

std::vector<u8> heroBytes(AnimatedComponent_Template* look,
                          void (*tune)(Bor_ShooterControllerComponent_Template& controller)) {
    Bor_ShooterControllerComponent_Template* controller = heroController();
    if (tune)
        tune(*controller);
    return templateBytes({flyer(0.5f), look, controller});
}

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({HeroTemplatePath, heroBytes(heroLook(), nullptr)});
    out.push_back({ShotTemplatePath, templateBytes({flyer(0.2f), demowalker::animTemplate()})});
    out.push_back({EnemyTemplatePath, templateBytes({flyer(0.4f), demowalker::animTemplate(demowalker::family::Ground),
                                                     vacuumable(1, nullptr)})});
    out.push_back({PodTemplatePath, templateBytes({flyer(0.4f), demowalker::animTemplate(demowalker::family::Frog),
                                                   vacuumable(1, ShotTemplatePath)})});
    out.push_back({SkeletonPath, skeletonBytes()});
    out.push_back({TrackPath, trackBytes()});
    return out;
}

} // namespace demoshooter
} // namespace ZOK
