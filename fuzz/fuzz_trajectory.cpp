// Fuzzes the trajectory and curve readers: the input's first byte picks the
// record, the rest is read through the factories the program reads it
// with.
//   0  a component template as an actor template's component list holds it
//      (its class CRC, then its fields), through the component-template
//      factory: the node, follower, spawner, curve follower, Bezier-curve,
//      patch-curve, Bezier-renderer and deform templates
//   1  a component's instance record as a scene holds it (its class CRC,
//      then its instance fields), through the component factory: the curve
//      with its nodes, the Bezier curve, the spawner's paths
// A class no factory makes fails the read; a count beyond the bytes left
// fails it before anything is made. A record that reads must round-trip.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/ActorsManager.h"
#include "engine/actors/TemplateActorComponent.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/sequence/CurveComponent.h"
#include "gameplay/sequence/CurveFollowerComponent.h"
#include "gameplay/sequence/DeformOnTrajectoryComponent.h"
#include "gameplay/sequence/PatchCurveComponent.h"
#include "gameplay/sequence/RenderBezierPatchCurveComponent.h"
#include "gameplay/sequence/TrajectoryFollowerComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/sequence/TrajectoryProvider.h"
#include "gameplay/sequence/TrajectorySpawnerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"

using namespace ZOK;

namespace {

enum Mode : u8 { Mode_Template = 0, Mode_Instance = 1, Mode_Count = 2 };

struct Factories {
    Factories() {
        actors = new ActorsManager();
        GameplayFactoryFiller::fillEventComponents(actors->getEventsFactory());
        GameplayFactoryFiller::fillTemplateComponents(templates);
        GameplayFactoryFiller::fillEngineComponents(components);
        GameplayFactoryFiller::fillGameplayComponents(components);
    }
    ActorsManager* actors; // kept for the run: the events' factory
    ObjectFactory templates;
    ObjectFactory components;
};

Factories& factories() {
    static Factories s_factories;
    return s_factories;
}

struct Record {
    TemplateActorComponent* tpl = nullptr;
    ActorComponent* component = nullptr;
    ~Record() {
        delete tpl;
        delete component;
    }
    void serialize(CSerializerObject& s, Mode mode, ESerializeFlags flags) {
        Factories& f = factories();
        if (mode == Mode_Template)
            s.SerializeObject(nullptr, tpl, &f.templates, flags);
        else
            s.SerializeObject(nullptr, component, &f.components, flags);
    }
};

std::vector<u8> writeRecord(Record& r, Mode mode) {
    return zokfuzz::writeModeRecord(r, mode, "a trajectory record writes");
}

bool readRecord(Record& r, const u8* data, size_t size, bool whole) {
    return zokfuzz::readModeRecord<Record, Mode>(r, data, size, whole, Mode_Count);
}

// What was read, used as the program uses it.
void exercise(Record& r) {
    if (r.tpl)
        r.tpl->onTemplateLoaded();
    if (CurveComponent* curve = DynamicCast<CurveComponent>(r.component)) {
        curve->init();
        for (f32 d : {-1.f, 0.f, 0.5f, curve->getTotalLength() * 0.5f, curve->getTotalLength() + 1.f})
            curve->getPosAtDist(d);
    }
    if (BezierCurveComponent* bezier = DynamicCast<BezierCurveComponent>(r.component))
        bezier->init();
    if (const auto* deform = DynamicCast<DeformOnTrajectoryComponent_Template>(r.tpl)) {
        TrajectoryProvider trail;
        trail.init(f32(deform->m_boneNames.size()), DeformOnTrajectoryComponent_Template::Step, Vec2d(), Vec2d(0, 1));
        trail.update(Vec2d(1.f, 1.f));
        trail.getPos(0.5f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    factories();
    zokfuzz::fuzzModeRecord<Record, Mode>(data, size, Mode_Count, exercise, "a trajectory record writes",
                                          "a trajectory record round-trips");
    return 0;
}

namespace {

// The demo's worm: its follower and its tail.
TrajectoryFollowerComponent_Template* wormFollower() {
    auto* t = TrajectoryFollowerComponent_Template::CreateNewObjectStatic();
    t->m_speed = 3.f;
    t->m_smoothing = 0.1f;
    t->m_pursuerRange = 9.f;
    t->m_pursuerMinSpeed = 3.f;
    t->m_pursuerMaxSpeed = 8.f;
    return t;
}

DeformOnTrajectoryComponent_Template* wormTail() {
    auto* t = DeformOnTrajectoryComponent_Template::CreateNewObjectStatic();
    for (const char* name : {"tail_1", "tail_2", "tail_3", "tail_4"})
        t->m_boneNames.push_back(StringID(name));
    return t;
}

// The demo's leaf: a loop of two segments.
CurveComponent* leafLoop() {
    auto* c = CurveComponent::CreateNewObjectStatic();
    c->getNodes().push_back(CurveComponent::TrajectoryNode(Vec3d(-1, 0, 0), Vec3d(-1, -1, 0), Vec3d(-1, 1, 0)));
    c->getNodes().push_back(CurveComponent::TrajectoryNode(Vec3d(1, 0, 0), Vec3d(1, 1, 0), Vec3d(1, -1, 0)));
    c->getNodes().push_back(CurveComponent::TrajectoryNode(Vec3d(-1, 0, 0), Vec3d(-1, -1, 0), Vec3d(-1, 1, 0)));
    return c;
}

// The demo's vine: two points sagging between the posts.
BezierCurveComponent* vine() {
    auto* c = BezierCurveComponent::CreateNewObjectStatic();
    c->getCurve().m_points.push_back(BezierCurve::Point(Vec3d(-3, 0, 0), Vec3d(-4, 0, 0), Vec3d(-1.5f, -1.5f, 0)));
    c->getCurve().m_points.push_back(BezierCurve::Point(Vec3d(3, 0, 0), Vec3d(1.5f, -1.5f, 0), Vec3d(4, 0, 0)));
    return c;
}

void putWord(std::vector<u8>& b, u32 v) {
    for (int i = 3; i >= 0; --i)
        b.push_back(u8(v >> (8 * i)));
}

} // namespace

int ZokFuzzWriteSeeds(const char* dir) {
    factories();
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes, bool reads) {
        Record back;
        if (readRecord(back, bytes.data(), bytes.size(), true) != reads) {
            std::fprintf(stderr, "seed %s does not read %s\n", name, reads ? "back" : "as refused");
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    auto tplSeed = [&](const char* name, TemplateActorComponent* tpl) {
        Record r;
        r.tpl = tpl;
        put(name, writeRecord(r, Mode_Template), true);
    };
    auto* node = TrajectoryNodeComponent_Template::CreateNewObjectStatic();
    node->m_name = StringID("fork");
    tplSeed("traj_node", node);
    tplSeed("traj_worm_follower", wormFollower());
    tplSeed("traj_worm_tail", wormTail());
    auto* spawner = TrajectorySpawnerComponent_Template::CreateNewObjectStatic();
    spawner->m_paths.push_back(Path("world/demo/actors/trajectory_worm.act"));
    tplSeed("traj_spawner", spawner);
    auto* leaf = CurveFollowerComponent_Template::CreateNewObjectStatic();
    leaf->m_loop = 1;
    tplSeed("traj_leaf_follower", leaf);
    tplSeed("traj_bezier", BezierCurveComponent_Template::CreateNewObjectStatic());
    auto* patch = PatchCurveComponent_Template::CreateNewObjectStatic();
    patch->m_texture = Path("world/demo/textures/worm.tga");
    patch->m_tileLength = 1.f;
    tplSeed("traj_patch", patch);
    auto* renderer = RenderBezierPatchCurveComponent_Template::CreateNewObjectStatic();
    renderer->m_renderer.m_texture = Path("world/demo/textures/worm.tga");
    tplSeed("traj_vine_look", renderer);
    {
        Record r;
        r.component = leafLoop();
        const std::vector<u8> bytes = writeRecord(r, Mode_Instance);
        put("traj_leaf", bytes, true);
        // The node count beyond the bytes left: after the mode and the
        // class CRC.
        std::vector<u8> huge(bytes.begin(), bytes.begin() + 5);
        putWord(huge, 0x00100000u);
        huge.insert(huge.end(), bytes.begin() + 9, bytes.end());
        put("traj_curve_huge_count", huge, false);
        // Cut inside the last node.
        put("traj_curve_cut", std::vector<u8>(bytes.begin(), bytes.end() - 6), false);
        // An unknown class in place of the curve's.
        std::vector<u8> unknown = bytes;
        unknown[2] ^= 0x5A;
        put("traj_unknown_class", unknown, false);
    }
    {
        Record r;
        r.component = vine();
        put("traj_vine", writeRecord(r, Mode_Instance), true);
    }
    {
        Record r;
        auto* s = TrajectorySpawnerComponent::CreateNewObjectStatic();
        s->getPaths().push_back(Path("world/demo/actors/leaf.act"));
        r.component = s;
        put("traj_spawner_paths", writeRecord(r, Mode_Instance), true);
    }
    return failures;
}
