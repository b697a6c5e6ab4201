#pragma once
// The game's class registrations, one function per step of the start-up
// registration that lists game classes (Bor_GameInterface::registerObjects
// calls them in its order). Each holds the game classes built so far.
namespace ZOK {

class ObjectFactory;

// The game's components, into the actors manager's component factory: the
// four tables below, in this order (210 classes).
void registerActorComponentsFactory(ObjectFactory& factory);
// The player's, the shooter's and the HUD's (14).
void registerActorComponentsFactory_Player(ObjectFactory& factory);
// Cameras, level objects, hazards, collectibles, swarms (55).
void registerActorComponentsFactory_Misc(ObjectFactory& factory);
// The AI components and the rest of the level's minds (128).
void registerActorComponentsFactory_AI(ObjectFactory& factory);
// The fades and the world map's (13).
void registerActorComponentsFactory_Misc2(ObjectFactory& factory);
// The game's 164 events and stims, into the actors manager's event factory:
// the three tables below, in this order. Not entered anywhere: the base of
// the reward spawns (Bor_EventSpawnReward), the victory sequence's notice
// (Bor_EventSequenceFinished) and the two world-map panel switches
// (Bor_EventWMShow, Bor_EventWMShowNewNotification): only the code that
// sends them makes them, and data naming one makes nothing.
void registerEvents(ObjectFactory& factory);
// The player's, rewards', creatures', doors', pages', bosses' and shooter
// events (77).
void registerEvents_Object1(ObjectFactory& factory);
// Orders, stones, stargates, level objects, scores and the world map (78).
void registerEvents_Object2(ObjectFactory& factory);
// The HUD's two, the two notifications and the five stims (9).
void registerEvents_Misc(ObjectFactory& factory);
// The game's node of animation trees (the swinging node), into the actors
// manager's anim-tree node factory.
void registerAnimTreeNodes(ObjectFactory& factory);
// The eight game screens, the initial one first, into the game interface's
// screen factory.
void registerScreens(ObjectFactory& factory);
// The game's component templates, into the template database's
// component-template factory, in three tables (81, 82 and 47 classes) that
// the start-up registration enters in this order. Their bases
// Bor_AIComponent_Template and Bor_BasicPlayerControllerComponent_Template
// are in no table: no data names them.
void registerTemplatesFactory_Template_1(ObjectFactory& factory);
void registerTemplatesFactory_Template_2(ObjectFactory& factory);
void registerTemplatesFactory_Misc(ObjectFactory& factory);
// The game's 68 AI behaviour templates, into the actors manager's AI
// behaviour factory, and its 26 action templates, into its AI action
// factory. Their bases (the ground, water and Pokka bases, the hit and
// reaction bases) have no entry.
void registerAiBehaviorsFactory(ObjectFactory& factory);
void registerAiActionsFactory(ObjectFactory& factory);
// The game's fifteen behaviour-tree node templates, into the template
// database's behaviour-tree node factory.
void registerBTNodesFactory(ObjectFactory& factory);
// The save records (scene, level, universe), into the game interface's
// persistent-data factory.
void registerPersistentData(ObjectFactory& factory);
// The suction network: its component into the component factory, then its
// template into the component-template factory.
void registerSuctionNetwork(ObjectFactory& components, ObjectFactory& templates);
// The game's top-level templates (the game manager's configuration, the game
// material, the music configuration), into the class-template factory.
void registerClassTemplates(ObjectFactory& factory);

} // namespace ZOK
