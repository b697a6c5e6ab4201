#pragma once
// A registry of classes by class CRC that exists once for the whole run:
// get() makes it on first use and it is destroyed at program exit; init
// runs once at start-up and fills it (a registry whose classes are not
// part of this build yet only records that it ran). T derives from
// StaticObjectFactory<T> and befriends it, so that only get() makes one.
//
// Main thread only.
#include "core/object/ObjectFactory.h"

namespace ZOK {

template <class T>
class StaticObjectFactory : public ObjectFactory {
public:
    // The registry, made on first call.
    static T& get() {
        static T factory;
        return factory;
    }

    void init() { m_filled = true; }
    bool isFilled() const { return m_filled; }

protected:
    StaticObjectFactory() {}

private:
    bool m_filled = false;
};

} // namespace ZOK
