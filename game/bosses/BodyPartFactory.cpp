#include "game/bosses/BodyPartFactory.h"

namespace ZOK {

BodyPartFactory_Template& BodyPartFactory_Template::get() {
    static BodyPartFactory_Template factory;
    return factory;
}

BodyPartFactory& BodyPartFactory::get() {
    static BodyPartFactory factory;
    return factory;
}

} // namespace ZOK
