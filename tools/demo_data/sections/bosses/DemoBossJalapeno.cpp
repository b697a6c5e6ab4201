// The jalapeno king's arena (demo_data --boss jalapeno): the king (king,
// x 6, the walker's look in red, a circle phantom of 1: the hero's foe,
// health 3) spits fire on its idle animation's cue: a four-second loop,
// played from the level's start, whose "MRK_Start" at 1 s opens its two
// linked fire emitters (fire patches at the hero's height, on either side of
// it) and whose "MRK_Stop" at 3 s closes them. The hero walks up to the
// left fire and waits the burst out, walks through where it burned and
// punches the king twice: the first punch's combo lands two hits, the
// first playing its short hit reaction (and restarting its idle), the
// second within 0.2 s not restarting it; the second punch takes its last
// health: it is
// defeated, drops its collision and sends its reward (a Glet for the
// hero). He walks on past it into the zone jalapeno_exit (x 12), linked to
// map_end_jalapeno (x 14): the boss medal.
#include <string>

#include "core/file/Path.h"
#include "core/math/Vec3d.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/bosses/Bor_JalapenoKingAiComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/procedural/Bor_FirePatchAIComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/bosses/DemoBossArenas.h"
#include "tools/demo_data/sections/fire/DemoFire.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demobosses {

// The arena's own names, apart from the other arenas' (one unity batch).
namespace jalapeno {

constexpr const char* KingName = "king";
constexpr const char* ExitName = "jalapeno_exit";
constexpr const char* MapEndName = "map_end_jalapeno";
constexpr const char* ClosingName = "seq_jalapeno_end";
constexpr const char* KingTemplatePath = "world/demo/boss_jalapeno.act";
constexpr const char* FireTemplatePath = "world/demo/boss_jalapeno_fire.act";
constexpr f32 KingX = 6.f;
constexpr f32 ExitX = 12.f;
constexpr f32 MapEndX = 14.f;
constexpr i32 KingHealth = 3;
// The fires: curves at the height of the hero's body, above the ground's
// band, clear of the king's phantom.
struct FireRow {
    const char* name;
    f32 x; // its curve's start
};
constexpr FireRow Fires[2] = {{"jalapeno_fire_left", KingX - 3.2f}, {"jalapeno_fire_right", KingX + 1.4f}};
constexpr f32 FireLength = 1.8f;
constexpr f32 FireY = GroundY + 0.9f;
// Its animations, on the walker's skeleton.
constexpr const char* IdleFile = "boss_jalapeno_idle.anm";
constexpr const char* IdlePath = "world/demo/anim/boss_jalapeno_idle.anm";
constexpr const char* ReactionFile = "boss_jalapeno_hit_reaction.anm";
constexpr const char* ReactionPath = "world/demo/anim/boss_jalapeno_hit_reaction.anm";
constexpr const char* DefeatFile = "boss_jalapeno_defeat.anm";
constexpr const char* DefeatPath = "world/demo/anim/boss_jalapeno_defeat.anm";
constexpr u16 IdleFrames = 240;
constexpr f32 FireStartFrame = 60.f;
constexpr f32 FireStopFrame = 180.f;

std::vector<u8> idleTrackBytes() {
    tools::TrackBuilder b;
    const u16 last = u16(IdleFrames - 1);
    walkerFightTrack(b, last,
                     {walkerKey(0, 0.f), walkerKey(u16(FireStartFrame), -0.3f), walkerKey(u16(FireStopFrame), -0.3f),
                      walkerKey(last, 0.f)});
    b.event(FireStartFrame, fightMarker(StringID("MRK_Start").getId()));
    b.event(FireStopFrame, fightMarker(StringID("MRK_Stop").getId()));
    return b.write();
}

// A move of the body played once: a lean back and forth.
std::vector<u8> leanTrackBytes(u16 frames, f32 lean) {
    tools::TrackBuilder b;
    const u16 last = u16(frames - 1);
    walkerFightTrack(b, last, {walkerKey(0, 0.f), walkerKey(u16(frames / 2), lean), walkerKey(last, lean / 2.f)});
    return b.write();
}

std::vector<u8> kingBytes() {
    Bor_JalapenoKingAiComponent_Template* king = Bor_JalapenoKingAiComponent_Template::CreateNewObjectStatic();
    // Its own faction, the hero's foe: his punches reach it, one health each.
    king->m_faction = 0;
    king->m_health = KingHealth;
    king->m_damageLevels.clear();
    for (u32 i = 0; i < AIComponent::s_maxHitLevels; ++i)
        king->m_damageLevels.push_back(1);
    Bor_EventSpawnRewardGlet* glet = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    glet->m_numRewards = 1;
    king->m_rewardEvent = glet;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(1.f));
    body->m_collisionFilter = 4;
    AnimLightComponent_Template* look = demowalker::animTemplate(Color(1.f, 0.25f, 0.15f, 1.f));
    look->m_subAnimSet.m_subAnims.push_back(demowalker::subAnim("idle", IdleFile, 1));
    SubAnim_Template reaction = demowalker::subAnim("", ReactionFile, 0);
    reaction.m_name = StringID(Bor_JalapenoKingAiComponent::HitSubAnim);
    look->m_subAnimSet.m_subAnims.push_back(reaction);
    look->m_subAnimSet.m_subAnims.push_back(demowalker::subAnim("hit", DefeatFile, 0));
    look->m_defaultAnim = StringID("idle");
    return demorecords::templateBytes({look, body, king, LinkComponent_Template::CreateNewObjectStatic()});
}

// The fire band: the fire section's settings, the king's faction (its
// burning part hurts the hero).
std::vector<u8> fireBytes() {
    Bor_FirePatchAIComponent_Template* fire = demofire::patchTemplate(0);
    return demorecords::templateBytes({BezierCurveComponent_Template::CreateNewObjectStatic(), fire});
}

std::vector<File> files() {
    return {{KingTemplatePath, kingBytes()},
            {FireTemplatePath, fireBytes()},
            {IdlePath, idleTrackBytes()},
            {ReactionPath, leanTrackBytes(30, 0.4f)},
            {DefeatPath, leanTrackBytes(60, 1.2f)}};
}

std::vector<const char*> dependencies() { return {KingTemplatePath, FireTemplatePath}; }

void place(Scene& level) {
    LinkComponent* emitters = LinkComponent::CreateNewObjectStatic();
    for (const FireRow& row : Fires) {
        emitters->getChildren().push_back(ChildEntry(ObjectPath(row.name)));
        BezierCurveComponent* curve = BezierCurveComponent::CreateNewObjectStatic();
        BezierCurve& c = curve->getCurve();
        c.m_points.push_back(
            BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(FireLength / 3.f, 0.f, 0.f)));
        c.m_points.push_back(BezierCurve::Point(Vec3d(FireLength, 0.f, 0.f), Vec3d(2.f * FireLength / 3.f, 0.f, 0.f),
                                                Vec3d(FireLength, 0.f, 0.f)));
        demoplace::actor(level, row.name, FireTemplatePath, Vec2d(row.x, FireY), {curve});
    }
    demoplace::actor(level, KingName, KingTemplatePath, Vec2d(KingX, GroundY + 1.f), {emitters});
    placeTriggerZone(level, ExitName, MapEndName, ExitX, GroundY + 2.f);
    placeMapEnd(level, MapEndName, ClosingName, MapEndX);
}

std::string padScript() {
    static const PadLine Lines[] = {
        {0, "# The jalapeno king: the hero walks up to its fire and waits the burst out, then walks up to the king,"},
        {0, "# punches it down and walks on into the exit zone."},
        {0, "0 stick 1 0"},
        {1250, "0 stick 0 0"},
        {2100, "0 stick 1 0"},
        {3000, "0 stick 0 0"},
        {3100, "0 buttons 0x0400"},
        {3150, "0 buttons 0"},
        {3700, "0 buttons 0x0400"},
        {3750, "0 buttons 0"},
        {4600, "0 stick 1 0"},
        {6600, "0 stick 0 0"},
        {10000, "0 stick 0 0"},
    };
    return padLines(Lines);
}

} // namespace jalapeno

const Arena& jalapenoArena() {
    static const Arena arena = {"jalapeno", &jalapeno::files,    &jalapeno::dependencies, &jalapeno::place,
                                18.f,       &jalapeno::padScript};
    return arena;
}

} // namespace demobosses
} // namespace ZOK
