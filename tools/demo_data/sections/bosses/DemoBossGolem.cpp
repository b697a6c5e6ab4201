// The golem's arena (demo_data --boss golem): the golem (golem, x 6, twice
// the walker's size) stands on a skeleton of its own: the walker's bones,
// five face bones on its body (two brows, two eyes and a nose, each
// carrying a face piece) and its three weak-point bones at its foot, on
// the start's side (x 4.9). The zone golem_wake (x 1) wakes it as the hero walks
// in; the face appears when the wake-up ends, and it winds up at once,
// closing its weak point, and strikes. The hero, stopped before the weak
// points, steps back out of the blow's way and comes back when it has
// fallen, then punches the open weak point three times:
// golem_weak_point_b (the first), golem_weak_point_a, golem_weak_point_c,
// each opened when the golem stands again after its hit. The first two
// punches knock face pieces off (two, then three), flying up and away and
// fading; the third kills it, and the third weak point's links, the golem
// and map_end_golem (x 10), end the fight with the boss medal. The blows
// carry no stim: the golem only plays them.
#include <string>

#include "core/file/Path.h"
#include "core/math/MathConstants.h"
#include "core/string/String8.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"
#include "game/bosses/Bor_GolemAIComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/bosses/DemoBossArenas.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demobosses {

// The arena's own names, apart from the other arenas' (one unity batch).
namespace golem {

typedef Bor_GolemAIComponent Golem;

constexpr const char* GolemName = "golem";
constexpr const char* WakeName = "golem_wake";
constexpr const char* MapEndName = "map_end_golem";
constexpr const char* ClosingName = "seq_golem_end";
constexpr const char* GolemTemplatePath = "world/demo/boss_golem.act";
constexpr const char* BrowTemplatePath = "world/demo/boss_golem_brow.act";
constexpr const char* EyeTemplatePath = "world/demo/boss_golem_eye.act";
constexpr const char* NoseTemplatePath = "world/demo/boss_golem_nose.act";
constexpr const char* WeakPointTemplatePath = "world/demo/boss_golem_weak_point.act";
constexpr const char* SkeletonPath = "world/demo/anim/golem.skl";
constexpr f32 GolemX = 6.f;
constexpr f32 GolemScale = 2.f;
constexpr f32 WakeX = 1.f;
constexpr f32 MapEndX = 10.f;
// The weak points, by the golem's link tags, in the order it opens them.
struct WeakPointRow {
    const char* name;
    u32 tag;
};
constexpr WeakPointRow WeakPoints[3] = {
    {"golem_weak_point_b", Golem::WeakPoint2Tag},
    {"golem_weak_point_a", Golem::WeakPoint1Tag},
    {"golem_weak_point_c", Golem::WeakPoint3Tag},
};
// Their bones' start, from the golem's hips at scale 1: at its foot, on the
// start's side (the golem stands at twice that).
constexpr f32 WeakPointAhead = -0.55f;

// The golem's animations, each a track of the walker's keys on its
// skeleton: "Stand" and the wind-up loop, the others play once (the golem
// waits for the wake-up, the hit and the blow to end).
struct TrackRow {
    const char* name; // its sub-animation's name, or
    u32 id;           // its key, for a name the data has no text for
    const char* file; // in the walker's animation folder
    const char* path;
    u16 frames;
    i32 loop;
    f32 sway; // the body's lean at the middle (radians)
};
const TrackRow Tracks[] = {
    {"Stand", 0, "boss_golem_stand.anm", "world/demo/anim/boss_golem_stand.anm", 120, 1, 0.05f},
    {nullptr, Golem::WakeAnim, "boss_golem_wake.anm", "world/demo/anim/boss_golem_wake.anm", 60, 0, 0.2f},
    {nullptr, Golem::WindUpAnim, "boss_golem_windup.anm", "world/demo/anim/boss_golem_windup.anm", 120, 1, 0.35f},
    {"ATTACK", 0, "boss_golem_attack.anm", "world/demo/anim/boss_golem_attack.anm", 40, 0, -0.5f},
    {"hit", 0, "boss_golem_hit.anm", "world/demo/anim/boss_golem_hit.anm", 30, 0, 0.3f},
    {"DEATH", 0, "boss_golem_death.anm", "world/demo/anim/boss_golem_death.anm", 60, 0, 1.2f},
};

// The face: each piece's bone on the body, where it sits from the hips
// (scale 1, x toward the golem's right) and its bone's angle from level.
struct FaceRow {
    Bor_GolemAIComponent_Template::PieceSlot slot;
    const char* bone;
    const char* templatePath;
    f32 x, y, angle;
};
const FaceRow Face[] = {
    {Bor_GolemAIComponent_Template::EyeBrowLeft, "golem_brow_l", BrowTemplatePath, -0.16f, 0.78f, 0.2f},
    {Bor_GolemAIComponent_Template::EyeBrowRight, "golem_brow_r", BrowTemplatePath, 0.16f, 0.78f, -0.2f},
    {Bor_GolemAIComponent_Template::EyeLeft, "golem_eye_l", EyeTemplatePath, -0.16f, 0.62f, 0.f},
    {Bor_GolemAIComponent_Template::EyeRight, "golem_eye_r", EyeTemplatePath, 0.16f, 0.62f, 0.f},
    {Bor_GolemAIComponent_Template::Nose, "golem_nose", NoseTemplatePath, 0.f, 0.46f, 0.f},
};
// A face bone's own scale: the piece takes the golem's scale times it.
constexpr f32 PieceScale = 0.3f;
constexpr f32 BodyLength = 0.8f;

// The walker's four bones, then the face on the body and the weak points
// on the root.
std::vector<u8> skeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 body = b.bone("body", root);
    const i32 legL = b.bone("leg_l", root);
    const i32 legR = b.bone("leg_r", root);
    b.rest(root).m_length = 0.001f;
    b.rest(body).m_angleLocal = MTH_PIBY2;
    b.rest(body).m_length = BodyLength;
    b.rest(legL).m_angleLocal = -MTH_PIBY2;
    b.rest(legL).m_length = 0.5f;
    b.rest(legR).m_angleLocal = -MTH_PIBY2;
    b.rest(legR).m_length = 0.5f;
    // A child of the upright body starts at its tip: its offset runs down
    // the body (x) and across it (y, the world's x), and its angle is taken
    // from the body's.
    for (const FaceRow& row : Face) {
        const i32 bone = b.bone(row.bone, body);
        b.rest(bone).m_posLocal = Vec2d(row.y - BodyLength, row.x);
        b.rest(bone).m_angleLocal = row.angle - MTH_PIBY2;
        b.rest(bone).m_length = 0.1f;
        b.rest(bone).m_scale = Vec2d(PieceScale, PieceScale);
    }
    // The weak points' bones point up from the root (the animation's y runs
    // down), so the weak points stand upright.
    for (const u32 id : {Golem::WeakPoint1Bone, Golem::WeakPoint2Bone, Golem::WeakPoint3Bone}) {
        const i32 bone = b.bone(StringID(id), root);
        b.rest(bone).m_posLocal = Vec2d(WeakPointAhead, 0.f);
        b.rest(bone).m_angleLocal = MTH_PIBY2;
        b.rest(bone).m_length = 0.1f;
    }
    return b.write();
}

std::vector<u8> trackBytes(const TrackRow& row) {
    tools::TrackBuilder b;
    const u16 last = u16(row.frames - 1);
    walkerFightTrack(b, last, {walkerKey(0, 0.f), walkerKey(u16(row.frames / 2), row.sway), walkerKey(last, 0.f)});
    b.skeleton(SkeletonPath);
    return b.write();
}

SubAnim_Template subOf(const TrackRow& row) {
    SubAnim_Template sub;
    sub.m_name = row.name ? StringID(row.name) : StringID(row.id);
    sub.m_trackPath = Path(row.file);
    sub.m_loop = row.loop;
    return sub;
}

static_assert(sizeof(Tracks) / sizeof(Tracks[0]) == 6, "the golem's look lists its six animations");

std::vector<u8> golemBytes() {
    Bor_GolemAIComponent_Template* boss = Bor_GolemAIComponent_Template::CreateNewObjectStatic();
    boss->m_attackInterval = 6.f;
    boss->m_windUp = 2.f;
    boss->m_flightTime = 1.5f;
    boss->m_launchSpeed = 8.f;
    for (const FaceRow& row : Face) {
        boss->m_pieces[row.slot].m_path = Path(row.templatePath);
        boss->m_pieces[row.slot].m_bone = StringID(row.bone);
    }
    // Its tree plays each animation by its name; "Stand" (the first) at
    // load.
    AnimatedComponent_Template* look = demowalker::animatedTemplate(
        Color(0.6f, 0.6f, 0.55f, 1.f),
        {subOf(Tracks[0]), subOf(Tracks[1]), subOf(Tracks[2]), subOf(Tracks[3]), subOf(Tracks[4]), subOf(Tracks[5])});
    return demorecords::templateBytes({look, boss, LinkComponent_Template::CreateNewObjectStatic()});
}

// A face piece: the walker's look, tinted, walking in place.
std::vector<u8> pieceBytes(const Color& tint) {
    return demorecords::templateBytes(
        {demowalker::animatedTemplate(tint, {demowalker::subAnim("walk", demowalker::TrackFile, 1)})});
}

// The weak point the golem opens and closes: single-hit mode, its appear
// animation's marker exposing it, its hide animation's hiding it at once
// (the golem asks again every frame of its wind-up's end, which restarts
// it), its death animation's letting it be opened again; one punch of the
// players' faction (1) beats it.
constexpr const char* AppearFile = "boss_golem_wp_appear.anm";
constexpr const char* HideFile = "boss_golem_wp_hide.anm";
constexpr const char* DeathFile = "boss_golem_wp_death.anm";
constexpr const char* AppearPath = "world/demo/anim/boss_golem_wp_appear.anm";
constexpr const char* HidePath = "world/demo/anim/boss_golem_wp_hide.anm";
constexpr const char* DeathPath = "world/demo/anim/boss_golem_wp_death.anm";

std::vector<u8> weakPointBytes() {
    Bor_BossTobboAIComponent_Template* wp = Bor_BossTobboAIComponent_Template::CreateNewObjectStatic();
    wp->m_idleAnim = StringID("walk");
    wp->m_appearAnim = StringID("wp_appear");
    wp->m_hideAnim = StringID("wp_hide");
    wp->m_deathAnim = StringID("wp_death");
    wp->m_faction = 1;
    wp->m_heartCount = 0;
    wp->m_stompable = 0;
    static_cast<AIComponent_Template*>(wp)->m_faction = 0;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.6f));
    body->m_collisionFilter = 4;
    AnimLightComponent_Template* look = demowalker::animTemplate(Color(1.f, 0.3f, 0.3f, 1.f));
    for (const auto& [name, file] : {std::pair<const char*, const char*>{"wp_appear", AppearFile},
                                     std::pair<const char*, const char*>{"wp_hide", HideFile},
                                     std::pair<const char*, const char*>{"wp_death", DeathFile}})
        look->m_subAnimSet.m_subAnims.push_back(demowalker::subAnim(name, file, 0));
    return demorecords::templateBytes({look, body, wp, LinkComponent_Template::CreateNewObjectStatic()});
}

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({SkeletonPath, skeletonBytes()});
    for (const TrackRow& row : Tracks)
        out.push_back({row.path, trackBytes(row)});
    out.push_back({GolemTemplatePath, golemBytes()});
    out.push_back({BrowTemplatePath, pieceBytes(Color(0.25f, 0.2f, 0.2f, 1.f))});
    out.push_back({EyeTemplatePath, pieceBytes(Color(1.f, 1.f, 1.f, 1.f))});
    out.push_back({NoseTemplatePath, pieceBytes(Color(0.85f, 0.55f, 0.35f, 1.f))});
    out.push_back({WeakPointTemplatePath, weakPointBytes()});
    out.push_back({AppearPath, demowalker::markedWalkTrackBytes(Bor_BossTobboAIComponent::ExposeMarker, 6.f)});
    out.push_back({HidePath, demowalker::markedWalkTrackBytes(Bor_BossTobboAIComponent::HideMarker, 0.f)});
    out.push_back({DeathPath, demowalker::markedWalkTrackBytes(Bor_BossTobboAIComponent::DiedMarker, 30.f)});
    return out;
}

std::vector<const char*> dependencies() {
    return {GolemTemplatePath, BrowTemplatePath, EyeTemplatePath, NoseTemplatePath, WeakPointTemplatePath};
}

void place(Scene& level) {
    LinkComponent* partners = LinkComponent::CreateNewObjectStatic();
    for (const WeakPointRow& wp : WeakPoints) {
        partners->getChildren().push_back(ChildEntry(ObjectPath(wp.name)));
        partners->getChildren().back().addTag(StringID(wp.tag), String8("1"));
    }
    Actor* golem =
        demoplace::actor(level, GolemName, GolemTemplatePath, Vec2d(GolemX, GroundY + GolemScale * 0.5f), {partners});
    golem->setLocalInitialScale(Vec2d(GolemScale, GolemScale));
    placeTriggerZone(level, WakeName, GolemName, WakeX, GroundY + 2.f);
    placeMapEnd(level, MapEndName, ClosingName, MapEndX);
    // Each weak point tells the golem of its defeat; the last one the map
    // end too. The golem places them on their bones.
    const f32 at = GolemX + GolemScale * WeakPointAhead;
    for (const WeakPointRow& wp : WeakPoints)
        demoplace::actor(level, wp.name, WeakPointTemplatePath, Vec2d(at, GroundY + GolemScale * 0.5f),
                         {wp.tag == Golem::WeakPoint3Tag ? linksTo({GolemName, MapEndName}) : linksTo({GolemName})});
}

std::string padScript() {
    static const PadLine Lines[] = {
        {0, "# The golem: the hero walks into the zone that wakes it and stops before its weak points; he steps"},
        {0, "# back from its first blow and back again, then punches each weak point it opens."},
        {0, "0 stick 1 0"},
        {1900, "0 stick 0 0"},
        {2300, "0 stick -1 0"},
        {3000, "0 stick 0 0"},
        {4300, "0 stick 1 0"},
        {5000, "0 stick 0 0"},
        {5400, "0 buttons 0x0400"},
        {5450, "0 buttons 0"},
        {6500, "0 buttons 0x0400"},
        {6550, "0 buttons 0"},
        {7600, "0 buttons 0x0400"},
        {7650, "0 buttons 0"},
        {12000, "0 stick 0 0"},
    };
    return padLines(Lines);
}

} // namespace golem

std::vector<u8> golemSkeletonBytes() { return golem::skeletonBytes(); }

void golemDependencies(AnimationDependenciesMap& map) {
    AnimationDependencies golem = demowalker::lookDependencies(map, "golem.skl", Vec2d(-0.8f, -0.6f), Vec2d(0.8f, 1.f));
    for (const golem::TrackRow& row : golem::Tracks)
        map.m_entries[StringID(row.path)] = golem;
}

const Arena& golemArena() {
    static const Arena arena = {"golem", &golem::files, &golem::dependencies, &golem::place, 14.f, &golem::padScript};
    return arena;
}

} // namespace demobosses
} // namespace ZOK
