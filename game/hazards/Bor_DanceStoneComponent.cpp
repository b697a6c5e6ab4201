/*
 * Scores a dancer against the music: a trigger event names the dancer, stick input marks an open
 * window of the bar as hit, and the update that finds the window closed turns that mark into a
 * higher count or a reset to 0. The update starts by copying the state of the door, reached
 * through the linked eye, because scoring, feedback and the answers to queries rely on those
 * copies. It then compares the count with the goal and reports to the eye. Input is judged by the
 * window flags that the last update left.
 */
#include "game/hazards/Bor_DanceStoneComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/sound/MetronomeManager.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/hazards/Bor_DanceDoorComponent.h"
#include "game/hazards/Bor_DanceEyeComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

// No names are passed, so the order of the calls is the data layout: start, then end. If the group
// cannot be opened, the window keeps the values it had.
void Bor_DanceStoneComponent_Template::Tempo::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_start);
    serializer->Serialize(nullptr, m_end);
    serializer->CloseObjectGroup();
}

// Tempo's own defaults of 0 and 0 describe a window that never opens, so usable windows are set
// here before any data is read.
Bor_DanceStoneComponent_Template::Bor_DanceStoneComponent_Template() {
    m_upWindow.m_start = 0.f;
    m_upWindow.m_end = 0.2f;
    m_downWindow.m_start = 0.5f;
    m_downWindow.m_end = 0.7f;
}

void Bor_DanceStoneComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_extraFlag);
    m_upWindow.Serialize(serializer, flags);
    m_downWindow.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_barScale);
    serializer->Serialize(nullptr, m_beatOffset);
    serializer->Serialize(nullptr, m_danceGoal);
    serializer->Serialize(nullptr, m_snapDistX);
    serializer->Serialize(nullptr, m_snapDistY);
    serializer->Serialize(nullptr, m_rewardBelowGoal);
    serializer->Serialize(nullptr, m_rewardAtGoal);
}

ActorComponent* Bor_DanceStoneComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_DanceStoneComponent();
}

u32 Bor_DanceStoneComponent_Template::getComponentClassCRC() const {
    return Bor_DanceStoneComponent::GetClassCRCStatic();
}

// Scores on the change from open to closed, so a window counts once per pass however many updates
// fall inside it. With a window of 0 to 0.2, positions 0.1, 0.19 and 0.25 read open, open, closed;
// at 0.25 a count of 3 becomes 4 if hit and 0 if not.
void Bor_DanceStoneComponent::Tempo::update(f32 barPosition, u32& count) {
    // Both comparisons are false for NaN: no metronome, never open.
    const bool open = m_start < barPosition && barPosition < m_end;
    if (m_isInWindow && !open) {
        count = m_isHit ? count + 1 : 0;
        m_isHit = false;
    }
    // Stored last, because the test above needs the previous update's value.
    m_isInWindow = open;
}

const Bor_DanceStoneComponent_Template* Bor_DanceStoneComponent::getStoneTemplate() const {
    return DynamicCast<Bor_DanceStoneComponent_Template>(m_template);
}

// The game manager was given this object's address, so a stone that is still registered must
// withdraw it before it dies.
Bor_DanceStoneComponent::~Bor_DanceStoneComponent() {
    if (m_listening)
        if (GameManager* game = GameManager::instance())
            game->removeInputListener(this);
}

void Bor_DanceStoneComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_DanceStoneComponent_Template* tpl = getStoneTemplate();
    if (!tpl || !m_actor)
        return;
    // The windows are copied because the component's Tempo also carries the open and hit flags,
    // which are the running state of one stone.
    m_upTempo.m_start = tpl->m_upWindow.m_start;
    m_upTempo.m_end = tpl->m_upWindow.m_end;
    m_downTempo.m_start = tpl->m_downWindow.m_start;
    m_downTempo.m_end = tpl->m_downWindow.m_end;
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventCanDanceOnStone::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventQueryEmptyStone::GetClassCRCStatic(), this);
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    if (m_linkComponent) {
        // Each linked actor overwrites the one before, so with several links the last one becomes
        // the eye.
        AIUtils::LinkIterator links(m_linkComponent);
        while (Actor* eye = links.getNextRelativeActor())
            m_eye = ActorRef(eye);
    }
}

void Bor_DanceStoneComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    m_linkComponent = nullptr;
    m_animComponent = nullptr;
    m_fxController = nullptr;
}

// Gives the eye its link back to the stone. This relies on onActorLoaded having filled m_eye.
void Bor_DanceStoneComponent::onResourceReady() {
    ActorComponent::onResourceReady();
    if (Bor_DanceEyeComponent* eye = eyeComponent())
        eye->setStone(ActorRef(m_actor));
}

void Bor_DanceStoneComponent::onBecomeActive() {
    ActorComponent::onBecomeActive();
    GameManager* game = GameManager::instance();
    // The flag keeps a second activation from registering the stone twice.
    if (game && !m_listening) {
        game->addGamePlayInputListener(this);
        m_listening = true;
    }
}

void Bor_DanceStoneComponent::onBecomeInactive() {
    ActorComponent::onBecomeInactive();
    GameManager* game = GameManager::instance();
    if (game && m_listening)
        game->removeInputListener(this);
    // Cleared even without a game manager, so that the next activation registers again.
    m_listening = false;
}

void Bor_DanceStoneComponent::onCheckpointLoaded() {
    ActorComponent::onCheckpointLoaded();
    m_dancer = ActorRef();
    m_danceCount = 0;
}

Bor_DanceEyeComponent* Bor_DanceStoneComponent::eyeComponent() const {
    Actor* eye = m_eye.getActor();
    return eye ? eye->GetComponent<Bor_DanceEyeComponent>() : nullptr;
}

// The stone keeps no reference to the door and goes through the eye at each call. A gap anywhere
// on the way gives null, which Update reads as a door that is neither open, dancing nor warming
// up.
Bor_DanceDoorComponent* Bor_DanceStoneComponent::doorComponent() const {
    const Bor_DanceEyeComponent* eye = eyeComponent();
    Actor* door = eye ? eye->getDoor().getActor() : nullptr;
    return door ? door->GetComponent<Bor_DanceDoorComponent>() : nullptr;
}

bool Bor_DanceStoneComponent::isPlayer(const ActorRef& actor) const {
    const GameManager* game = GameManager::instance();
    return actor.isValid() && game && game->isPlayerActor(actor.getObjectRef());
}

void Bor_DanceStoneComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        const ActorRef activator(trigger->getActivator());
        if (trigger->m_activated) {
            // An occupied stone ignores further activations, except that of a player replacing a
            // companion. A second player therefore cannot displace the first.
            if (!m_dancer.isValid()) {
                m_dancer = activator;
                m_danceCount = 0;
            } else if (!isPlayer(m_dancer) && isPlayer(activator)) {
                // A player takes the stone over from a companion.
                m_dancer = activator;
                m_danceCount = 0;
                // The latch stops the reports to the eye, so it has to be released before the new
                // player's own count can be reported.
                m_playerGoalReached = false;
            }
        } else if (activator == m_dancer) {
            // The stone is freed when the dancer itself leaves; another character leaving the zone
            // changes nothing.
            m_dancer = ActorRef();
            m_danceCount = 0;
        }
    }
    if (Bor_EventCanDanceOnStone* query = DynamicCast<Bor_EventCanDanceOnStone>(event)) {
        const ActorRef sender(query->getSender());
        // The sender gets one of three answers: it can dance, the door is open, or the stone is
        // taken. The current dancer is told that it can dance. The door flags are the copies made
        // by the last Update.
        if (!m_doorOpen && (!m_dancer.isValid() || m_dancer == sender)) {
            query->m_canDance = 1;
            query->m_doorIdle = !m_doorWarmup && !m_doorDancing ? 1 : 0;
        } else if (m_doorOpen) {
            query->m_doorOpen = 1;
        } else {
            query->m_taken = 1;
        }
    }
    if (DynamicCast<Bor_EventQueryEmptyStone>(event)) {
        const Bor_DanceEyeComponent* eye = eyeComponent();
        // The door receives the same event object, so whatever it writes there reaches the asker.
        if (Actor* door = eye ? eye->getDoor().getActor() : nullptr)
            door->onEvent(event);
    }
}

void Bor_DanceStoneComponent::Receive(u32 player, f32 value, StringID const& action) {
    if (!m_dancer.isValid() || action != MoveYAction)
        return;
    const GameManager* game = GameManager::instance();
    if (!game || !game->isPlayerActor(m_dancer.getObjectRef()))
        return;
    const Player* owner = game->getPlayerFromActor(m_dancer.getObjectRef());
    // Input reaches the stone for other players too; a push counts only from the active player who
    // is the dancer.
    if (!owner || owner->getIndex() != player || !owner->isActive())
        return;
    // A window needs one hit. The threshold is exclusive: with 0.6, a value of 0.6 does nothing
    // and 0.61 marks the up window.
    if (m_upTempo.m_isInWindow && !m_upTempo.m_isHit) {
        if (value > StickThreshold)
            m_upTempo.m_isHit = true;
    } else if (m_downTempo.m_isInWindow && !m_downTempo.m_isHit) {
        if (value < -StickThreshold)
            m_downTempo.m_isHit = true;
    }
}

void Bor_DanceStoneComponent::spawnReward(u32 count) {
    GameManager* game = GameManager::instance();
    if (!game || !m_actor)
        return;
    Bor_EventSpawnRewardGlet reward;
    reward.setSender(m_actor->getRef());
    reward.m_numRewards = count;
    reward.m_gletValue = 0;
    reward.m_scene = m_actor->getScene();
    reward.m_spawnPos = m_actor->getPos(); // the offset is zero: no turn to apply
    reward.m_earner = m_dancer.getObjectRef();
    reward.m_ejectionAxis = Vec2d::Up;
    game->onEvent(&reward);
    m_rewardsSpawned += count;
}

// The handle is taken by reference and reset even if nothing was stopped, so a repeated call does
// not stop an effect twice.
void Bor_DanceStoneComponent::stopFx(u32& handle) {
    if (m_fxController && handle != NoFx)
        m_fxController->stopFX(handle, 0);
    handle = NoFx;
}

void Bor_DanceStoneComponent::updateFeedback() {
    if (!m_animComponent)
        return;
    if (m_doorOpen) {
        // Runs once: the open door ends both the waiting and the dancing feedback for good.
        if (!m_openFeedbackDone) {
            m_openFeedbackDone = true;
            m_animComponent->setAnim(DoorOpenAnim);
            stopFx(m_waitFx);
            stopFx(m_danceFx);
        }
        return;
    }
    if (!m_doorDancing)
        return;
    // Acts when the count moves between 0 and above 0, not on each step. Without the state check
    // the animation and the effect would be started again on every update.
    if (m_danceCount == 0 && m_feedbackState != 2) {
        m_animComponent->setAnim(WaitAnim);
        stopFx(m_danceFx);
        if (m_fxController)
            m_waitFx = m_fxController->playFX(WaitFx);
        m_feedbackState = 2;
    } else if (m_danceCount > 0 && m_feedbackState != 1) {
        m_animComponent->setAnim(DanceAnim);
        stopFx(m_waitFx);
        if (m_fxController)
            m_danceFx = m_fxController->playFX(DanceFx);
        m_feedbackState = 1;
    }
}

void Bor_DanceStoneComponent::Update(f32) {
    const Bor_DanceStoneComponent_Template* tpl = getStoneTemplate();
    if (!tpl || !m_actor)
        return;
    const Bor_DanceDoorComponent* door = doorComponent();
    m_doorOpen = door && door->isOpen();
    m_doorDancing = door && door->isDancing();
    m_doorWarmup = door && door->warmupIsStarted();
    // Taken before the windows are scored, so that a rise seen below belongs to this update.
    m_prevDanceCount = m_danceCount;
    const bool playerDancer = isPlayer(m_dancer);
    if (m_dancer.isValid()) {
        const MetronomeManager* metronomes = MetronomeManager::instance();
        const f32 bar = metronomes
                            ? metronomes->getBarPercentage(tpl->m_beatOffset, tpl->m_barScale, 1, MetronomeType_Game)
                            : std::nanf("");
        if (playerDancer) {
            if (!m_doorOpen && m_doorDancing) {
                // Both windows feed the same count, so a bar with both hit adds 2 and the default
                // goal of 6 takes six hits in a row.
                m_upTempo.update(bar, m_danceCount);
                m_downTempo.update(bar, m_danceCount);
                // With a goal of 6, counts 1 to 5 pay m_rewardBelowGoal and counts from 6 on pay
                // m_rewardAtGoal.
                if (m_danceCount > m_prevDanceCount)
                    spawnReward(m_danceCount < tpl->m_danceGoal ? tpl->m_rewardBelowGoal : tpl->m_rewardAtGoal);
            }
        } else {
            // The windows are updated before the marks are set, so a window that has just opened
            // is already marked by the time a later update closes it.
            m_upTempo.update(bar, m_danceCount);
            m_downTempo.update(bar, m_danceCount);
            // A companion never misses.
            if (m_upTempo.m_isInWindow)
                m_upTempo.m_isHit = true;
            if (m_downTempo.m_isInWindow)
                m_downTempo.m_isHit = true;
        }
        updateFeedback();
    }
    if (Bor_DanceEyeComponent* eye = eyeComponent())
        if (!m_playerGoalReached) {
            // For a player, the report that carries the reached goal is the last one: later misses
            // reset the count but not what the eye was told. A companion's result is not latched
            // and is sent again on each update.
            const bool reached = m_danceCount >= tpl->m_danceGoal;
            if (playerDancer)
                m_playerGoalReached = reached;
            eye->updateStone(ActorRef(m_actor), m_actor->getPos(), m_dancer.isValid() && !playerDancer, playerDancer,
                             reached);
        }
    // The nearest live player must also be the dancer and be close on both axes. With the default
    // distances of 0.1 and 0.4, an offset of 0.05 and 0.3 passes, while 0.2 and 0 does not.
    if (!m_snapSent && !m_doorOpen) {
        Actor* closest = AIUtils::getClosestLivePlayer(m_actor);
        if (closest && ActorRef(closest) == m_dancer &&
            std::fabs(closest->getPos().x - m_actor->getPos().x) <= tpl->m_snapDistX &&
            std::fabs(closest->getPos().y - m_actor->getPos().y) <= tpl->m_snapDistY) {
            Bor_EventSnapDance snap;
            snap.setSender(m_actor->getRef());
            snap.m_dance = 1;
            closest->onEvent(&snap);
            m_snapSent = true;
            closest->setFlipped(false);
        }
    }
}

} // namespace ZOK
