#pragma once
// The sound engine's bridge that the Singletons record holds
// (m_sornInterface): the record makes it at its place in its order and
// releases it in destroy, through the implementation the sound engine's
// layer installs before Singletons::init. get() is null when none is
// installed: the record then makes no bridge (engine-only programs and
// tests), and destroy asserts when one is set without services to release it.
#include "core/types.h"

namespace ZOK {

class SingletonsSoundServices {
public:
    virtual ~SingletonsSoundServices() {}

    // Sets Singletons::m_sornInterface.
    virtual void createSornInterface() = 0;
    // Deletes it and clears the member.
    virtual void releaseSornInterface() = 0;

    static void install(SingletonsSoundServices* services) { s_installed = services; } // null removes it
    static SingletonsSoundServices* get() { return s_installed; }                      // null when none

private:
    static inline SingletonsSoundServices* s_installed = nullptr;
};

} // namespace ZOK
