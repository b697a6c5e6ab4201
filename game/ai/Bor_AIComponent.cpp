/*
 * Turns hits, crushes and harmful ground into damage for one actor and asks the game manager for a
 * reward in its name. Update looks for a material that acts on the actor, and processMaterial
 * sends the actor a punch or bounce event. The two receiveHit overloads share m_rewardReceiver:
 * the stim form and receiveCrush choose who is credited, and the form with separate arguments
 * sends the request. m_rewardSpawned then blocks further requests until a load or a checkpoint
 * revival clears it.
 */
#include "game/ai/Bor_AIComponent.h"

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

// --- template ------------------------------------------------------------------

Bor_AIComponent_Template::Bor_AIComponent_Template()
    : m_reviveOnCheckpoint(1), m_ignoreCheckpoint(0), m_softCollisionRadius(0.f), m_rewardEvent(nullptr),
      m_ignoreDamagingMaterials(0), m_checkMaterialContacts(0) {}

Bor_AIComponent_Template::~Bor_AIComponent_Template() { delete m_rewardEvent; }

void Bor_AIComponent_Template::serializeRewardEvent(CSerializerObject* serializer, Bor_EventSpawnReward*& event,
                                                    ESerializeFlags flags) {
    // A class the events factory does not make fails the read: the
    // member's fields follow in the stream and cannot be skipped.
    ActorsManager* actors = ActorsManager::instance();
    serializer->SerializeObject(nullptr, event, actors ? actors->getEventsFactoryPtr() : nullptr, flags);
}

// The fields are read without names, so their order must match the stored data; the base's fields
// come first.
void Bor_AIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_reviveOnCheckpoint);
    serializer->Serialize(nullptr, m_ignoreCheckpoint);
    serializer->Serialize(nullptr, m_softCollisionRadius);
    serializeRewardEvent(serializer, m_rewardEvent, flags);
    serializer->Serialize(nullptr, m_ignoreDamagingMaterials);
    serializer->Serialize(nullptr, m_checkMaterialContacts);
}

ActorComponent* Bor_AIComponent_Template::createComponent() const { return Bor_AIComponent::CreateNewObjectStatic(); }

u32 Bor_AIComponent_Template::getComponentClassCRC() const { return Bor_AIComponent::GetClassCRCStatic(); }

// --- component -----------------------------------------------------------------

Bor_AIComponent::Bor_AIComponent()
    : m_stickPhysComponent(nullptr), m_lastPunchType(-1), m_rewardEvent(nullptr), m_rewardReceiver(),
      m_rewardSpawned(0), m_ignoreHits(0), m_softCollisionScale(1.f) {}

Bor_AIComponent::~Bor_AIComponent() {
    delete m_rewardEvent;
    m_rewardEvent = nullptr;
}

// Null when there is no template or it is of another class, so callers test the result before use.
const Bor_AIComponent_Template* Bor_AIComponent::getBorTemplate() const {
    return DynamicCast<Bor_AIComponent_Template>(m_template);
}

namespace {

// An actor that is null or has no template counts as not starting disabled.
bool startsDisabled(const Actor* actor) {
    const Actor_Template* tpl = actor ? actor->getTemplate() : nullptr;
    return tpl && tpl->getStartsDisabled();
}

// The edge's unit direction turned a quarter turn counter-clockwise.
Vec2d edgeNormal(const PolyLineEdge* edge) {
    // An edge running along (1, 0) gives (0, 1), and one running along (0, 1) gives (-1, 0).
    const Vec2d& d = edge->getDirection();
    return Vec2d(-d.y, d.x);
}

} // namespace

void Bor_AIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_AIComponent_Template* tpl = getBorTemplate();
    if (tpl && tpl->m_reviveOnCheckpoint && m_actor && !startsDisabled(m_actor))
        m_actor->enable();
    AIComponent::onActorLoaded(type);
    m_stickPhysComponent = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    if (m_actor) {
        m_actor->registerEvent(Bor_EventQueryAIData::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventDetach::GetClassCRCStatic(), this);
    }
    // Each actor needs its own copy because receiveHit writes the receiver, position and direction
    // into the event. The new object is made from the template event's own class and then filled
    // by the clone. A copy left from an earlier load is kept, and an object of an unexpected class
    // is deleted.
    if (tpl && tpl->m_rewardEvent && !m_rewardEvent) {
        IRTTIObject* made = tpl->m_rewardEvent->CreateNewObject();
        if (Bor_EventSpawnReward* reward = DynamicCast<Bor_EventSpawnReward>(made)) {
            m_rewardEvent = reward;
            BinaryClone(tpl->m_rewardEvent, m_rewardEvent);
        } else {
            delete made;
        }
    }
    m_rewardSpawned = 0;
}

void Bor_AIComponent::Update(f32 dt) {
    AIComponent::Update(dt);
    updateMaterials();
}

void Bor_AIComponent::onCheckpointLoaded() {
    const Bor_AIComponent_Template* tpl = getBorTemplate();
    if (!tpl || tpl->m_ignoreCheckpoint || !m_actor)
        return;
    // Revival gives back the template's health and allows a new reward, but leaves an actor that
    // starts disabled in its present state. Without revival, an actor with health 0 is disabled
    // and one with health 2 is left as it is.
    if (tpl->m_reviveOnCheckpoint) {
        m_health = tpl->m_health;
        m_rewardSpawned = 0;
        if (!startsDisabled(m_actor))
            m_actor->enable();
    } else if (m_health <= 0) {
        m_actor->disable();
    }
}

void Bor_AIComponent::onEvent(Event* event) {
    AIComponent::onEvent(event);
    if (Bor_EventQueryAIData* query = DynamicCast<Bor_EventQueryAIData>(event))
        query->m_softCollRadius = getSoftCollisionRadius();
    else if (DynamicCast<EventDetach>(event) && m_stickPhysComponent)
        m_stickPhysComponent->unstick(0);
}

f32 Bor_AIComponent::getSoftCollisionRadius() const {
    const Bor_AIComponent_Template* tpl = getBorTemplate();
    const f32 radius = tpl ? tpl->m_softCollisionRadius : 0.f;
    const f32 scaleY = m_actor ? m_actor->getScale().y : 1.f;
    // Only the vertical scale of the actor counts: a radius of 0.5 with a scale of 2 and a
    // soft-collision scale of 1 gives 1. Without a template the radius is 0.
    return m_softCollisionScale * (scaleY * radius);
}

void Bor_AIComponent::receiveHit(HitStim* stim, int useLevelDamage, u32 damage) {
    if (m_ignoreHits || !stim)
        return;
    // The credit goes to the attacker of a rehit, else to a valid instigator, else to the sender.
    // It is settled before the base call, so that a reward request sent during that call names the
    // right actor.
    if (const RehitStim* rehit = DynamicCast<RehitStim>(stim))
        m_rewardReceiver = rehit->m_attacker;
    else if (stim->getInstigator().isValid())
        m_rewardReceiver = stim->getInstigator();
    else
        m_rewardReceiver = stim->getSender();
    AIComponent::receiveHit(stim, useLevelDamage, damage);
    const PunchStim* punch = DynamicCast<PunchStim>(stim);
    // Set after the base call because the other overload ends by resetting the type to -1, which
    // would wipe a value stored earlier if the base call goes through it.
    m_lastPunchType = punch ? punch->m_receiveHitType : -1;
}

void Bor_AIComponent::receiveHit(ActorRef sender, u32 level, const Vec2d& dir, const Vec3d& pos, int useLevelDamage,
                                 u32 damage) {
    AIComponent::receiveHit(sender, level, dir, pos, useLevelDamage, damage);
    // Health plays no part here: the first hit with a valid receiver sends the request, even if
    // the actor survives it. The flag is raised before the event goes out, so a hit that arrives
    // while the manager handles it cannot send a second one.
    if (m_rewardEvent && m_rewardReceiver.isValid() && !m_rewardSpawned && m_actor) {
        m_rewardSpawned = 1;
        // The same event object serves every life of the actor, so the list from an earlier
        // request is emptied first.
        m_rewardEvent->m_spawnedRewards.clear();
        m_rewardEvent->m_earner = ObjectRef();
        m_rewardEvent->m_scene = m_actor->getScene();
        m_rewardEvent->m_spawnPos = m_actor->getPos();
        m_rewardEvent->m_earner = m_rewardReceiver;
        m_rewardEvent->m_ejectionAxis = dir;
        m_rewardEvent->setSender(m_actor->getRef());
        if (GameManager* manager = GameManager::instance())
            manager->onEvent(m_rewardEvent);
    }
    m_lastPunchType = -1;
}

void Bor_AIComponent::receiveCrush(EventCrushed* event) {
    if (!event)
        return;
    Actor* crusher = AIUtils::getActor(event->getSender());
    if (!crusher)
        return;
    int damage = 1;
    // Goes on only if the crusher is an enemy and the damage value reported for the two factions
    // is 1.
    if (AIUtils::isEnemy(m_faction, AIUtils::getFaction(crusher), &damage) != 1 || damage != 1)
        return;
    int useLevelDamage;
    // A crusher of nonzero size, or a target already at health 0, gives a credited hit with level
    // damage. With size 0 and health 2 the receiver is emptied instead, so receiveHit sends no
    // reward and leaves it available for a later hit.
    if (event->getCrusherSize() != 0 || m_health == 0) {
        m_rewardReceiver = crusher->getRef();
        useLevelDamage = 1;
    } else {
        m_rewardReceiver = ObjectRef();
        useLevelDamage = 0;
    }
    const Vec3d pos(event->getValue1(), event->getValue2(), event->getValue3());
    receiveHit(ActorRef(crusher), 0, event->getFallVector(), pos, useLevelDamage, 0);
}

void Bor_AIComponent::playLastHitFx() {
    if (!m_fxControllerComponent || !m_actor)
        return;
    const u32 handle = m_fxControllerComponent->playFeedback(
        m_lastHitSender.getObjectRef(), StringID(LastHitFeedbackAction), m_actor->getRef(), StringID());
    // The effect is started first because its handle is needed to move it to the point of the hit.
    m_fxControllerComponent->setFXPos(handle, m_lastHitPos);
}

void Bor_AIComponent::updateMaterials() {
    if (m_stickPhysComponent) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(m_stickPhysComponent->getStickedPolylineRef(), m_stickPhysComponent->getStickedEdgeIndex(),
                             polyline, edge);
        // The edge the mover sticks to comes first, and a punch from it ends the search. A bounce
        // returns 0, so the contact test below can still run in the same update.
        if (polyline && edge)
            if (const Bor_GameMaterial_Template* material =
                    DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(edge->getGameMaterial())))
                if (processMaterial(polyline, edge, material))
                    return;
    }
    const Bor_AIComponent_Template* tpl = getBorTemplate();
    if (!tpl || !tpl->m_checkMaterialContacts || !m_phantomComponent || !m_actor)
        return;
    const PhysShape* shape = m_phantomComponent->getCurrentShape();
    const PhysWorld* world = PhysWorld::instance();
    if (!shape || !world)
        return;
    PhysContactsContainer contacts;
    const Vec2d& at = m_phantomComponent->getShapePosition();
    // Start and end are the same point, so the shape is tested where it stands, without a sweep.
    world->checkEncroachment(at, at, m_actor->getAngle(), shape, MaterialContactFilter, m_actor->getDepth(), contacts);
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        // A contact without an edge has no edge material to look up.
        if (contact.m_edgeIndex == PhysNoEdge)
            continue;
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(contact.m_collidable, contact.m_edgeIndex, polyline, edge);
        if (!polyline || !edge)
            continue;
        const Bor_GameMaterial_Template* material =
            DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(edge->getGameMaterial()));
        // Contacts count only for damage, so a material that just bounces acts through the edge
        // the mover sticks to and not through this loop.
        if (!material || material->getHurtLevel() == 0)
            continue;
        // One punch per update is enough: without this return, a shape touching three harmful
        // edges would be punched three times.
        if (processMaterial(polyline, edge, material))
            return;
    }
}

int Bor_AIComponent::processMaterial(PolyLine* polyline, const PolyLineEdge* edge,
                                     const Bor_GameMaterial_Template* material) {
    if (!edge || !material || !m_actor)
        return 0;
    const Actor* owner = polyline ? polyline->getOwnerActor() : nullptr;
    // The polyline's owner is named as sender, and the actor itself stands in when there is no
    // owner.
    const ObjectRef sender = owner ? owner->getRef() : m_actor->getRef();
    // Damage is decided before bouncing: an edge that does both sends one punch of hit type 4 and
    // no bounce event. When the template ignores damaging materials, such an edge sends neither.
    if (material->getHurtLevel() != 0) {
        const Bor_AIComponent_Template* tpl = getBorTemplate();
        if (tpl && tpl->m_ignoreDamagingMaterials)
            return 0;
        PunchStim punch;
        punch.setSender(sender);
        punch.setLevel(material->getHurtLevel());
        punch.setDirection(edgeNormal(edge));
        if (material->isBouncingEdge()) {
            punch.m_receiveHitType = 4;
            punch.setFaction(3);
        } else {
            punch.m_receiveHitType = 2;
            punch.setFaction(m_faction);
        }
        // The punch lives on the stack, so a handler must not keep a pointer to it after onEvent
        // returns.
        m_actor->onEvent(&punch);
        return 1;
    }
    if (material->isBouncingEdge()) {
        BounceStim bounce;
        bounce.setSender(sender);
        bounce.m_bounceType = 2;
        bounce.m_direction = edgeNormal(edge);
        bounce.m_value = 0;
        m_actor->onEvent(&bounce);
    }
    return 0;
}

} // namespace ZOK
