#pragma once
// The game's side of the rewards: the reward list and its trigger classes.
// The game manager holds one by value; it registers the five trigger
// classes in the trigger factory kept here, then calls init. Binding the
// tags, loading the list and judging the rewards come with the reward
// adapter; until then init only marks the manager initialised and update
// and displayRewards do nothing.
//
// Main thread only.
#include "core/object/ObjectFactory.h"
#include "core/types.h"

namespace ZOK {

class Bor_RewardManager {
public:
    Bor_RewardManager() {}
    virtual ~Bor_RewardManager() {}

    Bor_RewardManager(const Bor_RewardManager&) = delete;
    Bor_RewardManager& operator=(const Bor_RewardManager&) = delete;

    void init() { m_initialized = 1; }
    void update() {}
    void displayRewards() {}

    i32 isInitialized() const { return m_initialized; }
    ObjectFactory& getTriggerFactory() { return m_triggerFactory; }
    const ObjectFactory& getTriggerFactory() const { return m_triggerFactory; }

private:
    ObjectFactory m_triggerFactory;
    i32 m_initialized = 0;
};

} // namespace ZOK
