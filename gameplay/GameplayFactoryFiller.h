#pragma once
// Registration of the generic template classes into the template
// database's three factories: component templates, behaviour-tree node
// templates and top-level template classes. Each class enters as it is
// built; the game's registration adds its own after these.
namespace ZOK {

class ObjectFactory;

class GameplayFactoryFiller {
public:
    // The TemplateActorComponent classes.
    static void fillTemplateComponents(ObjectFactory& factory);
    // The ActorComponent classes that actor records name (for the actors
    // manager's components factory).
    static void fillActorComponents(ObjectFactory& factory);
    // The behaviour-tree node templates.
    static void fillBtComponents(ObjectFactory& factory);
    // The top-level template classes (Actor_Template first).
    static void fillClassComponents(ObjectFactory& factory);
    // Every event class that data may hold, the engine's then the
    // gameplay layer's (for the actors manager's event factory).
    static void fillEvents(ObjectFactory& factory);
    // The three above into the database's factories (nothing without one).
    static void fillTemplateDatabase();
};

} // namespace ZOK
