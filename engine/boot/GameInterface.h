#pragma once
// The engine's hook object for the game built on it. The game derives its
// own (Bor_GameInterface); start-up creates it, keeps it in the singletons
// record and calls registerObjects and init; the main loop calls the world
// hooks around the scene-graph update every frame. The constructor
// publishes the instance (TemplateSingleton<GameInterface>), the destructor
// withdraws it.
//
// The base routes the save adapter's load-and-save prompts to system
// messages (registerSavegameErrorMenus), shows the save notification while
// the adapter saves, updates the cameras of the active views, and hands out
// the game materials it keeps until it goes. The managers that every game
// needs above the engine (factions, cinematics, pad rumble, the tween
// instruction factories) are made by the game's hook object from the
// gameplay layer (GameInterfaceManagers).
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"
#include "core/object/ObjectFactory.h"
#include "core/types.h"
#include "engine/materials/GameMaterialSource.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/templates/TemplateClientHandler.h"
#include "engine/ui/UIMenuManager.h"

namespace ZOK {

class Actor;
class GameMaterial_Template;
class Path;
class Scene;

// Also the listener of menu pages that have no owner of their own: a page
// action is the one-button page's default (confirm applies the item).
class GameInterface : public TemplateSingleton<GameInterface>,
                      public UIMenuManager::MenuItemActionListener,
                      public GameMaterialSource {
public:
    GameInterface();
    ~GameInterface() override;

    // The one-button page's default page action.
    StringID onMenuPageAction(UIMenu* menu, const StringID& inputAction, const StringID& defaultAction) override;

    GameInterface(const GameInterface&) = delete;
    GameInterface& operator=(const GameInterface&) = delete;

    // Enters every serialisable class into the factories; the game's own.
    virtual void registerObjects() = 0;
    // After the world manager is initialised; the game's version calls
    // this one: the save prompts' callbacks.
    virtual void init();
    // Before and after WorldManager::updateSceneGraph.
    virtual void preWorldUpdate(f32 dt) {}
    virtual void postWorldUpdate(f32 dt);
    // A scene's activation changed (the game manager passes deactivations).
    virtual void onPostSceneActivation(const Scene* scene, int flag) {}
    // A player slot became active with its current actor; nothing here.
    virtual void onPlayerActivated(u32 slot, Actor* actor) {}
    // Every active view with a camera updates its camera.
    virtual void updateViewsBehavior(f32 dt);
    // First call of the singletons record's teardown: the game manager's
    // game resources (the game's version reaches its game manager).
    virtual void unloadGameResources() {}
    // The game manager's save notification (the game's version reaches its
    // game manager); nothing here.
    virtual void displaySaveNotification(int show, int flag) {}
    // The game material of a path, read through the template database and
    // recorded in the material clients; with prefetchOnly it is read but
    // not post-processed. Null when the file is missing or bad. The game
    // overrides it to make its own material class.
    const GameMaterial_Template* allocateGameMaterial(const Path& path, bool prefetchOnly) override;
    // The prefetch of "gmt" files: whether the game interface's
    // allocateGameMaterial (prefetch only) gives a material.
    static bool PrefetchGmt(const Path& path, PrefetchFactory::Params& params);
    // The templates handed out by allocateGameMaterial; released when the
    // game interface is destroyed.
    TemplateClientHandler& getMaterialClients() { return m_materialClients; }

    // The save notification, while the save adapter reports a save.
    void updateSavingNotification();

    // --- load-and-save prompts ---
    // The system-message context of a prompt type; NoPromptContext for
    // types 1 and 10 and above.
    static constexpr i32 NoPromptContext = -1;
    static i32 getSavePromptContext(u32 promptType);
    // With a save adapter: loadSavePromptShowHideCallback for each of its
    // prompt types.
    static void registerSavegameErrorMenus();
    // Nothing for show 0. Otherwise, with a system-message manager: for type
    // 0 the save adapter's first slot text and its second custom text go to
    // the manager's two custom texts; then the message of the prompt's
    // context, when it has one.
    static void loadSavePromptShowHideCallback(u32 promptType, int show);

    // The game screens by class id (the game registers its screens here).
    ObjectFactory& getScreenFactory() { return m_screenFactory; }
    // The save records by class CRC (the game registers its records here;
    // the universe and level records read their maps through it).
    ObjectFactory& getPersistentDataFactory() { return m_persistentDataFactory; }
    // Seconds of a screen transition; the game manager copies the
    // configuration's value here (2.0 until then).
    f32 getScreenTransitionDuration() const { return m_screenTransitionDuration; }
    void setScreenTransitionDuration(f32 seconds) { m_screenTransitionDuration = seconds; }

    // The two questions the cut-scene player asks the game about a sequence
    // actor: may it be skipped, and it has now been seen. Null (the
    // default) until the game installs them: a cut scene is then
    // skippable and its end is told to nobody.
    typedef bool (*CanInterruptCutSceneCallback)(Actor* sequenceActor);
    typedef void (*CutSceneSeenCallback)(Actor* sequenceActor);
    void setCanInterruptCutSceneCallback(CanInterruptCutSceneCallback callback) { m_canInterruptCutScene = callback; }
    void setCutSceneSeenCallback(CutSceneSeenCallback callback) { m_cutSceneSeen = callback; }
    CanInterruptCutSceneCallback getCanInterruptCutSceneCallback() const { return m_canInterruptCutScene; }
    CutSceneSeenCallback getCutSceneSeenCallback() const { return m_cutSceneSeen; }
    // Seconds a cut scene plays before it counts as seen, for the scores
    // that leave it to the game.
    f32 getCutSceneSeenDelay() const { return m_cutSceneSeenDelay; }
    void setCutSceneSeenDelay(f32 seconds) { m_cutSceneSeenDelay = seconds; }

    // Whether init ran (the start-up calls it once).
    bool isInitialised() const { return m_initialised; }

    ZOK_ENGINE_ALLOCATION()

private:
    bool m_initialised;
    // Held by value, built screen factory first; never null.
    ObjectFactory m_screenFactory;
    ObjectFactory m_persistentDataFactory;
    f32 m_screenTransitionDuration;
    TemplateClientHandler m_materialClients;
    CanInterruptCutSceneCallback m_canInterruptCutScene = nullptr;
    CutSceneSeenCallback m_cutSceneSeen = nullptr;
    f32 m_cutSceneSeenDelay = 2.f;
};

} // namespace ZOK
