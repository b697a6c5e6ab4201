/*
 * Disables the actor on activation without running the base's onActivate; a null actor is skipped.
 */
#include "gameplay/ai/AIDisableAction.h"

#include "engine/actors/Actor.h"

namespace ZOK {

AIAction* AIDisableAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIDisableAction(); }

void AIDisableAction::onActivate() {
    if (m_actor)
        m_actor->disable();
}

} // namespace ZOK
