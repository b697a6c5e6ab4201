#pragma once
// The engine's own object factory: the classes that a scene file holds
// directly (scenes, actors, sub-scene actors, friezes, polylines,
// trajectories and the two resource kinds), by class CRC. One instance for the whole run, made by the
// engine singletons at start-up and reached through instance().
#include "core/TemplateSingleton.h"
#include "core/object/ObjectFactory.h"

namespace ZOK {

class BaseObjectFactory : public ObjectFactory, public TemplateSingleton<BaseObjectFactory> {
public:
    // Fills the table and publishes the instance.
    BaseObjectFactory();
    // Frees the table; clears the instance when it is this one.
    ~BaseObjectFactory() override;

    // Makes the instance (memory category 10) when there is none; answers it
    // (null when the allocation failed).
    static BaseObjectFactory* create();
    // Destroys the instance, if any.
    static void destroy();
};

} // namespace ZOK
