/*
 * Moves a reward actor between resting, carried, snapping and taken behaviours. A touch at rest
 * goes to snapOrPickup, which takes the reward at once or sends it flying to a player who needs a
 * heart. Update steers that flight, and a trigger event from the target's actor ends it in pickup,
 * which grants the hit points or asks the game manager for a substitute. m_snapPlayer holds the
 * chosen slot between these steps, and findSnapPlayer may change it on any frame of the flight.
 */
#include "game/collectibles/Bor_RewardAIComponent.h"

#include <cmath>

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/ICameraController.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/Trail3DComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

// These counters are shared by all rewards; the methods below only add to them.
u32 Bor_RewardAIComponent::s_takenTotal = 0;
u32 Bor_RewardAIComponent::s_hitPointsGiven = 0;
u32 Bor_RewardAIComponent::s_substitutesSpawned = 0;
u32 Bor_RewardAIComponent::s_snapsStarted = 0;

// --- template ---

Bor_RewardAIComponent_Template::~Bor_RewardAIComponent_Template() {
    // The template owns these objects. Deleting a null pointer does nothing, so a record may leave
    // some of them out.
    delete m_resting;
    delete m_carried;
    delete m_taken;
    delete m_snap;
    delete m_substitute;
}

void Bor_RewardAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The order of the calls is the record's order: base, four behaviours, substitute event, then
    // the numbers. Swapping two of them would read values into the wrong fields.
    AIComponent_Template::SerializeImpl(serializer, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_resting, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_carried, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_taken, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_snap, flags);
    ActorsManager* actors = ActorsManager::instance();
    // The substitute is held through its event base, so the events factory goes along to make the
    // class the record names.
    serializer->SerializeObject(nullptr, m_substitute, actors ? actors->getEventsFactoryPtr() : nullptr, flags);
    serializer->Serialize(nullptr, m_hitPoints);
    serializer->Serialize(nullptr, m_maxHitPoints);
    serializer->Serialize(nullptr, m_snapSpeedFactor);
    serializer->Serialize(nullptr, m_snapRadius);
}

ActorComponent* Bor_RewardAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_RewardAIComponent();
}

u32 Bor_RewardAIComponent_Template::getComponentClassCRC() const { return Bor_RewardAIComponent::GetClassCRCStatic(); }

// --- component ---

Bor_RewardAIComponent::~Bor_RewardAIComponent() { delete m_substitute; }

const Bor_RewardAIComponent_Template* Bor_RewardAIComponent::getRewardTemplate() const {
    return DynamicCast<Bor_RewardAIComponent_Template>(m_template);
}

void Bor_RewardAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_RewardAIComponent_Template* tpl = getRewardTemplate();
    // The test for existing behaviours keeps a repeated load from creating a second set.
    if (tpl && !m_resting && !m_carried && !m_taken && !m_snap) {
        m_resting = createAiBehavior(tpl->m_resting);
        m_carried = createAiBehavior(tpl->m_carried);
        m_taken = createAiBehavior(tpl->m_taken);
        m_snap = createAiBehavior(tpl->m_snap);
    }
    AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_physics = m_actor->GetComponent<StickToPolylinePhysComponent>();
    m_detector = m_actor->GetComponent<PlayerDetectorComponent>();
    m_trigger = m_actor->GetComponent<TriggerComponent>();
    m_trail = m_actor->GetComponent<Trail3DComponent>();
    if (tpl && tpl->m_substitute && !m_substitute) {
        // Kept only for a reward spawn: it is what the game manager spawns.
        IRTTIObject* made = tpl->m_substitute->CreateNewObject();
        // Any other kind of event is deleted again and m_substitute stays null; pickup then gives
        // hit points even to a player who needs none.
        if (Bor_EventSpawnReward* copy = DynamicCast<Bor_EventSpawnReward>(made)) {
            // Each component fills in its own copy at the pickup (scene, place, earner), so the
            // template's event, which other rewards may share, stays unchanged.
            BinaryClone(tpl->m_substitute, static_cast<Event*>(copy));
            m_substitute = copy;
        } else {
            delete made;
        }
    }
    setTrail(0);
    // A reward without a carried behaviour does not register for the bird's events, as it would
    // have no behaviour to switch to.
    if (m_carried) {
        m_actor->registerEvent(Bor_EventHunterBirdBind::GetClassCRCStatic(), this);
        m_actor->registerEvent(Bor_EventHunterBirdUnbind::GetClassCRCStatic(), this);
    }
    m_actor->registerEvent(EventQueryBlocksHits::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventRewardPickedUp::GetClassCRCStatic(), this);
    setBehavior(m_resting, 0);
}

void Bor_RewardAIComponent::setTrail(i32 on) {
    // The state is recorded even when the actor has no trail component.
    m_trailOn = on;
    if (!m_trail)
        return;
    EventTrail trail;
    trail.setColor(Color(1.f, 1.f, 1.f, 1.f));
    trail.setStart(on);
    m_trail->onEvent(&trail);
}

void Bor_RewardAIComponent::setPhysicsDisabled(int disabled) {
    if (m_physics)
        m_physics->setDisabled(disabled);
}

void Bor_RewardAIComponent::onEvent(Event* event) {
    AIComponent::onEvent(event);
    if (!event)
        return;
    if (DynamicCast<Bor_EventHunterBirdBind>(event)) {
        onCarried();
    } else if (DynamicCast<Bor_EventHunterBirdUnbind>(event)) {
        onDropped();
    } else if (EventQueryBlocksHits* blocks = DynamicCast<EventQueryBlocksHits>(event)) {
        // A carried reward lets hits through.
        blocks->setBlocks(m_currentBehavior && m_currentBehavior == m_carried ? 0 : 1);
    } else if (Bor_EventRewardPickedUp* picked = DynamicCast<Bor_EventRewardPickedUp>(event)) {
        // Both ways to a pickup start from the resting behaviour, so a further touch after the
        // reward was taken gives nothing.
        if (m_currentBehavior == m_resting)
            snapOrPickup(picked->m_activator);
    } else if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (m_currentBehavior == m_resting) {
            snapOrPickup(trigger->getActivator());
        } else if (isSnapping()) {
            // During the flight only the target's own actor can take the reward; other players it
            // passes are ignored.
            const Bor_Player* target = playerOfSlot(m_snapPlayer);
            if (target && target->getCurrentActor() == trigger->getActivator())
                pickup(trigger->getActivator());
        }
    }
}

void Bor_RewardAIComponent::onCarried() {
    setPhysicsDisabled(1);
    setBehavior(m_carried, 0);
}

void Bor_RewardAIComponent::onDropped() {
    setPhysicsDisabled(0);
    setBehavior(m_resting, 0);
}

Bor_Player* Bor_RewardAIComponent::playerOfSlot(i32 slot) {
    const Bor_GameManager* game = Bor_GameManager::get();
    // A slot of -1, meaning no target, gives null before the cast could turn it into a huge index.
    return game && slot >= 0 ? game->getBorPlayer(u32(slot)) : nullptr;
}

Bor_Player* Bor_RewardAIComponent::playerOfActor(const ObjectRef& actor) {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Player* player = game && actor.isValid() ? game->getPlayerFromActor(actor, 0) : nullptr;
    return player ? game->getBorPlayer(player->getIndex()) : nullptr;
}

void Bor_RewardAIComponent::snapOrPickup(const ObjectRef& actor) {
    const Bor_RewardAIComponent_Template* tpl = getRewardTemplate();
    Bor_Player* player = playerOfActor(actor);
    const Actor* toucher = AIUtils::getActor(actor);
    if (!player || !toucher || !m_actor || !tpl)
        return;
    // Set before the decision because findSnapPlayer tries this slot first, and because the flight
    // goes to the toucher when the toucher needs the heart.
    m_snapPlayer = i32(player->getIndex());
    const f32 d2 = (toucher->get2DPos() - m_actor->get2DPos()).sqrnorm();
    bool snap = false;
    // Only a reward with hit points and a snap behaviour can fly. If the toucher needs no heart,
    // it flies to another player who does, if there is one. If the toucher needs it, distance
    // decides: with a radius of 2, a toucher 3 units away starts a flight (9 > 4), while one 1
    // unit away gets it at once.
    if (tpl->m_hitPoints && m_snap) {
        if (!player->heartNeeded())
            snap = findSnapPlayer();
        else
            snap = d2 > tpl->m_snapRadius * tpl->m_snapRadius;
    }
    if (!snap) {
        pickup(actor);
        return;
    }
    ++s_snapsStarted;
    // Physics is off during the flight because Update sets the position itself.
    setPhysicsDisabled(1);
    setTrail(1);
    setBehavior(m_snap, 0);
}

Vec2d Bor_RewardAIComponent::viewDirection() {
    // The main camera looks along the map direction of the zone it obeys;
    // without a camera director, a main camera, a zone or a direction, the
    // x axis.
    const CameraControllerManager* cameras = CameraControllerManager::instance();
    const ICameraController* main = cameras ? cameras->getMainCameraController() : nullptr;
    const CameraModifierComponent* zone = main ? main->getCameraModifier() : nullptr;
    if (!zone)
        return Vec2d(1.f, 0.f);
    const Vec2d& dir = zone->getMapDirection();
    return dir.x == 0.f && dir.y == 0.f ? Vec2d(1.f, 0.f) : dir;
}

bool Bor_RewardAIComponent::findSnapPlayer() {
    // A target that still needs a heart is kept, so the reward does not switch between players
    // from frame to frame.
    if (const Bor_Player* current = playerOfSlot(m_snapPlayer))
        if (current->heartNeeded())
            return true;
    const Bor_GameManager* game = Bor_GameManager::get();
    // From here on a failed search leaves -1, which playerOfSlot turns into no player.
    m_snapPlayer = -1;
    if (!game || !m_actor)
        return false;
    Vec2d dir = viewDirection();
    const f32 length2 = dir.sqrnorm();
    // A direction too short to normalise becomes zero. All scores are then 0, and the last player
    // who qualifies is chosen.
    dir = length2 > 1e-10f ? dir * (1.f / std::sqrt(length2)) : Vec2d(0.f, 0.f);
    bool found = false;
    f32 best = 0.f;
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        // An inactive slot has no record.
        Bor_Player* player = game->getBorPlayer(i);
        if (!player || !player->heartNeeded())
            continue;
        Actor* actor = player->getCurrentActorObject();
        if (!actor)
            continue;
        EventQueryIsDead dead;
        // The actor answers by writing into the event, which is why it is made anew for each
        // player.
        actor->onEvent(&dead);
        if (dead.getIsDead())
            continue;
        const Vec2d toReward = m_actor->get2DPos() - actor->get2DPos();
        // The score is how far the player lies behind the reward along the view direction. With
        // direction (1, 0) and the reward at x = 10, a player at x = 4 scores 6 and one at x = 12
        // scores -2, so the first is chosen. Negative scores can still win, which is why found is
        // tracked apart from best.
        const f32 score = dir.x * toReward.x + dir.y * toReward.y;
        // The later slot wins a tie.
        if (!found || score >= best) {
            best = score;
            m_snapPlayer = i32(i);
            found = true;
        }
    }
    return found;
}

void Bor_RewardAIComponent::pickup(const ObjectRef& actor) {
    const Bor_RewardAIComponent_Template* tpl = getRewardTemplate();
    if (!actor.isValid() || !tpl || !m_actor)
        return;
    // The notification goes out before the player lookup, so listeners hear of it even when the
    // actor belongs to no player.
    if (EventManager* events = EventManager::instance()) {
        EventPickRewardNotification notify;
        notify.m_picker = actor;
        events->broadcastEvent(&notify);
    }
    if (Bor_Player* player = playerOfActor(actor)) {
        if (tpl->m_hitPoints) {
            // A player who needs no heart gets the substitute instead of hit points. The event
            // object is kept and reused, so its list of spawned rewards is emptied before it is
            // sent.
            if (!player->heartNeeded() && m_substitute) {
                m_substitute->m_spawnedRewards.clear();
                m_substitute->m_scene = m_actor->getScene();
                m_substitute->m_spawnPos = m_actor->getPos();
                m_substitute->m_earner = actor;
                ++s_substitutesSpawned;
                if (Bor_GameManager* game = Bor_GameManager::get())
                    game->onEvent(m_substitute);
            } else {
                player->addHitPoints(i32(tpl->m_hitPoints), 0, 0);
                s_hitPointsGiven += tpl->m_hitPoints;
            }
        }
        // Independent of the hit points above: one reward can give both.
        if (tpl->m_maxHitPoints)
            player->addMaxHitPoints(i32(tpl->m_maxHitPoints));
    }
    ++s_takenTotal;
    setTrail(0);
    // Leaving the resting or snap behaviour is what makes onEvent ignore later touches.
    setBehavior(m_taken, 0);
}

void Bor_RewardAIComponent::Update(f32 dt) {
    AIComponent::Update(dt);
    // Tested after the base update, so a behaviour change made there already counts in this frame.
    if (!isSnapping() || !m_actor)
        return;
    const Bor_RewardAIComponent_Template* tpl = getRewardTemplate();
    // The target is checked again each frame. When nobody needs a heart any more, the reward gets
    // its physics back and rests where it is, ready for a new touch.
    if (!findSnapPlayer()) {
        setPhysicsDisabled(0);
        setTrail(0);
        setBehavior(m_resting, 0);
        return;
    }
    const Bor_Player* target = playerOfSlot(m_snapPlayer);
    const Actor* actor = target ? target->getCurrentActorObject() : nullptr;
    if (!actor || !tpl)
        return;
    const f32 d = (actor->get2DPos() - m_actor->get2DPos()).norm();
    const f32 r = tpl->m_snapRadius;
    // The factor grows as the reward closes in. With a speed factor of 1 and a radius of 4 it is 1
    // at distance 4 or more, 2.5 at distance 1 and 3 at distance 0. A radius of 0 would divide by
    // zero, so it takes the middle value, here 2.
    const f32 k = r != 0.f ? tpl->m_snapSpeedFactor + 2.f * (1.f - (d < r ? d : r) / r) : tpl->m_snapSpeedFactor + 1.f;
    Vec3d pos = m_actor->getPos();
    // Arrival is not tested here; the pickup comes from the trigger event handled in onEvent.
    AIUtils::vandelSmooth(pos, actor->getPos(), k);
    m_actor->setPos(pos);
}

} // namespace ZOK
