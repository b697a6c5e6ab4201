/*
 * Filters the hits on a simple creature and leads it from the hit reaction through the hurt
 * behaviour back to the default one. processHit starts the receive-hit behaviour for an accepted
 * stim; when that ends, the stack count is reset and the hurt behaviour starts, and the end of the
 * hurt behaviour restores the default. The pupil is updated each frame whichever of these is
 * current.
 */
#include "game/enemies/Bor_VorrixAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/enemies/Bor_AIMurkelusVorrixBehavior.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

Bor_VorrixAIComponent_Template::~Bor_VorrixAIComponent_Template() { delete m_hurtBehavior; }

void Bor_VorrixAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_SimpleAIComponent_Template::SerializeImpl(serializer, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_hurtBehavior, flags);
    serializer->Serialize(nullptr, m_maxStackedHits);
}

ActorComponent* Bor_VorrixAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_VorrixAIComponent();
}

u32 Bor_VorrixAIComponent_Template::getComponentClassCRC() const { return Bor_VorrixAIComponent::GetClassCRCStatic(); }

const Bor_VorrixAIComponent_Template* Bor_VorrixAIComponent::getVorrixTemplate() const {
    return DynamicCast<Bor_VorrixAIComponent_Template>(m_template);
}

Bor_AIMurkelusVorrixBehavior* Bor_VorrixAIComponent::getVorrixBehavior() const {
    return DynamicCast<Bor_AIMurkelusVorrixBehavior>(m_defaultBehavior);
}

void Bor_VorrixAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    // The hurt behaviour is created ahead of the base load, so it already exists when that load
    // runs. The null check keeps a repeated load from creating a second one.
    if (const Bor_VorrixAIComponent_Template* tpl = getVorrixTemplate())
        if (!m_hurtBehavior)
            m_hurtBehavior = createAiBehavior(tpl->m_hurtBehavior);
    Bor_SimpleAIComponent::onActorLoaded(type);
}

void Bor_VorrixAIComponent::Update(f32 dt) {
    Bor_SimpleAIComponent::Update(dt);
    UpdatePupil(dt);
}

void Bor_VorrixAIComponent::UpdatePupil(f32 dt) {
    if (Bor_AIMurkelusVorrixBehavior* routine = getVorrixBehavior())
        routine->UpdatePupil(dt);
}

void Bor_VorrixAIComponent::onBehaviorFinished() {
    // Without the null test, an empty hurt slot would match a null current behaviour and the base
    // handling would be skipped.
    if (m_hurtBehavior && m_currentBehavior == m_hurtBehavior)
        onHurtBehaviorFinished();
    else
        Bor_SimpleAIComponent::onBehaviorFinished();
}

void Bor_VorrixAIComponent::onHurtBehaviorFinished() { setBehavior(m_defaultBehavior, 0); }

void Bor_VorrixAIComponent::onReceiveHitBehaviorFinished() {
    m_hitCount = 0;
    if (m_hurtBehavior) {
        setBehavior(m_hurtBehavior, 0);
        ++m_hurtCount;
    } else {
        // No hurt behaviour to play: back to the routine rather than staying
        // in the finished reaction.
        setBehavior(m_defaultBehavior, 0);
    }
}

void Bor_VorrixAIComponent::processHit(HitStim* stim) {
    if (!stim || !m_receiveHitBehavior)
        return;
    if ((m_deathBehavior && m_currentBehavior == m_deathBehavior) ||
        (m_hurtBehavior && m_currentBehavior == m_hurtBehavior))
        return;
    // The routine is asked only while it is the current behaviour, so a hit that lands during a
    // running reaction passes this test and can stack. A default behaviour of another class gives
    // a null routine, and the hit is refused.
    if (m_defaultBehavior && m_currentBehavior == m_defaultBehavior) {
        const Bor_AIMurkelusVorrixBehavior* routine = getVorrixBehavior();
        if (!routine || !routine->isHitable())
            return;
    }
    const Bor_VorrixAIComponent_Template* tpl = getVorrixTemplate();
    const u32 maxStacked = tpl ? tpl->m_maxStackedHits : 3u;
    // The count is compared before it is raised: with a limit of 3, hits arriving at counts 0, 1,
    // 2 and 3 pass, the first hit plus three stacked ones, and at 4 they are refused until the
    // reaction ends.
    if (m_hitCount > maxStacked)
        return;
    if (m_actor && stim->getSender() == m_actor->getRef())
        return;
    Bor_AIReceiveHitBehavior* reaction = DynamicCast<Bor_AIReceiveHitBehavior>(m_receiveHitBehavior);
    if (reaction && !reaction->canReceiveHit(stim))
        return;
    // The answer is sent after the last refusal above, so a sender hears only of hits that were
    // accepted.
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful answer;
        if (m_actor)
            answer.setSender(m_actor->getRef());
        answer.setFlag(1);
        sender->onEvent(&answer);
    }
    if (m_actor)
        if (Actor* parent = m_actor->getBoundParent()) {
            EventGeneric told;
            told.setSender(m_actor->getRef());
            told.m_id = StringID(EnemyIds::VorrixHitParentEvent);
            parent->onEvent(&told);
        }
    setBehavior(m_receiveHitBehavior, 0);
    // A receive-hit behaviour of another class still gets the stim, passed as a plain Event.
    if (reaction)
        reaction->setData(stim);
    else
        m_receiveHitBehavior->setData(static_cast<Event*>(stim));
    ++m_hitCount;
    ++m_hitsTaken;
}

} // namespace ZOK
