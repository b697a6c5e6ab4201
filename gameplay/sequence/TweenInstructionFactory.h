#pragma once
// The two registries of tween instructions (the steps of the tween
// sequences): the run-time classes and their templates, by class CRC. Each
// is made on first use by get() and lives until the program exits; init
// fills it with the instruction classes (none are part of this build yet, so
// it only records that it ran).
//
// Main thread only.
#include "core/object/ObjectFactory.h"

namespace ZOK {

class TweenInstructionFactory : public ObjectFactory {
public:
    // The registry, made on first call.
    static TweenInstructionFactory& get();

    void init() { m_filled = true; }
    bool isFilled() const { return m_filled; }

private:
    TweenInstructionFactory() {}
    bool m_filled = false;
};

class TweenInstructionFactory_Template : public ObjectFactory {
public:
    // The registry, made on first call.
    static TweenInstructionFactory_Template& get();

    void init() { m_filled = true; }
    bool isFilled() const { return m_filled; }

private:
    TweenInstructionFactory_Template() {}
    bool m_filled = false;
};

} // namespace ZOK
