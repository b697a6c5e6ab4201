/*
 * Switches a stationary enemy between two behaviours according to whether findEnemy returns a
 * target. The load step builds both behaviours from the template and starts the idle one; from
 * then on Update searches again each frame, passes the target to the attack and picks the
 * behaviour. onBehaviorFinished covers the other way out of an attack, when it ends by itself.
 */
#include "game/bosses/Bor_HunterHoleAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIHunterAttackBase.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

Bor_HunterHoleAIComponent_Template::Bor_HunterHoleAIComponent_Template()
    : m_detectionRadius(4.f), m_useRadius(1), m_detectionBox(Vec2d(-2.f, -2.f), Vec2d(5.f, 2.f)) {}

Bor_HunterHoleAIComponent_Template::~Bor_HunterHoleAIComponent_Template() {
    delete m_idle;
    delete m_attack;
}

void Bor_HunterHoleAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The order of these reads is the data layout: moving one makes the later fields read the
    // wrong values.
    AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_detectionRadius);
    serializer->Serialize(nullptr, m_useRadius);
    Bor_GroundAIComponent_Template::serializeBox(serializer, m_detectionBox);
    TemplateAIBehavior::SerializeMember(serializer, m_idle, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_attack, flags);
}

ActorComponent* Bor_HunterHoleAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_HunterHoleAIComponent();
}

u32 Bor_HunterHoleAIComponent_Template::getComponentClassCRC() const {
    return Bor_HunterHoleAIComponent::GetClassCRCStatic();
}

const Bor_HunterHoleAIComponent_Template* Bor_HunterHoleAIComponent::getHoleTemplate() const {
    return DynamicCast<Bor_HunterHoleAIComponent_Template>(m_template);
}

void Bor_HunterHoleAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_HunterHoleAIComponent_Template* tpl = getHoleTemplate();
    // A repeated load finds m_behaviors filled and keeps the existing behaviours instead of making
    // a second pair.
    if (tpl && m_behaviors.empty()) {
        m_idle = createAiBehavior(tpl->m_idle);
        m_attack = createAiBehavior(tpl->m_attack);
    }
    AIComponent::onActorLoaded(type);
    setBehavior(m_idle, 0);
}

void Bor_HunterHoleAIComponent::onCheckpointLoaded() {
    unpause();
    setBehavior(m_idle, 0);
}

// In radius mode tooClose is left untouched, so the caller must initialise it, as Update does with
// 0. A missing template or actor gives an invalid reference, which Update treats as nobody in
// reach.
ObjectRef Bor_HunterHoleAIComponent::findEnemy(int& tooClose) const {
    const Bor_HunterHoleAIComponent_Template* tpl = getHoleTemplate();
    if (!tpl || !m_actor)
        return ObjectRef();
    Actor* self = m_actor;
    const int flipped = self->isFlipped() ? 1 : 0;
    Actor* found = nullptr;
    if (tpl->m_useRadius) {
        found = AIUtils::getClosestEnemy(self, flipped, tpl->m_detectionRadius, 1, nullptr, 0);
    } else {
        tooClose = 0;
        found = AIUtils::getClosestEnemy(self, flipped, tpl->m_detectionBox, nullptr);
    }
    return found ? found->getRef() : ObjectRef();
}

void Bor_HunterHoleAIComponent::Update(f32 dt) {
    AIComponent::Update(dt);
    int tooClose = 0;
    const ObjectRef target = findEnemy(tooClose);
    if (target.isValid()) {
        if (m_attack) {
            // The victim is refreshed each frame, before setBehavior, so an attack starts with its
            // target known and follows a change of closest player.
            if (Bor_AIHunterAttackBase* hunter = DynamicCast<Bor_AIHunterAttackBase>(asObject(m_attack)))
                hunter->setVictim(target);
            // Counts changes into the attack, not frames spent in it: 60 frames of one unbroken
            // attack add 1.
            if (m_currentBehavior != m_attack)
                ++m_attacksStarted;
            setBehavior(m_attack, 0);
        }
    } else if (m_idle && m_currentBehavior != m_idle) {
        setBehavior(m_idle, 0);
    }
}

void Bor_HunterHoleAIComponent::onBehaviorFinished() {
    // Saved first because the base handler may change m_currentBehavior, after which the test
    // below could no longer tell which behaviour ended.
    AIBehavior* ended = m_currentBehavior;
    AIComponent::onBehaviorFinished();
    if (ended && ended == m_attack)
        setBehavior(m_idle, 0);
}

} // namespace ZOK
