#pragma once
// The two registries of tween instructions (the steps of the tween sets):
// the run-time classes and their templates, by class CRC, each made on
// first use (StaticObjectFactory). Template sets read their instructions
// through the template registry, per-actor sets through the run-time one.
// The game interface's start-up calls both inits once, before any tween
// data is read.
#include "core/object/StaticObjectFactory.h"

namespace ZOK {

class TweenInstructionFactory : public StaticObjectFactory<TweenInstructionFactory> {
    friend class StaticObjectFactory<TweenInstructionFactory>;
    TweenInstructionFactory() {}

public:
    // The twelve run-time kinds: line, sine, circle, ballistic, wait, event,
    // FX, input, anim, flip, play-set, teleport.
    void init();
};

class TweenInstructionFactory_Template : public StaticObjectFactory<TweenInstructionFactory_Template> {
    friend class StaticObjectFactory<TweenInstructionFactory_Template>;
    TweenInstructionFactory_Template() {}

public:
    // The twelve template kinds, in the same order.
    void init();
};

} // namespace ZOK
