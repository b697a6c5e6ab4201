#include "tools/demo_data/sections/bestiary/DemoBestiaryFixed.h"

#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/ai/Bor_AIReceiveHitAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoGlets.h"
#include "game/enemies/Bor_AIMurkelusVorrixBehavior.h"
#include "game/enemies/Bor_AIUtensilTrapBehavior.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/enemies/Bor_VorrixAIComponent.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/ai/AIPlayActionsBehavior.h"
#include "gameplay/ai/AIPlayAnimAction.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoHeroAnimation.h"
#include "tools/demo_data/DemoHeroPunches.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demobestiary {
namespace fixed {

namespace {

AIIdleAction_Template* hold(f32 seconds) {
    AIIdleAction_Template* t = AIIdleAction_Template::CreateNewObjectStatic();
    // The walker's figure stands for the utensil: its walk shows it.
    t->m_animName = StringID(demowalker::WalkName);
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

// The utensil: armed until a live player crosses its line, a short
// trigger, the flight at 12 a second, a short strike, then stuck. Its
// sticking point is its stickPos sub-anchor; it files itself in no AI
// registry (nothing fights it).
std::vector<u8> utensilTemplateBytes() {
    Bor_SubAnchorComponent_Template* anchors = Bor_SubAnchorComponent_Template::CreateNewObjectStatic();
    Bor_SubAnchor_Template stick;
    stick.m_name = StringID(EnemyIds::UtensilStickPosAnchor);
    stick.m_offset = Vec3d(-StickReach, 0.f, 0.f);
    anchors->getAnchors().push_back(stick);
    Bor_AIUtensilTrapBehavior_Template* trap = Bor_AIUtensilTrapBehavior_Template::CreateNewObjectStatic();
    trap->m_stickMargin = StickMargin;
    trap->m_flightSpeed = FlightSpeed;
    trap->m_armed = hold(1000.f);
    trap->m_trigger = hold(0.2f);
    trap->m_flight = hold(1000.f);
    trap->m_strike = hold(0.2f);
    trap->m_stuck = hold(1000.f);
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_registerToAIManager = 0;
    mind->m_health = 1;
    mind->m_behavior = trap;
    return demorecords::templateBytes({anchors, demowalker::animTemplate(), mind});
}

AIPlayAnimAction_Template* playing(const char* anim) {
    AIPlayAnimAction_Template* t = AIPlayAnimAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(anim);
    return t;
}

// The Vorrix wears the hero's skeleton, tinted: its own tracks over it,
// its arm for its stalk. Names, files and lengths of its tracks.
struct VorrixTrack {
    const char* name;
    const char* file;
    f32 armFrom; // radians from the arm's rest, hanging down
    f32 armTo;
    u16 last; // its last frame, at 60 a second
    i32 loop;
};
constexpr f32 ArmBack = -0.9f;
constexpr f32 ArmAhead = 1.57f;
constexpr f32 ArmUp = 2.9f;
enum VorrixTrackRow { Watch, Spot, Charge, Strike, Recover, Reel, Hurt, VorrixTrackCount };
constexpr VorrixTrack VorrixTracks[] = {
    {"vorrix_watch", "bestiary_vorrix_watch.anm", ArmAhead, ArmAhead, 59, 1},
    {"vorrix_spot", "bestiary_vorrix_spot.anm", ArmAhead, ArmUp, 29, 0},
    {"vorrix_charge", "bestiary_vorrix_charge.anm", ArmUp, ArmBack, 19, 1},
    // The strike: the jab box shaped and aimed at frame 2, the extend
    // marker at 3, the hit between frames 4 and 16.
    {"vorrix_strike", "bestiary_vorrix_strike.anm", ArmBack, ArmAhead, 29, 0},
    // Long enough for its hurtable time (RecoverTime) to run out in it.
    {"vorrix_recover", "bestiary_vorrix_recover.anm", ArmAhead, 0.f, 179, 0},
    {"vorrix_reel", "bestiary_vorrix_reel.anm", 0.f, ArmBack, 29, 0},
    {"vorrix_hurt", "bestiary_vorrix_hurt.anm", ArmBack, ArmUp, 44, 0},
};
static_assert(sizeof(VorrixTracks) / sizeof(VorrixTracks[0]) == VorrixTrackCount, "a track per row");
constexpr f32 RecoverTime = 2.5f;
// The tracks' paths in the bundle, beside the hero's.
constexpr const char* VorrixTrackPaths[] = {
    "world/demo/anim/bestiary_vorrix_watch.anm",   "world/demo/anim/bestiary_vorrix_spot.anm",
    "world/demo/anim/bestiary_vorrix_charge.anm",  "world/demo/anim/bestiary_vorrix_strike.anm",
    "world/demo/anim/bestiary_vorrix_recover.anm", "world/demo/anim/bestiary_vorrix_reel.anm",
    "world/demo/anim/bestiary_vorrix_hurt.anm",
};
static_assert(sizeof(VorrixTrackPaths) / sizeof(VorrixTrackPaths[0]) == VorrixTrackCount, "a path per track");

AnimTrackBonePAS armKey(u16 frame, f32 radians) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = i16(radians / 3.14159f * 32767.f);
    k.m_scaleX = k.m_scaleY = 16384;
    return k;
}

AnimGameplayEvent* marker(u32 id) {
    AnimGameplayEvent* e = new AnimGameplayEvent();
    e->m_name = StringID(id);
    return e;
}

AnimPolylineEvent* polylineMarker(StringID name, const char* polyline) {
    AnimPolylineEvent* e = new AnimPolylineEvent();
    e->m_name = name;
    e->m_polylineName = StringID(polyline);
    return e;
}

std::vector<u8> vorrixTrackBytes(VorrixTrackRow row) {
    const VorrixTrack& t = VorrixTracks[row];
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    b.skeleton(demohero::SkeletonPath);
    b.bank(demohero::BankName, demohero::TexturePath);
    b.patchFrame(0.f, {{StringID(demohero::BankName), StringID(demohero::BankName)}});
    if (row == Strike)
        b.polylineFrame(0.f, {demohero::PolylinePunch});
    else
        b.polylineFrame(0.f, std::initializer_list<const char*>{});
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = Vec2d(-0.5f, -demohero::LegLength);
    b.track().m_boxMax = Vec2d(0.5f, demohero::BodyLength + demohero::HeadLength);
    const u16 at = u16(t.last / 3 > 0 ? t.last / 3 : 1);
    b.bone({armKey(0, 0.f)});                                                     // root
    b.bone({armKey(0, 0.f)});                                                     // body
    b.bone({armKey(0, 0.f)});                                                     // head
    b.bone({armKey(0, t.armFrom), armKey(at, t.armTo), armKey(t.last, t.armTo)}); // arm
    b.bone({armKey(0, 0.2f)});                                                    // leg_l
    b.bone({armKey(0, -0.2f)});                                                   // leg_r
    b.track().m_lastFrame = f32(t.last);
    if (row == Strike) {
        b.event(2.f, polylineMarker(StringID(Bor_AIPerformHitPolylinePunchAction::ShapeAndAimEvent),
                                    demohero::PolylinePunch));
        b.event(3.f, marker(EnemyIds::VorrixExtendMarker));
        b.event(4.f, polylineMarker(StringID("MRK_Perform_Hit_Start"), demohero::PolylinePunch));
        b.event(16.f, polylineMarker(StringID("MRK_Perform_Hit_Stop"), demohero::PolylinePunch));
    }
    // The reaction to a hit ends on the actions' end marker.
    if (row == Reel)
        b.event(f32(t.last), marker(AIAction_Template::DefaultEndMarker));
    return b.write();
}

AnimLightComponent_Template* vorrixLook() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demohero::AnimFolder);
    for (const VorrixTrack& track : VorrixTracks) {
        SubAnim_Template sub;
        sub.m_name = StringID(track.name);
        sub.m_trackPath = Path(track.file);
        sub.m_loop = track.loop;
        t->m_subAnimSet.m_subAnims.push_back(sub);
    }
    t->m_defaultAnim = StringID(VorrixTracks[Watch].name);
    // A stone grey-violet, apart from the hero it is shaped like.
    t->m_defaultColor = Color(0.6f, 0.45f, 0.75f, 1.f);
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

// The Vorrix: it watches, spots the hero once he is within DetectRange in
// front of it, charges and strikes him with its jab (a level-0 punch);
// while it recovers the hero's punch reaches its body: it reels, then its
// hurt plays, and it watches again. Of the hero's foes' faction; its
// health lasts through the section.
std::vector<u8> vorrixTemplateBytes() {
    Bor_AIMurkelusVorrixBehavior_Template* routine = Bor_AIMurkelusVorrixBehavior_Template::CreateNewObjectStatic();
    routine->setName(StringID("vorrix"));
    routine->m_lookAction = playing(VorrixTracks[Watch].name);
    routine->m_spotAction = playing(VorrixTracks[Spot].name);
    routine->m_chargeAction = playing(VorrixTracks[Charge].name);
    Bor_AIPerformHitPolylinePunchAction_Template* strike =
        Bor_AIPerformHitPolylinePunchAction_Template::CreateNewObjectStatic();
    strike->m_animName = StringID(VorrixTracks[Strike].name);
    strike->m_hitLevel = 0;
    // The jab's box turned a quarter back to face ahead.
    strike->m_dirAngle = Angle(-3.14159f * 0.5f);
    routine->m_attackAction = strike;
    routine->m_recoverAction = playing(VorrixTracks[Recover].name);
    routine->m_detectRange = DetectRange;
    routine->m_recoverTime = RecoverTime;
    routine->m_spotDelay = SpotDelay;
    Bor_VorrixAIComponent_Template* mind = Bor_VorrixAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_health = 1000;
    mind->m_defaultBehavior = routine;
    Bor_AIReceiveHitBehavior_Template* hits = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
    hits->setName(StringID("receive_hit"));
    Bor_AIReceiveHitAction_Template* reel = Bor_AIReceiveHitAction_Template::CreateNewObjectStatic();
    reel->m_animName = StringID(VorrixTracks[Reel].name);
    // Set in its wall: it stays facing the road.
    reel->m_faceAttacker = 0;
    ReceiveHitData row;
    row.m_action = reel;
    hits->m_receiveHitData.push_back(std::move(row));
    mind->m_receiveHitBehavior = hits;
    AIPlayActionsBehavior_Template* hurt = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    hurt->setName(StringID("hurt"));
    hurt->addAction(playing(VorrixTracks[Hurt].name));
    mind->m_hurtBehavior = hurt;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.45f));
    body->m_collisionFilter = 4;
    return demorecords::templateBytes({vorrixLook(), body, mind});
}

std::vector<File> sectionFiles() {
    std::vector<File> out = {{UtensilTemplatePath, utensilTemplateBytes()},
                             {VorrixTemplatePath, vorrixTemplateBytes()}};
    for (int row = 0; row < VorrixTrackCount; ++row)
        out.push_back({VorrixTrackPaths[row], vorrixTrackBytes(VorrixTrackRow(row))});
    return out;
}

std::vector<const char*> sectionDependencies() {
    std::vector<const char*> out = {UtensilTemplatePath, VorrixTemplatePath, demo::HealthRewardTemplatePath};
    for (const char* path : VorrixTrackPaths)
        out.push_back(path);
    return out;
}

void place(Scene& level, f32 x) {
    // A health reward on his way in: the Vorrix's strike costs him a hit
    // point.
    placeHealthReward(level, "vorrix_health", x + 0.5f);
    Actor* vorrix = demoplace::actor(level, VorrixName, VorrixTemplatePath, Vec2d(x + VorrixX, GroundY + VorrixHeight),
                                     {AnimLightComponent::CreateNewObjectStatic()});
    vorrix->setStartFlipped(1);
    Actor* utensil = demoplace::actor(level, UtensilName, UtensilTemplatePath, Vec2d(x + UtensilX, GroundY + 0.5f),
                                      {AnimLightComponent::CreateNewObjectStatic()});
    // Facing back along the hero's way.
    utensil->setStartFlipped(1);
}

// The hero walks up to the Vorrix (into the utensil's line) and stops; it
// strikes him (he reels round, his back to it); he turns to it again, taps
// B while it recovers (a level-0 punch), walks on past it and waits behind
// it, out of its sight, before he walks on. The segment lasts a whole
// number of the next section's Grumbel's rounds longer than the walk
// alone would.
const char Script[] = "0 0 stick 1 0\n"
                      "750 0 stick 0 0\n"
                      "2600 0 stick 1 0\n"
                      "2650 0 stick 0 0\n"
                      "3000 0 buttons 0x0400\n"
                      "3100 0 buttons 0\n"
                      "3700 0 stick 1 0\n"
                      "4700 0 stick 0 0\n"
                      "6230 0 stick 1 0\n";

} // namespace

Section section() { return {"fixed", Width, &place, &sectionFiles, &sectionDependencies, Script, 7300, false}; }

} // namespace fixed
} // namespace demobestiary
} // namespace ZOK
