// The guardian moray's arena (demo_data --boss gmoray), fought in the
// shooter mode: right of the start the shooter section's entry checkpoint
// (its parameters give the players the shooter section's flyer), a still
// shooter camera, a pool whose surface the guardian moray's loop of three
// nodes crosses, the moray itself (a snake of six walker parts, each with
// two weak points on its legs, the last one a tail actor that alone takes
// hits on its body) and the exit trigger, linked to map_end_gmoray. The
// hero walks through the zone that sets the moray off and into his flyer,
// shoots its weak points and tails down from the pool's side as it swims
// through the surface, and after its death flies into the exit trigger.
#include <algorithm>
#include <string>
#include <vector>

#include "core/file/Path.h"
#include "core/math/MathConstants.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/Scene.h"
#include "game/bosses/Bor_BossMorayNodeComponent.h"
#include "game/bosses/Bor_ShooterGardianMoray.h"
#include "game/bosses/Bor_ShooterGardianMorayBodyPart.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoLevel.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "game/shooter/Bor_ShooterCheckPointComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoShooterData.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/bosses/DemoBossArenas.h"
#include "tools/demo_data/sections/shooter/DemoShooterSection.h"

namespace ZOK {
namespace demobosses {

// The arena's own names, apart from the other arenas' (one unity batch).
namespace gmoray {

constexpr const char* BossTemplatePath = "world/demo/boss_gmoray.act";
constexpr const char* PartTemplatePath = "world/demo/boss_gmoray_part.act";
constexpr const char* TailTemplatePath = "world/demo/boss_gmoray_tail.act";
constexpr const char* NodeTemplatePath = "world/demo/boss_gmoray_node.act";
constexpr const char* CameraTemplatePath = "world/demo/boss_gmoray_camera.act";
constexpr const char* ExitTemplatePath = "world/demo/boss_gmoray_exit.act";
constexpr const char* EntryTemplatePath = "world/demo/boss_gmoray_checkpoint.act";
constexpr const char* FlyerTemplatePath = "world/demo/boss_gmoray_flyer.act";

constexpr const char* BossName = "boss_gmoray";
constexpr const char* NodeNames[] = {"gmoray_node_01", "gmoray_node_02", "gmoray_node_03"};
constexpr const char* StartZoneName = "gmoray_start";
constexpr const char* EntryName = "gmoray_cp_01";
constexpr const char* CameraName = "gmoray_camera";
constexpr const char* ExitName = "gmoray_exit";
constexpr const char* MapEndName = "map_end_gmoray";
constexpr const char* ClosingName = "seq_gmoray_end";
constexpr u32 Parts = 6;

constexpr f32 StartZoneX = -1.f;
constexpr f32 EntryX = 1.f;
// The pool the loop crosses, its surface at the flyers' low flight.
constexpr f32 PoolFromX = 6.f;
constexpr f32 PoolToX = 22.f;
constexpr f32 PoolSurfaceY = -3.f;
constexpr f32 PoolBottomY = -9.f;
// The loop's first leg runs left along the flyers' line (y -0.5), into the
// punch of a flyer waiting left of its end, then down through the surface
// and back up.
const Vec2d NodePoints[] = {Vec2d(15.f, -0.5f), Vec2d(10.f, -0.5f), Vec2d(12.5f, -6.f)};
constexpr f32 ExitTriggerX = 16.5f;
constexpr f32 MapEndX = 24.f;
constexpr f32 ExitX = 28.f;

Bor_ShooterGardianMorayBodyPart_Template* part() {
    auto* p = Bor_ShooterGardianMorayBodyPart_Template::CreateNewObjectStatic();
    p->m_length = 1.f;
    p->m_actorRenderer.m_actorPath = Path(PartTemplatePath);
    p->m_actorRenderer.m_forwardPolyline = StringID(demowalker::FeetPolyline);
    p->m_actorRenderer.m_backPolyline = StringID(demowalker::FeetPolyline);
    // One shot takes a tail; its weak points fall to one shot each.
    p->m_health = 1;
    p->m_damages = {1u, 1u, 1u, 1u};
    p->m_firstTobbonBone = StringID("leg_l");
    p->m_secondTobbonBone = StringID("leg_r");
    p->m_tobbonRadius = 0.6f;
    p->m_tobbonHealth = -1;
    p->m_tailPath = Path(TailTemplatePath);
    // Their contact punches carry the players' own faction: they never hurt
    // the flyers on this road.
    p->m_hitType = 1;
    return p;
}

// The shooter section's flyer without its base shot: the attack button
// punches what lies in front of the mouth.
void tunePuncher(Bor_ShooterControllerComponent_Template& controller) {
    demoshootersection::tuneFlyer(controller);
    controller.m_baseShotPath = Path();
}

// The shooter checkpoint the hero walks into: every player identity of
// the demo flies the puncher.
std::vector<u8> entryBytes() {
    Bor_ShooterCheckPointComponent_Template* t = Bor_ShooterCheckPointComponent_Template::CreateNewObjectStatic();
    auto* params = new Bor_ShooterGameModeParameters();
    for (const char* id : {"hero", "hero_2"}) {
        Bor_ShooterGameModeParameters::PlayerData data;
        data.m_playerID = StringID(id);
        data.m_actor = Path(FlyerTemplatePath);
        params->m_playerData.push_back(data);
    }
    t->m_gameModeParameters = params;
    return demorecords::templateBytes({demoPlayerBox(Vec2d(1.f, 1.f)), demoSelfTrigger(), t});
}

std::vector<u8> bossBytes() {
    auto* t = Bor_ShooterGardianMoray_Template::CreateNewObjectStatic();
    for (u32 i = 0; i < Parts; ++i)
        t->m_parts.push_back(part());
    t->m_headPolyline = StringID(demowalker::FeetPolyline);
    // The head's outline counts as the first part's: a hit on it reaches the
    // last tail, right behind it.
    t->m_firstPartIsHead = 1;
    t->m_acceleration = 8.f;
    t->m_hitMode = SnakeHit_TailOnly;
    t->m_hitAllParts = 1;
    t->m_forwardEventsToParts = 1;
    // A slim body for walker parts a unit long.
    t->m_bodyWidth = 1.5f;
    t->m_tobbonWidth = 0.5f;
    t->m_headWidth = 1.5f;
    t->m_tailWidth = 1.f;
    t->m_deathRewardPath = Path(demo::GletTemplatePath);
    t->m_deathRewardCount = 3;
    // All out before the dead moray's fade disables it.
    t->m_deathRewardDuration = 0.5f;
    t->m_deathRewardDistance = Vec2d(1.f, 3.f);
    FXControllerComponent_Template* fx = FXControllerComponent_Template::CreateNewObjectStatic();
    return demorecords::templateBytes({demowalker::animTemplate(), fx, t});
}

std::vector<u8> nodeBytes() {
    auto* t = Bor_BossMorayNodeComponent_Template::CreateNewObjectStatic();
    t->m_event.m_targetSpeed = 4.5f;
    t->m_event.m_acceleration = 8.f;
    return demorecords::templateBytes({LinkComponent_Template::CreateNewObjectStatic(), t});
}

// The arena holds still: the fight stays in the view.
std::vector<u8> cameraBytes() {
    auto* t = Bor_ShooterCameraComponent_Template::CreateNewObjectStatic();
    t->m_speed = Vec2d(0.f, 0.f);
    return demorecords::templateBytes({t});
}

// Its box spans the sky: a flyer at any height enters it.
std::vector<u8> exitBytes() {
    return demorecords::templateBytes(
        {demoPlayerBox(Vec2d(1.f, 8.f)), demoChildTrigger(), LinkComponent_Template::CreateNewObjectStatic()});
}

std::vector<File> files() {
    std::vector<File> out = {
        {BossTemplatePath, bossBytes()},
        {PartTemplatePath, demorecords::templateBytes({demowalker::animTemplate(demowalker::family::Ground)})},
        {TailTemplatePath, demorecords::templateBytes({demowalker::animTemplate(demowalker::family::Frog)})},
        {NodeTemplatePath, nodeBytes()},
        {CameraTemplatePath, cameraBytes()},
        {ExitTemplatePath, exitBytes()},
        {EntryTemplatePath, entryBytes()},
        {FlyerTemplatePath, demoshooter::heroBytes(demoshootersection::flyerLook(), &tunePuncher)}};
    // The shooter section's checkpoints and flyer, written by its writers.
    for (demoshootersection::File& file : demoshootersection::files())
        out.push_back({file.path, std::move(file.bytes)});
    return out;
}

std::vector<const char*> dependencies() {
    std::vector<const char*> out = {BossTemplatePath,   PartTemplatePath, TailTemplatePath,  NodeTemplatePath,
                                    CameraTemplatePath, ExitTemplatePath, EntryTemplatePath, FlyerTemplatePath};
    for (const char* path : demoshootersection::dependencyPaths())
        out.push_back(path);
    return out;
}

void place(Scene& level) {
    placePoolAndNodes(level, "gmoray_pool", PoolFromX, PoolToX, PoolBottomY, PoolSurfaceY, NodeTemplatePath, NodeNames,
                      NodePoints);
    Bor_ShooterGardianMoray* boss = Bor_ShooterGardianMoray::CreateNewObjectStatic();
    boss->setActivationMode(1);
    demoplace::actor(level, BossName, BossTemplatePath, NodePoints[0],
                     {AnimLightComponent::CreateNewObjectStatic(), boss});
    // The hero walks through the zone that sets the moray off, then into
    // his flyer at the entry.
    placeTriggerZone(level, StartZoneName, NodeNames[0], StartZoneX, GroundY + 2.f, BossName);
    Bor_ShooterCheckPointComponent* entry = Bor_ShooterCheckPointComponent::CreateNewObjectStatic();
    entry->setIndex(1);
    demoplace::actor(level, EntryName, EntryTemplatePath, Vec2d(EntryX, demoshootersection::FlightY), {entry});
    demoplace::actor(level, CameraName, CameraTemplatePath, Vec2d(EntryX + 6.f, demo::CameraActorY), {});
    demoplace::actor(level, ExitName, ExitTemplatePath, Vec2d(ExitTriggerX, 0.f), {linksTo({MapEndName})});
    placeMapEnd(level, MapEndName, ClosingName, MapEndX);
}

// The flyer punches every quarter of a second until then.
constexpr u32 ExitFlightMs = 15000;

std::string padScript() {
    struct Line {
        u32 ms;
        std::string what;
    };
    std::vector<Line> lines = {
        {0, "# The guardian moray: the hero walks right through its zone into his flyer,"},
        {0, "# flies on to the loop's way down and punches the moray as it swims by."},
        {0, "0 stick 1 0"},
        {1850, "0 stick 0 0"},
        {ExitFlightMs, "# the moray dead, he flies right into the exit trigger"},
        {ExitFlightMs, "0 stick 1 0"},
        {ExitFlightMs + 5000, "0 stick 0 0"},
    };
    for (u32 ms = 2000; ms < ExitFlightMs; ms += 250) {
        lines.push_back({ms, "0 buttons 0x0800"});
        lines.push_back({ms + 100, "0 buttons 0"});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.ms < b.ms; });
    std::string out;
    for (const Line& l : lines)
        out += l.what[0] == '#' ? l.what + "\n" : std::to_string(RoadStartMs + l.ms) + " " + l.what + "\n";
    return out;
}

} // namespace gmoray

const Arena& gmorayArena() {
    static const Arena arena = {"gmoray",       &gmoray::files, &gmoray::dependencies,
                                &gmoray::place, gmoray::ExitX,  &gmoray::padScript};
    return arena;
}

} // namespace demobosses
} // namespace ZOK
