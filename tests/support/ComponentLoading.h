#pragma once
// Puts a component made by its template on an actor as the actor's load
// does: made, given its template, added (which sets its actor) and loaded.
// For test programs that link the engine.
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"

namespace zoktest {

template <class C, class T>
C* addLoadedComponent(ZOK::Actor& actor, const T& tpl) {
    C* c = static_cast<C*>(tpl.createComponent());
    c->setTemplate(&tpl);
    actor.addComponent(c);
    c->onActorLoaded(ZOK::Pickable::HotReloadType(0));
    return c;
}

} // namespace zoktest
