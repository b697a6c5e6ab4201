/*
 * Enters the demo's component classes and their templates into the engine's object factories, so
 * that each class can be made from its class information at run time. Components go to the actors
 * manager and their templates to the template database, in two halves that don't depend on each
 * other. A factory can make only what it has been given, so this has to run before the first demo
 * actor or template is asked for.
 */
#include "game/demo/DemoRegistration.h"

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/World.h"
#include "game/demo/DemoAfterFx.h"
#include "game/demo/DemoComponents.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoEventRelay.h"
#include "game/demo/DemoFadeQuad.h"
#include "game/demo/DemoLiana.h"
#include "game/demo/DemoOrderMarker.h"
#include "game/demo/DemoPlank.h"
#include "game/demo/DemoWalker.h"
#include "game/demo/DemoZoneCounter.h"

namespace ZOK {

// A new demo component needs a line in both halves: DemoPlankComponent in the first, for example,
// and DemoPlankComponent_Template in the second.
void registerDemoClasses(ActorsManager* actors, TemplateDatabase* templates) {
    if (actors) {
        ObjectFactory& components = actors->getComponentsFactory();
        components.RegisterObject<DemoMoverComponent>();
        components.RegisterObject<DemoSpriteComponent>();
        components.RegisterObject<DemoGroundComponent>();
        components.RegisterObject<DemoScreenFxComponent>();
        components.RegisterObject<DemoZoneCounterComponent>();
        components.RegisterObject<DemoWalkerAIComponent>();
        components.RegisterObject<DemoFadeQuadComponent>();
        components.RegisterObject<DemoLianaComponent>();
        components.RegisterObject<DemoEventRelayComponent>();
        components.RegisterObject<DemoPlankComponent>();
        components.RegisterObject<DemoOrderMarkerComponent>();
        // Although a template, this one goes to the actors manager's behaviour factory, so a call
        // with null actors leaves it out even when templates is given.
        actors->getAIBehaviorsFactory().RegisterObject<DemoStandBehavior_Template>();
    }
    if (templates) {
        ObjectFactory& components = templates->getComponentTemplateFactory();
        components.RegisterObject<DemoMoverComponent_Template>();
        components.RegisterObject<DemoSpriteComponent_Template>();
        components.RegisterObject<DemoGroundComponent_Template>();
        components.RegisterObject<DemoScreenFxComponent_Template>();
        components.RegisterObject<DemoZoneCounterComponent_Template>();
        components.RegisterObject<DemoWalkerAIComponent_Template>();
        components.RegisterObject<DemoFadeQuadComponent_Template>();
        components.RegisterObject<DemoLianaComponent_Template>();
        components.RegisterObject<DemoEventRelayComponent_Template>();
        components.RegisterObject<DemoPlankComponent_Template>();
        components.RegisterObject<DemoOrderMarkerComponent_Template>();
        ObjectFactory& classes = templates->getClassTemplateFactory();
        // Actor_Template isn't a demo class and may already be registered, so it is looked up by
        // its class CRC and added only when absent.
        if (!classes.GetClassInfo(Actor_Template::GetClassCRCStatic()))
            classes.RegisterObject<Actor_Template>();
    }
}

} // namespace ZOK
