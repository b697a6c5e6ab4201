// The plant boss's arena (demo_data --boss plant): right of the start the
// plant boss walks its chain of three nodes (plant_node_1 at x 8, a walking
// node of step (2, 0), two cycles to plant_node_2 at x 12, a stationary
// node played once, then plant_node_3 there, the last, looping); the zone
// plant_start, which the hero walks into, sends it the initial-node event
// (through the zone's first linked node). Its animation slows while the
// hero is within 10 of it. The arena (x 20) is woken by the zone
// plant_wake; its fight animation (played once) shows its weak point
// (plant_weak_point, linked under its Target value 0x68A15CC9) on the
// phase's bone at frame 30 and hides it at 120, shows it at 330 and 450,
// the hero punching it each time (phases 1 and 2), each phase starting
// its music (the demo's, slot 0), and at frame 600 its
// end marker starts its linked cinematic (template field 1 set), which
// triggers map_end_plant: the boss medal names the closing sequence and
// the level ends.
#include <string>

#include "core/file/Path.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/sound/SoundEvents.h"
#include "game/bosses/Bor_BossPlantAIComponent.h"
#include "game/bosses/Bor_BossPlantArenaAIComponent.h"
#include "game/bosses/Bor_BossPlantNodeComponent.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/events/Bor_BossEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/bosses/DemoBossArenas.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demobosses {

// The arena's own names, apart from the other arenas' (one unity batch).
namespace plant {

constexpr const char* PlantName = "plant";
constexpr const char* ArenaName = "plant_arena";
constexpr const char* CineName = "seq_plant_cine";
constexpr const char* MapEndName = "map_end_plant";
constexpr const char* ClosingName = "seq_plant_end";
constexpr const char* StartName = "plant_start";
constexpr const char* WakeName = "plant_wake";
constexpr const char* Node1Name = "plant_node_1";
constexpr const char* Node2Name = "plant_node_2";
constexpr const char* Node3Name = "plant_node_3";
constexpr const char* PlantTemplatePath = "world/demo/boss_plant.act";
constexpr const char* WalkNodeTemplatePath = "world/demo/boss_plant_node_walk.act";
constexpr const char* RoarNodeTemplatePath = "world/demo/boss_plant_node_roar.act";
constexpr const char* IdleNodeTemplatePath = "world/demo/boss_plant_node_idle.act";
constexpr const char* ArenaTemplatePath = "world/demo/boss_plant_arena.act";
constexpr const char* CineTemplatePath = "world/demo/boss_plant_cine.act";
constexpr const char* StartZoneTemplatePath = "world/demo/boss_plant_start_zone.act";
// In the walker's animation folder (demowalker::AnimFolder).
constexpr const char* ArenaTrackFile = "boss_plant_arena.anm";
constexpr const char* ArenaTrackPath = "world/demo/anim/boss_plant_arena.anm";
constexpr const char* ArenaFightName = "arena_fight";
constexpr f32 Node1X = 8.f;
constexpr f32 Node2X = 12.f;
constexpr f32 ArenaX = 20.f;
constexpr f32 StartX = 0.f;
constexpr f32 WakeX = 1.f;
constexpr u32 ArenaFrames = 720;
constexpr f32 ShowFrame = 30.f;
constexpr f32 HideFrame = 120.f;
constexpr f32 FirstHitShowFrame = 330.f;
constexpr f32 SecondHitShowFrame = 450.f;
constexpr f32 EndFrame = 600.f;
constexpr const char* WeakPointName = "plant_weak_point";
constexpr const char* WeakPointTemplatePath = "world/demo/boss_plant_weak_point.act";
constexpr const char* WeakPointTarget = "0x68A15CC9";
constexpr const char* WeakPointDeathFile = "boss_plant_wp_death.anm";
constexpr const char* WeakPointDeathPath = "world/demo/anim/boss_plant_wp_death.anm";
constexpr i32 CineFrames = 10;
constexpr u32 ArenaMusicCount = 3;

std::vector<u8> arenaTrackBytes() {
    tools::TrackBuilder b;
    const u16 last = u16(ArenaFrames - 1);
    walkerFightTrack(b, last, {walkerKey(0, 0.f), walkerKey(180, 0.3f), walkerKey(last, 0.f)});
    b.event(ShowFrame, fightMarker(Bor_BossPlantArenaAIComponent::WeakPointMarker));
    b.event(HideFrame, fightMarker(Bor_BossPlantArenaAIComponent::OtherWeakPointMarker));
    b.event(FirstHitShowFrame, fightMarker(Bor_BossPlantArenaAIComponent::WeakPointMarker));
    b.event(SecondHitShowFrame, fightMarker(Bor_BossPlantArenaAIComponent::WeakPointMarker));
    b.event(EndFrame, fightMarker(Bor_BossPlantArenaAIComponent::CinematicMarker));
    return b.write();
}

// The walker's look with the nodes' animations, each the walker's walk
// played once (the boss restarts it per cycle).
AnimLightComponent_Template* plantLook() {
    AnimLightComponent_Template* t = demowalker::animTemplate(Color(0.4f, 0.85f, 0.35f, 1.f));
    for (const char* name : {"plant_walk", "plant_roar", "plant_idle"}) {
        SubAnim_Template once;
        once.m_name = StringID(name);
        once.m_trackPath = Path(demowalker::TrackFile);
        once.m_loop = 0;
        t->m_subAnimSet.m_subAnims.push_back(once);
    }
    return t;
}

AnimLightComponent_Template* arenaLook() {
    AnimLightComponent_Template* t = demowalker::animTemplate(Color(0.55f, 0.4f, 0.25f, 1.f));
    SubAnim_Template fight;
    fight.m_name = StringID(ArenaFightName);
    fight.m_trackPath = Path(ArenaTrackFile);
    fight.m_loop = 0;
    t->m_subAnimSet.m_subAnims.push_back(fight);
    t->m_defaultAnim = StringID(ArenaFightName);
    return t;
}

std::vector<u8> nodeBytes(const char* anim, const Vec2d& step) {
    Bor_BossPlantNodeComponent_Template* node = Bor_BossPlantNodeComponent_Template::CreateNewObjectStatic();
    node->m_anim = StringID(anim);
    node->m_step = step;
    return demorecords::templateBytes({node, LinkComponent_Template::CreateNewObjectStatic()});
}

std::vector<File> files() {
    std::vector<File> out;
    Bor_BossPlantAIComponent_Template* boss = Bor_BossPlantAIComponent_Template::CreateNewObjectStatic();
    boss->m_nearDistance = 10.f;
    boss->m_farDistance = 20.f;
    out.push_back({PlantTemplatePath, demorecords::templateBytes({plantLook(), boss})});
    out.push_back({WalkNodeTemplatePath, nodeBytes("plant_walk", Vec2d(2.f, 0.f))});
    out.push_back({RoarNodeTemplatePath, nodeBytes("plant_roar", Vec2d(0.f, 0.f))});
    out.push_back({IdleNodeTemplatePath, nodeBytes("plant_idle", Vec2d(0.f, 0.f))});
    Bor_BossPlantArenaAIComponent_Template* arena = Bor_BossPlantArenaAIComponent_Template::CreateNewObjectStatic();
    arena->m_startCinematic = 1;
    Bor_BossPlantArenaAIComponent_Template::TobboBone bone;
    bone.m_bone = StringID("body");
    arena->m_tobboBones.push_back(bone);
    arena->m_tobboBones.push_back(bone);
    // One music event a phase (0 at its start, 1 and 2 at the weak point's
    // defeats): the demo's music, its main part, in slot 0.
    for (u32 phase = 0; phase < ArenaMusicCount; ++phase) {
        EventPlayMusic play;
        play.m_music = demo::MusicSlot;
        play.m_node = StringID(demo::MusicNodeName);
        play.m_time = demo::MusicFadeIn;
        arena->m_music.push_back(play);
    }
    out.push_back({ArenaTemplatePath,
                   demorecords::templateBytes({arenaLook(), arena, LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({ArenaTrackPath, arenaTrackBytes()});
    // The weak point the arena carries on its phase's bone: one hit in
    // multi-hit mode, punched by the players' faction, its death
    // animation's marker letting it be shown again.
    out.push_back({WeakPointTemplatePath, oneHitWeakPointBytes(WeakPointDeathFile)});
    out.push_back({WeakPointDeathPath, demowalker::markedWalkTrackBytes(Bor_BossTobboAIComponent::DiedMarker, 30.f)});
    // The cinematic: one frame's trigger to the map end, then its length.
    out.push_back({CineTemplatePath, mapEndSequenceBytes(MapEndName, CineFrames, false)});
    // The zone that starts the path: the initial-node event to its links,
    // taken by the boss through the zone's first linked node.
    TriggerComponent_Template* start = TriggerComponent_Template::CreateNewObjectStatic();
    start->m_sendToSelf = 0;
    start->m_sendToChildren = 1;
    Bor_EventSetInitialNode* initial = new Bor_EventSetInitialNode();
    initial->m_fromSender = 1;
    initial->m_value = 1;
    start->setOnEnterEvent(initial);
    out.push_back(
        {StartZoneTemplatePath, demorecords::templateBytes({demoPlayerBox(Vec2d(1.f, 3.f)), start,
                                                            LinkComponent_Template::CreateNewObjectStatic()})});
    return out;
}

std::vector<const char*> dependencies() {
    return {PlantTemplatePath, WalkNodeTemplatePath, RoarNodeTemplatePath,  IdleNodeTemplatePath,
            ArenaTemplatePath, CineTemplatePath,     StartZoneTemplatePath, WeakPointTemplatePath};
}

void place(Scene& level) {
    demoplace::actor(level, Node3Name, IdleNodeTemplatePath, Vec2d(Node2X, GroundY + 1.f), {linksTo({})});
    demoplace::actor(level, Node2Name, RoarNodeTemplatePath, Vec2d(Node2X, GroundY + 1.f), {linksTo({Node3Name})});
    demoplace::actor(level, Node1Name, WalkNodeTemplatePath, Vec2d(Node1X, GroundY + 1.f), {linksTo({Node2Name})});
    demoplace::actor(level, PlantName, PlantTemplatePath, Vec2d(Node1X, GroundY + 1.f), {});
    demoplace::actor(level, StartName, StartZoneTemplatePath, Vec2d(StartX, GroundY + 2.f),
                     {linksTo({PlantName, Node1Name})});
    placeMapEnd(level, MapEndName, ClosingName, ArenaX + 4.f);
    demoplace::actor(level, CineName, CineTemplatePath, Vec2d(ArenaX, GroundY + 4.f), {});
    LinkComponent* arenaLinks = linksTo({CineName, WeakPointName});
    arenaLinks->getChildren().back().addTag(StringID("Target"), String8(WeakPointTarget));
    demoplace::actor(level, ArenaName, ArenaTemplatePath, Vec2d(ArenaX, GroundY + 1.f), {arenaLinks});
    demoplace::actor(level, WeakPointName, WeakPointTemplatePath, Vec2d(ArenaX, GroundY + 1.f), {linksTo({ArenaName})});
    placeTriggerZone(level, WakeName, ArenaName, WakeX, GroundY + 2.f);
}

std::string padScript() {
    static const PadLine Lines[] = {
        {0, "# The plant: the hero walks right into the zones that start the plant's walk and wake the arena."},
        {0, "0 stick 1 0"},
        {5250, "0 stick 0 0"},
        {6900, "0 buttons 0x0400"},
        {6950, "0 buttons 0"},
        {7300, "0 buttons 0x0400"},
        {7350, "0 buttons 0"},
        {8900, "0 buttons 0x0400"},
        {8950, "0 buttons 0"},
        {9300, "0 buttons 0x0400"},
        {9350, "0 buttons 0"},
        {13000, "0 stick 0 0"},
    };
    return padLines(Lines);
}

} // namespace plant

const Arena& plantArena() {
    static const Arena arena = {"plant", &plant::files, &plant::dependencies, &plant::place, 30.f, &plant::padScript};
    return arena;
}

} // namespace demobosses
} // namespace ZOK
