#pragma once
// A receiver of named input actions from the input manager, in one of its
// three categories (gameplay, cheat, menu). The manager sets m_listenerActive
// when it adds the listener and clears it when it removes it; Receive is
// only called while it is set. Listeners are owned by their callers.
#include "core/types.h"

namespace ZOK {

class StringID;

class IInputListener {
public:
    virtual ~IInputListener() {}
    virtual void Receive(u32 player, f32 value, StringID const& action) = 0;

    u32 m_listenerActive = 0;
};

} // namespace ZOK
