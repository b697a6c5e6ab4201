/*
 * Adds a greeting to the ground roam. updateMove counts walking time and calls checkGreet after
 * the base move; when an actor qualifies, checkGreet replaces the move action with the greet
 * action. When that ends, onActionFinished goes through onActionFinishedGreet, which restarts the
 * walk and zeroes the timer.
 */
#include "game/friends/Bor_AIRedWizardRoamBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/FactionManager.h"

namespace ZOK {

Bor_AIRedWizardRoamBehavior_Template::~Bor_AIRedWizardRoamBehavior_Template() {
    delete m_greetAction;
    m_greetAction = nullptr;
}

void Bor_AIRedWizardRoamBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundRoamBehavior_Template::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_greetAction, flags);
    serializer->Serialize(nullptr, m_greetRange);
    serializer->Serialize(nullptr, m_greetCooldown);
}

AIBehavior* Bor_AIRedWizardRoamBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIRedWizardRoamBehavior();
}

const Bor_AIRedWizardRoamBehavior_Template* Bor_AIRedWizardRoamBehavior::getWizardRoamTemplate() const {
    // One shared set of defaults stands in when the template is of another class, so callers need
    // no null check.
    static const Bor_AIRedWizardRoamBehavior_Template s_defaults;
    const Bor_AIRedWizardRoamBehavior_Template* tpl = DynamicCast<Bor_AIRedWizardRoamBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIRedWizardRoamBehavior::onActorLoaded(Pickable::HotReloadType type) {
    m_greetAction = createAiAction(getWizardRoamTemplate()->m_greetAction);
    Bor_AIGroundRoamBehavior::onActorLoaded(type);
}

void Bor_AIRedWizardRoamBehavior::onActivate() {
    Bor_AIGroundRoamBehavior::onActivate();
    // A greeting may come on the first walking frame.
    m_greetTimer = getWizardRoamTemplate()->m_greetCooldown;
}

bool Bor_AIRedWizardRoamBehavior::updateMove(f32 dt) {
    m_greetTimer += dt;
    // The time is added before the base move, so a frame in which that move ends still counts as
    // walking.
    if (!Bor_AIGroundRoamBehavior::updateMove(dt))
        return false;
    return !checkGreet();
}

bool Bor_AIRedWizardRoamBehavior::checkGreet() {
    const Bor_AIRedWizardRoamBehavior_Template* tpl = getWizardRoamTemplate();
    // The comparison is strict: with a cooldown of 1.0, a timer of exactly 1.0 still waits. During
    // a greeting the current action is not the move, so no second one can start.
    if (!m_actor || !m_move || m_currentAction != m_move || !(m_greetTimer > tpl->m_greetCooldown))
        return false;
    const int flipped = m_actor->isFlipped() ? 1 : 0;
    // In front (not both sides), and not flipped as the wizard is: it faces
    // the wizard.
    if (!AIUtils::hasActorInRange(Interaction(GreetInteraction), m_actor, flipped, tpl->m_greetRange, 0, 1))
        return false;
    setAction(m_greetAction, 0);
    ++m_greetings;
    return true;
}

void Bor_AIRedWizardRoamBehavior::onActionFinished() {
    // The null test matters: without a greet action, a null current action would otherwise match
    // it.
    if (m_greetAction && m_currentAction == m_greetAction) {
        onActionFinishedGreet();
        return;
    }
    Bor_AIGroundRoamBehavior::onActionFinished();
}

void Bor_AIRedWizardRoamBehavior::onActionFinishedGreet() {
    startMove(m_actor && m_actor->isFlipped());
    m_greetTimer = 0.f;
}

} // namespace ZOK
