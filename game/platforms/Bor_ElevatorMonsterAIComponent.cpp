/*
 * A chaser follows a linked lift upward and strikes it at intervals. Each update resolves the
 * lift, starts the chase when the lift reports enough height, then climbs and tests the distance
 * unless a pause is running. A strike only sets a flag on the lift, which applies it in its own
 * update.
 */
#include "game/platforms/Bor_ElevatorMonsterAIComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/actors/Actor.h"
#include "game/platforms/Bor_ElevatorAIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void Bor_ElevatorMonsterAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_climbFactor);
    serializer->Serialize(nullptr, m_hitDistance);
    serializer->Serialize(nullptr, m_pauseTime);
}

ActorComponent* Bor_ElevatorMonsterAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ElevatorMonsterAIComponent();
}

u32 Bor_ElevatorMonsterAIComponent_Template::getComponentClassCRC() const {
    return Bor_ElevatorMonsterAIComponent::GetClassCRCStatic();
}

void Bor_ElevatorMonsterAIComponent::onActorLoaded(Pickable::HotReloadType) {
    // The link must be fetched first, since findElevator returns at once without it.
    m_link = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    findElevator();
}

void Bor_ElevatorMonsterAIComponent::findElevator() {
    if (!m_link)
        return;
    AIUtils::LinkIterator it(m_link);
    if (Actor* lift = it.getNextRelativeActor())
        m_lift = lift->getRef();
}

// Passing null clears the reference, which makes the next Update search the link again.
void Bor_ElevatorMonsterAIComponent::setElevatorActor(const Actor* lift) {
    m_lift = lift ? lift->getRef() : ObjectRef();
}

// The reference is resolved on each call, so no pointer to the lift is kept between updates.
Bor_ElevatorAIComponent* Bor_ElevatorMonsterAIComponent::getElevator() const {
    Actor* lift = AIUtils::getActor(m_lift);
    return lift ? lift->GetComponent<Bor_ElevatorAIComponent>() : nullptr;
}

void Bor_ElevatorMonsterAIComponent::Update(f32 dt) {
    const Bor_ElevatorMonsterAIComponent_Template* tpl =
        static_cast<const Bor_ElevatorMonsterAIComponent_Template*>(m_template);
    if (!tpl || !m_actor)
        return;
    if (!m_lift.isValid())
        findElevator();
    if (Bor_ElevatorAIComponent* lift = getElevator()) {
        // The chase latches: it goes on even if the lift sinks below the start height again.
        if (lift->getLaunchPursuit())
            m_pursuit = 1;
        if (m_pursuit) {
            const Vec2d bone = lift->getBoneDetectPos();
            const Vec2d delta = bone - m_actor->get2DPos();
            // The distance includes the sideways offset although the monster moves only in y. At
            // 40 units and a factor of 0.005 it climbs 0.2. The hit test uses the distance from
            // before that step.
            const f32 d = std::sqrt(delta.x * delta.x + delta.y * delta.y);
            // The pause holds the hits too: hitting on every update while
            // close would break the lift in three updates, and the pause
            // after a hit would mean nothing.
            if (m_pauseTimer <= 0.f) {
                m_actor->set2DPos(m_actor->get2DPos() + Vec2d(0.f, d * tpl->m_climbFactor));
                if (d < tpl->m_hitDistance) {
                    lift->hit();
                    ++m_hits;
                    m_pauseTimer = tpl->m_pauseTime;
                }
            }
        }
    }
    // The timer also runs in the update that hits. A pause of 2 with steps of 0.5 ends that update
    // at 1.5, blocks the next three and lets the fourth act.
    m_pauseTimer = std::max(m_pauseTimer - dt, 0.f);
}

} // namespace ZOK
