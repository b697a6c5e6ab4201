#include "gameplay/ai/AIFollowCollideActorAction.h"

#include <algorithm>

#include "engine/physics/PolyLineEdge.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

AIAction* AIFollowCollideActorAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) AIFollowCollideActorAction();
}

void AIFollowCollideActorAction::onActivate() {
    AIFollowActorAction::onActivate();
    m_pushTimer = 0.f;
}

void AIFollowCollideActorAction::update(f32 dt) {
    if (!m_followActive || !m_anyPhysComponent || !(dt > 0.f))
        return;
    AIAction::update(dt);
    if (m_physComponent) {
        if (const PolyLineEdge* edge = m_physComponent->getStickedEdge()) {
            // Away from the edge and along it, the other way each time.
            m_push = edge->getDirection() * m_pushSide;
            Vec2d normal = edge->getDirection().getPerpendicular();
            if (normal.dot(m_physComponent->getSpeed()) > 0.f)
                normal = -normal;
            m_push = (m_push + normal) * m_pushForce;
            m_pushTimer = m_pushDuration;
            m_pushSide = -m_pushSide;
        }
    }
    if (m_pushTimer > 0.f) {
        // The push fades to nothing; its last frame adds none the other way.
        m_pushTimer = std::max(m_pushTimer - dt, 0.f);
        m_anyPhysComponent->setForce(m_anyPhysComponent->getForce() + m_push * (m_pushTimer / m_pushDuration));
    }
}

} // namespace ZOK
