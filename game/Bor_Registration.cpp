#include "game/Bor_Registration.h"

#include "core/object/ObjectFactory.h"
#include "game/Bor_PersistentGameData.h"
#include "game/events/Bor_GameplayEvents.h"

namespace ZOK {

void registerActorComponentsFactory(ObjectFactory& factory) {
    // The player's, the level objects', the AI's and the remaining game
    // components enter here, in that order, as they are built.
}

void registerEvents(ObjectFactory& factory) { registerGameEventClasses(factory); }

void registerTemplatesFactory(ObjectFactory& factory) {
    // The game's component templates enter here with their components.
}

void registerAiBehaviorsFactory(ObjectFactory& factory) {
    // The game's behaviour templates enter here with the game's AI.
}

void registerAiActionsFactory(ObjectFactory& factory) {
    // The game's action templates enter here with the game's AI.
}

void registerPersistentData(ObjectFactory& factory) {
    factory.RegisterObject<Bor_PersistentGameData_ISD>();
    factory.RegisterObject<Bor_PersistentGameData_Level>();
    factory.RegisterObject<Bor_PersistentGameData_Universe>();
}

} // namespace ZOK
