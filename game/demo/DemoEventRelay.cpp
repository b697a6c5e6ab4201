/*
 * Turns an activated trigger on the component's actor, or a victory event, into the game event
 * that the template's m_kind selects. Kinds with an immediate answer are sent from onEvent; the
 * delayed ones only arm a timer there, and Update runs it down and acts when it ends. Two kinds
 * need no event at all: Update polls the actor's activation-sequence components for them. The
 * timers, their started flags and m_dancer carry the state from one method to the other. m_sent
 * counts what was sent and is also the once-only latch of the slot and challenge kinds.
 */
#include "game/demo/DemoEventRelay.h"

#include "core/Assert.h"
#include "core/math/Angle.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/hazards/Bor_ActivationSequenceTriggerComponent.h"
#include "game/hazards/Bor_ActivationSequenceVisualComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/player/states/Bor_PCStateJumpToPos.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

// Both event classes arrive in the same onEvent, which tells them apart by cast, so each kind
// simply passes over the class it has no use for.
void DemoEventRelayComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventTriggerVictory::GetClassCRCStatic(), this);
}

// The level-end and cue kinds are handled first because they need no player; every kind after them
// requires an activated trigger whose activator is a player's actor.
void DemoEventRelayComponent::onEvent(Event* event) {
    const EventTrigger* trigger = DynamicCast<EventTrigger>(event);
    const DemoEventRelayComponent_Template* tpl = DynamicCast<DemoEventRelayComponent_Template>(m_template);
    // The level's end: the won level its trigger tells its own actor of.
    if (tpl && (tpl->m_kind == Kind_LevelEnd || tpl->m_kind == Kind_LevelEndResults)) {
        // m_endStarted is never cleared, so a second victory event cannot restart the countdown,
        // even once m_endTimer is back below 0.
        if (DynamicCast<Bor_EventTriggerVictory>(event) && !m_endStarted) {
            m_endTimer = tpl->m_endTime;
            m_endStarted = true;
            // Asking for the map now lets it load during the endTime wait; Update then polls for
            // it before switching.
            if (tpl->m_kind == Kind_LevelEndResults)
                if (Bor_GameManager* game = Bor_GameManager::get())
                    game->preloadEndLevelMap();
        }
        return;
    }
    if (tpl && tpl->m_kind == Kind_Cue) {
        // The activator is not looked at here, so a trigger set off by something other than a
        // player starts the cue too.
        if (trigger && trigger->m_activated && !m_cueStarted) {
            m_cueTimer = tpl->m_endTime;
            m_cueStarted = true;
        }
        return;
    }
    // A trigger event with m_activated at 0 stops here, so only activations are passed on.
    if (!trigger || !trigger->m_activated || !tpl || !m_actor)
        return;
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    Actor* player = AIUtils::getActor(trigger->m_activator);
    if (!game || !player || !game->isPlayerActor(trigger->m_activator))
        return;
    if (tpl->m_kind == Kind_JumpToPos) {
        Scene* scene = m_actor->getScene();
        const Frise* frieze =
            scene ? DynamicCast<Frise>(scene->getPickableFromUserFriendly(tpl->m_jumpTarget)) : nullptr;
        const SafeArray<PolyLine*>* collisions = frieze ? frieze->getStaticCollisions() : nullptr;
        // Leaving here, as in the other early returns, skips the increment at the end, so m_sent
        // counts only events that went out.
        if (!collisions || collisions->size() == 0)
            return;
        // Only the frieze's first static collision polyline is used, however many it has.
        Bor_EventJumpToPos jump((*collisions)[0]->getRef(), StateJumpToPos::NoEdge, 0.f);
        jump.setSender(m_actor->getRef());
        player->onEvent(&jump);
    } else if (tpl->m_kind == Kind_BounceToLayer) {
        // The first linked actor is the target; without one nothing is sent.
        const LinkComponent* links = m_actor->GetComponent<LinkComponent>();
        const Actor* target = links && !links->getChildren().empty()
                                  ? DynamicCast<Actor>(links->getChildObject(links->getChildren()[0].getPath()))
                                  : nullptr;
        if (!target)
            return;
        Bor_EventBounceToLayer bounce;
        bounce.setSender(m_actor->getRef());
        bounce.m_target = target->getRef();
        bounce.m_layer = 1;
        player->onEvent(&bounce);
    } else if (tpl->m_kind == Kind_ScaleDoor) {
        Bor_EventScaleDoorTrigger door;
        door.setSender(m_actor->getRef());
        door.m_scale = tpl->m_doorScale;
        // The offset is in world axes and ignores the actor's rotation: a relay at (10, 3) gives
        // (12, 3).
        door.m_position = m_actor->get2DPos() + Vec2d(2.f, 0.f);
        player->onEvent(&door);
    } else if (tpl->m_kind == Kind_StandOnStone) {
        // The answer is read from the event itself as soon as onEvent returns, so the stone has to
        // fill m_canActivate during the call. Both events name the player as sender, not the
        // relay's actor, because the step is taken on his behalf.
        Bor_EventQueryCanActivateStone ask;
        ask.setSender(player->getRef());
        m_actor->onEvent(&ask);
        if (!ask.m_canActivate)
            return;
        Bor_EventActivateStone step;
        step.setSender(player->getRef());
        step.m_stone = m_actor->getRef();
        step.m_answered = 0;
        m_actor->onEvent(&step);
    } else if (tpl->m_kind == Kind_SnapDance) {
        // Value 1 starts the dance and Update sends 0 to end it. The player is kept as a reference
        // rather than a pointer, since he has to be looked up again when the time is up.
        Bor_EventSnapDance dance;
        dance.setSender(m_actor->getRef());
        dance.m_dance = 1;
        player->onEvent(&dance);
        m_dancer = player->getRef();
        m_danceTimer = tpl->m_danceTime;
    } else if (tpl->m_kind == Kind_LevelChallenges) {
        // Only a completed broadcast raises m_sent, so an entry that finds no event manager leaves
        // the challenge open for a later one.
        if (m_sent != 0)
            return;
        EventManager* events = EventManager::instance();
        if (!events)
            return;
        Bor_EventShowBrizzleMedal medal;
        medal.setSender(m_actor->getRef());
        medal.m_challenge = 1;
        medal.m_noTimeAttack = 1;
        events->broadcastEvent(&medal);
    } else if (tpl->m_kind == Kind_SwingLatch) {
        Bor_EventSwingLatch latch(m_actor->getRef(), tpl->m_length, Angle(tpl->m_maxAngle), tpl->m_gravityFactor);
        player->onEvent(&latch);
    } else {
        // A kind the data names that the relay does not know sends nothing.
        return;
    }
    ++m_sent;
}

// At most one branch acts per update, as each returns once its condition holds. A cue or end timer
// below 0 is idle, which is why both start at -1.
void DemoEventRelayComponent::Update(f32 dt) {
    const DemoEventRelayComponent_Template* relay = DynamicCast<DemoEventRelayComponent_Template>(m_template);
    if (relay && relay->m_kind == Kind_OpenSlot) {
        // A missing visual component leaves m_sent at 0, so the search is repeated on the next
        // update until the slot is unlocked.
        if (m_sent == 0 && m_actor)
            if (Bor_ActivationSequenceVisualComponent* slot =
                    m_actor->GetComponent<Bor_ActivationSequenceVisualComponent>()) {
                slot->setLocked(false);
                ++m_sent;
            }
        return;
    }
    if (m_cueTimer >= 0.f) {
        m_cueTimer -= dt;
        // With endTime 0.6 and updates of 0.25 s the timer goes 0.35, 0.1, -0.15, so the cue
        // leaves on the third update. Having crossed 0 it stays idle, and a cue without a linked
        // actor is dropped, not retried.
        if (m_cueTimer >= 0.f)
            return;
        const LinkComponent* links = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
        Actor* target = links && !links->getChildren().empty()
                            ? DynamicCast<Actor>(links->getChildObject(links->getChildren()[0].getPath()))
                            : nullptr;
        if (target) {
            EventTrigger cue;
            cue.setSender(m_actor->getRef());
            cue.m_activator = m_actor->getRef();
            cue.m_activated = 1;
            target->onEvent(&cue);
            ++m_sent;
        }
        return;
    }
    if (m_endTimer >= 0.f && relay && relay->m_kind == Kind_LevelEndResults) {
        // The timer stops at exactly 0 instead of going negative, because a negative value would
        // mean that no end is pending. With 0.1 left and a step of 0.25 it becomes 0, and the
        // check for the loaded map is then repeated every update.
        m_endTimer = m_endTimer - dt > 0.f ? m_endTimer - dt : 0.f;
        Bor_GameManager* game = Bor_GameManager::get();
        ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
        // The end-of-level map once it has loaded (it may take a few frames
        // more than the heroes' exit animations).
        if (m_endTimer > 0.f || !game || !game->isPreloadedMapLoaded(game->getPreloadedEndLevelMap()))
            return;
        game->switchToPreloadedEndLevelMap();
        // Back to idle, so the switch is requested once.
        m_endTimer = -1.f;
        ++m_sent;
        return;
    }
    if (m_endTimer >= 0.f) {
        m_endTimer -= dt;
        // Here the timer may cross 0: only the crossing update sends the players back, since the
        // next one no longer enters this block.
        if (m_endTimer < 0.f) {
            // The level's end-of-level checkpoint has completed, saved and
            // ended the level; the players go back to the world map.
            // (The main road's level-end checkpoint has no score ceremony,
            // whose continue prompt would take them there: --rank plays one.)
            Bor_GameManager* game = Bor_GameManager::get();
            ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
            if (game)
                game->resetToWorldMap(1);
            ++m_sent;
        }
        return;
    }
    const DemoEventRelayComponent_Template* tpl = DynamicCast<DemoEventRelayComponent_Template>(m_template);
    if (tpl && tpl->m_kind == Kind_ActivationMarker) {
        const Bor_ActivationSequenceTriggerComponent* sequence =
            m_actor ? m_actor->GetComponent<Bor_ActivationSequenceTriggerComponent>() : nullptr;
        // The sequence's own marker flag is what ends this kind; the relay keeps no latch for it.
        // Time counts only while all slots are full.
        if (!sequence || !sequence->isAllActivated() || sequence->isActivationMarkerReached())
            return;
        m_markerTimer += dt;
        if (m_markerTimer < tpl->m_endTime)
            return;
        AnimGameplayEvent marker;
        marker.setSender(m_actor->getRef());
        marker.m_name = Bor_ActivationSequenceTriggerComponent::ActivationMarker;
        m_actor->onEvent(&marker);
        ++m_sent;
        return;
    }
    // A valid m_dancer marks a running dance; m_danceTimer cannot, as it rests at 0 or below when
    // idle.
    if (!m_dancer.isValid())
        return;
    m_danceTimer -= dt;
    if (m_danceTimer > 0.f)
        return;
    // The player's actor may be gone by now; then no end event is sent, but the reference is still
    // cleared below.
    if (Actor* player = AIUtils::getActor(m_dancer)) {
        Bor_EventSnapDance end;
        end.setSender(m_actor ? m_actor->getRef() : ObjectRef());
        end.m_dance = 0;
        player->onEvent(&end);
        ++m_sent;
    }
    m_dancer = ObjectRef();
}

// No field passes a name, so the order of these calls is all that matches values to members.
// Reordering or inserting one needs the same change where the data is written.
void DemoEventRelayComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_kind);
    serializer->Serialize(nullptr, m_length);
    serializer->Serialize(nullptr, m_maxAngle);
    serializer->Serialize(nullptr, m_gravityFactor);
    serializer->Serialize(nullptr, m_danceTime);
    serializer->Serialize(nullptr, m_jumpTarget);
    serializer->Serialize(nullptr, m_endTime);
    serializer->Serialize(nullptr, m_doorScale);
}

ActorComponent* DemoEventRelayComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DemoEventRelayComponent();
}

} // namespace ZOK
