#pragma once
// Registration of the generic classes into the factories of the actors
// manager (components, AI behaviours and actions, sequence events, events,
// anim-tree and music-tree nodes) and of the template database (component
// templates, behaviour-tree node templates, top-level template classes).
// Each class enters as it is built; the game's registration adds its own
// after these.
namespace ZOK {

class ActorsManager;
class ObjectFactory;
class TemplateDatabase;

class GameplayFactoryFiller {
public:
    // The engine's component classes (the actors manager's component
    // factory, read when an actor's record lists its components).
    static void fillEngineComponents(ObjectFactory& factory);
    // The generic gameplay component classes, into the same factory.
    static void fillGameplayComponents(ObjectFactory& factory);
    // The TemplateActorComponent classes.
    static void fillTemplateComponents(ObjectFactory& factory);
    // The behaviour-tree node templates.
    static void fillBtComponents(ObjectFactory& factory);
    // The animation-tree node templates (the actors manager's anim-tree node
    // factory, which every animation tree reads its nodes through).
    static void fillAnimTreeComponents(ObjectFactory& factory);
    // The top-level template classes (Actor_Template first).
    static void fillClassComponents(ObjectFactory& factory);
    // The generic behaviour templates, then the generic action templates.
    static void fillAIComponents(ObjectFactory& behaviors, ObjectFactory& actions);
    // The sequence event templates.
    static void fillSequenceComponents(ObjectFactory& factory);
    // Every event class that data may hold, the engine's then the
    // gameplay layer's (for the actors manager's event factory).
    static void fillEventComponents(ObjectFactory& factory);
    // The music-tree node templates (the actors manager's music-tree node
    // factory).
    static void fillMusicTreeComponents(ObjectFactory& factory);

    // The ten fillers, each with the factory it fills. The default table is
    // the fillers above; a test hands its own to see the order.
    struct Fillers {
        void (*engineComponents)(ObjectFactory&);
        void (*gameplayComponents)(ObjectFactory&);
        void (*templateComponents)(ObjectFactory&);
        void (*aiComponents)(ObjectFactory& behaviors, ObjectFactory& actions);
        void (*sequenceComponents)(ObjectFactory&);
        void (*eventComponents)(ObjectFactory&);
        void (*animTreeComponents)(ObjectFactory&);
        void (*musicTreeComponents)(ObjectFactory&);
        void (*btComponents)(ObjectFactory&);
        void (*classComponents)(ObjectFactory&);
    };
    static const Fillers DefaultFillers;

    // The first step of the start-up registration: the ten fillers in this
    // order, into the actors manager's and the template database's
    // factories: engine components, gameplay components (both into the
    // component factory), component templates, AI behaviours and actions,
    // sequence events, events, anim-tree nodes, music-tree nodes, BT nodes,
    // class templates.
    static void fillFactories(ActorsManager& actors, TemplateDatabase& templates,
                              const Fillers& fillers = DefaultFillers);
};

} // namespace ZOK
