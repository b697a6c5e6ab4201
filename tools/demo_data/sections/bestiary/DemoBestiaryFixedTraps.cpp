#include "tools/demo_data/sections/bestiary/DemoBestiaryFixedTraps.h"

#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIGroundReceiveHitAction.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/enemies/Bor_AIHarissaToggleBehavior.h"
#include "game/enemies/Bor_AIUmbrellaBehavior.h"
#include "game/enemies/Bor_DarkBirdAIComponent.h"
#include "game/procedural/Bor_MusicScoreAIComponent.h"
#include "game/procedural/Bor_MusicScoreSnapComponent.h"
#include "gameplay/ai/AIBezierAction.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/ai/AIPlayActionsBehavior.h"
#include "gameplay/ai/AIPlayAnimAction.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/sequence/CurveComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demobestiary {
namespace fixedtraps {

namespace {

// The walker's skeleton, its legs turned out level: its feet polyline runs
// from one leg's tip to the other's, the top. The actor's scale makes each
// leg HalfWidth long; the body is kept of no width.
constexpr const char* TopPolyline = demowalker::FeetPolyline;
constexpr f32 FlapThickness = 0.2f;
const Vec2d BoxMin(-0.5f, -0.5f);
const Vec2d BoxMax(0.5f, 0.5f);
constexpr f32 QuarterTurn = 1.5708f;

AnimTrackBonePAS boneKey(u16 frame, f32 angle, f32 across) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = i16(angle / 3.14159f * 32767.f);
    k.m_scaleX = 16384;
    k.m_scaleY = i16(across * 16384.f);
    return k;
}

// A leg `down` radians below level, from its rest hanging down: the left
// one turned clockwise out to the left, the right one counter-clockwise.
AnimTrackBonePAS leftKey(u16 frame, f32 down) { return boneKey(frame, -QuarterTurn + down, FlapThickness); }
AnimTrackBonePAS rightKey(u16 frame, f32 down) { return boneKey(frame, QuarterTurn - down, FlapThickness); }

// A track of the flaps: their angle from `from` to `to` below level over
// its frames, with or without the top polyline.
struct FlapTrack {
    const char* name;
    const char* path;
    f32 from, to;
    u16 last;
    i32 loop;
    bool top;
};

std::vector<u8> flapTrackBytes(const FlapTrack& t) {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    b.bone({boneKey(0, 0.f, 1.f)}); // root
    b.bone({boneKey(0, 0.f, 0.f)}); // the body, of no width
    b.bone({leftKey(0, t.from), leftKey(t.last, t.to)});
    b.bone({rightKey(0, t.from), rightKey(t.last, t.to)});
    b.skeleton(demowalker::SkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    if (t.top)
        b.polylineFrame(0.f, {TopPolyline});
    else
        b.polylineFrame(0.f, std::initializer_list<const char*>{});
    b.track().m_lastFrame = f32(t.last);
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = BoxMin;
    b.track().m_boxMax = BoxMax;
    return b.write();
}

// The hot sauce: flat while closed, its lid's halves raised (flaps turned
// up) while it opens, flickering while it burns, lowered as it closes; its
// top always there to stand on.
constexpr f32 Raised = -0.2f;
const FlapTrack HarissaTracks[] = {
    {"harissa_closed", "world/demo/anim/bestiary_harissa_closed.anm", 0.f, 0.f, 29, 1, true},
    {"harissa_open", "world/demo/anim/bestiary_harissa_open.anm", 0.f, Raised, 14, 0, true},
    {"harissa_burn", "world/demo/anim/bestiary_harissa_burn.anm", Raised, Raised * 0.7f, 9, 1, true},
    {"harissa_close", "world/demo/anim/bestiary_harissa_close.anm", Raised, 0.f, 14, 0, true},
};
// The umbrella: level and its top there while open or warning (a slight
// droop), folded down and its top gone while closed or opening.
constexpr f32 Folded = 1.4f;
const FlapTrack UmbrellaTracks[] = {
    {"umbrella_open", "world/demo/anim/bestiary_umbrella_open.anm", 0.f, 0.f, 29, 1, true},
    {"umbrella_warning", "world/demo/anim/bestiary_umbrella_warning.anm", 0.f, 0.25f, 9, 1, true},
    {"umbrella_closing", "world/demo/anim/bestiary_umbrella_closing.anm", 0.25f, Folded, 14, 0, false},
    {"umbrella_closed", "world/demo/anim/bestiary_umbrella_closed.anm", Folded, Folded, 29, 1, false},
    {"umbrella_opening", "world/demo/anim/bestiary_umbrella_opening.anm", Folded, 0.f, 19, 0, false},
};

AnimLightComponent_Template* look(const FlapTrack* tracks, size_t count, const Color& color) {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path("world/demo/anim/");
    for (size_t i = 0; i < count; ++i) {
        SubAnim_Template sub;
        sub.m_name = StringID(tracks[i].name);
        const char* file = tracks[i].path + std::char_traits<char>::length("world/demo/anim/");
        sub.m_trackPath = Path(file);
        sub.m_loop = tracks[i].loop;
        t->m_subAnimSet.m_subAnims.push_back(sub);
    }
    t->m_defaultAnim = StringID(tracks[0].name);
    t->m_defaultColor = color;
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

// Its top as collision, moving with the legs; the animation placed and its
// polylines computed every frame (RenderSimpleAnimComponent) for it.
PolylineComponent_Template* topPolyline() {
    PolylineComponent_Template* t = PolylineComponent_Template::CreateNewObjectStatic();
    PolylineParameters top;
    top.m_hasCollision = 1;
    top.m_isMoving = 1;
    top.m_polylineNames.push_back(StringID(TopPolyline));
    t->m_polylineParams.push_back(top);
    return t;
}

AIPlayAnimAction_Template* playing(const char* anim) {
    AIPlayAnimAction_Template* t = AIPlayAnimAction_Template::CreateNewObjectStatic();
    if (anim)
        t->m_animName = StringID(anim);
    return t;
}

// The hot sauce: closed until the hero stands on it (any weight), then it
// opens, burns while he stands there, and closes after him. Its flames'
// effect is left out (no effect library in the level): its markers switch
// nothing.
std::vector<u8> harissaTemplateBytes() {
    Bor_AIHarissaToggleBehavior_Template* sauce = Bor_AIHarissaToggleBehavior_Template::CreateNewObjectStatic();
    sauce->setName(StringID("harissa"));
    sauce->m_off = playing(HarissaTracks[0].name);
    // The behaviour plays the opening, burning and closing itself.
    sauce->m_on = playing(nullptr);
    sauce->m_openAnim = StringID(HarissaTracks[1].name);
    sauce->m_burnAnim = StringID(HarissaTracks[2].name);
    sauce->m_closeAnim = StringID(HarissaTracks[3].name);
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_registerToAIManager = 0;
    mind->m_behavior = sauce;
    return demorecords::templateBytes({look(HarissaTracks, 4, Color(1.f, 0.35f, 0.1f, 1.f)),
                                       RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), topPolyline(),
                                       mind});
}

// The umbrella: automatic, warning WarningTime once the hero weighs on it,
// closed ClosedTime, then opening.
std::vector<u8> umbrellaTemplateBytes() {
    Bor_AIUmbrellaBehavior_Template* shade = Bor_AIUmbrellaBehavior_Template::CreateNewObjectStatic();
    shade->setName(StringID("umbrella"));
    shade->m_open = playing(UmbrellaTracks[0].name);
    shade->m_warning = playing(UmbrellaTracks[1].name);
    shade->m_closing = playing(UmbrellaTracks[2].name);
    shade->m_closed = playing(UmbrellaTracks[3].name);
    shade->m_opening = playing(UmbrellaTracks[4].name);
    shade->m_warningDuration = WarningTime;
    shade->m_closedDuration = ClosedTime;
    shade->m_automatic = 1;
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_registerToAIManager = 0;
    mind->m_behavior = shade;
    return demorecords::templateBytes({look(UmbrellaTracks, 5, Color(0.3f, 0.55f, 1.f, 1.f)),
                                       RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), topPolyline(),
                                       mind});
}

// The music score: a lamp-textured staff along its curve, narrow at its
// start, unrolling at StaffSpeed; its boxes (the hero walks through them)
// toggle it.
std::vector<u8> staffTemplateBytes() {
    Bor_MusicScoreAIComponent_Template* staff = Bor_MusicScoreAIComponent_Template::CreateNewObjectStatic();
    staff->m_texturePath = Path(demo::LampTexturePath);
    staff->m_textureLength = 1.f;
    staff->m_startWidth = 0.2f;
    staff->m_baseWidth = 0.5f;
    staff->m_widthWaveAmplitude = 0.1f;
    staff->m_widthWaveFrequency = 1.f;
    staff->m_deploySpeed = StaffSpeed;
    return demorecords::templateBytes({CurveComponent_Template::CreateNewObjectStatic(), staff});
}

std::vector<u8> staffBoxTemplateBytes() {
    return demorecords::templateBytes(
        {demoPlayerBox(Vec2d(0.2f, 1.f)), demoChildTrigger(), LinkComponent_Template::CreateNewObjectStatic()});
}

AIPlayActionsBehavior_Template* birdBehavior(const char* name, AIAction_Template* action) {
    AIPlayActionsBehavior_Template* t = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(name));
    t->addAction(action);
    return t;
}

AIBezierAction_Template* flight() {
    AIBezierAction_Template* t = AIBezierAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(demowalker::WalkName);
    t->m_duration = FlightTime;
    return t;
}

// The dark bird: the walker's figure, dark; absent until its score opens at
// its perch, then flying in from BirdFlyOffset, perched (standing there as
// its roam) while the score stays open, flying off when it closes. Of the
// hero's foes' faction.
std::vector<u8> birdTemplateBytes() {
    Bor_DarkBirdAIComponent_Template* mind = Bor_DarkBirdAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_health = 30;
    AIIdleAction_Template* perch = AIIdleAction_Template::CreateNewObjectStatic();
    perch->m_animName = StringID(demowalker::WalkName);
    perch->m_minDuration = perch->m_maxDuration = 1000.f;
    mind->m_roamBehavior = birdBehavior("perch", perch);
    mind->m_spawnBehavior = birdBehavior("fly_in", flight());
    mind->m_leaveBehavior = birdBehavior("fly_off", flight());
    Bor_AIReceiveHitBehavior_Template* hits = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
    hits->setName(StringID("receive_hit"));
    Bor_AIGround_ReceiveNormalHitAction_Template* normal =
        Bor_AIGround_ReceiveNormalHitAction_Template::CreateNewObjectStatic();
    normal->m_finishOnTimer = 1;
    normal->m_animName = StringID(demowalker::WalkName);
    ReceiveHitData row;
    row.m_action = normal;
    hits->m_receiveHitData.push_back(std::move(row));
    mind->m_receiveHitBehavior = hits;
    mind->m_flyOffset = Vec3d(BirdFlyOffset.x, BirdFlyOffset.y, 0.f);
    AnimLightComponent_Template* look = demowalker::animTemplate();
    look->m_defaultColor = Color(0.25f, 0.2f, 0.35f, 1.f);
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.3f;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.35f));
    body->m_collisionFilter = 4;
    return demorecords::templateBytes(
        {legs, look, body, Bor_MusicScoreSnapComponent_Template::CreateNewObjectStatic(), mind});
}

std::vector<File> sectionFiles() {
    std::vector<File> out = {{HarissaTemplatePath, harissaTemplateBytes()},
                             {UmbrellaTemplatePath, umbrellaTemplateBytes()},
                             {StaffTemplatePath, staffTemplateBytes()},
                             {StaffBoxTemplatePath, staffBoxTemplateBytes()},
                             {BirdTemplatePath, birdTemplateBytes()}};
    for (const FlapTrack& t : HarissaTracks)
        out.push_back({t.path, flapTrackBytes(t)});
    for (const FlapTrack& t : UmbrellaTracks)
        out.push_back({t.path, flapTrackBytes(t)});
    return out;
}

std::vector<const char*> sectionDependencies() {
    std::vector<const char*> out = {HarissaTemplatePath, UmbrellaTemplatePath, StaffTemplatePath, StaffBoxTemplatePath,
                                    BirdTemplatePath};
    for (const FlapTrack& t : HarissaTracks)
        out.push_back(t.path);
    for (const FlapTrack& t : UmbrellaTracks)
        out.push_back(t.path);
    return out;
}

Actor* flaps(Scene& level, const char* name, const char* path, const Vec2d& at) {
    Actor* a = demoplace::actor(level, name, path, at, {AnimLightComponent::CreateNewObjectStatic()});
    // Scaled so that each of the walker's legs (0.5 long) is HalfWidth long.
    a->setLocalInitialScale(Vec2d(2.f * HalfWidth, 2.f * HalfWidth));
    return a;
}

void place(Scene& level, f32 x) {
    // The patch's top a hair above the ground's, so that the hero steps
    // onto it.
    flaps(level, HarissaName, HarissaTemplatePath, Vec2d(x + HarissaX, GroundY + 0.02f));
    flaps(level, UmbrellaName, UmbrellaTemplatePath, Vec2d(x + UmbrellaX, GroundY + UmbrellaHeight));
    // The staff, a straight line right from StaffX, StaffHeight above the
    // ground; the bird perched on it BirdPerch along, bound to it.
    CurveComponent* line = CurveComponent::CreateNewObjectStatic();
    for (const f32 along : {0.f, StaffLength * 0.5f, StaffLength}) {
        const Vec3d at(along, 0.f, 0.f);
        const Vec3d handle(StaffLength / 6.f, 0.f, 0.f);
        line->getNodes().push_back(CurveComponent::TrajectoryNode(at, at - handle, at + handle));
    }
    const Vec2d staffAt(x + StaffX, GroundY + StaffHeight);
    demoplace::actor(level, StaffName, StaffTemplatePath, staffAt, {line});
    Bor_MusicScoreSnapComponent* snap = Bor_MusicScoreSnapComponent::CreateNewObjectStatic();
    snap->m_openDistance = BirdPerch;
    const Vec3d perchOffset(BirdPerch, BirdHeight, 0.f);
    Actor* bird =
        demoplace::actor(level, BirdName, BirdTemplatePath, Vec2d(staffAt.x + perchOffset.x, staffAt.y + perchOffset.y),
                         {AnimLightComponent::CreateNewObjectStatic(), snap});
    bird->setLocalInitialScale(Vec2d(0.6f, 0.6f));
    ActorBind* bind = ActorBind::CreateNewObjectStatic();
    bind->setParentPath(ObjectPath(StaffName));
    bind->m_type = ActorBind::Root;
    bind->m_initialPosOffset = perchOffset;
    bind->m_posOffset = perchOffset;
    bird->setParentBind(bind);
    for (const auto& box : {std::pair<const char*, f32>{StaffOpenName, StaffOpenX},
                            std::pair<const char*, f32>{StaffCloseName, StaffCloseX}}) {
        LinkComponent* toStaff = LinkComponent::CreateNewObjectStatic();
        toStaff->getChildren().push_back(ChildEntry(ObjectPath(StaffName)));
        demoplace::actor(level, box.first, StaffBoxTemplatePath, Vec2d(x + box.second, GroundY + 1.f), {toStaff});
    }
}

// The hero walks onto the hot sauce and stands on it while it burns, walks
// on, jumps onto the umbrella, stands on it while it warns and closes (he
// drops to the ground under it) and walks on while it is closed, through
// the score's first box; he stops under the score while it opens and the
// bird flies in and perches, then walks on through its second box: it
// rolls up and the bird flies off while he watches.
const char Script[] = "0 0 stick 1 0\n"
                      "900 0 stick 0 0\n"
                      "2600 0 stick 1 0\n"
                      "4000 0 buttons 0x0800\n"
                      "4300 0 buttons 0\n"
                      "4450 0 stick 0 0\n"
                      "6500 0 stick 1 0\n"
                      "7350 0 stick 0 0\n"
                      "10000 0 stick 1 0\n"
                      "11000 0 stick 0 0\n"
                      "12500 0 stick 1 0\n";

} // namespace

Section section() { return {"fixed2", Width, &place, &sectionFiles, &sectionDependencies, Script, 13020, false}; }

} // namespace fixedtraps
} // namespace demobestiary
} // namespace ZOK
