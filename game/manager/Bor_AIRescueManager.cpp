/*
 * Keeps a list of actor refs free of duplicates; removing a ref that is not listed does nothing.
 */
#include "game/manager/Bor_AIRescueManager.h"

namespace ZOK {

void Bor_AIRescueManager::registerActor(ActorRef actor) {
    if (m_actors.find(actor) < 0)
        m_actors.push_back(actor);
}

void Bor_AIRescueManager::unregisterActor(ActorRef actor) {
    const i32 at = m_actors.find(actor);
    if (at >= 0)
        m_actors.removeAtUnordered(u32(at));
}

} // namespace ZOK
