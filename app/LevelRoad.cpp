#include "app/LevelRoad.h"

#include "app/DataReport.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <sdk/gx/GXRaster.h>
#include <sdk/host/HostConfig.h>
#include <sdk/vi/VIHost.h>

#include "core/TemplateSingleton.h"
#include "core/bundle/BundleFile.h"
#include "core/bundle/BundleManager.h"
#include "core/file/Path.h"
#include "core/id/IdServer.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/boot/FrameDriver.h"
#include "engine/boot/Singletons.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "gameplay/GameManager.h"
#include "gameplay/demo/DemoComponents.h"
#include "gameplay/demo/DemoLevel.h"
#include "gameplay/demo/DemoTexture.h"

namespace ZOK {

namespace {

constexpr f32 FrameTime = 1.f / 60.f;

World* resolveWorld(ObjectRef ref) {
    BaseObject* o = ref.isValid() ? ref.getObject() : nullptr;
    return o && o->IsClassCRC(World::GetClassCRCStatic()) ? static_cast<World*>(o) : nullptr;
}

struct LevelCounts {
    u32 actors = 0;
    u32 withTemplate = 0;
    u32 components = 0;
    u32 dataErrors = 0;
    u32 friezes = 0;
};

LevelCounts countLevel(const World* world) {
    LevelCounts c;
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene)
        return c;
    c.actors = scene->getActors().size();
    c.friezes = scene->getFriezes().size();
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (!actor)
            continue;
        c.withTemplate += actor->getTemplate() != nullptr;
        c.components += actor->getComponentCount();
        c.dataErrors += actor->hasDataError();
    }
    return c;
}

struct FrameReport {
    u32 active = 0;  // objects of the root scene active this frame
    u32 updated = 0; // actors updated this frame
    u32 actors = 0;
    u32 pending = 0;  // textures asked for (physical users) and not loaded
    u32 textures = 0; // textures known to the resource manager
    u32 loaded = 0;   // of which loaded
};

FrameReport measure(const World* world) {
    FrameReport r;
    if (const Scene* scene = world ? world->getRootScene() : nullptr) {
        BaseObjectList active;
        scene->getActiveObjectsRecursive(active);
        r.active = active.getObjectCount();
        const u32 frame = Singletons::m_this.getFrameCount();
        r.actors = scene->getActors().size();
        for (u32 i = 0; i < scene->getActors().size(); ++i) {
            const Actor* actor = scene->getActors()[i];
            if (actor && actor->getLastUpdateFrame() == frame)
                ++r.updated;
        }
    }
    if (ResourceManager* resources = ResourceManager::instance()) {
        for (u32 n = 0;; ++n) {
            Resource* texture = resources->getTextureAt(n);
            if (!texture)
                break;
            ++r.textures;
            if (texture->isPhysicallyLoaded())
                ++r.loaded;
            else if (texture->getPhysicalUserCount() > 0 && !texture->isLoadFailed())
                ++r.pending;
        }
        // A failed load is not pending: it is reported once, by name.
        const Vector<ResourceID>& pendingLoads = resources->getPendingLoads();
        for (u32 i = 0; i < pendingLoads.size(); ++i) {
            const Resource* res = pendingLoads[i].getResource();
            if (res && !res->isLoadFailed())
                ++r.pending;
        }
    }
    return r;
}

// One engine frame. The game manager's own update is not run yet: with it
// the demo level's resources stall (to be looked into).
void runGameFrame(FrameDriver& driver) { driver.runFrame(FrameTime); }

void printFrame(u32 worldNumber, const World* world, const char* tail) {
    report::resourceFailures();
    const FrameReport r = measure(world);
    // With the rasteriser: the last display copy's frame number and hash.
    char gx[64] = "";
    if (HostGetConfig()->rasterise) {
        const GXHostFrame f = GXHostLastFrame();
        std::snprintf(gx, sizeof(gx), "  gx frame %u hash %016llx", f.number, (unsigned long long)f.hash);
    }
    const GameManager* game = GameManager::s_instance;
    const String8 screen = game ? game->getCurrentScreenName() : String8();
    std::printf("frame %3u  world %u  active %2u  actors updated %2u of %2u  resources pending %u  "
                "textures loaded %u of %u%s  screen %s%s\n",
                Singletons::m_this.getFrameCount(), worldNumber, r.active, r.updated, r.actors, r.pending, r.loaded,
                r.textures, gx, screen.getLen() ? screen.cStr() : "(none)", tail);
}

class Pacer {
public:
    explicit Pacer(bool on) : m_on(on), m_next(std::chrono::steady_clock::now()) {}
    void wait() {
        if (HostGetConfig()->virtualClock) {
            // The virtual clock: one retrace period per frame, no sleep, so
            // the measured frame rate is the display's.
            HostAdvanceTime(OS_TIMER_CLOCK / 60);
            VIHostRunDueRetraces();
            return;
        }
        if (!m_on)
            return;
        m_next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(m_next);
    }
    // While files are in flight: unpaced frames leave the loading threads a
    // millisecond each, so that a busy machine cannot starve them for the
    // whole loading limit.
    void waitForLoading() {
        if (!m_on && !HostGetConfig()->virtualClock)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        wait();
    }

private:
    bool m_on;
    std::chrono::steady_clock::time_point m_next;
};

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Where the files came from: the registered bundles, and those the main
// thread opened on demand through the global file table.
void printBundles() {
    BundleManager* bundles = TemplateSingleton<BundleManager>::instance();
    if (!bundles)
        return;
    std::string text;
    const Vector<BundleManager::BundleInfo> registered = bundles->getRegisteredList();
    for (u32 i = 0; i < registered.size(); ++i)
        text += std::string(i ? ", " : "") + registered[i].m_name.cStr();
    text += "; opened on demand by the main thread:";
    const BundleManager::BundleList* list = BundleManager::getThreadList();
    const u32 onDemand = list ? u32(list->m_onDemand.size()) : 0;
    for (u32 i = 0; i < onDemand; ++i)
        text += std::string(" ") + String8(list->m_onDemand[i]->getName().cStr()).cStr();
    if (!onDemand)
        text += " none";
    std::printf("zok:   bundles registered: %s\n", text.c_str());
}

// Prints what the load gave; false, with the reasons on stderr, when the
// level is not the demo level.
bool reportLoad(u32 worldNumber, const World* world, const char* how, double ms) {
    const LevelCounts c = countLevel(world);
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const std::string levelBundle = std::string(demo::LevelBundle) + "_WII.ipk";
    const bool readFailed = report::sceneReadFailure(scene, demo::ScenePath, levelBundle.c_str());
    std::printf("zok: world %u: \"%s\" %s %s in %.1f ms as scene \"%s\":\n"
                "zok:   %u actors (%u with their template, %u components, %u data errors), %u friezes\n",
                worldNumber, demo::ScenePath, readFailed ? "did not load" : "loaded", how, ms,
                scene ? String8(scene->getUniqueName().cStr()).cStr() : "(none)", c.actors, c.withTemplate,
                c.components, c.dataErrors, c.friezes);
    printBundles();
    report::resourceFailures();
    if (!scene)
        report::fileError(demo::ScenePath, "no scene was made for it");
    else if (!readFailed && c.actors == 0)
        report::fileError(demo::ScenePath, "the scene holds no actors");
    else if (!readFailed && c.withTemplate != c.actors)
        std::fprintf(stderr, "zok: %s: %u of its %u actors have no template (see the data errors above)\n",
                     demo::ScenePath, c.actors - c.withTemplate, c.actors);
    if (!scene || readFailed || c.actors == 0 || c.withTemplate != c.actors) {
        std::printf("zok: the demo level did not load\n");
        std::fprintf(stderr, "zok: the demo level did not load\n");
        return false;
    }
    return true;
}

// Data errors go to stderr while the road runs.
struct DataErrorSinkScope {
    DataErrorSinkScope() { report::installDataErrorSink(); }
    ~DataErrorSinkScope() { report::removeDataErrorSink(); }
};

} // namespace

int runLevelRoad(const LevelRoadOptions& options) {
    WorldManager* worlds = WorldManager::instance();
    if (!worlds) {
        std::fprintf(stderr, "zok: no world manager\n");
        return 1;
    }
    DataErrorSinkScope dataErrors;
    // The engine's own steps and the game interface's hooks: the demo has
    // no boot steps or renderer.
    FrameDriver driver;
    Pacer pacer(options.paced);

    // --- synchronous load into world 1 ---
    LoadInfo syncInfo;
    syncInfo.m_mapPath = Path(demo::ScenePath);
    auto start = std::chrono::steady_clock::now();
    const ObjectRef first = worlds->createAndLoadWorld(syncInfo);
    const double syncMs = millisecondsSince(start);
    if (!reportLoad(1, resolveWorld(first), "synchronously", syncMs))
        return 1;
    worlds->switchToWorld(first);

    const u32 updatesBefore = DemoMoverComponent::s_totalUpdates;
    for (u32 i = 0; i < options.syncFrames; ++i) {
        runGameFrame(driver);
        printFrame(1, resolveWorld(first), "");
        pacer.wait();
    }
    const u32 syncUpdates = DemoMoverComponent::s_totalUpdates - updatesBefore;

    // --- asynchronous load into world 2, world 1 running meanwhile ---
    LoadInfo asyncInfo;
    asyncInfo.m_mapPath = Path(demo::ScenePath);
    asyncInfo.m_asyncLoad = 1;
    start = std::chrono::steady_clock::now();
    const ObjectRef second = worlds->createAndLoadWorld(asyncInfo);
    if (!resolveWorld(second)) {
        std::fprintf(stderr, "zok: could not create the second world\n");
        return 1;
    }
    std::printf("zok: world 2: \"%s\" queued for asynchronous loading\n", demo::ScenePath);
    u32 loadingFrames = 0;
    for (;;) {
        World* loading = resolveWorld(second);
        if (!loading) {
            std::fprintf(stderr, "zok: the second world went away while loading\n");
            return 1;
        }
        if (!loading->isLoading())
            break;
        if (loadingFrames == options.maxLoadingFrames) {
            std::fprintf(stderr, "zok: the asynchronous load did not finish in %u frames\n", loadingFrames);
            return 1;
        }
        runGameFrame(driver);
        ++loadingFrames;
        const bool done = !resolveWorld(second) || !resolveWorld(second)->isLoading();
        printFrame(1, resolveWorld(first), done ? "  | world 2 loaded" : "  | world 2 loading");
        pacer.waitForLoading();
    }
    const double asyncMs = millisecondsSince(start);
    if (!reportLoad(2, resolveWorld(second), "asynchronously", asyncMs))
        return 1;
    std::printf("zok: world 2 finished loading after %u frame(s); switching to it\n", loadingFrames);
    worlds->switchToWorld(second);

    const u32 asyncBefore = DemoMoverComponent::s_totalUpdates;
    for (u32 i = 0; i < options.asyncFrames; ++i) {
        runGameFrame(driver);
        printFrame(2, resolveWorld(second), "");
        pacer.wait();
    }
    // The loading thread may still hold textures in flight: frames go on
    // until none is pending (within the loading limit), so the report below
    // counts every read and every failure, however fast the frames ran.
    for (u32 extra = 0; measure(resolveWorld(second)).pending != 0 && extra < options.maxLoadingFrames; ++extra) {
        driver.runFrame(FrameTime);
        printFrame(2, resolveWorld(second), "  | textures in flight");
        pacer.waitForLoading();
    }
    const u32 asyncUpdates = DemoMoverComponent::s_totalUpdates - asyncBefore;

    const u32 failedResources = report::resourceFailures();
    std::printf("zok: %u frames run, %u drawn; mover updates: %u after the synchronous load, %u after the "
                "asynchronous one;\nzok:   sprite draws %u; textures read %u, failed %u; resources failed %u\n",
                driver.getFramesRun(), driver.getFramesDrawn(), syncUpdates, asyncUpdates,
                DemoSpriteComponent::s_totalDraws, DemoTexture::getLoadedCount(), DemoTexture::getFailedCount(),
                failedResources);
    if (syncUpdates == 0 || asyncUpdates == 0) {
        std::printf("zok: the actors did not update\n");
        std::fprintf(stderr, "zok: the actors did not update\n");
        return 1;
    }
    if (failedResources) {
        std::fprintf(stderr, "zok: %u resource file(s) failed to read (named above)\n", failedResources);
        return 1;
    }
    return 0;
}

} // namespace ZOK
