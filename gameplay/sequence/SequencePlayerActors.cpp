// The player's hold on actors: control and release, the look-up by name or
// path, the channels, the players taken out of play and given back.
#include <cmath>
#include <string>

#include "core/math/AABB.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/SequenceEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {

namespace {

// A path without text gives a default StringID rather than an id made from empty text.
StringID pathName(const ObjectPath& path) {
    std::string text;
    path.toString(text);
    return text.empty() ? StringID() : StringID(std::string_view(text));
}

void sendActivate(Actor* actor, int active) {
    EventSequenceActorActivate event;
    event.m_active = active;
    actor->onEvent(&event);
}

} // namespace

// --- control ---

void SequencePlayerComponent::controlActor(ObjectRef ref, int sendEvent) {
    // The sequence's own actor is never recorded; releaseActor has the matching test.
    if (m_actor && ref == m_actor->getRef())
        return;
    // Holds are counted. A repeated request only raises the count, so the depth and scale kept are
    // those from before the first hold.
    for (SequenceActor& record : m_controlledActors)
        if (record.m_actor == ref) {
            ++record.m_count;
            return;
        }
    SequenceActor record;
    record.m_actor = ref;
    record.m_count = 1;
    Actor* actor = DynamicCast<Actor>(ref.getObject());
    if (actor) {
        record.m_depth = actor->getDepth();
        record.m_scale = actor->getScale();
        Scene* scene = actor->getScene();
        // The mark is noted only when it was set here, so that releaseActor leaves alone an actor
        // that was always active before.
        if (scene && !scene->isAlwaysActiveActor(actor)) {
            scene->setAlwaysActiveActor(actor, 1);
            record.m_madeAlwaysActive = 1;
        }
        if (sendEvent)
            sendActivate(actor, 1);
        if (m_actor)
            m_actor->getBinding()->bindChild(ref);
    }
    // Recorded even when the reference finds no actor, so the holds still count; depth and scale
    // then keep their defaults.
    m_controlledActors.push_back(record);
}

// Returns 1 only when the last hold ends and the actor is given back. After two controlActor
// calls, the first release takes the count from 2 to 1 and returns 0; the second reaches 0,
// restores the actor and returns 1.
int SequencePlayerComponent::releaseActor(ObjectRef ref, int sendEvent) {
    if (m_actor && ref == m_actor->getRef())
        return 0;
    u32 i = 0;
    while (i < m_controlledActors.size() && m_controlledActors[i].m_actor != ref)
        ++i;
    if (i == m_controlledActors.size())
        return 0;
    SequenceActor& record = m_controlledActors[i];
    // The test keeps the count at zero when a record left behind by a vanished actor is released
    // again.
    if (record.m_count > 0)
        --record.m_count;
    if (record.m_count > 0)
        return 0;
    // A controlled actor destroyed meanwhile keeps its record and is not
    // restored.
    Actor* actor = DynamicCast<Actor>(ref.getObject());
    if (!actor)
        return 0;
    if (m_actor)
        m_actor->getBinding()->queueChildRemoval(ref);
    // Depth and scale go back only on an actor whose z is still forced, and not while the
    // component is being destroyed. The small tolerance avoids setting values that have not really
    // changed.
    if (!m_beingDestroyed && actor->isZForced()) {
        if (std::fabs(actor->getDepth() - record.m_depth) > 0.00001f)
            actor->setDepth(record.m_depth);
        const Vec2d scale = actor->getScale();
        if (std::fabs(scale.x - record.m_scale.x) > 0.00001f || std::fabs(scale.y - record.m_scale.y) > 0.00001f)
            actor->setScale(record.m_scale);
    }
    Scene* scene = actor->getScene();
    if (record.m_madeAlwaysActive && scene && scene->isAlwaysActiveActor(actor))
        scene->setAlwaysActiveActor(actor, 0);
    if (sendEvent)
        sendActivate(actor, 0);
    // The last record fills the gap, so the list keeps no order. The reference `record` must not
    // be used from here on: it now names another entry or a removed one.
    m_controlledActors[i] = m_controlledActors.back();
    m_controlledActors.pop_back();
    return 1;
}

// Each actor is listed once however many events play on it, because the list is walked after the
// event pass with one commit per entry. fillActiveEventsTable empties it before each pass.
void SequencePlayerComponent::addActorPlayAnimControlled(const ActorRef& actor) {
    for (const ObjectRef& ref : m_commitActors)
        if (ref == actor.getObjectRef())
            return;
    m_commitActors.push_back(actor.getObjectRef());
}

// --- look-up ---

Actor* SequencePlayerComponent::getActorFromObjectPath(const ObjectPath& path, const StringID& name) const {
    // A forced actor wins over the scene. If its object no longer exists, the search falls through
    // to the path.
    if (name.isValid()) {
        auto found = m_forcedActors.find(name);
        if (found != m_forcedActors.end())
            if (Actor* actor = DynamicCast<Actor>(found->second.getObject()))
                return actor;
    }
    if (!m_actor || path.isEmpty())
        return nullptr;
    return DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromRelativePath(m_actor, path));
}

void SequencePlayerComponent::forceLinkActorByObjectPath(const ObjectPath& path, ObjectRef actor) {
    const StringID name = pathName(path);
    // A later call for the same path replaces the earlier actor; an invalid actor leaves the
    // existing entry as it was.
    if (name.isValid() && actor.isValid())
        m_forcedActors[name] = actor;
}

int SequencePlayerComponent::removeForcedActor(const StringID& name) { return m_forcedActors.erase(name) ? 1 : 0; }

int SequencePlayerComponent::removeForcedActor(const ObjectPath& path) { return removeForcedActor(pathName(path)); }

ObjectRef SequencePlayerComponent::getForcedActor(const ObjectPath& path) const {
    auto found = m_forcedActors.find(pathName(path));
    return found != m_forcedActors.end() ? found->second : ObjectRef();
}

// Finds the player slot whose active channel bears this name. Slots and channel names run in
// parallel: a match at names[2] with player 2 present gives index 2. On failure the index stays
// 0xFFFFFFFF.
int SequencePlayerComponent::actorIsSequencePlayer(const StringID& name, u32& index) const {
    index = 0xFFFFFFFFu;
    const GameManager* game = GameManager::instance();
    CinematicManager* cinematics = CinematicManager::instance();
    if (!game || !cinematics || !name.isValid())
        return 0;
    // An empty list is taken as not computed yet, so it is filled before being read.
    if (cinematics->getActiveChannels().empty())
        cinematics->computeInactiveChannels();
    const Vector<StringID>& names = cinematics->getActiveChannels();
    for (u32 slot = 0; slot < game->getMaxPlayerCount() && slot < names.size(); ++slot)
        if (game->getPlayer(slot) && names[slot] == name) {
            index = slot;
            return 1;
        }
    return 0;
}

// --- channels ---

void SequencePlayerComponent::refreshEnableEventsByChannel() {
    CinematicManager* cinematics = CinematicManager::instance();
    if (!cinematics) {
        // Without the cinematic manager (a tool, a test) every channel plays.
        for (SequenceEvent* event : m_events)
            event->setEnabled(1);
        return;
    }
    cinematics->markChannelsStale();
    const Vector<StringID>& inactive = cinematics->getInactiveChannels();
    for (SequenceEvent* event : m_events) {
        // An event without a channel always plays; one with a channel is turned off only if that
        // channel is in the inactive list.
        const StringID& channel = event->getTemplate()->getChannelID();
        i32 enabled = 1;
        if (channel.isValid())
            for (const StringID& off : inactive)
                if (off == channel)
                    enabled = 0;
        event->setEnabled(enabled);
    }
}

void SequencePlayerComponent::refreshActorControlled(int force) {
    CinematicManager* cinematics = CinematicManager::instance();
    // Events on inactive channels are not linked, so their actors are left untouched by this
    // refresh.
    for (SequenceEvent* event : m_events)
        if (auto* bound = DynamicCast<SequenceEventWithActor>(event))
            if (!cinematics || cinematics->isActiveChannel(event->getTemplate()->getChannelID()))
                bound->linkBindedActor(force);
}

// --- players ---

void SequencePlayerComponent::processPlayersStatus(int release) {
    if (!m_takePlayers)
        return;
    CinematicManager* cinematics = CinematicManager::instance();
    ZOK_ASSERT_MSG(cinematics || m_beingDestroyed, "a sequence that takes the players needs the cinematic manager");
    if (!cinematics)
        return;
    // m_playersTaken pairs each taking with one release, so start() may call this on a sequence
    // already running and stop() on one that took nobody.
    if (!release && !m_playersTaken) {
        cinematics->disableSequencePlayers();
        m_playersTaken = 1;
    } else if (release && m_playersTaken) {
        // Without a template the players are both revived and reactivated.
        cinematics->enableSequencePlayers(m_template ? m_template->m_revivePlayers : 1,
                                          m_template ? m_template->m_reactivatePlayers : 1);
        m_playersTaken = 0;
    }
}

void SequencePlayerComponent::placePlayer(const EventSequenceSetPlayerPos& event) {
    // The same text serves as path and as name, so a forced actor can be the target too.
    const Actor* target = getActorFromObjectPath(ObjectPath(event.m_target.cStr()), StringID(event.m_target));
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(event.m_player) : nullptr;
    Actor* actor = player ? DynamicCast<Actor>(player->getActorForMode(event.m_mode, 0).getObject()) : nullptr;
    if (!target || !actor)
        return;
    Vec3d pos = target->getPos();
    if (event.m_useAnimationOffset)
        if (const AnimLightComponent* anim = actor->GetComponent<AnimLightComponent>()) {
            // The animation's offset is taken off so that adding it back lands on the target:
            // target x 10 with offset 3 puts the actor at 7. Depth is not adjusted.
            const Vec2d offset = anim->getOffset();
            pos.x -= offset.x;
            pos.y -= offset.y;
        }
    actor->setPos(pos);
}

} // namespace ZOK
