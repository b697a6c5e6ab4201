#pragma once
// The two registries of the snakes' body parts: their templates and their
// run-time classes, by class CRC, each made on first use
// (StaticObjectFactory). The game interface runs init on the template
// registry first. Each init enters five classes, in this order: the sprite
// part, the body part, the destructible part and the two morays' parts
// (these two as shells until the morays are built). A second init
// overwrites the same entries.
#include "core/object/StaticObjectFactory.h"

namespace ZOK {

class BodyPartFactory_Template : public StaticObjectFactory<BodyPartFactory_Template> {
    friend class StaticObjectFactory<BodyPartFactory_Template>;
    BodyPartFactory_Template() {}

public:
    void init();
};

class BodyPartFactory : public StaticObjectFactory<BodyPartFactory> {
    friend class StaticObjectFactory<BodyPartFactory>;
    BodyPartFactory() {}

public:
    void init();
};

} // namespace ZOK
