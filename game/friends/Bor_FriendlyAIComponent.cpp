/*
 * Adds orders, following and dancing to the ground creature's behaviours. Events only record an
 * order or a dance; the next Update acts on it, first walking to the order's sender if needed,
 * then starting the behaviour its id names. When that behaviour ends, onBehaviorFinished asks the
 * sender for a next order, and without one the friend roams and looks for a player to follow. The
 * flags m_orderActive, m_arrived and m_nextOrderLocked, together with m_orderBehavior, tell which
 * of these stages is running.
 */
#include "game/friends/Bor_FriendlyAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIGroundFollowBehavior.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/friends/Bor_AIFriendly_GoToTargetBehavior.h"
#include "game/friends/Bor_AIRedWizardDanceBehavior.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

namespace {

// The order words, by their StringIDs.
const StringID& orderWait() {
    // Built on the first call and shared afterwards, so startOrder compares ids without making the
    // StringID again.
    static const StringID s("wait");
    return s;
}
const StringID& orderTrigger() {
    static const StringID s("trigger");
    return s;
}
const StringID& orderExit() {
    static const StringID s("exit");
    return s;
}
const StringID& orderPedestal() {
    static const StringID s("pedestal");
    return s;
}
const StringID& orderJump() {
    static const StringID s("jump");
    return s;
}
const StringID& orderGoto() {
    static const StringID s("goto");
    return s;
}

} // namespace

// --- template -----------------------------------------------------------------

Bor_FriendlyAIComponent_Template::~Bor_FriendlyAIComponent_Template() {
    // The template owns the behaviours in these eight slots. The loop goes over the addresses of
    // the members so that each can be both deleted and nulled.
    for (TemplateAIBehavior** slot : {&m_waitBehavior, &m_triggerBehavior, &m_exitBehavior, &m_pedestalBehavior,
                                      &m_jumpBehavior, &m_goToBehavior, &m_followBehavior, &m_danceBehavior}) {
        delete *slot;
        *slot = nullptr;
    }
}

void Bor_FriendlyAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_GroundAIComponent_Template::SerializeImpl(serializer, flags);
    // The order of the slots is the order in which they are serialized, after the base class's
    // data and before the follow range. A new slot also belongs in the destructor's list.
    for (TemplateAIBehavior** slot : {&m_waitBehavior, &m_triggerBehavior, &m_exitBehavior, &m_pedestalBehavior,
                                      &m_jumpBehavior, &m_goToBehavior, &m_followBehavior, &m_danceBehavior})
        TemplateAIBehavior::SerializeMember(serializer, *slot, flags);
    serializer->Serialize(nullptr, m_followDetectionRange);
}

ActorComponent* Bor_FriendlyAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_FriendlyAIComponent();
}

u32 Bor_FriendlyAIComponent_Template::getComponentClassCRC() const {
    return Bor_FriendlyAIComponent::GetClassCRCStatic();
}

// --- component ----------------------------------------------------------------

Bor_FriendlyAIComponent::Bor_FriendlyAIComponent()
    : m_waitBehavior(nullptr), m_triggerBehavior(nullptr), m_exitBehavior(nullptr), m_pedestalBehavior(nullptr),
      m_jumpBehavior(nullptr), m_goToBehavior(nullptr), m_followBehavior(nullptr), m_danceBehavior(nullptr),
      m_pendingOrder(0), m_pendingNextOrder(0), m_orderActive(0), m_nextOrderLocked(0), m_arrived(0), m_pendingDance(0),
      m_currentOrder(), m_nextOrder(), m_orderBehavior(nullptr), m_ordersDone(0) {}

const Bor_FriendlyAIComponent_Template* Bor_FriendlyAIComponent::getFriendlyTemplate() const {
    return DynamicCast<Bor_FriendlyAIComponent_Template>(m_template);
}

void Bor_FriendlyAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    // The ground creature's behaviours first (it makes its own only into an
    // empty list), then these eight, set up as it sets up its own.
    const bool first = m_behaviors.empty() && !m_loaded;
    // This call can fill the behaviour list, which is why the test for a first load is taken
    // before it.
    Bor_GroundAIComponent::onActorLoaded(type);
    const Bor_FriendlyAIComponent_Template* tpl = getFriendlyTemplate();
    if (tpl && first) {
        m_waitBehavior = createAiBehavior(tpl->m_waitBehavior);
        m_triggerBehavior = createAiBehavior(tpl->m_triggerBehavior);
        m_exitBehavior = createAiBehavior(tpl->m_exitBehavior);
        m_pedestalBehavior = createAiBehavior(tpl->m_pedestalBehavior);
        m_jumpBehavior = createAiBehavior(tpl->m_jumpBehavior);
        // Another class in these slots is dropped: the slot stays empty.
        m_goToBehavior = createAiBehaviorAndCast<Bor_AIFriendly_GoToTargetBehavior>(tpl->m_goToBehavior);
        m_followBehavior = createAiBehaviorAndCast<Bor_AIGroundFollowBehavior>(tpl->m_followBehavior);
        m_danceBehavior = createAiBehaviorAndCast<Bor_AIRedWizardDanceBehavior>(tpl->m_danceBehavior);
        // Runs only after all eight are created, and skips empty slots. The casts give the list
        // one common element type.
        for (AIBehavior* behavior :
             {m_waitBehavior, m_triggerBehavior, m_exitBehavior, m_pedestalBehavior, m_jumpBehavior,
              static_cast<AIBehavior*>(m_goToBehavior), static_cast<AIBehavior*>(m_followBehavior),
              static_cast<AIBehavior*>(m_danceBehavior)})
            if (behavior && m_actor)
                behavior->init(m_actor, this);
    }
    if (!m_actor)
        return;
    // Outside the first-load block, so the events are registered on later loads too. Dance events
    // are asked for only when there is a behaviour to play them.
    m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), this);
    if (m_danceBehavior)
        m_actor->registerEvent(Bor_EventDance::GetClassCRCStatic(), this);
}

// Copies the sender and the five order fields into an order the component keeps, so nothing
// depends on the received event after its delivery.
void Bor_FriendlyAIComponent::copyOrder(Bor_EventAIOrder& to, const Bor_EventAIOrder& from) {
    to.setSender(from.getSender());
    to.m_id = from.m_id;
    to.m_reference = from.m_reference;
    to.m_distance = from.m_distance;
    to.m_duration = from.m_duration;
    to.m_waitMode = from.m_waitMode;
}

void Bor_FriendlyAIComponent::onEvent(Event* event) {
    // A dance is not broken by a crush: the base never sees it.
    if (DynamicCast<EventCrushed>(event) && isCurrent(m_danceBehavior))
        return;
    Bor_GroundAIComponent::onEvent(event);
    // Tested after the base has handled the event: while the murkelified behaviour is current,
    // orders and dances are ignored, but the base still sees them.
    if (isCurrent(m_murkelifiedBehavior))
        return;
    if (const Bor_EventAIOrder* order = DynamicCast<Bor_EventAIOrder>(event))
        receiveOrder(order);
    else if (DynamicCast<Bor_EventDance>(event))
        receiveDance(event);
}

void Bor_FriendlyAIComponent::receiveOrder(const Bor_EventAIOrder* order) {
    // While the friend is bound for a next order, only that order's sender may give a new one. An
    // order from a zone passed on the way is dropped; the one from the expected zone is taken and
    // releases the lock.
    if (m_nextOrderLocked && order->getSender() != m_nextOrder.getSender())
        return;
    copyOrder(m_currentOrder, *order);
    // The walk starts in the next Update, not during event delivery. A second accepted order
    // before then overwrites the first.
    m_pendingOrder = 1;
    m_orderActive = 1;
    m_arrived = 0;
    m_orderBehavior = nullptr;
    m_nextOrderLocked = 0;
}

void Bor_FriendlyAIComponent::receiveDance(Event* event) {
    if (!m_danceBehavior)
        return;
    // The behaviour gets the event at once, so it already has the dance's data when Update makes
    // it current.
    m_pendingDance = 1;
    m_danceBehavior->onEvent(event);
}

void Bor_FriendlyAIComponent::Update(f32 dt) {
    // Handled before the next order, because an order that needs no walk may start here and, if it
    // is a goto, set m_pendingNextOrder, which is then served in the same Update.
    if (m_pendingOrder) {
        gotoOrder(m_currentOrder);
        m_pendingOrder = 0;
    }
    if (m_pendingNextOrder) {
        gotoOrder(m_nextOrder);
        m_pendingNextOrder = 0;
    }
    // Comes last, so a dance wins over an order pending in the same Update. Clearing the lock and
    // the active flag drops the order for good: nothing resumes it when the dance ends.
    if (m_pendingDance) {
        setBehavior(m_danceBehavior, 0);
        m_pendingDance = 0;
        m_nextOrderLocked = 0;
        m_orderActive = 0;
    }
    Bor_GroundAIComponent::Update(dt);
}

bool Bor_FriendlyAIComponent::isWalkDone(const Bor_EventAIOrder& order) const {
    // A distance of zero means that no walk is wanted, wherever the sender is.
    if (order.m_distance == 0.f)
        return true;
    const Actor* sender = AIUtils::getActor(order.getSender());
    if (!sender || !m_actor)
        return false;
    // The squared distance against the distance itself, as tuned.
    return (sender->get2DPos() - m_actor->get2DPos()).sqrnorm() <= order.m_distance;
}

void Bor_FriendlyAIComponent::walkTo(Bor_EventAIOrder& order) {
    if (isWalkDone(order))
        onFinishedGoto();
    else
        startGoto(order);
}

void Bor_FriendlyAIComponent::gotoOrder(Bor_EventAIOrder& order) { walkTo(order); }

void Bor_FriendlyAIComponent::onFinishedGoto() {
    // Also reached when the walk was to a next order. No order is active then, so the friend has
    // arrived but starts nothing until the sender gives the order by event.
    m_arrived = 1;
    if (!m_orderActive)
        return;
    startOrder(m_currentOrder);
    // A goto order answered with a next order clears m_arrived inside startOrder, and no behaviour
    // is recorded then. Otherwise the behaviour just started is remembered, so that
    // onBehaviorFinished can tell its end from that of a hit reaction.
    if (m_arrived)
        m_orderBehavior = m_currentBehavior;
}

// Asks the sender directly: the query is filled in during the onEvent call and read right after
// it. False means no sender or no answer, and leaves the component's state as it was.
bool Bor_FriendlyAIComponent::askNextOrder(const ObjectRef& sender) {
    Actor* giver = AIUtils::getActor(sender);
    if (!giver)
        return false;
    Bor_EventAIQueryNextOrder query;
    giver->onEvent(&query);
    if (!query.m_answered)
        return false;
    copyOrder(m_nextOrder, query.m_nextOrder);
    // The walk to the new order is left to Update. The lock set below makes receiveOrder refuse
    // other senders until this one has spoken.
    m_pendingNextOrder = 1;
    m_arrived = 0;
    m_orderBehavior = nullptr;
    m_nextOrderLocked = 1;
    return true;
}

void Bor_FriendlyAIComponent::startOrder(Bor_EventAIOrder& order) {
    // The id selects the behaviour. A goto has none of its own: its walk is already over, so it
    // only asks for the next order. An unknown id starts nothing.
    const StringID& name = order.m_id;
    if (name == orderWait())
        startWait(order);
    else if (name == orderTrigger())
        startTrigger(order);
    else if (name == orderExit())
        startExit(order);
    else if (name == orderPedestal())
        startPedestal(order);
    else if (name == orderJump())
        startJump(order);
    else if (name == orderGoto())
        askNextOrder(order.getSender());
}

void Bor_FriendlyAIComponent::onFinishedOrder() {
    ++m_ordersDone;
    // Cleared before asking, so that during the walk to the next order the finished one no longer
    // counts as active and is not started again on arrival.
    m_orderActive = 0;
    m_arrived = 0;
    m_orderBehavior = nullptr;
    if (!askNextOrder(m_currentOrder.getSender()))
        startRoam();
}

// An exit ends the chain: no next order is asked for, and the actor is disabled.
void Bor_FriendlyAIComponent::onFinishedExit() {
    ++m_ordersDone;
    if (m_actor)
        m_actor->disable();
}

void Bor_FriendlyAIComponent::startFollow(ObjectRef target) {
    setStance(StanceNeutral);
    // The target is set before the behaviour becomes current, so it is known from the start. The
    // order starters below hand over their data in the same sequence.
    if (m_followBehavior)
        m_followBehavior->setFollowTarget(target);
    setBehavior(m_followBehavior, 0);
}

void Bor_FriendlyAIComponent::onFinishedFollow() { startRoam(); }

void Bor_FriendlyAIComponent::startGoto(Bor_EventAIOrder& order) {
    setStance(StanceNeutral);
    if (m_goToBehavior) {
        // The order passed is the component's own current or next order, not the received event,
        // so its address stays good for the component's lifetime.
        m_goToBehavior->setData(&order);
        m_goToBehavior->setCanJumpHoles(true);
    }
    setBehavior(m_goToBehavior, 0);
}

void Bor_FriendlyAIComponent::startWait(Bor_EventAIOrder& order) {
    setStance(StanceNeutral);
    if (m_waitBehavior)
        m_waitBehavior->setData(&order);
    setBehavior(m_waitBehavior, 0);
}

void Bor_FriendlyAIComponent::startTrigger(Bor_EventAIOrder& order) {
    setStance(StanceNeutral);
    if (m_triggerBehavior)
        m_triggerBehavior->setData(&order);
    setBehavior(m_triggerBehavior, 0);
}

void Bor_FriendlyAIComponent::startExit(Bor_EventAIOrder& order) {
    setStance(StanceNeutral);
    if (m_exitBehavior)
        m_exitBehavior->setData(&order);
    setBehavior(m_exitBehavior, 0);
}

void Bor_FriendlyAIComponent::startPedestal(Bor_EventAIOrder& order) {
    setStance(StanceNeutral);
    if (m_pedestalBehavior)
        m_pedestalBehavior->setData(&order);
    setBehavior(m_pedestalBehavior, 0);
}

void Bor_FriendlyAIComponent::startJump(Bor_EventAIOrder& order) {
    setStance(StanceNeutral);
    // Dropped first, so that making it current again runs its start anew.
    if (isCurrent(m_jumpBehavior))
        setNullBehavior();
    if (m_jumpBehavior)
        m_jumpBehavior->setData(&order);
    setBehavior(m_jumpBehavior, 0);
}

// The sequence of tests matters. The end of a walk is checked before the order, because an order
// is already active during the walk to it while m_orderBehavior is still null.
void Bor_FriendlyAIComponent::onBehaviorFinished() {
    if (isCurrent(m_followBehavior)) {
        onFinishedFollow();
    } else if (isCurrent(m_goToBehavior)) {
        onFinishedGoto();
    } else if (m_orderActive) {
        // Only the end of the recorded behaviour completes the order; exit is kept apart because
        // it disables the actor and does not go on to a next order.
        if (m_orderBehavior && m_currentBehavior == m_orderBehavior) {
            if (m_orderBehavior == m_exitBehavior)
                onFinishedExit();
            else if (m_orderBehavior == m_waitBehavior || m_orderBehavior == m_triggerBehavior ||
                     m_orderBehavior == m_pedestalBehavior || m_orderBehavior == m_jumpBehavior)
                onFinishedOrder();
        } else {
            // Another behaviour (a hit reaction) ended during the order.
            if (m_arrived)
                startOrder(m_currentOrder);
            else
                walkTo(m_currentOrder);
            Bor_GroundAIComponent::onBehaviorFinished();
        }
    } else if (m_nextOrderLocked) {
        // No order is active but a next one is locked in: something interrupted the walk to it, so
        // the walk is taken up again.
        walkTo(m_nextOrder);
    } else {
        Bor_GroundAIComponent::onBehaviorFinished();
    }
}

void Bor_FriendlyAIComponent::updateRoam(f32) {
    const Bor_FriendlyAIComponent_Template* tpl = getFriendlyTemplate();
    if (!m_followBehavior || !m_actor || !tpl)
        return;
    // The list is a member reused by each call, so it is emptied before the players at the
    // friend's depth are collected.
    m_players.clear();
    AIUtils::getPlayers(DepthRange(m_actor->getDepth()), m_players);
    // Only a player within the template's detection range starts the follow; with none found the
    // friend goes on roaming and looks again at the next call.
    if (Actor* player = AIUtils::getClosestActor(m_players, m_actor, m_actor->isFlipped(), tpl->m_followDetectionRange,
                                                 1, nullptr, 0))
        startFollow(player->getRef());
}

} // namespace ZOK
