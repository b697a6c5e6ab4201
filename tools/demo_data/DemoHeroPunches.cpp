#include "tools/demo_data/DemoHeroPunches.h"

#include <cmath>
#include <cstdio>

#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/AnimTreeNodes.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/camera/CameraShake.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/InputCriterias.h"
#include "engine/physics/PhysShapes.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "game/player/states/Bor_PCStateDeadSoul.h"
#include "game/player/states/Bor_PCStateDeath.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/platforms/HingePlatformComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoHeroAnimation.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demohero {

namespace {

constexpr f32 Pi = 3.14159f;

AnimTrackBonePAS key(u16 frame, f32 radians) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    // The stored angle is a half turn in 32768ths: a turn beyond it (the
    // tornado's spin) wraps into [-pi, pi).
    const f32 wrapped = std::remainder(radians, 2.f * Pi);
    const long units = std::lround(wrapped / Pi * 32768.f);
    k.m_angle = i16(units > 32767 ? 32767 : (units < -32768 ? -32768 : units));
    k.m_scaleX = k.m_scaleY = 16384;
    return k;
}

// A point of the body bone at (ahead, up) from the hips, as the hero faces
// right: the body points up, and its across axis points behind.
void bodyPoint(tools::SkeletonBuilder& b, u32 polyline, int body, f32 ahead, f32 up) {
    b.point(polyline, body, Vec2d(up / BodyLength, -ahead));
}

AnimGameplayEvent* gameplayMarker(const char* name) {
    AnimGameplayEvent* e = new AnimGameplayEvent();
    e->m_name = StringID(name);
    return e;
}

AnimGameplayEvent* gameplayMarker(u32 id) {
    AnimGameplayEvent* e = new AnimGameplayEvent();
    e->m_name = StringID(id);
    return e;
}

AnimPolylineEvent* polylineMarker(const char* name, const char* polyline) {
    AnimPolylineEvent* e = new AnimPolylineEvent();
    e->m_name = StringID(name);
    e->m_polylineName = StringID(polyline);
    return e;
}

// A punch track over the hero's skeleton: the arm from one angle to
// another (radians from its rest, hanging down), the legs apart, over
// frames, the polylines shown from the start.
tools::TrackBuilder& punchTrack(tools::TrackBuilder& b, f32 armFrom, f32 armTo, u16 at, u16 last, f32 legs,
                                std::initializer_list<const char*> polylines) {
    b.ranges(Pi, 2.f, 2.f);
    b.skeleton(SkeletonPath);
    b.bank(BankName, TexturePath);
    b.patchFrame(0.f, {{StringID(BankName), StringID(BankName)}});
    b.polylineFrame(0.f, polylines);
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = Vec2d(-0.5f, -LegLength);
    b.track().m_boxMax = Vec2d(0.5f, BodyLength + HeadLength);
    b.bone({key(0, 0.f)});                                       // root
    b.bone({key(0, 0.f)});                                       // body
    b.bone({key(0, 0.f)});                                       // head
    b.bone({key(0, armFrom), key(at, armTo), key(last, armTo)}); // arm
    b.bone({key(0, legs)});                                      // leg_l
    b.bone({key(0, -legs)});                                     // leg_r
    b.track().m_lastFrame = f32(last);
    return b;
}

constexpr f32 ArmBack = -0.9f;  // pulled back, behind the body
constexpr f32 ArmAhead = 1.57f; // straight ahead
constexpr f32 ArmUp = 2.9f;     // raised over the head

std::vector<u8> chargeTrackBytes(u32 frames) {
    tools::TrackBuilder b;
    punchTrack(b, 0.f, ArmBack, u16(frames / 3), u16(frames - 1), 0.35f, {});
    return b.write();
}

std::vector<u8> comboTrackBytes(u32 variant, bool air) {
    // A quick jab: the hit at frame 9, the window for the next at 10, the
    // point from which it may be left at 16, over 21 frames.
    tools::TrackBuilder b;
    const f32 reach = ArmAhead + (air ? 0.12f : 0.2f) * f32(variant) - (air ? 0.3f : 0.1f);
    punchTrack(b, ArmBack * 0.5f, reach, 8, 20, air ? 0.6f : 0.3f, {PolylinePunch});
    b.event(9.f, polylineMarker(Bor_PlayerInputIds::MarkerHitPerform, PolylinePunch));
    b.event(10.f, gameplayMarker(Bor_PlayerInputIds::MarkerCombo));
    b.event(16.f, gameplayMarker(Bor_PlayerInputIds::MarkerHitInterruptible));
    return b.write();
}

std::vector<u8> tornadoTrackBytes() {
    // The arm swung from ahead up over the head: a permanent hit between
    // its two edges.
    tools::TrackBuilder b;
    punchTrack(b, ArmAhead, ArmUp, 19, 20, 0.5f,
               {Bor_PlayerInputIds::PolylinePermanentA, Bor_PlayerInputIds::PolylinePermanentB});
    return b.write();
}

std::vector<u8> crushFallTrackBytes() {
    tools::TrackBuilder b;
    punchTrack(b, ArmUp, ArmUp, 1, 19, 0.15f, {});
    return b.write();
}

std::vector<u8> crushImpactTrackBytes() {
    tools::TrackBuilder b;
    using namespace Bor_PlayerInputIds;
    punchTrack(b, ArmUp, -0.2f, 4, 17, 0.7f, {PolylineCrushImpact, PolylineCrushSideA, PolylineCrushSideB});
    b.event(1.f, polylineMarker(MarkerCrushImpact, PolylineCrushImpact));
    return b.write();
}

// The sub-animation names of the combo's variants.
std::string comboName(u32 variant, bool air) {
    char name[32];
    std::snprintf(name, sizeof(name), air ? "combo_air_%u" : "combo_ground_%u", variant);
    return name;
}

std::string comboFile(u32 variant, bool air) { return "hero_" + comboName(variant, air) + ".anm"; }

AnimTreeNodePlayAnim_Template* play(const char* anim) {
    AnimTreeNodePlayAnim_Template* t = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    t->m_animationName = StringID(anim);
    return t;
}

typedef BlendTreeNodeChooseBranch_Template<AnimTreeResult> Choose;

// One leaf whose input equals value; none for a default leaf.
void leaf(Choose* node, const char* input, f32 value, bool always = false) {
    Choose::BlendLeaf l;
    if (!always) {
        CriteriaDesc c;
        c.m_inputName = StringID(input);
        c.m_operator = StringID(Criteria::OperatorIds[Criteria::Code_Equal]);
        c.m_value = value;
        l.m_criteria.push_back(c);
    }
    node->m_leaves.push_back(l);
}

} // namespace

std::vector<u8> releaseTrackBytes() {
    // The front punch: a preview marker on the polyline of one point (no
    // shape of its own: the previous stays), the hit on the twelve-point
    // polyline at frame 8, the point from which it may be left at 16.
    tools::TrackBuilder b;
    using namespace Bor_PlayerInputIds;
    punchTrack(b, ArmBack, ArmAhead, 7, 24, 0.45f, {PolylinePunchPoint, PolylinePunchWide});
    b.event(2.f, polylineMarker(MarkerHitPreview, PolylinePunchPoint));
    b.event(8.f, polylineMarker(MarkerHitPerform, PolylinePunchWide));
    b.event(16.f, gameplayMarker(MarkerHitInterruptible));
    return b.write();
}

// The hurt tracks: the hit reaction (arms up, left from frame 18), the
// crash flat on a wall, the death (its effect, soul and restore markers),
// the soul's own death, the floating soul and the revive flight.
std::vector<u8> hitReceiveTrackBytes() {
    tools::TrackBuilder b;
    punchTrack(b, ArmUp, ArmAhead, 10, 30, 0.5f, {});
    b.event(18.f, gameplayMarker(Bor_PlayerInputIds::MarkerHitInterruptible));
    return b.write();
}

std::vector<u8> hitCrashTrackBytes() {
    tools::TrackBuilder b;
    punchTrack(b, ArmUp, ArmUp, 1, 40, 0.8f, {});
    return b.write();
}

std::vector<u8> deathTrackBytes() {
    tools::TrackBuilder b;
    punchTrack(b, ArmAhead, ArmUp, 20, 60, 0.9f, {});
    b.event(4.f, gameplayMarker(StateDeath::FxMarker));
    b.event(36.f, gameplayMarker(StateDeath::SoulMarker));
    b.event(48.f, gameplayMarker(StateDeath::RestoreMarker));
    return b.write();
}

std::vector<u8> soulDeathTrackBytes() {
    tools::TrackBuilder b;
    punchTrack(b, ArmUp, ArmBack, 20, 40, 0.2f, {});
    return b.write();
}

std::vector<u8> floatTrackBytes(f32 arm, u16 last) {
    tools::TrackBuilder b;
    punchTrack(b, arm, arm, 1, last, 0.1f, {});
    return b.write();
}

// The boxer's jab, over the hero's skeleton and looping every 30 frames:
// the jab box shapes and aims the hit at frame 2, hits between frames 4
// and 16, its arm out and back.
std::vector<u8> boxerTrackBytes() {
    tools::TrackBuilder b;
    punchTrack(b, ArmBack, ArmAhead, 6, 29, 0.3f, {PolylinePunch});
    AnimPolylineEvent* aim = new AnimPolylineEvent();
    aim->m_name = StringID(0xF412692Bu);
    aim->m_polylineName = StringID(PolylinePunch);
    b.event(2.f, aim);
    b.event(4.f, polylineMarker("MRK_Perform_Hit_Start", PolylinePunch));
    b.event(16.f, polylineMarker("MRK_Perform_Hit_Stop", PolylinePunch));
    return b.write();
}

// The guard, looping every 60 frames: the window opened at its first frame
// and never closed.
std::vector<u8> guardTrackBytes() {
    tools::TrackBuilder b;
    punchTrack(b, ArmAhead, ArmAhead, 1, 59, 0.3f, {});
    b.event(0.f, polylineMarker("MRK_Perform_Hit_Start", "guard"));
    return b.write();
}

// The spitter's spit, looping every 90 frames (1.5 s): the arm raised, then
// the spit's marker at frame 45.
std::vector<u8> spitterTrackBytes() {
    tools::TrackBuilder b;
    punchTrack(b, ArmUp, ArmAhead, 45, 89, 0.2f, {});
    b.event(45.f, gameplayMarker("MRK_Perform_Hit"));
    return b.write();
}

std::vector<std::string> comboTrackPaths() {
    std::vector<std::string> paths;
    for (u32 v = 0; v < ComboGroundVariants; ++v)
        paths.push_back(std::string(AnimFolder) + comboFile(v, false));
    for (u32 v = 0; v < ComboAirVariants; ++v)
        paths.push_back(std::string(AnimFolder) + comboFile(v, true));
    return paths;
}

std::vector<std::pair<std::string, std::vector<u8>>> attackerTracks() {
    std::vector<std::pair<std::string, std::vector<u8>>> tracks;
    tracks.push_back({BoxerTrackPath, boxerTrackBytes()});
    tracks.push_back({SpitterTrackPath, spitterTrackBytes()});
    tracks.push_back({GuardTrackPath, guardTrackBytes()});
    return tracks;
}

std::vector<std::pair<std::string, std::vector<u8>>> punchTracks() {
    std::vector<std::pair<std::string, std::vector<u8>>> tracks;
    tracks.push_back({ChargeTrackPath, chargeTrackBytes(ChargeFrames)});
    tracks.push_back({ChargeLoopTrackPath, chargeTrackBytes(20)});
    tracks.push_back({ReleaseTrackPath, releaseTrackBytes()});
    tracks.push_back({TornadoTrackPath, tornadoTrackBytes()});
    tracks.push_back({CrushFallTrackPath, crushFallTrackBytes()});
    tracks.push_back({CrushImpactTrackPath, crushImpactTrackBytes()});
    tracks.push_back({HitReceiveTrackPath, hitReceiveTrackBytes()});
    tracks.push_back({HitCrashTrackPath, hitCrashTrackBytes()});
    tracks.push_back({DeathTrackPath, deathTrackBytes()});
    tracks.push_back({SoulDeathTrackPath, soulDeathTrackBytes()});
    tracks.push_back({DeadSoulTrackPath, floatTrackBytes(ArmUp, 30)});
    tracks.push_back({ReviveTrackPath, floatTrackBytes(ArmAhead, 30)});
    const std::vector<std::string> combos = comboTrackPaths();
    for (u32 i = 0; i < combos.size(); ++i) {
        const bool air = i >= ComboGroundVariants;
        tracks.push_back({combos[i], comboTrackBytes(air ? i - ComboGroundVariants : i, air)});
    }
    return tracks;
}

void addHitPolylines(tools::SkeletonBuilder& b, int body) {
    using namespace Bor_PlayerInputIds;
    // The jab's box ahead of the body, from the hips' height up to the head.
    const u32 punch = b.polyline(PolylinePunch, 1);
    for (const Vec2d& p : {Vec2d(0.2f, -0.4f), Vec2d(0.2f, 0.5f), Vec2d(1.2f, 0.5f), Vec2d(1.2f, -0.4f)})
        bodyPoint(b, punch, body, p.x, p.y);
    // The front punch: one point at the fist, and a rounded reach of twelve.
    bodyPoint(b, b.polyline(PolylinePunchPoint), body, 1.1f, 0.1f);
    const u32 wide = b.polyline(PolylinePunchWide, 1);
    for (u32 i = 0; i < 12; ++i) {
        const f32 a = -1.4f + 2.8f * f32(i) / 11.f;
        bodyPoint(b, wide, body, 0.2f + 2.4f * std::cos(a), 0.05f + 0.5f * std::sin(a));
    }
    // The crush: under the feet, and at either side.
    const u32 impact = b.polyline(PolylineCrushImpact, 1);
    for (const Vec2d& p : {Vec2d(-0.5f, -0.3f), Vec2d(-0.5f, -0.8f), Vec2d(0.5f, -0.8f), Vec2d(0.5f, -0.3f)})
        bodyPoint(b, impact, body, p.x, p.y);
    const u32 sideA = b.polyline(PolylineCrushSideA, 1);
    for (const Vec2d& p : {Vec2d(-1.4f, -0.45f), Vec2d(-1.4f, 0.2f), Vec2d(-0.4f, 0.2f), Vec2d(-0.4f, -0.45f)})
        bodyPoint(b, sideA, body, p.x, p.y);
    const u32 sideB = b.polyline(PolylineCrushSideB, 1);
    for (const Vec2d& p : {Vec2d(0.4f, -0.45f), Vec2d(0.4f, 0.2f), Vec2d(1.4f, 0.2f), Vec2d(1.4f, -0.45f)})
        bodyPoint(b, sideB, body, p.x, p.y);
    // The permanent hit's two edges: the near one upward, the far one
    // downward, so that the four points go round.
    const u32 edgeA = b.polyline(PolylinePermanentA);
    bodyPoint(b, edgeA, body, 0.2f, -0.4f);
    bodyPoint(b, edgeA, body, 0.2f, 0.5f);
    const u32 edgeB = b.polyline(PolylinePermanentB);
    bodyPoint(b, edgeB, body, 1.3f, 0.5f);
    bodyPoint(b, edgeB, body, 1.3f, -0.4f);
}

void addPunchAnims(AnimatedComponent_Template* anim) {
    const struct {
        std::string name;
        std::string file;
        i32 loop;
    } subs[] = {{"charge", "hero_charge.anm", 0},
                {"charge_loop", "hero_charge_loop.anm", 1},
                {"release", "hero_release.anm", 0},
                {"tornado", "hero_tornado.anm", 0},
                {"crush_fall", "hero_crush_fall.anm", 1},
                {"crush_impact", "hero_crush_impact.anm", 0},
                {"hit_receive", "hero_hit_receive.anm", 0},
                {"hit_crash", "hero_hit_crash.anm", 0},
                {"death", "hero_death.anm", 0},
                {"soul_death", "hero_soul_death.anm", 0},
                {"dead_soul", "hero_dead_soul.anm", 1},
                {"revive", "hero_revive.anm", 1}};
    for (const auto& s : subs) {
        SubAnim_Template sub;
        sub.m_name = StringID(s.name.c_str());
        sub.m_trackPath = Path(s.file.c_str());
        sub.m_loop = s.loop;
        anim->m_subAnimSet.m_subAnims.push_back(sub);
    }
    for (bool air : {false, true})
        for (u32 v = 0; v < (air ? ComboAirVariants : ComboGroundVariants); ++v) {
            SubAnim_Template sub;
            sub.m_name = StringID(comboName(v, air).c_str());
            sub.m_trackPath = Path(comboFile(v, air).c_str());
            sub.m_loop = 0;
            anim->m_subAnimSet.m_subAnims.push_back(sub);
        }
    using namespace Bor_PlayerInputIds;
    const char* punchType = AnimInputNames[19];
    const char* inAir = AnimInputNames[10];
    const char* crushFinished = AnimInputNames[HitReleaseSlot_CrushFinished];
    const char* variant = AnimInputNames[HitReleaseSlot_ComboVariant];
    // The charge: its non-looping part, then its loop.
    AnimTreeNodeSequence_Template* charge = AnimTreeNodeSequence_Template::CreateNewObjectStatic();
    charge->m_name = StringID("HitPrepare");
    charge->m_children.push_back(play("charge"));
    charge->m_children.push_back(play("charge_loop"));
    anim->m_tree.m_nodes.push_back(charge);
    // The release: the crush (its fall, then its impact), the dashes, or
    // the punch.
    Choose* crush = Choose::CreateNewObjectStatic();
    crush->m_children.push_back(play("crush_fall"));
    crush->m_children.push_back(play("crush_impact"));
    leaf(crush, crushFinished, 0.f);
    leaf(crush, crushFinished, 1.f);
    Choose* release = Choose::CreateNewObjectStatic();
    release->m_name = StringID("HitRelease");
    release->m_children.push_back(crush);
    release->m_children.push_back(play("tornado"));
    release->m_children.push_back(play("tornado"));
    release->m_children.push_back(play("release"));
    leaf(release, punchType, 1.f);
    leaf(release, punchType, 3.f);
    leaf(release, punchType, 11.f);
    leaf(release, punchType, 0.f, true);
    anim->m_tree.m_nodes.push_back(release);
    // The combo: the ground variants or the air ones by the variant input.
    Choose* combo = Choose::CreateNewObjectStatic();
    combo->m_name = StringID("PunchCombo");
    for (bool air : {false, true}) {
        Choose* variants = Choose::CreateNewObjectStatic();
        for (u32 v = 0; v < (air ? ComboAirVariants : ComboGroundVariants); ++v) {
            variants->m_children.push_back(play(comboName(v, air).c_str()));
            leaf(variants, variant, f32(v));
        }
        combo->m_children.push_back(variants);
        leaf(combo, inAir, air ? 1.f : 0.f);
    }
    anim->m_tree.m_nodes.push_back(combo);
    // The hurt states, one track each.
    const struct {
        StringID action;
        const char* anim;
    } hurt[] = {{StringID("HitReceive"), "hit_receive"},
                {StringID("HitReceiveCrash"), "hit_crash"},
                {StringID("DEATH"), "death"},
                {StringID(StateDeath::SoulDeathAction), "soul_death"},
                {StringID(StateDeadSoul::AnimAction), "dead_soul"},
                {StringID(AnimRevive), "revive"}};
    for (const auto& h : hurt) {
        AnimTreeNodePlayAnim_Template* node = play(h.anim);
        node->m_name = h.action;
        anim->m_tree.m_nodes.push_back(node);
    }
}

} // namespace demohero

namespace demopunch {

std::vector<TemplateActorComponent*> plankComponents(TemplateActorComponent* look) {
    HingePlatformComponent_Template* hinge = HingePlatformComponent_Template::CreateNewObjectStatic();
    hinge->m_polylineParams.push_back(PolylineParameters());
    HingePlatformComponent_Template::HingeBoneData post;
    post.m_bone = StringID("post");
    // It swings up to 60 degrees either way.
    post.m_minAngle = Angle(true, -60.f);
    post.m_maxAngle = Angle(true, 60.f);
    hinge->m_hingeBones.push_back(post);
    return {look, hinge};
}

std::vector<TemplateActorComponent*> triggerComponents(TemplateActorComponent* look) {
    PhantomComponent_Template* phantom = PhantomComponent_Template::CreateNewObjectStatic();
    phantom->setShape(new PhysShapeBox(Vec2d(0.1f, 0.5f)));
    phantom->m_collisionFilter = 4; // an actor's phantom
    TriggerComponent_Template* trigger = TriggerComponent_Template::CreateNewObjectStatic();
    trigger->m_triggerOnHit = 1;
    trigger->m_triggerOnce = 0;
    trigger->m_useDetector = 0;
    EventTrigger* fired = new EventTrigger();
    fired->m_activated = 1;
    trigger->setOnEnterEvent(fired);
    return {look, phantom, trigger};
}

void addPunchShakes(CameraShakeConfig_Template& library) {
    for (u32 level = 0; level < Bor_PlayerInputIds::PunchShakeCount; ++level) {
        CameraShake shake;
        shake.m_name = StringID(Bor_PlayerInputIds::PunchShakes[level]);
        shake.m_intensity = 0.05f + 0.05f * f32(level);
        shake.m_duration = 0.25f + 0.1f * f32(level);
        shake.m_fadeOutTime = 0.15f;
        shake.m_shakeX.m_frequency = 9.f;
        shake.m_shakeY.m_frequency = 13.f;
        shake.m_shakeZ.m_amplitude = 0.f;
        shake.setup();
        library.m_shakes.push_back(shake);
    }
}

} // namespace demopunch

} // namespace ZOK
