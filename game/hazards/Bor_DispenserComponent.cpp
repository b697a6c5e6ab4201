/*
 * Hands out goods from a stock when a trigger or a punch asks for them. Both requests end in one
 * dispense call, which checks the activator, the stock and the cool-down, then sends a reward
 * event to the game manager, sends a power-up event to the activator, or has a child launcher
 * launch. A successful dispense moves a state machine that plays the animations, and the updates
 * carry it on as those finish. The events sent are the component's own copies, filled in again for
 * each item. Loading has to come first: it sets the stock, copies the events and subscribes to the
 * requests.
 */
#include "game/hazards/Bor_DispenserComponent.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/Event.h"
#include "game/events/Bor_ChildLaunchAccess.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"

namespace ZOK {

// --- template ------------------------------------------------------------------

Bor_DispenserComponent_Template::~Bor_DispenserComponent_Template() {
    // The template owns the events it read. Components send clones, so deleting these leaves
    // theirs intact.
    delete m_goodsEvent;
    delete m_lowLifeGoodsEvent;
}

void Bor_DispenserComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    ActorsManager* actors = ActorsManager::instance();
    ObjectFactory* events = actors ? actors->getEventsFactoryPtr() : nullptr;
    // No names are passed, so the order of these calls is the layout of the data; moving one
    // changes the meaning of the values after it.
    serializer->Serialize(nullptr, m_goodsCount);
    serializer->Serialize(nullptr, m_lowLifeGoodsCount);
    serializer->Serialize(nullptr, m_keptFactor);
    serializer->Serialize(nullptr, m_cooldownDuration);
    serializer->Serialize(nullptr, m_hitRateWindow);
    serializer->Serialize(nullptr, m_spawnOffset);
    serializer->Serialize(nullptr, m_angles, flags);
    serializer->Serialize(nullptr, m_useChildLauncher);
    serializer->Serialize(nullptr, m_idleAnim);
    serializer->Serialize(nullptr, m_reactToPlayers);
    serializer->Serialize(nullptr, m_reactRumble);
    serializer->Serialize(nullptr, m_reactAnim);
    serializer->Serialize(nullptr, m_dispenseAnim);
    serializer->Serialize(nullptr, m_emptyAnim);
    serializer->Serialize(nullptr, m_emptiedAnim);
    // A class the events factory does not make fails the read: its fields
    // follow in the stream and cannot be skipped.
    serializer->SerializeObject(nullptr, m_goodsEvent, events, flags);
    serializer->SerializeObject(nullptr, m_lowLifeGoodsEvent, events, flags);
    serializer->Serialize(nullptr, m_disableSoftCollision);
    m_softCollision.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_dispenseOnPunch);
    serializer->Serialize(nullptr, m_allowNonPlayers);
    serializer->Serialize(nullptr, m_disableActorWhenEmptied);
}

ActorComponent* Bor_DispenserComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_DispenserComponent();
}

u32 Bor_DispenserComponent_Template::getComponentClassCRC() const {
    return Bor_DispenserComponent::GetClassCRCStatic();
}

// --- component -----------------------------------------------------------------

Bor_DispenserComponent::~Bor_DispenserComponent() {
    // These are the clones made by onActorLoaded, not the template's events.
    delete m_goodsEvent;
    delete m_lowLifeGoodsEvent;
}

void Bor_DispenserComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    // Every component of the actor is told before any is deleted: the
    // animated component stops calling this one, which may go first.
    if (m_animated && m_animated->getUpdateAnimInput() == this)
        m_animated->setUpdateAnimInput(nullptr);
    m_animated = nullptr;
    m_phantom = nullptr;
    m_detector = nullptr;
    m_childLauncher = nullptr;
}

const Bor_DispenserComponent_Template* Bor_DispenserComponent::getDispenserTemplate() const {
    return DynamicCast<Bor_DispenserComponent_Template>(m_template);
}

void Bor_DispenserComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // Outside a checkpoint the component stores nothing of its own; the stock then comes from the
    // template in onActorLoaded.
    if (!(flags & ESerializeFlag_Checkpoint))
        return;
    serializer->Serialize(nullptr, m_goodsLeft);
    // Read through an integer so that the value can be range-checked before it becomes a State_t.
    // The state is assigned without its entry effects, which onCheckpointLoaded applies
    // afterwards.
    i32 state = i32(m_state);
    serializer->Serialize(nullptr, state);
    if (serializer->isReading())
        // A state from outside the six is a started one: idle.
        m_state = state >= State_NotStarted && state <= State_Emptied ? State_t(state) : State_Idle;
}

// Returns a copy that the caller owns, or null if there is no source or the object created is not
// an Event. A copy is needed because dispenseOne writes the sender, position and earner into it,
// and the template's event must stay as it was read.
Event* Bor_DispenserComponent::cloneEvent(const Event* source) {
    if (!source)
        return nullptr;
    IRTTIObject* made = source->CreateNewObject();
    Event* clone = DynamicCast<Event>(made);
    if (!clone) {
        delete made;
        return nullptr;
    }
    BinaryClone(const_cast<Event*>(source), clone);
    return clone;
}

void Bor_DispenserComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_DispenserComponent_Template* tpl = getDispenserTemplate();
    if (!tpl || !m_actor)
        return;
    m_animated = m_actor->GetComponent<AnimatedComponent>();
    const Bor_ChildLaunchAccess* launchers = Bor_ChildLaunchAccess::get();
    m_childLauncher = launchers ? launchers->find(m_actor) : nullptr;
    m_phantom = m_actor->GetComponent<PhantomComponent>();
    m_detector = m_actor->GetComponent<PlayerDetectorComponent>();
    // From here on the animated component calls updateAnimInput; onActorClearComponents undoes
    // this.
    if (m_animated)
        m_animated->setUpdateAnimInput(this);
    // A goods count of 0 in the template means an endless stock, while 3 means three items. The
    // low-life count is taken as it stands, so 0 there means none.
    m_goodsLeft = tpl->m_goodsCount ? tpl->m_goodsCount : Unlimited;
    m_lowLifeGoodsLeft = tpl->m_lowLifeGoodsCount;
    // Loading can happen again on a hot reload, so the clones of the previous load are released
    // first.
    delete m_goodsEvent;
    delete m_lowLifeGoodsEvent;
    m_goodsEvent = cloneEvent(tpl->m_goodsEvent);
    m_lowLifeGoodsEvent = cloneEvent(tpl->m_lowLifeGoodsEvent);
    m_softCollision.init(&tpl->m_softCollision, this);
    m_softCollision.setDisabled(tpl->m_disableSoftCollision);
    // The component listens for one kind of request, punches or triggers, as the template chooses.
    if (tpl->m_dispenseOnPunch)
        m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
    else
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    // One Fisher-Yates pass with the shared seeder; never shuffled again.
    m_angles = tpl->m_angles;
    m_nextAngleIndex = 0;
    Seeder& seeder = Seeder::getSharedSeeder();
    // With three angles, the first step swaps slot 2 with one of slots 0 to 2 and the second swaps
    // slot 1 with slot 0 or 1. Lists of zero or one angle skip the loop.
    for (u32 m = u32(m_angles.size()); m >= 2; --m) {
        const u32 j = seeder.GetU32() % m;
        const Angle swap = m_angles[m - 1];
        m_angles[m - 1] = m_angles[j];
        m_angles[j] = swap;
    }
    // Set directly and not through changeState: the first Update makes the move to idle and starts
    // its animation.
    m_state = State_NotStarted;
}

// The restored state has been assigned without its animation. The calls are forced because the
// state often equals the target already, and changeState would otherwise return at once. A
// dispenser saved while emptying goes straight to emptied, and one saved in the middle of a
// reaction or a dispense returns to idle. One that has not started is left to the first Update.
void Bor_DispenserComponent::onCheckpointLoaded() {
    if (m_state == State_NotStarted)
        return;
    if (m_state == State_Emptying || m_state == State_Emptied)
        changeState(State_Emptied, 1);
    else
        changeState(State_Idle, 1);
}

void Bor_DispenserComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event))
        dispense(ActorRef(trigger->getActivator()), 0);
    else if (PunchStim* punch = DynamicCast<PunchStim>(event))
        processPunchStim(punch);
    // The soft collision sees the event whether or not it led to a dispense.
    m_softCollision.onEvent(event);
}

void Bor_DispenserComponent::processPunchStim(PunchStim* stim) {
    // The instigator is the one who gets the goods; the sender stands in when the stim names none.
    const ObjectRef activator = stim->getInstigator().isValid() ? stim->getInstigator() : stim->getSender();
    // A strong hit asks for the whole stock at once, a weaker one for a single item.
    const int all = stim->getLevel() > StrongHitLevel || stim->m_receiveHitType == StrongPunchType ? 1 : 0;
    if (!dispense(ActorRef(activator), all) || !m_actor)
        return;
    // The confirmation goes to the sender of the stim, which may differ from the instigator, and
    // is skipped when the dispense was refused.
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful success;
        success.setSender(m_actor->getRef());
        success.setReference(ObjectRef());
        success.setFlag(1);
        sender->onEvent(&success);
    }
}

// With a child launcher the launcher decides and m_goodsLeft is not consulted.
bool Bor_DispenserComponent::hasGoodsRemaining() const {
    const Bor_DispenserComponent_Template* tpl = getDispenserTemplate();
    if (tpl && tpl->m_useChildLauncher) {
        const Bor_ChildLaunchAccess* launchers = Bor_ChildLaunchAccess::get();
        return launchers && m_childLauncher && launchers->canLaunch(m_childLauncher);
    }
    return m_goodsLeft != 0;
}

bool Bor_DispenserComponent::hasLowLifeGoodsRemaining() const {
    const Bor_DispenserComponent_Template* tpl = getDispenserTemplate();
    if (tpl && tpl->m_useChildLauncher)
        return false;
    return m_lowLifeGoodsLeft != 0;
}

// Returns 1 if something was handed out and 0 if the request was refused. The stock is checked
// before the cool-down, so an empty dispenser can begin emptying while the cool-down still runs.
int Bor_DispenserComponent::dispense(ActorRef activator, int all) {
    const Bor_DispenserComponent_Template* tpl = getDispenserTemplate();
    if (!tpl)
        return 0;
    // 1.
    if (!tpl->m_allowNonPlayers) {
        const GameManager* game = GameManager::instance();
        if (!game || !game->isPlayerActor(activator.getObjectRef()))
            return 0;
    }
    // 2-3.
    if (!hasGoodsRemaining()) {
        // Emptying starts from idle only, so further requests do not restart its animation or
        // bring back an emptied dispenser.
        if (m_state == State_Idle)
            changeState(State_Emptying, 0);
        return 0;
    }
    if (m_cooldownTimer > 0.f)
        return 0;
    // 4. A dispense that hands out nothing (no goods event, or one of no
    // known kind) reports so: no goods counted, no state change.
    int handedOut = 0;
    if (tpl->m_useChildLauncher) {
        // No null check is needed here: in this mode hasGoodsRemaining has already required both
        // the access object and the launcher.
        const Bor_ChildLaunchAccess* launchers = Bor_ChildLaunchAccess::get();
        if (all)
            launchers->launchAll(m_childLauncher);
        else
            launchers->launch(m_childLauncher);
        handedOut = 1;
    } else if (all && m_goodsLeft != Unlimited) {
        // An unlimited stock is kept out of this loop, which could not end by counting down. The
        // break matters as well, since a failed dispenseOne leaves the stock unchanged.
        while (m_goodsLeft != 0) {
            if (!dispenseOne(activator))
                break;
            handedOut = 1;
        }
    } else {
        handedOut = dispenseOne(activator);
    }
    if (!handedOut)
        return 0;
    // Counts successful requests, not items: a strong hit that hands out three goods adds 1.
    ++m_dispenseCount;
    // 5.
    changeState(hasGoodsRemaining() ? State_Dispensed : State_Emptying, 0);
    return 1;
}

int Bor_DispenserComponent::dispenseOne(ActorRef activator) {
    const Bor_DispenserComponent_Template* tpl = getDispenserTemplate();
    if (!tpl || !m_actor)
        return 0;
    // 1.
    Event* chosen = m_goodsEvent;
    bool lowLife = false;
    // The low-life event replaces the normal one while its own stock lasts and the game manager
    // says that a heart is needed.
    if (m_lowLifeGoodsEvent && hasLowLifeGoodsRemaining()) {
        const Bor_GameManager* game = Bor_GameManager::get();
        if (game && game->heartNeeded()) {
            chosen = m_lowLifeGoodsEvent;
            lowLife = true;
        }
    }
    // The event's class decides the route. A reward needs no receiver, but a power-up needs the
    // activator's actor, so a missing actor makes the dispense fail.
    Bor_EventSpawnReward* reward = DynamicCast<Bor_EventSpawnReward>(chosen);
    Bor_EventPowerUp* powerUp = reward ? nullptr : DynamicCast<Bor_EventPowerUp>(chosen);
    Actor* receiver = powerUp ? activator.getActor() : nullptr;
    // Leaves before the stock is touched, so a failed attempt costs nothing.
    if (!reward && !receiver)
        return 0;
    // 2.
    if (lowLife && m_lowLifeGoodsLeft != Unlimited)
        --m_lowLifeGoodsLeft;
    // A low-life item uses up the normal stock too: with 5 goods and 1 low-life item left, handing
    // it out leaves 4 and 0.
    if (m_goodsLeft != Unlimited)
        --m_goodsLeft;
    // 3-4.
    if (reward) {
        f32 a = 0.f;
        if (!m_angles.empty()) {
            a = m_angles[m_nextAngleIndex].ToRadians();
            // Goes through the shuffled angles in turn and wraps around: with three angles the
            // index runs 0, 1, 2, 0.
            m_nextAngleIndex = (m_nextAngleIndex + 1) % u32(m_angles.size());
        }
        const f32 theta = m_actor->getAngle();
        // The spawn offset turns with the actor. At 90 degrees an offset of (1, 0) becomes (0, 1),
        // so the goods appear above the actor's position.
        const f32 c = std::cos(theta), s = std::sin(theta);
        const Vec3d& o = tpl->m_spawnOffset;
        const Vec3d& at = m_actor->getPos();
        // The same event object is sent for each item, so the results of the previous one are
        // emptied first.
        reward->m_spawnedRewards.clear();
        reward->m_scene = m_actor->getScene();
        reward->m_spawnPos = Vec3d(at.x + (o.x * c - o.y * s), at.y + (o.x * s + o.y * c), at.z + o.z);
        reward->m_earner = activator.getObjectRef();
        // The up direction turned by the actor's angle plus the chosen one: a sum of 0 gives (0,
        // 1), and 90 degrees gives (-1, 0).
        reward->m_ejectionAxis = Vec2d(-std::sin(theta + a), std::cos(theta + a));
        reward->m_ejectionAngle = Angle(theta);
        reward->setSender(m_actor->getRef());
        if (GameManager* manager = GameManager::instance())
            manager->onEvent(reward);
    } else {
        powerUp->setSender(m_actor->getRef());
        receiver->onEvent(powerUp);
    }
    return 1;
}

// An invalid name leaves the current animation running.
void Bor_DispenserComponent::playAnim(const StringID& name) {
    if (m_animated && name.isValid())
        m_animated->setAnim(name, AnimatedComponent::DefaultBlend);
}

// Without an animated component each animation counts as finished, so the states that wait for one
// end at the next check.
bool Bor_DispenserComponent::currentAnimFinished() const { return !m_animated || m_animated->isAnimToPlayFinished(); }

// Sets the state and runs its entry effects. Entering the current state again does nothing unless
// forced.
void Bor_DispenserComponent::changeState(State_t state, int force) {
    if (state == m_state && !force)
        return;
    m_state = state;
    const Bor_DispenserComponent_Template* tpl = getDispenserTemplate();
    if (!tpl)
        return;
    switch (state) {
    case State_Idle:
        playAnim(tpl->m_idleAnim);
        break;
    case State_React:
        playAnim(tpl->m_reactAnim);
        // The rumble goes to the last actor in the detector's list, and only if that actor belongs
        // to an active player.
        if (m_detector && !m_detector->getActorsInside().empty() && tpl->m_reactRumble.isValid()) {
            const ActorRef last = m_detector->getActorsInside()[m_detector->getActorsInside().size() - 1];
            const GameManager* game = GameManager::instance();
            const Player* player = game ? game->getPlayerFromActor(last.getObjectRef()) : nullptr;
            if (player && player->isActive())
                if (PadRumbleManager* rumble = PadRumbleManager::instance())
                    rumble->startRumble(tpl->m_reactRumble, player->getIndex());
        }
        break;
    case State_Dispensed:
        playAnim(tpl->m_dispenseAnim);
        if (m_animated)
            m_animated->resetCurTime();
        m_cooldownTimer = tpl->m_cooldownDuration;
        // Must be read before the timer is restarted on the next line: the input becomes 1 only if
        // the window of an earlier dispense is still running.
        m_hitRateInput = m_hitRateTimer > 0.f ? 1.f : 0.f;
        m_hitRateTimer = tpl->m_hitRateWindow;
        break;
    case State_Emptying:
        playAnim(tpl->m_emptyAnim);
        // An emptying dispenser stops its soft collision and its phantom as soon as the animation
        // starts, not when it ends.
        m_softCollision.setDisabled(1);
        if (m_phantom)
            m_phantom->setDisabled(1);
        break;
    case State_Emptied:
        // Disabling the actor replaces the emptied animation; the two are alternatives.
        if (tpl->m_disableActorWhenEmptied) {
            if (m_actor)
                m_actor->disable();
        } else {
            playAnim(tpl->m_emptiedAnim);
        }
        break;
    case State_NotStarted:
        break;
    }
}

// Moves on from states that end by themselves. Not started and emptied do not: the first is left
// by Update, and the second is final here.
void Bor_DispenserComponent::updateState(f32 dt) {
    const Bor_DispenserComponent_Template* tpl = getDispenserTemplate();
    switch (m_state) {
    case State_Idle:
        // Compares with the count stored at the end of the previous Update, so a rise triggers one
        // reaction. Players who arrive during another state are absorbed into that count and cause
        // none later.
        if (tpl && tpl->m_reactToPlayers && m_detector &&
            u32(m_detector->getActorsInside().size()) > m_prevDetectedCount)
            changeState(State_React, 0);
        break;
    case State_React:
        if (currentAnimFinished())
            changeState(State_Idle, 0);
        break;
    case State_Dispensed:
        if (currentAnimFinished())
            changeState(State_Idle, 0);
        break;
    case State_Emptying:
        if (currentAnimFinished())
            changeState(State_Emptied, 0);
        break;
    case State_NotStarted:
    case State_Emptied:
        break;
    }
}

void Bor_DispenserComponent::Update(f32 dt) {
    if (m_state == State_NotStarted)
        changeState(State_Idle, 0);
    // The cool-down runs out whatever the state: a dispense animation that
    // ends first (or none at all) must not leave it frozen above 0, which
    // would refuse every later dispense.
    m_cooldownTimer = m_cooldownTimer - dt > 0.f ? m_cooldownTimer - dt : 0.f;
    updateState(dt);
    const Bor_DispenserComponent_Template* tpl = getDispenserTemplate();
    // Stops at 0, so changeState can test for a value above 0 to see whether the window is still
    // running.
    m_hitRateTimer = m_hitRateTimer - dt > 0.f ? m_hitRateTimer - dt : 0.f;
    if (m_hitRateInput > 0.f) {
        // A window of no length leaves nothing to fall over.
        const f32 window = tpl ? tpl->m_hitRateWindow : 0.f;
        // The input falls in a straight line with the time left: with a window of 2 seconds, 0.5
        // seconds after the dispense it is 1.5 / 2 = 0.75. At 0 it stays there until a dispense
        // raises it again.
        m_hitRateInput = window > 0.f ? m_hitRateTimer / window : 0.f;
    }
    m_softCollision.update();
    // Has to follow updateState, which needs the old count to notice new arrivals.
    if (m_detector)
        m_prevDetectedCount = u32(m_detector->getActorsInside().size());
}

void Bor_DispenserComponent::updateAnimInput() {
    if (!m_animated)
        return;
    // An animation set without this input gives a negative index, and nothing is written.
    const i32 index = m_animated->findInputIndex(HitRateInput);
    if (index >= 0)
        m_animated->getInputs()[u32(index)].setValue(m_hitRateInput);
}

} // namespace ZOK
