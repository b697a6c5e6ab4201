#include "gameplay/GameplayFactoryFiller.h"

#include "core/object/ObjectFactory.h"
#include "engine/actors/Actor_Template.h"
#include "engine/events/EngineEventClasses.h"
#include "engine/templates/TemplateDatabase.h"
#include "gameplay/GravityComponent.h"
#include "gameplay/WindComponent.h"
#include "gameplay/events/GameplayEventClasses.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"

namespace ZOK {

void GameplayFactoryFiller::fillTemplateComponents(ObjectFactory& factory) {
    factory.RegisterObject<GravityComponent_Template>();
    factory.RegisterObject<WindComponent_Template>();
    // The other component templates enter here with their components.
}

void GameplayFactoryFiller::fillActorComponents(ObjectFactory& factory) {
    factory.RegisterObject<GravityComponent>();
    factory.RegisterObject<WindComponent>();
}

void GameplayFactoryFiller::fillBtComponents(ObjectFactory& factory) {
    // Behaviour-tree node templates enter here with the behaviour tree.
}

void GameplayFactoryFiller::fillClassComponents(ObjectFactory& factory) {
    factory.RegisterObject<Actor_Template>();
    factory.RegisterObject<GameManagerConfig_Template>();
    // The other configuration templates (factions, feedback effects,
    // camera shake, loading screen, sound, music, rumble, metronome, input,
    // UI texts, context icons) enter here with their managers.
}

void GameplayFactoryFiller::fillEvents(ObjectFactory& factory) {
    registerEngineEventClasses(factory);
    registerGameplayEventClasses(factory);
}

void GameplayFactoryFiller::fillTemplateDatabase() {
    TemplateDatabase* db = TemplateDatabase::getInstance();
    if (!db)
        return;
    fillTemplateComponents(db->getComponentTemplateFactory());
    fillBtComponents(db->getBTTemplateFactory());
    fillClassComponents(db->getClassTemplateFactory());
}

} // namespace ZOK
