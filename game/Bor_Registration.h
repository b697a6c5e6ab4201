#pragma once
// The game's class registrations, one function per step of the start-up
// registration that lists game classes (Bor_GameInterface::registerObjects
// calls them in its order). Each holds the game classes built so far.
namespace ZOK {

class ObjectFactory;

// The game's components, into the actors manager's component factory.
void registerActorComponentsFactory(ObjectFactory& factory);
// The game's events and stims, into the actors manager's event factory.
void registerEvents(ObjectFactory& factory);
// The game's component templates, into the template database's
// component-template factory.
void registerTemplatesFactory(ObjectFactory& factory);
// The game's AI behaviour templates, then its action templates.
void registerAiBehaviorsFactory(ObjectFactory& factory);
void registerAiActionsFactory(ObjectFactory& factory);
// The save records (scene, level, universe), into the game interface's
// persistent-data factory.
void registerPersistentData(ObjectFactory& factory);

} // namespace ZOK
