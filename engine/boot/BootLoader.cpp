/*
 * Drives the boot as a small state machine: a process function maps a step index to an entry of a
 * null-ended table, and update() raises the index while the steps answer non-zero. Steps that
 * start work answer 1 at once, and the waiting step placed after them polls until that work is
 * done, so the order of the tables carries the dependencies. The progress is the process pointer
 * and the index, and the steps reach the game through one installed services pointer.
 * startBootTable() selects the table; the remaining functions prepare the language, prefetch
 * callbacks, aliases and first resources.
 */
#include "engine/boot/BootLoader.h"

#include <sdk/os/OS.h>

#include "core/Assert.h"
#include "core/file/FilePath.h"
#include "core/file/Path.h"
#include "core/object/ClassCRC.h"
#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor_Template.h"
#include "engine/adapters/FileManager.h"
#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/display/FontResource.h"
#include "engine/display/Texture.h"
#include "engine/frieze/Frise.h"
#include "engine/resources/AliasManager.h"
#include "engine/resources/LoadingSequence.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/world/World.h"

namespace ZOK {

namespace {

// Not owned: install() only stores the pointer, so the object must stay alive until another one,
// or null, is installed.
BootGameServices* s_bootServices = nullptr;

// Required once the boot runs; without them (a release build, where the
// assert is off) the step that needs them answers not done, so the boot
// waits at that step instead of reaching through null.
BootGameServices* bootGame() {
    ZOK_ASSERT_MSG(s_bootServices, "the boot runs without the game's boot services");
    return s_bootServices;
}

// Without a file manager the answer is false, so the steps that start a sequence skip the load and
// still answer done.
bool bootBundleRegistered(const char* name) {
    FileManager* files = FileManager::instance();
    return files && files->isBundleRegistered(String(name));
}

void bootUnregisterBundle(const char* name) {
    ZOK_ASSERT_MSG(FileManager::instance(), "step 11 makes the file manager");
    if (FileManager* files = FileManager::instance())
        files->unregisterBundle(String(name));
}

// The resource type is a template argument so that each instantiation keeps the plain (path,
// params) signature the callback table takes; "skl", "anm" and "pbk" differ only in that type.
template <Resource::ResourceType Type>
bool bootPrefetchResource(const Path& path, PrefetchFactory::Params& params) {
    ResourceManager* manager = ResourceManager::instance();
    return manager && manager->PrefetchResource(path, params, Type);
}

// Tables end with an empty entry, for which the process answers 0: a
// finished table is never left.
const BootLoader::Step s_normalTable[] = {&BootLoader::StartSplashScreen,    &BootLoader::WaitSplashScreenLoaded,
                                          &BootLoader::StartLoadingSequence, &BootLoader::WaitSequenceEnd,
                                          &BootLoader::InitResources,        &BootLoader::StartMenuSequence,
                                          &BootLoader::WaitSequenceEnd,      &BootLoader::StartMenusLoading,
                                          &BootLoader::WaitMenusLoadingEnd,  nullptr};
// There is no splash screen here, so the loading screen is shown at index 2, once the boot
// sequence has ended. ExecuteMapArg stands last, at index 8, so the screen change is posted only
// after the menus are loaded and the boot bundles unregistered.
const BootLoader::Step s_toMapTable[] = {&BootLoader::StartLoadingSequence, &BootLoader::WaitSequenceEnd,
                                         &BootLoader::ShowLoadingScreen,    &BootLoader::InitResources,
                                         &BootLoader::StartMenuSequence,    &BootLoader::WaitSequenceEnd,
                                         &BootLoader::StartMenusLoading,    &BootLoader::WaitMenusLoadingEnd,
                                         &BootLoader::ExecuteMapArg,        nullptr};

// The count is tested before the table is read, so an index past the end also answers 0. In the
// normal table of 10 entries, index 9 is the null entry, and the boot rests there.
int bootRunTable(const BootLoader::Step* table, u32 count, u32 step) {
    return step < count && table[step] ? table[step]() : 0;
}

} // namespace

void BootGameServices::install(BootGameServices* services) { s_bootServices = services; }
BootGameServices* BootGameServices::get() { return s_bootServices; }

// Screens are named by the hash of their class name, which spares the boot their headers; a class
// that is renamed must be renamed here as well.
const u32 BootLoader::s_screenFrameworkCRC = ClassCRC::hash("Bor_GameScreen_Framework");
const u32 BootLoader::s_screenSplashCRC = ClassCRC::hash("Bor_GameScreen_SplashScreenBase");
const u32 BootLoader::s_screenWorldMapCRC = ClassCRC::hash("Bor_GameScreen_WorldMap");
const u32 BootLoader::s_screenGameplayCRC = ClassCRC::hash("Bor_GameScreen_Gameplay");

BootLoader::Process BootLoader::m_proc = nullptr;
u32 BootLoader::m_jmpId = 0;

// Call it from outside a step: update() raises the index after a step answers done, so a table set
// from within such a step would begin at index 1 instead of 0.
void BootLoader::init(Process process) {
    m_proc = process;
    m_jmpId = 0;
}

void BootLoader::update() {
    if (!m_proc)
        return;
    // For example, when step 1 of the normal table answers 1, step 2 starts the sequence in the
    // same call and step 3 answers 0 while it loads; the index stays 3 and the next update() asks
    // step 3 again. A process must answer 0 at some index, or this loop does not end.
    while (m_proc(m_jmpId))
        ++m_jmpId;
}

int BootLoader::NormalBootProcess(u32 step) {
    return bootRunTable(s_normalTable, sizeof(s_normalTable) / sizeof(s_normalTable[0]), step);
}

int BootLoader::ToMapBootProcess(u32 step) {
    return bootRunTable(s_toMapTable, sizeof(s_toMapTable) / sizeof(s_toMapTable[0]), step);
}

// A missing manager counts as idle, so the steps that test this are not held up by it.
bool BootLoader::isResourceManagerIdle() {
    ResourceManager* manager = ResourceManager::instance();
    return !manager || (!manager->hasResourcesToLoad() && manager->getAdditionQueueSize() == 0 &&
                        manager->getRemovalQueueSize() == 0);
}

int BootLoader::StartSplashScreen() {
    // Both early returns come before the post, so the screen change is queued once, by the call
    // that answers 1.
    if (!isResourceManagerIdle())
        return 0;
    BootGameServices* game = bootGame();
    if (!game)
        return 0;
    game->postGameScreenChange(s_screenFrameworkCRC, nullptr);
    return 1;
}

int BootLoader::WaitSplashScreenLoaded() {
    BootGameServices* game = bootGame();
    // Tested on every poll; setReady() below is reached only by the call that passes all the
    // conditions.
    if (!game || !game->isSplashScreenLoaded() || !isResourceManagerIdle())
        return 0;
    ZOK_ASSERT_MSG(LoadingScreen::instance(), "the record makes the loading screen");
    if (LoadingScreen* screen = LoadingScreen::instance())
        screen->setReady();
    return 1;
}

int BootLoader::StartLoadingSequence() {
    if (bootBundleRegistered("bootsequence"))
        LoadingSequence::loadAsync(String("bootSequence.bse"), true, nullptr);
    return 1;
}

// Asks about loading sequences in general, not a named one, so one step serves both lists. This
// relies on the tables starting the menu sequence only after the wait for the boot sequence has
// passed.
int BootLoader::WaitSequenceEnd() { return LoadingSequence::isLoaded() ? 1 : 0; }

int BootLoader::InitResources() {
    BootGameServices* game = bootGame();
    if (!game)
        return 0;
    game->create2DWorld();
    game->createRewardResources();
    return 1;
}

int BootLoader::StartMenuSequence() {
    if (bootBundleRegistered("menus"))
        LoadingSequence::loadAsync(String("menus.bse"), false, nullptr);
    return 1;
}

int BootLoader::StartMenusLoading() {
    BootGameServices* game = bootGame();
    if (!game)
        return 0;
    // These calls must run once: the services are tested before the first of them, and the step
    // answers 1 in the same call, so a not-done answer has started nothing.
    game->createMainMenuWorld();
    game->loadMenuSound();
    game->loadMenus();
    // Comes before the base world's handle is read below, so that a base map requested here can be
    // the one deactivated.
    game->mayLoadBaseMap();
    // Skipped when the base world's handle names no world.
    if (World* world = DynamicCast<World>(game->getBaseWorld().getObject()))
        world->setActive(0);
    game->spawnPlayerActors(s_screenGameplayCRC);
    return 1;
}

int BootLoader::WaitMenusLoadingEnd() {
    BootGameServices* game = bootGame();
    if (!game || !game->isMenusLoadingEnd() || !isResourceManagerIdle())
        return 0;
    // The bundles are dropped only after the menus and the resource manager both report that
    // nothing is left to load. Both tables pass through here, so neither bundle stays registered
    // after the boot.
    bootUnregisterBundle("bootsequence");
    bootUnregisterBundle("menus");
    LoadingSequence::disableDelayRelease();
    LoadingSequence::releaseResources();
    return 1;
}

// Unlike the steps that need the game's services, this one answers done even without its object,
// so a missing loading screen does not hold up the boot when asserts are off.
int BootLoader::ShowLoadingScreen() {
    ZOK_ASSERT_MSG(LoadingScreen::instance(), "the record makes the loading screen");
    if (LoadingScreen* screen = LoadingScreen::instance()) {
        screen->show();
        // The screen's world was made resident at start-up: it may be drawn.
        screen->setReady();
    }
    return 1;
}

int BootLoader::ExecuteMapArg() {
    BootGameServices* game = bootGame();
    if (!game)
        return 0;
    // A local copy, because its address is passed on below. It dies when this step returns, so the
    // receiver must not keep the pointer for the queued change.
    const String map = game->getMapToLoad();
    // The world map has its own screen, which takes no parameters; another path goes to the
    // gameplay screen as its map. The comparison is on the stored path, normalised and relative,
    // so getWorldMap() must use the same form to match.
    if (map == game->getWorldMap()) {
        game->postGameScreenChange(s_screenWorldMapCRC, nullptr);
    } else {
        game->postGameScreenChange(s_screenGameplayCRC, &map);
    }
    return 1;
}

// --- start-up steps -------------------------------------------------------------

void BootLoader::initLanguage(bool hasLanguageOption, i32 language) {
    // The number is read only when the option is present, so the caller may pass anything
    // otherwise.
    ZOK_ASSERT_MSG(LocalisationManager::instance(), "the singletons record makes the localisation manager");
    if (LocalisationManager* manager = LocalisationManager::instance())
        manager->init(hasLanguageOption ? ZOK_LANGUAGE(language) : ZOK_LANGUAGE_UNKNOWN, 1);
}

void BootLoader::registerPrefetch() {
    // The kinds whose prefetch functions exist in the engine; "imt" joins
    // with its class.
    PrefetchFactory::registerCallback("act", &Actor_Template::PrefetchAct);
    PrefetchFactory::registerCallback("loa", &LoadingScreen::PrefetchLoa);
    PrefetchFactory::registerCallback("gmt", &GameInterface::PrefetchGmt);
    PrefetchFactory::registerCallback("isc", &Scene::PrefetchScene);
    PrefetchFactory::registerCallback("tsc", &Scene::PrefetchScene);
    PrefetchFactory::registerCallback("fcg", &PrefetchFcg);
    PrefetchFactory::registerCallback("png", &Texture::PrefetchTexture);
    PrefetchFactory::registerCallback("tga", &Texture::PrefetchTexture);
    PrefetchFactory::registerCallback("fnt", &FontResource::PrefetchFont);
    PrefetchFactory::registerCallback("skl", &bootPrefetchResource<Resource::ResourceType_AnimSkeleton>);
    PrefetchFactory::registerCallback("anm", &bootPrefetchResource<Resource::ResourceType_AnimTrack>);
    PrefetchFactory::registerCallback("pbk", &bootPrefetchResource<Resource::ResourceType_AnimPatchBank>);
    PrefetchFactory::registerCallback("wav", &PrefetchSound);
    PrefetchFactory::registerCallback("dep", &PrefetchDep);
}

void BootLoader::loadDefaultAliases() {
    ZOK_ASSERT_MSG(AliasManager::instance(), "the singletons record makes the alias manager");
    if (AliasManager* aliases = AliasManager::instance())
        aliases->loadDefault();
}

void BootLoader::startBootTable(const String& mapPath) {
    if (mapPath.isEmpty()) {
        init(&BootLoader::NormalBootProcess);
        return;
    }
    // A copy, since both path functions edit their argument in place and mapPath is const.
    String map = mapPath;
    FilePath::normPath(map);
    FilePath::transformToRelative(map);
    // Without the services the to-map table still starts; it waits at its
    // first step that needs them.
    if (BootGameServices* game = bootGame())
        game->setMapToLoad(map);
    init(&BootLoader::ToMapBootProcess);
}

void BootLoader::loadFirstNeeds() { LoadingSequence::load(String("firstNeeds.bse"), false, nullptr); }

void BootLoader::waitFirstNeedsResident() {
    ResourceManager* manager = ResourceManager::instance();
    if (!manager)
        return;
    // The flush comes first so that additions still queued belong to what the loop below waits
    // for.
    manager->flushPendingOps();
    // Each pass calls the manager again and sleeps only while the answer is false. There is no
    // time limit, and the calling thread is blocked throughout, so this belongs before the
    // frame-by-frame boot.
    while (!manager->loadResourcesPending())
        OSSleepTicks(OSMillisecondsToTicks(1));
}

} // namespace ZOK
