/*
 * Forwards a character's registration, removal and depth changes to two manager singletons, each
 * skipped when its instance is null.
 */
#include "game/friends/Bor_FriendManagersLink.h"

#include "engine/actors/Actor.h"
#include "engine/world/DepthRange.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "gameplay/ai/AIManager.h"

namespace ZOK {
namespace friendmanagers {

void add(const Actor& actor, u32 faction, const ObjectRef& currentWaypoint) {
    const ActorRef self(actor.getRef());
    if (AIManager* ai = AIManager::instance())
        if (AIData* data = ai->addActor(self, DepthRange(actor.getDepth())))
            data->m_faction = faction;
    if (Bor_AINetworkManager* network = Bor_AINetworkManager::instance()) {
        network->registerActor(self);
        // The actor is registered before its waypoint is set; an invalid waypoint leaves it
        // registered without one.
        if (currentWaypoint.isValid())
            network->updateWaypoint(self, ActorRef(currentWaypoint));
    }
}

void remove(const Actor& actor) {
    const ActorRef self(actor.getRef());
    // Uses the depth at the time of the call, so earlier moves must have gone through changeDepth.
    if (AIManager* ai = AIManager::instance())
        ai->removeActor(self, DepthRange(actor.getDepth()));
    if (Bor_AINetworkManager* network = Bor_AINetworkManager::instance())
        network->unregisterActor(self);
}

void changeDepth(const Actor& actor, f32 oldZ, f32 newZ) {
    if (AIManager* ai = AIManager::instance())
        ai->changeDepth(ActorRef(actor.getRef()), DepthRange(oldZ), DepthRange(newZ));
}

} // namespace friendmanagers
} // namespace ZOK
