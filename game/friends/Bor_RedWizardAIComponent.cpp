/*
 * Extends the ground AI with a follow behaviour and a list of event behaviours, both made from the
 * template. onActorLoaded creates them after the base's own. From then on an accepted event or a
 * player found while roaming switches the current behaviour, and onBehaviorFinished leads back
 * from either to roaming. The current behaviour is the shared state: each override tests it to
 * decide whether the base's logic may run.
 */
#include "game/friends/Bor_RedWizardAIComponent.h"

#include "core/serialize/SerializeObjectList.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIGroundFollowBehavior.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

// --- template -----------------------------------------------------------------

Bor_RedWizardAIComponent_Template::~Bor_RedWizardAIComponent_Template() {
    // The template owns these objects and the lists hold bare pointers, so each must be deleted
    // before clear() drops them. Deleting an empty slot does nothing.
    delete m_followBehavior;
    m_followBehavior = nullptr;
    for (TemplateAIBehavior*& tpl : m_eventBehaviors) {
        delete tpl;
        tpl = nullptr;
    }
    m_eventBehaviors.clear();
}

void Bor_RedWizardAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The fields carry no names, so this order is the record's layout and has to match the stored
    // data.
    Bor_GroundAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_followDetectionRange);
    TemplateAIBehavior::SerializeMember(serializer, m_followBehavior, flags);
    ActorsManager* actors = ActorsManager::instance();
    serializer->SerializeObjectList(nullptr, m_eventBehaviors, actors ? &actors->getAIBehaviorsFactory() : nullptr,
                                    flags);
}

ActorComponent* Bor_RedWizardAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_RedWizardAIComponent();
}

u32 Bor_RedWizardAIComponent_Template::getComponentClassCRC() const {
    return Bor_RedWizardAIComponent::GetClassCRCStatic();
}

// --- component ----------------------------------------------------------------

Bor_RedWizardAIComponent::~Bor_RedWizardAIComponent() { m_eventBehaviors.clear(); }

const Bor_RedWizardAIComponent_Template* Bor_RedWizardAIComponent::getWizardTemplate() const {
    return DynamicCast<Bor_RedWizardAIComponent_Template>(m_template);
}

void Bor_RedWizardAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    // The ground creature's behaviours first (it makes its own only into an
    // empty list), then the follow and the event behaviours, set up as it
    // sets up its own.
    const bool first = m_behaviors.empty() && !m_loaded;
    // The flag above is taken before this call because the base fills m_behaviors, after which a
    // first load would look like a repeated one.
    Bor_GroundAIComponent::onActorLoaded(type);
    const Bor_RedWizardAIComponent_Template* tpl = getWizardTemplate();
    // On a repeated load the behaviours already exist, and going on would append a second set to
    // m_eventBehaviors.
    if (!tpl || !first)
        return;
    // The follow target is written into this slot: a behaviour of another
    // class is dropped and the slot stays empty.
    m_followBehavior = createAiBehaviorAndCast<Bor_AIGroundFollowBehavior>(tpl->m_followBehavior);
    if (m_followBehavior && m_actor)
        m_followBehavior->init(m_actor, this);
    m_eventBehaviors.reserve(tpl->m_eventBehaviors.size());
    for (const TemplateAIBehavior* element : tpl->m_eventBehaviors) {
        AIBehavior* behavior = createAiBehavior(element);
        if (behavior && m_actor)
            behavior->init(m_actor, this);
        // A null is stored too, which keeps the indices equal to the template's. The loops over
        // this list therefore test each entry.
        m_eventBehaviors.push_back(behavior);
    }
}

bool Bor_RedWizardAIComponent::isEventBehaviorCurrent() const {
    if (!m_currentBehavior)
        return false;
    for (AIBehavior* b : m_eventBehaviors)
        if (b && b == m_currentBehavior)
            return true;
    return false;
}

void Bor_RedWizardAIComponent::onEvent(Event* event) {
    Bor_GroundAIComponent::onEvent(event);
    // Tested after the base has handled the event, so a switch to this behaviour made by that same
    // event already blocks the event behaviours.
    if (isCurrent(m_murkelifiedBehavior))
        return;
    // List order is priority: if the first and second entries both accept an event, only the first
    // receives it. A running event behaviour can be replaced here, as nothing tests for one.
    for (AIBehavior* b : m_eventBehaviors) {
        if (!b || !b->isActivatedByEvent(event))
            continue;
        // The behaviour receives the event before it becomes current, so it can take what it needs
        // from it before it starts.
        b->onEvent(event);
        setBehavior(b, 0);
        return;
    }
}

void Bor_RedWizardAIComponent::updateBehaviors(f32 dt) {
    // An event behaviour runs on its own: no ground decisions meanwhile.
    if (isEventBehaviorCurrent())
        return;
    Bor_GroundAIComponent::updateBehaviors(dt);
}

void Bor_RedWizardAIComponent::onBehaviorFinished() {
    if (isCurrent(m_followBehavior) || isEventBehaviorCurrent())
        startRoam();
    else
        Bor_GroundAIComponent::onBehaviorFinished();
}

void Bor_RedWizardAIComponent::updateRoam(f32) {
    const Bor_RedWizardAIComponent_Template* tpl = getWizardTemplate();
    if (!m_followBehavior || !m_actor || !tpl)
        return;
    // The list is a member kept between calls, so players from an earlier call must go first.
    m_players.clear();
    AIUtils::getPlayers(DepthRange(m_actor->getDepth()), m_players);
    if (Actor* player = AIUtils::getClosestActor(m_players, m_actor, m_actor->isFlipped(), tpl->m_followDetectionRange,
                                                 1, nullptr, 0))
        startFollow(player->getRef());
}

void Bor_RedWizardAIComponent::startFollow(ObjectRef target) {
    // The target is set before the switch, so the follow behaviour never starts with the target of
    // an earlier follow.
    setStance(StanceNeutral);
    if (m_followBehavior)
        m_followBehavior->setFollowTarget(target);
    setBehavior(m_followBehavior, 0);
}

} // namespace ZOK
