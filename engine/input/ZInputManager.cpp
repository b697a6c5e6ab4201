/*
 * Runs the input frame: devices update, then each active action map is evaluated by the devices
 * and delivered to the listeners of its category. A map holds its own copies of the template's
 * actions, because the per-player matches and values gather in them. Changes to the listener lists
 * are queued where they could disturb a delivery, and clean_removedListeners applies them at the
 * start of the frame and after each map.
 */
#include "engine/input/ZInputManager.h"

#include "engine/input/IInputDevice.h"
#include "engine/input/IInputListener.h"
#include "engine/templates/TemplateDatabase.h"

namespace ZOK {

// One list per category exists from the start, so a checked category can index m_listeners
// directly.
ZInputManager::ZInputManager() : m_dispatching(false) { m_listeners.resize(CategoryCount); }

ZInputManager::~ZInputManager() {
    for (IInputDevice* device : m_devices)
        delete device;
    m_devices.clear();
    m_templateClient.freeUsedTemplates();
}

void ZInputManager::load_configFile(const Path& path) {
    m_templateClient.addUsedTemplate(path.getStringID());
    TemplateDatabase* db = TemplateDatabase::instance();
    if (!db)
        return;
    if (const ZInputManager_Template* config = db->getTemplate<ZInputManager_Template>(&m_templateClient, path))
        addActionMap(*config);
    else
        db->reportNoTemplate(path);
}

void ZInputManager::addActionMap(const ZInputManager_Template& config) {
    if (config.getCategory() >= CategoryCount)
        return;
    // Tested before the subscript below, which would hand back the existing entry and let this
    // configuration overwrite it.
    if (m_actionMaps.find(config.getName()) != m_actionMaps.end())
        return;
    ActionMapInternal& map = m_actionMaps[config.getName()];
    map.m_actions = config.getActions();
    // The first frame must start from zero counts, whatever the copied actions held.
    for (ZAction& action : map.m_actions)
        action.Reset();
    map.m_config = config.getConfig();
    map.m_category = Category(config.getCategory());
    map.m_active = true;
}

void ZInputManager::addDevice(IInputDevice* device) {
    if (device)
        m_devices.push_back(device);
}

// Pads beyond the four players would index past the per-player records of
// the actions: they get no device.
void ZInputManager::addWiimote_device(u32 count) {
    for (u32 pad = 0; pad < count && pad < PlayerCount; ++pad)
        addDevice(new (MemoryId::mId_System) ZWiimote_wii(pad, ZWiimote_wii::TypeMask));
}

void ZInputManager::addWiinunchuck_device(u32 count) {
    for (u32 pad = 0; pad < count && pad < PlayerCount; ++pad)
        addDevice(new (MemoryId::mId_System) ZNunchuck_wii(pad, ZNunchuck_wii::TypeMask));
}

void ZInputManager::addWiiclassic_device(u32 count) {
    for (u32 pad = 0; pad < count && pad < PlayerCount; ++pad)
        addDevice(new (MemoryId::mId_System) ZClassic_wii(pad, ZClassic_wii::TypeMask));
}

void ZInputManager::AddListener(IInputListener* listener, Category category) {
    if (!listener || u32(category) >= CategoryCount)
        return;
    // Appending now could move the storage of the list that update_actionMap is walking. The
    // listener stays inactive until the queue is applied.
    if (m_dispatching) {
        m_addedListeners.push_back({listener, category});
        return;
    }
    m_listeners[category].push_back(listener);
    listener->m_listenerActive = 1;
}

void ZInputManager::RemoveListener(IInputListener* listener) {
    if (!listener)
        return;
    // A pending addition of the same listener is cancelled.
    for (u32 i = 0; i < m_addedListeners.size();) {
        // The index stays put after an erase because the next entry has moved into its place.
        if (m_addedListeners[i].listener == listener)
            m_addedListeners.erase(m_addedListeners.begin() + i);
        else
            ++i;
    }
    // During a delivery the entry stays in the list and its flag is still read, so a listener
    // removed inside Receive must stay alive until that map is finished.
    m_removedListeners.push_back(listener);
    listener->m_listenerActive = 0;
}

// Removals come first so that a listener removed and added again in one delivery ends up listed
// and active: its old entry is erased, then the new one is appended. In the other order the erase
// could still take the old entry, but the queue order here also fixes its new place at the end.
void ZInputManager::clean_removedListeners() {
    for (IInputListener* removed : m_removedListeners) {
        for (Vector<IInputListener*>& list : m_listeners) {
            for (u32 i = 0; i < list.size(); ++i) {
                if (list[i] == removed) {
                    list.erase(list.begin() + i);
                    break;
                }
            }
        }
    }
    m_removedListeners.clear();
    for (const PendingListener& added : m_addedListeners) {
        m_listeners[added.category].push_back(added.listener);
        added.listener->m_listenerActive = 1;
    }
    m_addedListeners.clear();
}

void ZInputManager::setActionMapsActive(Category category, bool active) {
    for (auto& entry : m_actionMaps)
        if (entry.second.m_category == category)
            entry.second.m_active = active;
}

void ZInputManager::ForceConfigForPlayer(u32 player, const StringID& config) {
    if (player < PlayerCount)
        m_forcedConfig[player] = config;
}

void ZInputManager::update() {
    // Without any map the devices are not updated either, and queued removals wait.
    if (m_actionMaps.empty())
        return;
    clean_removedListeners();
    // All devices update before the first map, so every map is evaluated on the same samples.
    for (IInputDevice* device : m_devices)
        device->Update();
    for (auto& entry : m_actionMaps) {
        ActionMapInternal& map = entry.second;
        if (!map.m_active)
            continue;
        // Every device has to process the map before delivery, since update_actionMap reads the
        // match counts and then resets them.
        for (IInputDevice* device : m_devices)
            device->ProcessActions(&map.m_actions);
        update_actionMap(map);
    }
}

void ZInputManager::update_actionMap(ActionMapInternal& map) {
    Vector<IInputListener*>& listeners = m_listeners[map.m_category];
    m_dispatching = true;
    for (ZAction& action : map.m_actions) {
        const u32 inputs = u32(action.m_inputs.size());
        for (u32 p = 0; p < PlayerCount; ++p) {
            // An action with two inputs needs a count of 2. The test for 0 keeps an action without
            // inputs from firing, as its count would equal its size.
            if (action.m_matchCount[p] == 0 || action.m_matchCount[p] != inputs)
                continue;
            // A player with a forced configuration gets actions only from maps carrying that same
            // id.
            if (m_forcedConfig[p].isValid() && m_forcedConfig[p] != map.m_config)
                continue;
            // The list neither grows nor shrinks while it is walked.
            for (u32 i = 0; i < listeners.size(); ++i)
                if (listeners[i]->m_listenerActive)
                    listeners[i]->Receive(p, action.m_value[p], action.m_action);
        }
        // Undelivered actions are reset too, so one input matched now cannot combine with another
        // matched next frame.
        action.Reset();
    }
    m_dispatching = false;
    clean_removedListeners();
}

} // namespace ZOK
