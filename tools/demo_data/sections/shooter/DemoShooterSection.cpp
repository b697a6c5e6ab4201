#include "tools/demo_data/sections/shooter/DemoShooterSection.h"

#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "game/shooter/Bor_ShooterCheckPointComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoShooterData.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace demoshootersection {

namespace {

using demorecords::templateBytes;

// The identities of the demo's players ("hero", then "hero_2" ... as the
// crowd names them): each flies the shooter hero.
constexpr const char* Identities[] = {"hero", "hero_2"};

// A box that detects players, half-size (w, h).
PlayerDetectorComponent_Template* detector(f32 w, f32 h) {
    PlayerDetectorComponent_Template* t = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(Vec2d(w, h)));
    return t;
}

// The trigger that tells its own actor (the checkpoint) of an entry.
TriggerComponent_Template* entryTrigger() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    EventTrigger* enter = new EventTrigger();
    enter->m_activated = 1;
    t->setOnEnterEvent(enter);
    return t;
}

Bor_ShooterCheckPointComponent_Template* entryCheckpoint() {
    Bor_ShooterCheckPointComponent_Template* t = Bor_ShooterCheckPointComponent_Template::CreateNewObjectStatic();
    auto* params = new Bor_ShooterGameModeParameters();
    for (const char* id : Identities) {
        Bor_ShooterGameModeParameters::PlayerData data;
        data.m_playerID = StringID(id);
        data.m_actor = Path(demoshooter::HeroTemplatePath);
        params->m_playerData.push_back(data);
    }
    t->m_gameModeParameters = params;
    return t;
}

Bor_ShooterCheckPointComponent_Template* exitCheckpoint() {
    Bor_ShooterCheckPointComponent_Template* t = Bor_ShooterCheckPointComponent_Template::CreateNewObjectStatic();
    t->m_exit = 1;
    return t;
}

// An enemy that floats where it is put (no gravity) until a vacuum pulls it.
StickToPolylinePhysComponent_Template* floating(f32 radius) {
    StickToPolylinePhysComponent_Template* t = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    t->m_radius = radius;
    t->m_gravityMultiplier = 0.f;
    return t;
}

Bor_ShooterActorParameterComponent_Template* vacuumable(const char* spawnPath) {
    Bor_ShooterActorParameterComponent_Template* t =
        Bor_ShooterActorParameterComponent_Template::CreateNewObjectStatic();
    t->m_stackData.m_stackSize = 1;
    if (spawnPath) {
        t->m_stackData.m_spawnPath = Path(spawnPath);
        t->m_stackData.m_projectileCount = 2;
    }
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({EntryTemplatePath, templateBytes({detector(1.f, 1.f), entryTrigger(), entryCheckpoint()})});
    // The exit's box spans the sky: a flyer at any height touches it.
    out.push_back({ExitTemplatePath, templateBytes({detector(1.f, 8.f), entryTrigger(), exitCheckpoint()})});
    out.push_back({CameraTemplatePath, templateBytes({Bor_ShooterCameraComponent_Template::CreateNewObjectStatic()})});
    out.push_back({FloaterTemplatePath, templateBytes({floating(0.4f), demowalker::animTemplate(demowalker::family::Ground),
                                                       vacuumable(nullptr)})});
    out.push_back(
        {FloaterPodTemplatePath, templateBytes({floating(0.4f), demowalker::animTemplate(demowalker::family::Frog),
                                                vacuumable(demoshooter::ShotTemplatePath)})});
    return out;
}

std::vector<u8> baseMapBytes() {
    Scene base;
    return demorecords::writeRecord(base);
}

std::vector<const char*> dependencyPaths() {
    return {EntryTemplatePath,        ExitTemplatePath,           CameraTemplatePath,
            FloaterTemplatePath,      FloaterPodTemplatePath,     demoshooter::HeroTemplatePath,
            demoshooter::ShotTemplatePath};
}

void place(Scene& level) {
    demoplace::frieze(level, "shooter_ground", demo::GroundFriezeConfigPath,
                      {Vec2d(CheckpointX - 8.f, GroundY), Vec2d(GroundEndX, GroundY)}, 0.f);
    Bor_ShooterCheckPointComponent* entry = Bor_ShooterCheckPointComponent::CreateNewObjectStatic();
    entry->setIndex(1);
    demoplace::actor(level, EntryName, EntryTemplatePath, Vec2d(EntryX, FlightY), {entry});
    demoplace::actor(level, CameraName, CameraTemplatePath, Vec2d(EntryX + 6.f, demo::CameraActorY), {});
    demoplace::actor(level, EnemyNames[0], FloaterTemplatePath, Vec2d(EnemyX[0], FlightY), {});
    demoplace::actor(level, EnemyNames[1], FloaterPodTemplatePath, Vec2d(EnemyX[1], FlightY), {});
    Bor_ShooterCheckPointComponent* exit = Bor_ShooterCheckPointComponent::CreateNewObjectStatic();
    exit->setIndex(2);
    demoplace::actor(level, ExitName, ExitTemplatePath, Vec2d(ExitX, FlightY), {exit});
}

std::string padScript() {
    struct Line {
        u32 ms;
        const char* what;
    };
    // B holds the vacuum, 1 the primary attack (a spit while the stack
    // holds something, the base shot once it is empty).
    static const Line Lines[] = {
        {0, "# The shooter: the hero walks right into his flyer at shooter_cp_01."},
        {0, "0 stick 1 0"},
        {1900, "0 stick 0 0"},
        {1900, "# the vacuum held in front of the first enemy"},
        {2600, "0 buttons 0x0400"},
        {4600, "0 buttons 0"},
        {4600, "# its spit"},
        {5200, "0 buttons 0x0200"},
        {5400, "0 buttons 0"},
        {5400, "# the vacuum again, for the pod"},
        {5800, "0 buttons 0x0400"},
        {7800, "0 buttons 0"},
        {7800, "# the pod's two shots, then the base shot"},
        {8400, "0 buttons 0x0200"},
        {8600, "0 buttons 0"},
        {9000, "0 buttons 0x0200"},
        {9200, "0 buttons 0"},
        {9600, "0 buttons 0x0200"},
        {9800, "0 buttons 0"},
        {9800, "# on to the exit"},
        {9800, "0 stick 1 0"},
        {12500, "0 stick 0 0"},
        {13500, "0 stick 0 0"},
    };
    std::string out;
    for (const Line& l : Lines) {
        if (l.what[0] == '#')
            out += std::string(l.what) + "\n";
        else
            out += std::to_string(RoadStartMs + l.ms) + " " + l.what + "\n";
    }
    return out;
}

} // namespace demoshootersection
} // namespace ZOK
