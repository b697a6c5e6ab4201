#pragma once
// The two registries of tween instructions (the steps of the tween
// sequences): the run-time classes and their templates, by class CRC, each
// made on first use (StaticObjectFactory). No instruction class is part of
// this build yet, so init only records that it ran.
#include "core/object/StaticObjectFactory.h"

namespace ZOK {

class TweenInstructionFactory : public StaticObjectFactory<TweenInstructionFactory> {
    friend class StaticObjectFactory<TweenInstructionFactory>;
    TweenInstructionFactory() {}
};

class TweenInstructionFactory_Template : public StaticObjectFactory<TweenInstructionFactory_Template> {
    friend class StaticObjectFactory<TweenInstructionFactory_Template>;
    TweenInstructionFactory_Template() {}
};

} // namespace ZOK
