/*
 * Forwards a non-null hit stim to the AI component; without a component it is dropped.
 */
#include "gameplay/ai/AIReceiveHitBehavior.h"

#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

void AIReceiveHitBehavior::setData(HitStim* stim) {
    if (stim && m_aiComponent)
        m_aiComponent->receiveHit(stim, 1, 0);
}

} // namespace ZOK
