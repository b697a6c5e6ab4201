#pragma once
// The two registries of the body parts of composite actors (snakes, the
// bosses' pieces): their templates and their run-time classes, by class
// CRC, each made on first use (StaticObjectFactory). The game interface
// runs init on the template registry first. No body-part class is part of
// this build yet, so init only records that it ran.
#include "core/object/StaticObjectFactory.h"

namespace ZOK {

class BodyPartFactory_Template : public StaticObjectFactory<BodyPartFactory_Template> {
    friend class StaticObjectFactory<BodyPartFactory_Template>;
    BodyPartFactory_Template() {}
};

class BodyPartFactory : public StaticObjectFactory<BodyPartFactory> {
    friend class StaticObjectFactory<BodyPartFactory>;
    BodyPartFactory() {}
};

} // namespace ZOK
