#include "tools/demo_data/DemoDataWriter.h"

#include <cstdio>
#include <filesystem>
#include <initializer_list>

#include "core/archive/ArchiveMemory.h"
#include "core/file/FileServer.h"
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "tools/writers/ActorTemplateWriter.h"
#include "gameplay/demo/DemoComponents.h"
#include "gameplay/demo/DemoLevel.h"
#include "gameplay/demo/DemoTexture.h"
#include "tools/bundle_writer/BundleWriter.h"

namespace ZOK {
namespace tools {

namespace {

template <class T>
std::vector<u8> writeRecord(T& object) {
    ArchiveMemory archive;
    {
        CSerializerObjectBinary serializer(&archive);
        object.Serialize(&serializer, ESerializeFlag_DataWrite);
    }
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

std::string cookedNameOf(const FileServer& server, const char* path) {
    return String8(server.getCookedName(Path(path).getString(), 1).cStr()).cStr();
}

std::vector<u8> templateBytes(i32 updateType, std::initializer_list<TemplateActorComponent*> components) {
    ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(updateType);
    for (TemplateActorComponent* c : components)
        tpl.add(c);
    return writeRecord(tpl);
}

DemoMoverComponent_Template* mover(f32 speed, f32 range) {
    DemoMoverComponent_Template* t = DemoMoverComponent_Template::CreateNewObjectStatic();
    t->set(speed, range);
    return t;
}

DemoSpriteComponent_Template* sprite(const char* texture) {
    DemoSpriteComponent_Template* t = DemoSpriteComponent_Template::CreateNewObjectStatic();
    t->setTexture(Path(texture));
    return t;
}

Actor* placeActor(Scene& scene, const char* name, const char* templatePath, Vec3d pos,
                  std::initializer_list<ActorComponent*> components) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(templatePath));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(pos);
    for (ActorComponent* c : components)
        actor->addComponent(c);
    scene.registerPickable(actor);
    return actor;
}

DemoMoverComponent* moverInstance(i32 direction) {
    DemoMoverComponent* c = DemoMoverComponent::CreateNewObjectStatic();
    c->setDirection(direction);
    return c;
}

DemoSpriteComponent* spriteInstance(i32 tint) {
    DemoSpriteComponent* c = DemoSpriteComponent::CreateNewObjectStatic();
    c->setTint(tint);
    return c;
}

void placeFrieze(Scene& scene, const char* name, Vec3d pos, std::initializer_list<Vec2d> points) {
    Frise* frieze = Frise::CreateNewObjectStatic();
    frieze->setUserFriendly(String8(name));
    frieze->setLocalInitialPos(pos);
    for (const Vec2d& p : points)
        frieze->getPointsList().addPoint(p);
    scene.registerPickable(frieze);
}

// The level: walkers on the ground and drifters above it in view of a
// camera at the origin, lamps over them, and a few actors far off screen
// that the cell streaming leaves inactive.
std::vector<u8> sceneBytes(DemoDataSummary& summary) {
    Scene level;
    char name[32];
    for (int i = 0; i < 8; ++i) {
        std::snprintf(name, sizeof(name), "walker_%02d", i);
        placeActor(level, name, demo::WalkerTemplatePath, Vec3d(-12.f + 3.4f * f32(i), 0.f, 0.f),
                   {moverInstance(i % 2 ? -1 : 1), spriteInstance(i)});
    }
    for (int i = 0; i < 2; ++i) {
        std::snprintf(name, sizeof(name), "walker_far_%02d", i);
        placeActor(level, name, demo::WalkerTemplatePath, Vec3d(-600.f - 40.f * f32(i), 0.f, 0.f),
                   {moverInstance(1), spriteInstance(0)});
    }
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof(name), "drifter_%02d", i);
        placeActor(level, name, demo::DrifterTemplatePath, Vec3d(-9.f + 6.f * f32(i), 4.f, 0.f),
                   {moverInstance(i % 2 ? 1 : -1)});
    }
    for (int i = 0; i < 2; ++i) {
        std::snprintf(name, sizeof(name), "drifter_far_%02d", i);
        placeActor(level, name, demo::DrifterTemplatePath, Vec3d(400.f + 20.f * f32(i), 4.f, 0.f),
                   {moverInstance(1)});
    }
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof(name), "lamp_%02d", i);
        placeActor(level, name, demo::LampTemplatePath, Vec3d(-10.f + 6.5f * f32(i), 6.f, 0.f),
                   {spriteInstance(10 + i)});
    }
    placeFrieze(level, "ground", Vec3d(0.f, -1.f, 0.f),
                {Vec2d(-20.f, 0.f), Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f), Vec2d(20.f, 0.f)});
    placeFrieze(level, "platform", Vec3d(0.f, 3.f, 0.f), {Vec2d(-4.f, 0.f), Vec2d(4.f, 0.f)});
    level.flushPending(0);
    // What the level depends on, as cooked levels list it: an asynchronous
    // load prefetches these on the loader thread.
    for (const char* t : {demo::WalkerTemplatePath, demo::DrifterTemplatePath, demo::LampTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
    summary.actors = level.getActors().size();
    summary.friezes = level.getFriezes().size();
    return writeRecord(level);
}

bool writeOut(const std::filesystem::path& file, const std::vector<u8>& bytes) {
    if (writeHostFile(file.string(), bytes))
        return true;
    std::fprintf(stderr, "demo_data: cannot write %s\n", file.string().c_str());
    return false;
}

} // namespace

bool writeDemoData(const std::string& outDir, DemoDataSummary& summary) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "demo_data: cannot make %s\n", outDir.c_str());
        return false;
    }
    const std::filesystem::path root(outDir);

    FileServer server;
    server.rebuildCookDepot(String("WII"));

    struct Item {
        const char* path;
        const char* bundle;
        std::vector<u8> bytes;
        bool compress;
    };
    std::vector<Item> items;
    items.push_back({demo::WalkerTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled,
                                   {mover(2.f, 3.f), sprite(demo::WalkerTexturePath)}),
                     true});
    items.push_back({demo::DrifterTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_OnScreen, {mover(0.5f, 1.f)}), true});
    items.push_back({demo::LampTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled, {sprite(demo::LampTexturePath)}), true});
    summary.templates = 3;
    items.push_back({demo::ScenePath, demo::LevelBundle, sceneBytes(summary), true});
    items.push_back({demo::WalkerTexturePath, demo::LevelBundle,
                     DemoTexture::makeTga(8, 8, 0x3070C0FFu, 0xE0E0E0FFu), false});
    items.push_back({demo::LampTexturePath, demo::LevelBundle, DemoTexture::makeTga(4, 4, 0xFFD040FFu, 0x402000FFu),
                     false});
    summary.textures = 2;

    BundleWriter startup;
    BundleWriter level;
    SecureFatWriter fat;
    const std::string startupFile = std::string(demo::StartupBundle) + "_WII.ipk";
    const std::string levelFile = std::string(demo::LevelBundle) + "_WII.ipk";
    for (Item& item : items) {
        const std::string cooked = cookedNameOf(server, item.path);
        const bool inLevel = std::string(item.bundle) == demo::LevelBundle;
        (inLevel ? level : startup).addFile(cooked, std::move(item.bytes), item.compress);
        fat.addFile(cooked, {item.bundle});
        summary.placed.push_back((inLevel ? levelFile : startupFile) + ": " + cooked);
    }
    if (!startup.writeFile((root / startupFile).string()) || !level.writeFile((root / levelFile).string())) {
        std::fprintf(stderr, "demo_data: cannot write the bundles in %s\n", outDir.c_str());
        return false;
    }
    return writeOut(root / "secure_fat.gf", fat.build());
}

} // namespace tools
} // namespace ZOK
