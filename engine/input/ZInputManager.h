#pragma once
// The input manager: turns the controllers' states into named actions.
// Configuration templates (ZInputManager_Template) give action maps; every
// frame each device evaluates every active map for its pad, and each action
// whose inputs all matched is delivered to every listener of the map's
// category with the player (pad) index, the value and the action's name.
//
// Listener lists change during delivery only after the map being delivered:
// a listener removed from inside Receive receives nothing more at once and
// leaves the list after that map; one added from inside Receive joins it
// after that map as well.
//
// Main thread only. No allocation per frame once the tables are loaded.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "engine/input/ZInputManager_Template.h"
#include "engine/templates/TemplateClientHandler.h"

namespace ZOK {

class IInputDevice;
class IInputListener;
class Path;

class ZInputManager {
public:
    enum Category : u32 { Category_Gameplay = 0, Category_Cheat = 1, Category_Menu = 2 };
    static constexpr u32 CategoryCount = 3;
    static constexpr u32 PlayerCount = 4;

    struct ActionMapInternal {
        Vector<ZAction> m_actions;
        StringID m_config;
        Category m_category = Category_Gameplay;
        bool m_active = false;
    };

    ZInputManager();
    // Deletes the devices and releases the templates.
    ~ZInputManager();

    ZInputManager(const ZInputManager&) = delete;
    ZInputManager& operator=(const ZInputManager&) = delete;

    // Loads the map of a configuration template; a name already loaded
    // keeps its first map, a missing template (or one of a category outside
    // the three) loads nothing.
    void load_configFile(const Path& path);
    // The same from a template at hand (tools, benchmarks).
    void addActionMap(const ZInputManager_Template& config);

    // Devices of a kind for pads 0 to count-1 (at most the four pads).
    void addWiimote_device(u32 count);
    void addWiinunchuck_device(u32 count);
    void addWiiclassic_device(u32 count);
    // Takes ownership of any device (tests, other controllers).
    void addDevice(IInputDevice* device);

    // Appends (no duplicate check) and marks the listener active; from inside
    // Receive, the listener joins after the map being delivered.
    void AddListener(IInputListener* listener, Category category);
    // Marks the listener inactive at once and queues its removal; null is
    // ignored.
    void RemoveListener(IInputListener* listener);
    // Applies the queued removals (the first occurrence in each list), then
    // the queued additions.
    void clean_removedListeners();

    void setActionMapsActive(Category category, bool active);
    // Only players below 4; the invalid id removes the forcing.
    void ForceConfigForPlayer(u32 player, const StringID& config);

    // The per-frame step.
    void update();

    // --- inspection ---
    const Map<StringID, ActionMapInternal>& getActionMaps() const { return m_actionMaps; }
    const Vector<IInputDevice*>& getDevices() const { return m_devices; }
    const Vector<IInputListener*>& getListeners(Category category) const { return m_listeners[category]; }
    const StringID& getForcedConfig(u32 player) const { return m_forcedConfig[player < PlayerCount ? player : 0]; }
    const TemplateClientHandler& getTemplateClient() const { return m_templateClient; }

    ZOK_ENGINE_ALLOCATION()

private:
    struct PendingListener {
        IInputListener* listener;
        Category category;
    };

    void update_actionMap(ActionMapInternal& map);

    Vector<IInputListener*> m_removedListeners;
    Vector<Vector<IInputListener*>> m_listeners; // CategoryCount lists
    Map<StringID, ActionMapInternal> m_actionMaps;
    Vector<IInputDevice*> m_devices; // owned
    TemplateClientHandler m_templateClient;
    StringID m_forcedConfig[PlayerCount];
    // Additions made during a delivery.
    Vector<PendingListener> m_addedListeners;
    bool m_dispatching;
};

} // namespace ZOK
