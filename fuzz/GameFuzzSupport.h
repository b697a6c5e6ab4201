#pragma once
// Shared by the fuzz targets that read the game's own templates: the
// template database and the actors manager with the gameplay factories and
// the game's component templates, events, AI behaviours and actions, as the
// program registers them, made once.
#include "engine/actors/ActorsManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "fuzz/FuzzSupport.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace zokfuzz {

inline void setUpGameFactories() {
    using namespace ZOK;
    if (TemplateDatabase::instance())
        return;
    TemplateDatabase* db = TemplateDatabase::create();
    check(db != nullptr, "the template database exists");
    db->setCookedData(1);
    if (!ActorsManager::instance())
        check(new ActorsManager() != nullptr, "the actors manager exists");
    ActorsManager* actors = ActorsManager::instance();
    GameplayFactoryFiller::fillFactories(*actors, *db);
    ObjectFactory& components = db->getComponentTemplateFactory();
    registerTemplatesFactory_Template_1(components);
    registerTemplatesFactory_Template_2(components);
    registerTemplatesFactory_Misc(components);
    registerSuctionNetwork(actors->getComponentsFactory(), components);
    registerEvents(actors->getEventsFactory());
    registerAiBehaviorsFactory(actors->getAIBehaviorsFactory());
    registerAiActionsFactory(actors->getAIActionsFactory());
}

} // namespace zokfuzz
