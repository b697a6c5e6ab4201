#pragma once
// Sends EventActivate to the children of a link component on behalf of the
// component that holds it (triggers, the game's push buttons): once to
// deactivate them all when the scene starts or a checkpoint is loaded,
// once to activate them (each after its "delay" tag) when the owner first
// fires, and one child at a time when it is linked (deactivated) or
// unlinked (activated). The two flags, once set, stay set.
#include "core/types.h"

namespace ZOK {

class Event;
class LinkComponent;

class EventActivateHandler {
public:
    EventActivateHandler() : m_childrenDeactivated(0), m_childrenActivated(0) {}

    // Once: EventActivate 0 to every child at once, tags ignored. Nothing
    // with a null link (and the flag stays clear).
    void deactivateChildren(LinkComponent* link);
    // Once: EventActivate 1 through the delay handler, every child after
    // its "delay" tag. Nothing with a null link or without a delay handler
    // (and the flag stays clear).
    void activateChildrenIfNeeded(LinkComponent* link);
    // An EventOnLink whose child is an actor: that actor gets EventActivate
    // at once, 0 when it was linked, 1 when unlinked.
    void onEvent(Event* event);

    bool areChildrenDeactivated() const { return m_childrenDeactivated != 0; }
    bool areChildrenActivated() const { return m_childrenActivated != 0; }

private:
    i32 m_childrenDeactivated;
    i32 m_childrenActivated;
};

} // namespace ZOK
