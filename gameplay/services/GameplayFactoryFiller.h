#pragma once
// Registration of the generic template classes into the template
// database's three factories: component templates, behaviour-tree node
// templates and top-level template classes. Each class enters as it is
// built; the game's registration adds its own after these.
namespace ZOK {

class ObjectFactory;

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
    // Every event class that data may hold, the engine's then the
    // gameplay layer's (for the actors manager's event factory).
    static void fillEvents(ObjectFactory& factory);
    // The three above into the database's factories (nothing without one),
    // and the two component fillers into the actors manager's component
    // factory and the animation-tree nodes into its anim-tree node factory
    // (nothing without one), so that every component template registered
    // has its component class too.
    static void fillTemplateDatabase();
};

} // namespace ZOK
