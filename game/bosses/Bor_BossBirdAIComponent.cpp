/*
 * Drives the bird boss from animation markers, EventTriggers sent by partner actors and the
 * per-frame Update. Until init sets m_active, Update keeps the actor disabled and does nothing
 * more of its own. Several markers only set state that is used later: startEggs loads a volley,
 * for instance, and dropEggs lets it fall over the following frames. The phase leaves 0 through a
 * weak point report or a tail held long enough, and goToNextPhase passes each step on to the
 * animation input and the music. Eggs and birds come from generators declared in onActorLoaded and
 * are then introduced to the boss.
 */
#include "game/bosses/Bor_BossBirdAIComponent.h"

#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/SequenceEvents.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/bosses/Bor_BossBirdPawnAIComponent.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

typedef Bor_BossBirdAIComponent Bird;

// Unnamed fields are told apart by call order alone, so this sequence has to stay in step with the
// data.
void Bor_BossBirdAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_medalStartsSequence);
    serializer->Serialize(nullptr, m_musicFromStart);
    serializer->Serialize(nullptr, m_sequenceMarkerStarts);
    serializer->Serialize(nullptr, m_tailHoldTime);
    serializer->Serialize(nullptr, m_eggPath);
    serializer->Serialize(nullptr, m_eggBone);
    serializer->Serialize(nullptr, m_eggsPerVolley);
    serializer->Serialize(nullptr, m_firstEggDelay);
    serializer->Serialize(nullptr, m_eggDelay);
    serializer->Serialize(nullptr, m_birdPath);
    serializer->Serialize(nullptr, m_birdsPerFlock);
    serializer->Serialize(nullptr, m_highFlockHeight);
    serializer->Serialize(nullptr, m_lowFlockHeight);
    serializer->Serialize(nullptr, m_flockDistance);
    serializer->Serialize(nullptr, m_flockOuterDistance);
    serializer->Serialize(nullptr, m_flockHeightStep);
    serializer->Serialize(nullptr, m_gletBudget);
    serializer->Serialize(nullptr, m_music, flags);
}

ActorComponent* Bor_BossBirdAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bird();
}

u32 Bor_BossBirdAIComponent_Template::getComponentClassCRC() const { return Bird::GetClassCRCStatic(); }

const Bor_BossBirdAIComponent_Template* Bird::getBirdTemplate() const {
    return DynamicCast<Bor_BossBirdAIComponent_Template>(m_template);
}

void Bird::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    if (const Bor_BossBirdAIComponent_Template* tpl = getBirdTemplate()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner) {
            // Both generators are tied to their actor files here, ahead of the first volley or
            // flock that asks them for an actor.
            spawner->declareNeedsSpawnee(m_actor, &m_eggGenerator, tpl->m_eggPath);
            spawner->declareNeedsSpawnee(m_actor, &m_birdGenerator, tpl->m_birdPath);
        }
    }
    getChildren();
    if (const Actor_Template* actorTpl = m_actor->getTemplate())
        if (actorTpl->getStartsDisabled())
            m_actor->disable();
}

// The entries hold addresses of this object's own references, which getChildren and setPartner
// fill through them. The entry count must equal SlotCount, since both callers walk the whole
// array.
void Bird::getSlots(bossSteps::TargetSlot (&slots)[SlotCount]) {
    slots[0] = {WeakPointTag, &m_weakPoint};
    slots[1] = {StringID("Sequence").getId(), &m_sequence};
    slots[2] = {GeyserTag, &m_geyser};
    slots[3] = {TailTag, &m_tail};
    slots[4] = {CoinTag, &m_coin};
    slots[5] = {NextCoinTag, &m_nextCoin};
}

void Bird::getChildren() {
    bossSteps::TargetSlot slots[SlotCount];
    getSlots(slots);
    bossSteps::findTargetChildren(m_actor, slots, SlotCount);
}

void Bird::setPartner(u32 tag, const ActorRef& actor) {
    bossSteps::TargetSlot slots[SlotCount];
    getSlots(slots);
    for (const bossSteps::TargetSlot& slot : slots)
        if (slot.m_tag == tag)
            *slot.m_ref = actor;
}

void Bird::init() {
    if (m_actor)
        m_actor->enable();
    const Bor_BossBirdAIComponent_Template* tpl = getBirdTemplate();
    // Phase 0 has music only in this mode; without the flag the first piece waits for
    // goToNextPhase.
    if (tpl && tpl->m_musicFromStart)
        playMusic();
    // Sets the allowance that getNbGletsToSpawn draws from, 50 when there is no template; another
    // waking trigger fills it up again.
    m_gletBudget = tpl ? tpl->m_gletBudget : 50u;
    m_active = 1;
}

void Bird::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    // Enabling the actor from elsewhere does not last while m_active is 0: the next Update
    // disables it again. init is what wakes the boss.
    if (!m_active) {
        if (m_actor)
            m_actor->disable();
        return;
    }
    updateAnim();
    checkTailDelay(dt);
    dropEggs(dt);
}

void Bird::updateAnim() { bossSteps::stepRootMotion(m_actor, m_animLightComponent); }

void Bird::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        onGameplayEvent(marker);
    } else if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        const ObjectRef& sender = trigger->getSender();
        // Partners are matched by sender before m_activated is looked at. The tail needs this,
        // because triggerTail must also see the releasing trigger, whose m_activated is 0, and an
        // activating one must not run init.
        if (sender.isValid() && sender == m_weakPoint.getObjectRef()) {
            triggerSkullCoin();
            stopEggs();
            goToNextPhase();
        } else if (sender.isValid() && sender == m_tail.getObjectRef()) {
            triggerTail(trigger);
        } else if (trigger->m_activated) {
            init();
        }
    }
}

void Bird::onGameplayEvent(AnimGameplayEvent* event) {
    const Bor_BossBirdAIComponent_Template* tpl = getBirdTemplate();
    switch (event->m_name.getId()) {
    case HighFlockMarker:
        // Only remembered here: spawnBirds reads it, so a flock height marker has to come before
        // the birds marker it is meant for.
        m_highFlock = 1;
        break;
    case LowFlockMarker:
        m_highFlock = 0;
        break;
    case DisableMarker:
        if (m_actor)
            m_actor->disable();
        break;
    case OptionalSequenceMarker:
        if (tpl && tpl->m_sequenceMarkerStarts)
            startSequence();
        break;
    case EggsMarker:
        startEggs();
        break;
    case SequenceMarker:
        startSequence();
        break;
    case MedalMarker:
        // With no template the else branch is taken, so the marker then starts the sequence
        // instead of showing the medal.
        if (tpl && !tpl->m_medalStartsSequence) {
            if (m_actor)
                Bor_AIUtils::showBossMedal(m_sequence, ActorRef(m_actor));
            ++m_medals;
        } else {
            startSequence();
        }
        break;
    case BirdsMarker:
        spawnBirds();
        break;
    case UnflipMarker:
        if (m_actor)
            m_actor->setFlipped(0);
        break;
    case WeakPointMarker:
        triggerTobbo();
        break;
    case FlipMarker:
        if (m_actor)
            m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
        break;
    case GeyserMarker:
        triggerGeyser();
        break;
    case TailMarker:
        // The flag is flipped first because enableTail reads it to decide between enabling and
        // disabling the tail actor.
        m_tailEnabled = m_tailEnabled ? 0 : 1;
        enableTail();
        break;
    default:
        shakeCamera(event);
        break;
    }
}

void Bird::shakeCamera(AnimGameplayEvent* event) { bossSteps::shakeCameraForMarker(event->m_name.getId()); }

// In phase 0 this counts the activating triggers not yet released, and checkTailDelay runs the
// timer while the count is at least 1. In later phases an activation resets the animation tree
// instead, once until enableTail switches the tail off.
void Bird::triggerTail(EventTrigger* event) {
    if (!m_tailEnabled || !event)
        return;
    if (event->m_activated) {
        if (m_phase == 0) {
            // Only the first activation loads the timer, so a second one during the hold does not
            // lengthen it.
            if (m_tailRiders == 0) {
                const Bor_BossBirdAIComponent_Template* tpl = getBirdTemplate();
                m_tailTimer = tpl ? tpl->m_tailHoldTime : 1.f;
            }
            ++m_tailRiders;
        } else if (!m_tailResetDone) {
            m_tailResetDone = 1;
            if (m_animatedComponent)
                m_animatedComponent->resetTree();
        }
    } else if (m_phase == 0) {
        --m_tailRiders;
    }
}

// Leaving phase 0 is what stops this from firing again. With a hold time of 1 and frames of 0.25,
// the phase advances on the fourth frame.
void Bird::checkTailDelay(f32 dt) {
    if (m_phase != 0 || m_tailRiders < 1)
        return;
    m_tailTimer -= dt;
    if (m_tailTimer <= 0.f)
        goToNextPhase();
}

void Bird::enableTail() {
    Actor* tail = m_tail.getActor();
    if (!tail)
        return;
    if (m_tailEnabled) {
        tail->enable();
    } else {
        // Clearing the flag here allows one more tree reset after the tail is next enabled.
        m_tailResetDone = 0;
        tail->disable();
    }
}

// Sends an activating trigger with the boss as sender and no activator; if either actor is
// missing, nothing is sent.
static void sendActivation(Actor* boss, Actor* to) {
    if (!boss || !to)
        return;
    EventTrigger trigger;
    trigger.setSender(boss->getRef());
    trigger.m_activated = 1;
    trigger.setActivator(ObjectRef());
    to->onEvent(&trigger);
}

void Bird::triggerTobbo() { sendActivation(m_actor, m_weakPoint.getActor()); }

void Bird::triggerGeyser() { sendActivation(m_actor, m_geyser.getActor()); }

// The counter goes up first, since both the input and the choice of music read the new phase.
void Bird::goToNextPhase() {
    ++m_phase;
    updateAnimInputs();
    playMusic();
}

void Bird::updateAnimInputs() { bossSteps::setPhaseInput(m_animatedComponent, m_phase); }

void Bird::playMusic() {
    const Bor_BossBirdAIComponent_Template* tpl = getBirdTemplate();
    // With music from the start, phase 2 asks for index 2, otherwise for index 1. The subtraction
    // never sees phase 0: init calls this only when the flag is set, and goToNextPhase has already
    // raised the phase.
    if (tpl)
        bossSteps::playMusicAt(tpl->m_music, tpl->m_musicFromStart ? m_phase : m_phase - 1u);
}

void Bird::triggerSkullCoin() {
    Actor* coin = m_coin.getActor();
    if (!coin)
        return;
    // The coin is asked first and launched only if it answers with a non-zero m_value; it is
    // enabled before the launch event reaches it.
    Bor_EventQueryChildLaunch query;
    coin->onEvent(&query);
    if (query.m_value) {
        coin->enable();
        Bor_EventChildLaunch launch;
        if (m_actor)
            launch.m_launchOrigin = m_actor->getPos();
        coin->onEvent(&launch);
        ++m_coinsLaunched;
    }
    // The next coin moves up whether or not this one was launched, so two coins serve two weak
    // point reports and a further call finds none.
    m_coin = m_nextCoin;
    m_nextCoin = ActorRef();
}

// Plays the current sequence, then moves m_sequence on to that sequence's first linked child, so
// successive calls walk along a chain. A sequence without links, or whose link does not resolve,
// stays current and is played again next time.
void Bird::startSequence() {
    Actor* sequence = m_sequence.getActor();
    if (!sequence)
        return;
    EventSequenceControl control;
    control.m_state = EventSequenceControl::State_Play;
    control.m_restart = 0;
    sequence->onEvent(&control);
    const LinkComponent* links = sequence->GetComponent<LinkComponent>();
    if (!links || links->getChildren().size() == 0)
        return;
    // The link belongs to the sequence, but its path is resolved relative to the boss.
    Actor* next =
        DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromRelativePath(m_actor, links->getChildren()[0].getPath()));
    if (next)
        m_sequence.setActor(next);
}

// A new volley replaces what was left of the previous one; the counts are not added up.
void Bird::startEggs() {
    const Bor_BossBirdAIComponent_Template* tpl = getBirdTemplate();
    if (!tpl)
        return;
    m_eggsLeft = tpl->m_eggsPerVolley;
    m_eggTimer = tpl->m_firstEggDelay;
}

void Bird::stopEggs() { m_eggsLeft = 0; }

void Bird::dropEggs(f32 dt) {
    const Bor_BossBirdAIComponent_Template* tpl = getBirdTemplate();
    if (!tpl || m_eggsLeft == 0)
        return;
    // Adding the delay to the timer, rather than setting it, carries the overshoot over. With 0.1
    // on the timer, a delay of 0.2 and a frame of 0.45, the timer goes to -0.35, then -0.15, then
    // 0.05: two eggs in one frame.
    m_eggTimer -= dt;
    // With a delay of 0 or less the whole volley drops in this frame: the
    // loop is bounded by the eggs left.
    while (m_eggsLeft > 0 && m_eggTimer <= 0.f) {
        // Counted down before the checks below, so an egg that cannot be placed or spawned is
        // still used up and each continue brings the loop nearer its end.
        --m_eggsLeft;
        m_eggTimer += tpl->m_eggDelay;
        if (!m_actor || !m_animLightComponent)
            continue;
        const i32 bone = m_animLightComponent->getBoneIndex(tpl->m_eggBone);
        Vec2d at;
        if (bone < 0 || !m_animLightComponent->getBonePos(u32(bone), at, 0))
            continue;
        Actor* egg = m_eggGenerator.getSpawnee(m_actor->getScene(),
                                               Vec3d(at.x, at.y, m_actor->getDepth() - EggDepthOffset), 0.f);
        if (!egg)
            continue;
        ++m_eggsDropped;
        egg->setFlipped(m_actor->isFlipped());
        setupSpawnedObject(egg);
    }
}

// Places bird i of n ahead of the boss, towards +x when flipped and -x otherwise. Heights climb by
// one step per bird: with 5 birds and a step of 1 they run from 2.5 below to 1.5 above the flock
// height.
Vec3d Bird::birdPosition(const Bor_BossBirdAIComponent_Template& tpl, const Vec3d& start, int flipped, int highFlock,
                         u32 i, u32 n) {
    const f32 d = flipped ? 1.f : -1.f;
    const f32 h = highFlock ? tpl.m_highFlockHeight : tpl.m_lowFlockHeight;
    const f32 s = tpl.m_flockHeightStep;
    const f32 y = start.y + h - 0.5f * s * f32(n) + s * f32(i);
    // The test for n > 1 avoids dividing by zero; a lone bird gets t = 0.
    f32 t = n > 1 ? f32(i) / f32(n - 1) : 0.f;
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    // Folds t into a V: for 5 birds u is 1, 0.5, 0, 0.5, 1, so the middle bird is at the plain
    // flock distance and the end ones are farther out by the full outer distance. A lone bird has
    // u = 1.
    f32 u = 2.f * t - 1.f;
    u = u < 0.f ? -u : u;
    u = u > 1.f ? 1.f : u;
    return Vec3d(start.x + d * (tpl.m_flockDistance + tpl.m_flockOuterDistance * u), y, start.z);
}

void Bird::spawnBirds() {
    const Bor_BossBirdAIComponent_Template* tpl = getBirdTemplate();
    if (!tpl || !m_actor)
        return;
    const u32 n = tpl->m_birdsPerFlock;
    for (u32 i = 0; i < n; ++i) {
        const Vec3d at = birdPosition(*tpl, m_actor->getPos(), m_actor->isFlipped(), m_highFlock, i, n);
        Actor* bird = m_birdGenerator.getSpawnee(m_actor->getScene(), at, 0.f);
        // A bird the generator does not supply leaves a gap, as the others keep the places
        // computed from i and n.
        if (!bird)
            continue;
        ++m_birdsSent;
        bird->setFlipped(m_actor->isFlipped());
        setupSpawnedObject(bird);
    }
}

// Shared by eggs and birds. Only an actor with a pawn component is given the reference to the
// boss; others are left as spawned.
void Bird::setupSpawnedObject(Actor* actor) {
    if (!actor || !m_actor)
        return;
    if (Bor_BossBirdPawnAIComponent* pawn = actor->GetComponent<Bor_BossBirdPawnAIComponent>())
        pawn->setup(ActorRef(m_actor));
}

// Grants what is wanted up to what remains, so the budget cannot drop below zero. From 50, a
// request for 30 gets 30, a second one gets the remaining 20, and later ones get 0 until init
// refills it.
u32 Bird::getNbGletsToSpawn(u32 wanted) {
    const u32 n = wanted < m_gletBudget ? wanted : m_gletBudget;
    m_gletBudget -= n;
    return n;
}

} // namespace ZOK
