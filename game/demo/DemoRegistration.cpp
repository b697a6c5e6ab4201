#include "game/demo/DemoRegistration.h"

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
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoWalker.h"
#include "game/demo/DemoZoneCounter.h"

namespace ZOK {

namespace {

// The follow camera frames the level's first walker: once the map's world is
// current, that walker becomes a player subject of the camera director, with
// the teleport flag so that the camera starts on it.
class DemoCameraSubject : public Interface_WorldEventsListener {
public:
    void onSwitchToWorld(World* world, int after) override {
        CameraControllerManager* director = CameraControllerManager::instance();
        const Scene* scene = world ? world->getRootScene() : nullptr;
        if (!after || !director || !scene)
            return;
        const Path walkerPath(demo::WalkerTemplatePath);
        for (u32 i = 0; i < scene->getActors().size(); ++i) {
            const Actor* actor = scene->getActors()[i];
            if (actor && actor->getTemplatePathRef() == walkerPath) {
                director->registerSubject(actor->getRef(), 0.f, 1, 1, 0);
                return;
            }
        }
    }
};

DemoCameraSubject g_demoCameraSubject;

} // namespace

void registerDemoCameraSubject() {
    WorldManager::removeListener(&g_demoCameraSubject);
    WorldManager::addListener(&g_demoCameraSubject);
}

void unregisterDemoCameraSubject() { WorldManager::removeListener(&g_demoCameraSubject); }

void registerDemoClasses(ActorsManager* actors, TemplateDatabase* templates) {
    if (actors) {
        ObjectFactory& components = actors->getComponentsFactory();
        components.RegisterObject<DemoMoverComponent>();
        components.RegisterObject<DemoSpriteComponent>();
        components.RegisterObject<DemoGroundComponent>();
        components.RegisterObject<DemoScreenFxComponent>();
        components.RegisterObject<DemoZoneCounterComponent>();
        components.RegisterObject<DemoWalkerAIComponent>();
    }
    if (templates) {
        ObjectFactory& components = templates->getComponentTemplateFactory();
        components.RegisterObject<DemoMoverComponent_Template>();
        components.RegisterObject<DemoSpriteComponent_Template>();
        components.RegisterObject<DemoGroundComponent_Template>();
        components.RegisterObject<DemoScreenFxComponent_Template>();
        components.RegisterObject<DemoZoneCounterComponent_Template>();
        components.RegisterObject<DemoWalkerAIComponent_Template>();
        ObjectFactory& classes = templates->getClassTemplateFactory();
        if (!classes.GetClassInfo(Actor_Template::GetClassCRCStatic()))
            classes.RegisterObject<Actor_Template>();
    }
    registerDemoCameraSubject();
}

} // namespace ZOK
