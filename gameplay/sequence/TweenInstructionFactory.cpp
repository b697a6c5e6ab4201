#include "gameplay/sequence/TweenInstructionFactory.h"

namespace ZOK {

// Function-local statics: made on first use, destroyed at program exit.
TweenInstructionFactory& TweenInstructionFactory::get() {
    static TweenInstructionFactory factory;
    return factory;
}

TweenInstructionFactory_Template& TweenInstructionFactory_Template::get() {
    static TweenInstructionFactory_Template factory;
    return factory;
}

} // namespace ZOK
