/*
 * Feeds a friendly character's behaviour tree: events, squash tests and timers become facts on the
 * blackboard, and the tree's own changes to those facts are read back each update. Loading marks
 * the friend as a captive in one of two ways, and the rescue is booked with the game manager once,
 * either straight from a hit or crush or by the next update that finds both captivity facts gone.
 * Orders are filtered by their sender, which is kept both as a fact and as a member, so the two
 * must be changed with care. Targets and respawn points are also stored as scene paths, because a
 * checkpoint has to find the objects again after a reload. Registration with the friend managers
 * follows its own flag, and depth and waypoint changes are passed on while that flag is set.
 */
#include "game/friends/Bor_FriendlyBTAIComponent.h"

#include <cmath>

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor_Template.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_PageEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/Bor_FriendManagersLink.h"
#include "game/manager/Bor_AIRescueManager.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace friendfacts;

namespace {

// Wraps a friendfacts constant in the StringID that the blackboard takes. Fact names that arrive
// inside an event, as in receiveOrderSetDetectionArea, are used directly.
StringID key(u32 value) { return StringID(value); }

// The depth of the scene that holds an object: its sub-scene actor's, 0 for
// the root scene.
f32 sceneDepth(const Pickable* object) {
    // A null object, or one without a scene, also gives 0, so callers can add the result without
    // testing it.
    const Scene* scene = object ? object->getScene() : nullptr;
    const SubSceneActor* holder = scene ? scene->getSubSceneActorHolder() : nullptr;
    return holder ? holder->getDepth() : 0.f;
}

// The forced-depth offset of an actor's template, 0 when it forces none.
f32 forcedDepthOffset(const Actor* actor) {
    const Actor_Template* tpl = actor ? actor->getTemplate() : nullptr;
    return tpl && tpl->isDepthForced() ? tpl->getForcedDepth() : 0.f;
}

// Null means nothing was stored or the object was not found; both callers then leave the friend as
// it is.
Pickable* resolveAbsolute(const ObjectPath& path) {
    return path.isEmpty() ? nullptr : SceneObjectPathUtils::getObjectFromAbsolutePath(path);
}

void setInput(AnimatedComponent* animated, const StringID& name, f32 value) {
    // The index is looked up on each call, and a negative one means this animation set lacks the
    // input, which is then skipped. The animated component itself must not be null.
    const i32 index = animated->findInputIndex(name);
    if (index >= 0)
        animated->getInputs()[u32(index)].setFromF32(value);
}

} // namespace

// --- the template ---------------------------------------------------------------

void Bor_FriendlyBTAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base's fields come first, then these four in this order. They are passed without names,
    // so reordering them changes what existing data loads into.
    BTAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_punchMemoryTime);
    serializer->Serialize(nullptr, m_squashRadiusFactor);
    serializer->Serialize(nullptr, m_murkelPath);
    serializer->Serialize(nullptr, m_disappearWhenRescued);
}

ActorComponent* Bor_FriendlyBTAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_FriendlyBTAIComponent();
}

u32 Bor_FriendlyBTAIComponent_Template::getComponentClassCRC() const {
    return Bor_FriendlyBTAIComponent::GetClassCRCStatic();
}

// --- loading and saving ---------------------------------------------------------

const Bor_FriendlyBTAIComponent_Template* Bor_FriendlyBTAIComponent::getFriendTemplate() const {
    // The cast is checked because the template may be of another class; callers test the result
    // and fall back to a default or return.
    return DynamicCast<Bor_FriendlyBTAIComponent_Template>(m_template);
}

void Bor_FriendlyBTAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAIComponent::SerializeImpl(serializer, flags);
    // Outside a checkpoint, just the base's record is written or read. The punch timer, the
    // current waypoint and the last order sender are not part of this record, so they do not come
    // back with it.
    if ((u32(flags) & u32(ESerializeFlag_Checkpoint)) == 0)
        return;
    serializer->Serialize(nullptr, m_targetWaypointPath);
    serializer->Serialize(nullptr, m_respawnPointPath);
    serializer->Serialize(nullptr, m_rescued);
    serializer->Serialize(nullptr, m_teleportFlagCleared);
}

void Bor_FriendlyBTAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    // 1.
    BTAIComponent::onActorLoaded(type);
    // Without a template of the right class the friend stops here: no event is registered and no
    // captivity fact is set.
    const Bor_FriendlyBTAIComponent_Template* tpl = getFriendTemplate();
    if (!m_actor || !tpl)
        return;
    // 2.
    static const u32 s_events[] = {
        Bor_EventAIOrderBT::GetClassCRCStatic(),
        Bor_EventAIBTSetDetectionArea::GetClassCRCStatic(),
        Bor_EventDisableAIOrderBT::GetClassCRCStatic(),
        Bor_EventAINetworkWaypoint::GetClassCRCStatic(),
        Bor_EventTriggerChangePage::GetClassCRCStatic(),
        Bor_EventTriggerEnterDoor::GetClassCRCStatic(),
        Bor_EventTeleportUsed::GetClassCRCStatic(),
        Bor_EventDance::GetClassCRCStatic(),
        Bor_EventActivateStone::GetClassCRCStatic(),
        PunchStim::GetClassCRCStatic(),
        EventCrushed::GetClassCRCStatic(),
        Bor_EventRestoreDeath::GetClassCRCStatic(),
        Bor_EventInstantKill::GetClassCRCStatic(),
        EventTrigger::GetClassCRCStatic(),
        Bor_EventRescueFriendly::GetClassCRCStatic(),
        EventQueryCanStickOrCollide::GetClassCRCStatic(),
        EventInteractionQuery::GetClassCRCStatic(),
        Bor_EventQueryIsRescued::GetClassCRCStatic(),
    };
    // Each class in the list has its branch in onEvent. A new branch there needs its class added
    // here, unless the base already registers it.
    for (u32 crc : s_events)
        m_actor->registerEvent(crc, this);
    // 3.
    Blackboard& facts = getFacts();
    // Exactly one of the two captivity facts is set here. With neither, the first running Update
    // would take the friend for freed and book a rescue.
    if (!tpl->m_murkelPath.isEmpty()) {
        // This fact is what lets a punch, a crush or a trigger act on the murkel; releaseMurkel
        // removes it.
        facts.setInternalFact<bool>(key(HeldByMurkel), true);
        if (Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create())
            spawner->declareNeedsSpawnee(m_actor, &m_murkelGenerator, tpl->m_murkelPath);
    } else {
        // A friend with no murkel waits for Bor_EventRescueFriendly, which swaps this fact for
        // JustRescued.
        facts.setInternalFact<bool>(key(AwaitingRescue), true);
    }
    // 4. The rescue manager may be absent outside the game (a tool's world).
    if (Bor_AIRescueManager* rescue = Bor_AIRescueManager::instance())
        rescue->registerActor(ActorRef(m_actor->getRef()));
    // 5.
    facts.setInternalFact<u32>(key(HitFaction), FriendFaction);
    // 6.
    m_groundController = m_actor->GetComponent<Bor_GroundAIControllerComponent>();
}

void Bor_FriendlyBTAIComponent::onCheckpointLoaded() {
    BTAIComponent::onCheckpointLoaded();
    Blackboard& facts = getFacts();
    // 1.
    if (Pickable* target = resolveAbsolute(m_targetWaypointPath)) {
        // The saved path is turned back into a live reference, and the change is flagged just as a
        // fresh waypoint order would do. If the path finds nothing, neither fact is touched.
        facts.setInternalFact<ObjectRef>(key(TargetWaypoint), target->getRef());
        facts.setInternalFact<bool>(key(WaypointChanged), true);
    }
    // 2.
    if (m_rescued) {
        // onActorLoaded sets a captivity fact without looking at the saved state, so a friend
        // already rescued must lose it here. As m_rescued is set, Update does not book the rescue
        // a second time.
        facts.removeFact(key(HeldByMurkel));
        facts.removeFact(key(AwaitingRescue));
        const Bor_FriendlyBTAIComponent_Template* tpl = getFriendTemplate();
        // A friend that vanishes on rescue must not be back in the level after a reload.
        if (tpl && tpl->m_disappearWhenRescued && m_actor)
            m_actor->disable();
    }
}

// --- each frame ------------------------------------------------------------------

void Bor_FriendlyBTAIComponent::Update(f32 dt) {
    // 1.
    BTAIComponent::Update(dt);
    // A paused tree also freezes the steps below: the punch timer stands still and HitThisFrame
    // stays until an update gets past this test.
    if (m_treePaused || !m_actor)
        return;
    Blackboard& facts = getFacts();
    // 2.
    if (m_punchTimer != 0.f) {
        // Clamping to exactly 0 makes the equality test below reliable. With 0.05 left and steps
        // of 0.03, the timer goes to 0.02, then to 0 instead of -0.01, and the fact is dropped on
        // that step. A timer of 0 means no countdown is running.
        m_punchTimer = std::max(m_punchTimer - dt, 0.f);
        if (m_punchTimer == 0.f)
            facts.removeFact(key(PunchingPlayer));
    }
    // 3.
    if (!facts.hasFact(key(DeathTriggered)) && m_physComponent && !m_physComponent->isDisabled())
        checkSquash();
    // 4.
    if (!m_rescued && !facts.hasFact(key(HeldByMurkel)) && !facts.hasFact(key(AwaitingRescue))) {
        // This is the path for a captivity fact removed elsewhere, for instance by the rescue
        // event. Setting m_rescued first keeps the next update from coming here again;
        // releaseMurkel sets it too and reports to the manager itself.
        setRescued();
        const Bor_FriendlyBTAIComponent_Template* tpl = getFriendTemplate();
        // The manager gets 0 for a friend that disappears and 1 for one that stays in play.
        const int teleport = tpl && tpl->m_disappearWhenRescued ? 0 : 1;
        if (Bor_GameManager* game = Bor_GameManager::get())
            game->addFriendlyRescued(m_actor->getRef(), teleport);
    }
    // 5.
    cleanFacts();
}

void Bor_FriendlyBTAIComponent::setRescued() {
    m_rescued = 1;
    const Bor_FriendlyBTAIComponent_Template* tpl = getFriendTemplate();
    // A friend that stays is kept active from now on; onActorClearComponents takes this back. One
    // that disappears is left alone.
    if (m_actor && !(tpl && tpl->m_disappearWhenRescued))
        AIUtils::setAlwaysActive(m_actor, 1);
}

void Bor_FriendlyBTAIComponent::cleanFacts() {
    Blackboard& facts = getFacts();
    // Runs at the end of Update, after the base's update, so a hit received between two updates is
    // still marked during the next one and gone after it.
    facts.removeFact(key(HitThisFrame));
    // The first time the destination is reached, the manager is asked to reset this friend's
    // teleport state. The member makes it happen once and is saved in the checkpoint, so a reload
    // does not repeat it.
    if (!m_teleportFlagCleared && facts.hasFact(key(DestinationReached))) {
        if (Bor_GameManager* game = Bor_GameManager::get())
            if (m_actor)
                game->resetRescuedFriendlyTeleport(m_actor->getRef());
        // Set even when there was no game manager to tell, so the request is not tried again.
        m_teleportFlagCleared = 1;
    }
}

void Bor_FriendlyBTAIComponent::checkSquash() {
    // The test needs the radius and the polyline contact of this kind of mover; a friend with
    // other physics is not squash-tested here.
    StickToPolylinePhysComponent* mover = DynamicCast<StickToPolylinePhysComponent>(m_physComponent);
    const Bor_FriendlyBTAIComponent_Template* tpl = getFriendTemplate();
    if (!mover || !tpl || !m_actor)
        return;
    // Both stay null while the friend is in the air, and the test then runs with no ground edge.
    PolyLine* ground = nullptr;
    const PolyLineEdge* groundEdge = nullptr;
    if (mover->isStuck())
        AIUtils::getPolyLine(mover->getStickedPolylineRef(), mover->getStickedEdgeIndex(), ground, groundEdge);
    // The full radius and a scaled one both go to the test: a radius of 0.5 with a factor of 0.8
    // passes 0.5 and 0.4.
    const f32 r = mover->getRadius();
    if (Bor_AIUtils::getSquashingPolyline(m_actor, mover->getStickedPolylineRef(), groundEdge, r,
                                          r * tpl->m_squashRadiusFactor))
        triggerDeath();
}

// Dying is left to whoever reads the fact. While it is set, Update skips the squash test and
// receiveActivateStone declines its offers.
void Bor_FriendlyBTAIComponent::triggerDeath() { getFacts().setInternalFact<bool>(key(DeathTriggered), true); }

// --- registration -----------------------------------------------------------------

void Bor_FriendlyBTAIComponent::registerObjects() {
    // The flag makes a repeated call harmless, so the managers hold one entry per friend.
    if (m_registered || !m_actor)
        return;
    m_registered = 1;
    // The waypoint is handed over because it may have arrived before registration, when
    // receiveWaypoint could do no more than store it.
    friendmanagers::add(*m_actor, FriendFaction, m_currentWaypoint);
}

void Bor_FriendlyBTAIComponent::unregisterObjects() {
    // m_currentWaypoint is kept, so registering again passes on the same waypoint.
    if (!m_registered || !m_actor)
        return;
    m_registered = 0;
    friendmanagers::remove(*m_actor);
}

void Bor_FriendlyBTAIComponent::onDepthChanged(f32 oldZ, f32 newZ) {
    // An unregistered friend has no entry to move; its depth is taken from the actor when it is
    // added.
    if (m_registered && m_actor)
        friendmanagers::changeDepth(*m_actor, oldZ, newZ);
}

void Bor_FriendlyBTAIComponent::onActorClearComponents() {
    // Must come before the actor is given up, as it needs m_actor. The rescue manager's entry was
    // made at loading and does not follow m_registered, so it is removed separately below.
    unregisterObjects();
    if (!m_actor)
        return;
    AIUtils::setAlwaysActive(m_actor, 0);
    if (Bor_AIRescueManager* rescue = Bor_AIRescueManager::instance())
        rescue->unregisterActor(ActorRef(m_actor->getRef()));
}

// --- events -----------------------------------------------------------------------

void Bor_FriendlyBTAIComponent::onEvent(Event* event) {
    // The base handles every event first, even those consumed below.
    BTAIComponent::onEvent(event);
    if (!event || !m_actor)
        return;
    Blackboard& facts = getFacts();
    if (Bor_EventAIOrderBT* order = DynamicCast<Bor_EventAIOrderBT>(event)) {
        receiveOrder(order);
    } else if (Bor_EventAIBTSetDetectionArea* area = DynamicCast<Bor_EventAIBTSetDetectionArea>(event)) {
        receiveOrderSetDetectionArea(area);
    } else if (Bor_EventDisableAIOrderBT* disable = DynamicCast<Bor_EventDisableAIOrderBT>(event)) {
        receiveDisableOrder(disable);
    } else if (Bor_EventAINetworkWaypoint* waypoint = DynamicCast<Bor_EventAINetworkWaypoint>(event)) {
        receiveWaypoint(waypoint);
    } else if (DynamicCast<Bor_EventTriggerChangePage>(event) || DynamicCast<Bor_EventTriggerEnterDoor>(event)) {
        // The trigger of the teleport last used is ignored, so a friend arriving on it is not sent
        // off again at once. A second trigger is also ignored while UsingTeleport is set.
        if (event->getSender() != m_lastTeleportUsed && !facts.hasFact(key(UsingTeleport))) {
            // The fact outlives this call but the event may not: the EventTeleport objects built
            // in this class live on the stack. CreateNewObject keeps the real class, so the reader
            // can still tell a page change from a door.
            Event* copy = static_cast<Event*>(event->CreateNewObject());
            if (copy) {
                BinaryClone(event, copy);
                facts.setInternalFact<EventPtr>(key(TeleportTrigger), copy);
            }
        }
    } else if (Bor_EventTeleportUsed* teleport = DynamicCast<Bor_EventTeleportUsed>(event)) {
        receiveTeleportUsed(teleport);
    } else if (DynamicCast<Bor_EventDance>(event)) {
        // While this fact is set, receivePunch ignores hits; using a teleport clears it.
        facts.setInternalFact<ObjectRef>(key(DanceStone), event->getSender());
    } else if (Bor_EventActivateStone* stone = DynamicCast<Bor_EventActivateStone>(event)) {
        receiveActivateStone(stone);
    } else if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        receivePunch(punch);
    } else if (DynamicCast<EventCrushed>(event)) {
        // A crush matters here just while the murkel holds the friend, and then it frees the
        // friend as a punch does.
        if (facts.hasFact(key(HeldByMurkel)))
            releaseMurkel(event);
    } else if (DynamicCast<Bor_EventRestoreDeath>(event)) {
        receiveRestoreDeath();
    } else if (DynamicCast<Bor_EventInstantKill>(event)) {
        triggerDeath();
    } else if (DynamicCast<Bor_EventRescueFriendly>(event)) {
        // The test makes a repeated rescue event harmless. The booking itself follows in Update,
        // which finds no captivity fact left.
        if (facts.hasFact(key(AwaitingRescue))) {
            facts.removeFact(key(AwaitingRescue));
            facts.setInternalFact<bool>(key(JustRescued), true);
        }
    } else if (DynamicCast<EventTrigger>(event)) {
        if (facts.hasFact(key(HeldByMurkel)))
            facts.setInternalFact<bool>(key(MurkelTriggered), true);
    } else if (EventQueryCanStickOrCollide* query = DynamicCast<EventQueryCanStickOrCollide>(event)) {
        receiveQueryCanStickOrCollide(query);
    } else if (EventInteractionQuery* interaction = DynamicCast<EventInteractionQuery>(event)) {
        if (facts.hasFact(key(HeldByMurkel)))
            interaction->setAnswer(1); // crush
    } else if (Bor_EventQueryIsRescued* rescued = DynamicCast<Bor_EventQueryIsRescued>(event)) {
        // Between the rescue event and the next running update this still answers with the old
        // value, because m_rescued is set in Update.
        rescued->m_rescued = m_rescued;
    }
}

void Bor_FriendlyBTAIComponent::receiveOrder(Bor_EventAIOrderBT* event) {
    Blackboard& facts = getFacts();
    // 1.
    ObjectRef holder;
    // With no order standing, holder keeps its default empty reference.
    facts.getFact<ObjectRef>(key(OrderSender), holder);
    const ObjectRef sender = event->getSender();
    // 2.
    if (event->m_order == BTOrder_Cancel) {
        // A cancel counts only from the sender whose order stands. Forgetting m_lastOrderSender as
        // well lets that same sender give a new order later.
        if (holder == sender) {
            facts.removeFact(key(CurrentOrder));
            facts.removeFact(key(OrderSender));
            m_lastOrderSender = ObjectRef();
        }
        // Returns even when the sender did not match, so a cancel is never stored as the current
        // order.
        return;
    }
    // 3.
    if (sender == m_lastOrderSender || sender == holder)
        return;
    // These two orders set data and leave the standing order alone. If A orders a wait and B then
    // sets a respawn point, A's order stays current while B becomes the last sender; A is still
    // refused, as the holder.
    if (event->m_order == BTOrder_SetTargetWaypoint) {
        receiveOrderSetTargetWaypoint(event);
    } else if (event->m_order == BTOrder_SetRespawnPoint) {
        receiveOrderSetRespawnPoint(event);
    } else {
        facts.setInternalFact<int>(key(CurrentOrder), event->m_order);
        facts.setInternalFact<ObjectRef>(key(OrderSender), sender);
    }
    // Noted for each kind of order accepted above, so a sender that repeats itself is heard once
    // until another sender, its own cancel or a teleport intervenes.
    m_lastOrderSender = sender;
}

void Bor_FriendlyBTAIComponent::receiveOrderSetTargetWaypoint(Bor_EventAIOrderBT* event) {
    Actor* sender = AIUtils::getActor(event->getSender());
    const LinkComponent* links = sender ? sender->GetComponent<LinkComponent>() : nullptr;
    // Without a link the order is dropped and the former target stays in force.
    if (!links || links->getChildren().empty())
        return;
    // The target is the sender's first link; further links are not looked at.
    Pickable* target = links->getChildObject(links->getChildren()[0].getPath());
    if (!target)
        return;
    Blackboard& facts = getFacts();
    facts.setInternalFact<ObjectRef>(key(TargetWaypoint), target->getRef());
    facts.setInternalFact<bool>(key(WaypointChanged), true);
    // The old arrival belongs to the former target. Left in place, it would make cleanFacts take
    // the new target as reached.
    facts.removeFact(key(DestinationReached));
    // The reference serves the tree now; the path is what the checkpoint can save.
    SceneObjectPathUtils::getAbsolutePathFromObject(target, m_targetWaypointPath);
}

void Bor_FriendlyBTAIComponent::receiveOrderSetRespawnPoint(Bor_EventAIOrderBT* event) {
    // The sender itself is the respawn point. Just its path is kept, and receiveRestoreDeath looks
    // the object up when it is needed.
    if (Pickable* sender = DynamicCast<Pickable>(event->getSender().getObject()))
        SceneObjectPathUtils::getAbsolutePathFromObject(sender, m_respawnPointPath);
}

void Bor_FriendlyBTAIComponent::receiveOrderSetDetectionArea(Bor_EventAIBTSetDetectionArea* event) {
    // The fact's name comes with the event, so a sender must use the same name on entering and on
    // leaving, or the fact stays behind.
    if (event->m_enter)
        getFacts().setInternalFact<ObjectRef>(event->m_factName, event->m_area);
    else
        getFacts().removeFact(event->m_factName);
}

void Bor_FriendlyBTAIComponent::receiveDisableOrder(Bor_EventDisableAIOrderBT* event) {
    Blackboard& facts = getFacts();
    ObjectRef holder;
    facts.getFact<ObjectRef>(key(OrderSender), holder);
    // Unlike a cancel, this leaves m_lastOrderSender set, so the same sender's next order is
    // refused until something else changes or clears that member.
    if (holder == event->getSender()) {
        facts.removeFact(key(CurrentOrder));
        facts.removeFact(key(OrderSender));
    }
}

void Bor_FriendlyBTAIComponent::receiveWaypoint(Bor_EventAINetworkWaypoint* event) {
    const ObjectRef waypoint = event->getSender();
    Blackboard& facts = getFacts();
    facts.setInternalFact<ObjectRef>(key(CurrentWaypoint), waypoint);
    facts.setInternalFact<bool>(key(WaypointChanged), true);
    // Kept beside the fact for registerObjects; the network is told at once just when the friend
    // is already registered.
    m_currentWaypoint = waypoint;
    if (m_registered)
        if (Bor_AINetworkManager* network = Bor_AINetworkManager::instance())
            network->updateWaypoint(ActorRef(m_actor->getRef()), ActorRef(waypoint));
}

void Bor_FriendlyBTAIComponent::receiveTeleportUsed(Bor_EventTeleportUsed* event) {
    Blackboard& facts = getFacts();
    // 1.
    for (u32 fact : {UsingTeleport, CurrentOrder, OrderSender, CurrentWaypoint, ObjectiveLinkType, ObjectiveWaypoint,
                     ObjectivePos})
        facts.removeFact(key(fact));
    // The route known to the tree is void after the jump, so the change is flagged although no new
    // waypoint is known yet.
    facts.setInternalFact<bool>(key(WaypointChanged), true);
    // Any sender may give orders again on the far side, including the last one heard before the
    // jump.
    m_lastOrderSender = ObjectRef();
    facts.removeFact(key(DanceStone));
    // 2.
    if (m_groundController)
        m_groundController->resetJumpToTarget();
    // 3.
    m_lastTeleportUsed = event->m_usedObject;
    // 4. The teleport's scene and the template's forced depth; the actor's
    // own depth when the teleport is gone.
    Vec3d destination(event->m_destination.x, event->m_destination.y, m_actor->getDepth());
    // With the teleport's scene at depth 2 and a forced offset of 0.5, the friend arrives at depth
    // 2.5.
    const Pickable* used =
        event->m_usedObject.isValid() ? DynamicCast<Pickable>(event->m_usedObject.getObject()) : nullptr;
    if (used)
        destination.z = sceneDepth(used) + forcedDepthOffset(m_actor);
    // 5.
    m_currentWaypoint = ObjectRef();
    // The empty reference clears the friend's waypoint in the network until receiveWaypoint
    // reports a new one.
    if (m_registered)
        if (Bor_AINetworkManager* network = Bor_AINetworkManager::instance())
            network->updateWaypoint(ActorRef(m_actor->getRef()), ActorRef());
    // 6.
    EventTeleport teleport;
    teleport.m_apply = 1;
    teleport.m_position = destination;
    teleport.m_angle = 0.f;
    teleport.m_forceMove = 1;
    teleport.m_flip = 0;
    teleport.m_setFlip = 0;
    // Sent last, so components that react to the move find the old order, waypoint and jump target
    // already cleared.
    m_actor->onEvent(&teleport);
}

void Bor_FriendlyBTAIComponent::receiveActivateStone(Bor_EventActivateStone* event) {
    Blackboard& facts = getFacts();
    // Only a rescued friend that is not dying runs its stone node: answering
    // for another would leave the sequence waiting on a friend that never
    // comes, so the offer is left unanswered.
    if (!m_rescued || facts.hasFact(key(DeathTriggered)))
        return;
    event->m_answered = 1;
    // Two different objects are noted: the stone named in the event, and the sequence that sent
    // it.
    facts.setInternalFact<ObjectRef>(key(StoneToActivate), event->m_stone);
    facts.setInternalFact<ObjectRef>(key(ActivationSequence), event->getSender());
}

void Bor_FriendlyBTAIComponent::receivePunch(PunchStim* stim) {
    Blackboard& facts = getFacts();
    const ObjectRef sender = stim->getSender();
    // 1.
    if (sender == m_actor->getRef() || facts.hasFact(key(DanceStone)))
        return;
    // 2.
    Vec3d impact(stim->getPos().x, stim->getPos().y, m_actor->getDepth());
    // The impact is the mean of the contact points: (1, 2) and (3, 4) give (2, 3). With no contact
    // the stim's own position stands, which also avoids dividing by 0. The depth is the friend's
    // in both cases.
    if (const u32 n = stim->getContactCount()) {
        Vec2d sum(0.f, 0.f);
        for (u32 i = 0; i < n; ++i)
            sum += stim->getContact(i).m_contactPoint;
        impact.x = sum.x / f32(n);
        impact.y = sum.y / f32(n);
    }
    // 3. A radial punch pushes away from its origin; an origin on the
    // friend itself gives no direction.
    Vec2d direction = stim->getDirection();
    if (stim->m_receiveHitType == 4 && stim->m_radial) {
        // Friend at (3, 4) and origin at (0, 0) give a squared length of 25, so the direction is
        // (0.6, 0.8). The threshold keeps a tiny length out of the division.
        const Vec2d d = m_actor->get2DPos() - stim->getPos();
        const f32 lengthSq = d.sqrnorm();
        direction = lengthSq > 1e-10f ? d * (1.f / std::sqrt(lengthSq)) : Vec2d(0.f, 0.f);
    }
    // 4.
    facts.setInternalFact<bool>(key(HitThisFrame), true);
    // HitThisFrame is dropped by cleanFacts at the end of the update; this one is left for another
    // reader to clear.
    facts.setInternalFact<bool>(key(HitPending), true);
    facts.setInternalFact<ObjectRef>(key(HitAttacker), sender);
    facts.setInternalFact<u32>(key(HitLevel), stim->getLevel());
    facts.setInternalFact<Vec3d>(key(HitPosition), impact);
    facts.setInternalFact<u32>(key(HitType), u32(stim->m_receiveHitType));
    facts.setInternalFact<Vec2d>(key(HitDirection), direction);
    facts.setInternalFact<StringID>(key(HitAction), stim->getActionFromHit());
    // 5.
    if (facts.hasFact(key(HeldByMurkel))) {
        // A hit on a held friend goes to the murkel and frees the friend. It returns before the
        // player is noted, so the rescuing punch is not remembered as one against the friend.
        releaseMurkel(stim);
        return;
    }
    // 6.
    const GameManager* game = GameManager::instance();
    const Bor_FriendlyBTAIComponent_Template* tpl = getFriendTemplate();
    // A player's punch is remembered for the template's time, and each new one restarts the
    // countdown.
    if (game && game->isPlayerActor(sender)) {
        facts.setInternalFact<ObjectRef>(key(PunchingPlayer), sender);
        m_punchTimer = tpl ? tpl->m_punchMemoryTime : 0.f;
    } else {
        m_punchTimer = 0.f;
    }
}

void Bor_FriendlyBTAIComponent::releaseMurkel(Event* hit) {
    // Reached from a punch or a crush while the friend is held. The whole rescue is completed in
    // this call, without waiting for Update.
    Blackboard& facts = getFacts();
    const Bor_FriendlyBTAIComponent_Template* tpl = getFriendTemplate();
    // 1.
    if (Actor* murkel = m_murkelGenerator.getSpawnee(m_actor->getScene(), m_actor->getPos(), 0.f))
        murkel->onEvent(hit);
    // 2.
    facts.removeFact(key(HeldByMurkel));
    // Any punch countdown still running ends with the captivity.
    m_punchTimer = 0.f;
    // 3.
    const bool disappear = tpl && tpl->m_disappearWhenRescued;
    if (disappear)
        facts.setInternalFact<bool>(key(DisappearAfterRescue), true);
    // 4.
    setRescued();
    // Set in advance, so cleanFacts does not ask for the teleport reset for a friend freed this
    // way.
    m_teleportFlagCleared = 1;
    // 5.
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->addFriendlyRescued(m_actor->getRef(), disappear ? 0 : 1);
}

void Bor_FriendlyBTAIComponent::receiveRestoreDeath() {
    // With no respawn point stored, or none found, the friend stays where it is.
    Pickable* point = resolveAbsolute(m_respawnPointPath);
    if (!point)
        return;
    EventTeleport teleport;
    teleport.m_apply = 1;
    teleport.m_position = Vec3d(point->getPos().x, point->getPos().y, sceneDepth(point) + forcedDepthOffset(m_actor));
    teleport.m_angle = 0.f;
    // The move is not forced here, unlike the one in receiveTeleportUsed; the depth is worked out
    // in the same way, from the point's scene plus the forced offset.
    teleport.m_forceMove = 0;
    teleport.m_flip = 0;
    teleport.m_setFlip = 0;
    m_actor->onEvent(&teleport);
}

void Bor_FriendlyBTAIComponent::receiveQueryCanStickOrCollide(EventQueryCanStickOrCollide* query) {
    // Refusal is the default, so each early return below leaves the answer at no.
    query->setMayStick(0);
    query->setMayCollide(0);
    const Actor* asker = AIUtils::getActor(query->getSender());
    if (!asker)
        return;
    const StickToPolylinePhysComponent* mover = asker->GetComponent<StickToPolylinePhysComponent>();
    // An asker already stuck to a polyline is refused: one walking on the ground passes the
    // friend, while one in the air may land on it.
    if (!mover || mover->isStuck())
        return;
    const FactionManager* factions = FactionManager::instance();
    // The faction table has the last word, read from the friend's side towards the asker's;
    // sticking and colliding are granted together.
    if (factions && (factions->getInteractions(FriendFaction, AIUtils::getFaction(asker)) & 8u)) {
        query->setMayStick(1);
        query->setMayCollide(1);
    }
}

// --- animation inputs --------------------------------------------------------------

void Bor_FriendlyBTAIComponent::updateAnimInput() {
    BTAIComponent::updateAnimInput();
    if (!m_animatedComponent || !m_actor)
        return;
    static const StringID s_moveX(friendinputs::MoveX);
    static const StringID s_moveY(friendinputs::MoveY);
    static const StringID s_move(friendinputs::Move);
    static const StringID s_sprinting(friendinputs::IsSprinting);
    static const StringID s_stance(friendinputs::Stance);
    static const StringID s_murkelified(friendinputs::Murkelified);
    static const StringID s_inAir(friendinputs::InAir);
    // Without physics there is no gravity direction to measure against, and the three move inputs
    // keep their last values.
    if (m_physComponent) {
        const Vec2d g = m_physComponent->getCurrentGravityDir();
        // Gravity turned by a quarter gives the friend's right: (0, -1) becomes (1, 0). Flipping
        // reverses it, so moveX is positive when the friend moves the way it faces, whatever the
        // slope of gravity.
        Vec2d right(-g.y, g.x);
        if (m_actor->isFlipped())
            right = right * -1.f;
        const Vec2d m = m_groundController ? m_groundController->getMoveInput() : Vec2d(0.f, 0.f);
        const f32 moveX = m.dot(right);
        // The minus makes moving against gravity positive: a move of (0, 1) under gravity (0, -1)
        // gives 1.
        const f32 moveY = -m.dot(g);
        setInput(m_animatedComponent, s_moveX, moveX);
        setInput(m_animatedComponent, s_moveY, moveY);
        const f32 lengthSq = moveX * moveX + moveY * moveY;
        setInput(m_animatedComponent, s_move, lengthSq > 0.f ? std::sqrt(lengthSq) : 0.f);
    }
    if (m_groundController) {
        setInput(m_animatedComponent, s_sprinting, f32(m_groundController->m_sprint));
        setInput(m_animatedComponent, s_stance,
                 m_groundController->m_navMode == GroundAIControllerComponent::NavMode_Swim ? 6.f : 0.f);
    }
    // Read from the fact, so the look changes at the first refresh after releaseMurkel has removed
    // it.
    setInput(m_animatedComponent, s_murkelified, getFacts().hasFact(key(HeldByMurkel)) ? 1.f : 0.f);
    if (const StickToPolylinePhysComponent* mover = DynamicCast<StickToPolylinePhysComponent>(m_physComponent))
        setInput(m_animatedComponent, s_inAir, mover->isStuck() ? 0.f : 1.f);
}

} // namespace ZOK
