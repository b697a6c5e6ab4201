#pragma once
// What the game manager asks of the engine's game interface and of the
// alias manager: the screen factory (game screens by class id), the screen
// transition duration it copies from the configuration, the scene
// deactivations it passes on, the player-activation hook, and the file path
// of an alias. The program installs the implementation at start-up; tests
// install their own. Without one the manager has no screen factory, finds
// no alias and drops the notifications.
#include "core/types.h"

namespace ZOK {

class Actor;
class ObjectFactory;
class Scene;
class String;

class GameInterfaceServices {
public:
    virtual ~GameInterfaceServices() {}

    // The factory of the game screens, or null.
    virtual ObjectFactory* getScreenFactory() { return nullptr; }
    virtual void setScreenTransitionDuration(f32 seconds) {}
    virtual void onPostSceneActivation(const Scene* scene, int active) {}
    // A player became active with its current actor.
    virtual void onPlayerActivated(u32 slot, Actor* actor) {}
    // The path registered for the alias; false (out untouched) when none.
    virtual bool getAliasPath(const String& alias, String& out) { return false; }

    // Null removes it.
    static void install(GameInterfaceServices* services);
    // The installed services, or null.
    static GameInterfaceServices* get();
};

} // namespace ZOK
