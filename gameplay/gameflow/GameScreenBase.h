#pragma once
// Base of the game screens (splash, menus, gameplay, world map ...): one
// phase of the game's flow. The game manager makes screens by class id from
// the game interface's screen factory, calls init when a screen becomes
// current, update once per frame and close before deleting it, and asks it
// the fixed questions below, which the base answers neutrally.
//
// A screen listens to the world manager from its construction on, so that
// its world-loaded flag follows its own world's switch and deletion.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/object/ClassCRC.h"
#include "core/object/IRTTIObject.h"
#include "core/types.h"
#include "engine/managers/WorldManager.h"

namespace ZOK {

class GameScreenBase;
class World;

// Told of the game's screens as they change, however briefly a state lasts:
// a screen made current (told before its init), and each change of a
// screen's own state (the main menu's), as it happens. Main thread only; a
// listener removes itself before it goes.
class GameScreenListener {
public:
    virtual ~GameScreenListener() = default;
    virtual void onGameScreenChanged(GameScreenBase& screen) {}
    // `state` is the screen's own state value (Bor_GameScreen_MainMenu::State).
    virtual void onGameScreenStateChanged(GameScreenBase& screen, i32 state) {}
};

class GameScreenBase : public IRTTIObject, public Interface_WorldEventsListener {
    // The class id of the base itself; IsClassCRC accepts only it.
    ZOK_DECLARE_CLASS_CRC(GameScreenBase, IRTTIObject, 0xB7EE7796u)

public:
    // What a screen change hands to the new screen; the screen owns a clone.
    class InitializationParameters {
    public:
        virtual ~InitializationParameters() {}
        virtual InitializationParameters* clone() const = 0;
    };

    // The parameters a screen change to a map takes (the boot's map
    // argument); set by the game, null: none.
    typedef InitializationParameters* (*MapParametersMaker)(const Path& map);
    static MapParametersMaker s_mapParametersMaker;

    // Registers with the world manager (when there is one).
    GameScreenBase();
    // Unregisters, then deletes the initialisation parameters.
    ~GameScreenBase() override;

    GameScreenBase(const GameScreenBase&) = delete;
    GameScreenBase& operator=(const GameScreenBase&) = delete;

    virtual int canPause() { return 0; }
    virtual void setSwitch(int on) { m_switch = on; }
    virtual void init() = 0;
    virtual void close() = 0;
    virtual void update() = 0;
    // True for screens during which players play.
    virtual int isGameplayScreen() { return 0; }
    virtual int placesPlayersWithoutCheckpoint() { return 0; }
    virtual int canDisplayTRCMessages() { return 1; }
    virtual int canOpenMovie() { return 1; }
    virtual void onWorldLoaded() {}
    virtual void onMapLoaded(ObjectRef map) {}
    // A sign-out of the main player's pad on a gameplay screen (third
    // argument 0) sets the changed flag and clears the main player; answers
    // the flag as it stands.
    virtual int onUserSignedInOut(u32 pad, int signedIn, int third);
    virtual void onEndOfLevelReached() { m_endOfLevelReached = 1; }
    virtual void onEndOfPlayingVideo() {}
    virtual void onStartOfPlayingVideo() {}
    virtual void onPauseOfPlayingVideo() {}
    virtual void onEndOfFadeIn() {}
    virtual void showPauseMenu(int show) {}
    virtual int inTutorial() { return 0; }
    virtual void showTutorial() {}
    virtual void hideTutorial() {}
    virtual void showLevelStats(int show) {}
    virtual int isLoaded() { return 0; }
    virtual void setPreLoadedMap(ObjectRef map) {}
    virtual ObjectRef getPreLoadedMap() const { return ObjectRef(); }
    virtual void checkSignInOutChanges() = 0;

    // After a switch to the own world: the loaded flag, then onWorldLoaded.
    void onSwitchToWorld(World* world, int after) override;
    // The own world deleted: a resource-manager pause taken for its loading
    // is released and the loaded flag clears.
    void onDeleteWorld(World* world) override;

    World* getOwnWorld() const { return m_ownWorld; }
    void setOwnWorld(World* world) { m_ownWorld = world; }
    i32 isWorldLoaded() const { return m_worldLoaded; }
    i32 hasSignInOutChanged() const { return m_signInOutChanged; }
    i32 isEndOfLevelReached() const { return m_endOfLevelReached; }
    i32 getSwitch() const { return m_switch; }
    // The screen asked for a change (or the main menu): it asks nothing more.
    i32 isLeaving() const { return m_subclassValue0; }
    void setLeaving(int leaving) { m_subclassValue0 = leaving ? 1 : 0; }
    // The screen's world is a preloaded map not yet switched to.
    i32 isSwitchPending() const { return m_subclassValue1; }
    void setSwitchPending(int pending) { m_subclassValue1 = pending ? 1 : 0; }
    void setResourceManagerPaused(int paused) { m_resourceManagerPaused = paused; }
    i32 isResourceManagerPaused() const { return m_resourceManagerPaused; }

    // Owned from here on; the previous parameters are deleted.
    void setInitializationParameters(InitializationParameters* parameters);
    InitializationParameters* getInitializationParameters() const { return m_initParameters; }

    // The listeners every screen tells, at most MaxListeners; adding one
    // twice keeps one.
    static constexpr u32 MaxListeners = 4;
    static void addListener(GameScreenListener* listener);
    static void removeListener(GameScreenListener* listener);
    // The game manager made `screen` current; its init follows.
    static void tellScreenChanged(GameScreenBase& screen);

protected:
    // The screen's own state changed to `state`.
    void tellStateChanged(i32 state);

    World* m_ownWorld;
    i32 m_worldLoaded;
    i32 m_subclassValue0;
    i32 m_signInOutChanged;
    i32 m_endOfLevelReached;
    i32 m_switch;
    i32 m_subclassValue1;
    InitializationParameters* m_initParameters;
    i32 m_resourceManagerPaused;
};

} // namespace ZOK
