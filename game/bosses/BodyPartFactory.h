#pragma once
// The two registries of the body parts of composite actors (snakes, the
// bosses' pieces): their templates and their run-time classes, by class
// CRC. Each is made on first use by get() and lives until the program
// exits; the game interface runs init on the template registry first. No
// body-part class is part of this build yet, so init registers nothing
// and only records that it ran.
//
// Main thread only.
#include "core/object/ObjectFactory.h"

namespace ZOK {

class BodyPartFactory_Template : public ObjectFactory {
public:
    // The registry, made on first call.
    static BodyPartFactory_Template& get();

    void init() { m_initialised = true; }
    bool isInitialised() const { return m_initialised; }

private:
    BodyPartFactory_Template() {}
    bool m_initialised = false;
};

class BodyPartFactory : public ObjectFactory {
public:
    // The registry, made on first call.
    static BodyPartFactory& get();

    void init() { m_initialised = true; }
    bool isInitialised() const { return m_initialised; }

private:
    BodyPartFactory() {}
    bool m_initialised = false;
};

} // namespace ZOK
