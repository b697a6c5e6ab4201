/*
 * Runs the boss's fight as a counter, m_phase, pushed along by events. Punches wear m_hitsLeft
 * down to zero, which advances the phase; animation markers and triggers arriving in onEvent do
 * the rest. Some markers send an EventTrigger to a partner actor, and a weak point's own
 * EventTrigger coming back ejects the players and advances the phase. Both phase steps go through
 * updateAnimInputs, so the animation input follows the counter. Partners are looked up in
 * onActorLoaded and have to be there before a marker needs them.
 */
#include "game/bosses/Bor_BigMamaAIComponent.h"

#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/managers/RewardManager.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

typedef Bor_BigMamaAIComponent BigMama;

// The order of the calls is the data layout: the three unused floats still have to be read, or
// m_music would start at the wrong place.
void Bor_BigMamaAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_hitsNeeded);
    serializer->Serialize(nullptr, m_eyesPerHit);
    serializer->Serialize(nullptr, m_eyePath);
    serializer->Serialize(nullptr, m_eyeBone);
    serializer->Serialize(nullptr, m_faction);
    serializer->Serialize(nullptr, m_unused0);
    serializer->Serialize(nullptr, m_unused1);
    serializer->Serialize(nullptr, m_unused2);
    serializer->Serialize(nullptr, m_music, flags);
}

ActorComponent* Bor_BigMamaAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) BigMama();
}

u32 Bor_BigMamaAIComponent_Template::getComponentClassCRC() const { return BigMama::GetClassCRCStatic(); }

const Bor_BigMamaAIComponent_Template* BigMama::getMamaTemplate() const {
    return DynamicCast<Bor_BigMamaAIComponent_Template>(m_template);
}

BigMama::~Bor_BigMamaAIComponent() {
    // The bounce event is registered with the global EventManager, not with the actor, so it is
    // given back here, provided the manager still exists.
    if (m_listening)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(Bor_EventBouncePropagate::GetClassCRCStatic(), this);
}

void BigMama::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (EventManager* events = EventManager::instance()) {
        events->registerEvent(Bor_EventBouncePropagate::GetClassCRCStatic(), this);
        m_listening = 1;
    }
    if (!m_actor)
        return;
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
    getChildren();
    const Bor_BigMamaAIComponent_Template* tpl = getMamaTemplate();
    // Set before the reservation below, which multiplies by it: with the defaults, 10 punches of 5
    // eyes reserve 50.
    m_hitsLeft = tpl ? tpl->m_hitsNeeded : 10u;
    if (tpl) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            if (spawner->declareNeedsSpawnee(m_actor, &m_eyeGenerator, tpl->m_eyePath))
                // Every hit throws her eyes: all of them read ahead.
                m_eyeGenerator.reserveSpawnees(tpl->m_eyesPerHit * m_hitsLeft);
    }
}

// Each slot pairs a tag with the address of a member, so filling a slot writes straight into this
// object. getChildren and setPartner both use this table; a new partner needs an entry here and a
// larger SlotCount.
void BigMama::getSlots(bossSteps::TargetSlot (&slots)[SlotCount]) {
    slots[0] = {StringID("Eject").getId(), &m_markerEject};
    slots[1] = {WeakPointEjectTag, &m_weakPointEject};
    slots[2] = {FinalEjectTag, &m_finalEject};
    slots[3] = {WeakPointATag, &m_weakPointA};
    slots[4] = {WeakPointBTag, &m_weakPointB};
    slots[5] = {FinalWeakPointTag, &m_finalWeakPoint};
    slots[6] = {CinematicTag, &m_cinematic};
}

void BigMama::getChildren() {
    bossSteps::TargetSlot slots[SlotCount];
    getSlots(slots);
    bossSteps::findTargetChildren(m_actor, slots, SlotCount);
}

void BigMama::setPartner(u32 tag, const ActorRef& actor) {
    bossSteps::TargetSlot slots[SlotCount];
    getSlots(slots);
    for (const bossSteps::TargetSlot& slot : slots)
        if (slot.m_tag == tag)
            *slot.m_ref = actor;
}

void BigMama::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    if (DynamicCast<Bor_EventBouncePropagate>(event)) {
        goToNextPhase();
    } else if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        processPunch(punch);
    } else if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        const ObjectRef& sender = trigger->getSender();
        // The isValid test keeps an invalid sender from matching a partner that was never set.
        // Weak points are tested before m_activated, so their reports never fall through to init.
        if (sender.isValid() && (sender == m_weakPointA.getObjectRef() || sender == m_weakPointB.getObjectRef())) {
            ejectPlayers(m_weakPointEject);
            goToNextPhase();
        } else if (sender.isValid() && sender == m_finalWeakPoint.getObjectRef()) {
            ejectPlayers(m_finalEject);
            if (RewardManager* rewards = RewardManager::instance()) {
                const GameManager* game = GameManager::instance();
                // A main player index of 0xFFFFFFFF is replaced by 0, so the reward then goes to
                // player 0.
                const u32 main = game ? game->getMainIndexPlayer() : 0u;
                rewards->Action_New(FinalRewardAction, main == 0xFFFFFFFFu ? 0u : main, 1.f);
            }
            ++m_finalRewards;
            goToNextPhase();
        } else if (trigger->m_activated) {
            init();
        }
    } else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        switch (marker->m_name.getId()) {
        case EjectMarker:
            ejectPlayers(m_markerEject);
            break;
        case WeakPointMarker:
            triggerTobbo(0);
            break;
        case FinalWeakPointMarker:
            triggerTobbo(1);
            break;
        case CinematicMarker:
            startCine();
            break;
        case StepBackMarker:
            goToPreviousPhase();
            ejectPlayers(m_markerEject);
            break;
        default:
            break;
        }
    }
}

// Punches from another faction, and those after the last needed one, are dropped before anything
// is counted, so m_hitsLeft cannot wrap below 0 and the phase advances once on reaching it.
void BigMama::processPunch(PunchStim* stim) {
    const Bor_BigMamaAIComponent_Template* tpl = getMamaTemplate();
    if (!stim || !tpl || m_hitsLeft == 0)
        return;
    Actor* sender = DynamicCast<Actor>(stim->getSender().getObject());
    if (AIUtils::getFaction(sender) != tpl->m_faction)
        return;
    --m_hitsLeft;
    if (m_fxControllerComponent && sender && m_actor) {
        const u32 handle = m_fxControllerComponent->playFeedback(sender->getRef(), stim->getActionFromHit(),
                                                                 m_actor->getRef(), StringID());
        m_fxControllerComponent->setFXPos(handle, sender->getPos());
    }
    // Comes after the decrement so that the input shows the new damage stage. The last punch sends
    // stage 5 with the old phase here, and goToNextPhase then sends the new phase.
    updateAnimInputs();
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        cameras->addShake(StringID(PunchShake));
    spawnEyes();
    if (m_hitsLeft == 0)
        goToNextPhase();
}

// The division drops the remainder: of 10 needed, 10 left gives 4 - 40/10 = 0, 7 left gives 4 -
// 28/10 = 2, and 1 left gives 4 - 4/10 = 4. hitsLeft must not exceed hitsNeeded, or the unsigned
// subtraction could wrap; in the fight it starts equal and only falls.
u32 BigMama::damageStage(u32 hitsLeft, u32 hitsNeeded) {
    if (hitsLeft == 0)
        return 5;
    // Data with no punches needed never gets here with hits left; a zero
    // divisor is kept out all the same.
    return hitsNeeded ? 4u - (hitsLeft * 4u) / hitsNeeded : 0u;
}

void BigMama::updateAnimInputs() {
    const Bor_BigMamaAIComponent_Template* tpl = getMamaTemplate();
    bossSteps::setPhaseInput(m_animatedComponent, m_phase);
    setAIAnimInput(m_animatedComponent, StringID(DamageStageInput),
                   damageStage(m_hitsLeft, tpl ? tpl->m_hitsNeeded : 10u));
}

void BigMama::goToNextPhase() {
    ++m_phase;
    updateAnimInputs();
    playMusic();
}

// Unlike goToNextPhase, this starts no music.
void BigMama::goToPreviousPhase() {
    // Phase 0 wraps to the largest phase, as the unsigned step gives.
    --m_phase;
    updateAnimInputs();
}

void BigMama::playMusic() {
    const Bor_BigMamaAIComponent_Template* tpl = getMamaTemplate();
    if (tpl && bossSteps::playPhaseMusic(tpl->m_music, m_phase))
        ++m_musicPlayed;
}

// Phases 0 to 2 give weak point A, phase 3 and later give B; the final flag overrides the phase.
ActorRef BigMama::tobboFor(int final) const {
    if (final)
        return m_finalWeakPoint;
    return m_phase < WeakPointBPhase ? m_weakPointA : m_weakPointB;
}

// The weak point reports back with an EventTrigger of its own, which onEvent recognises by its
// sender.
void BigMama::triggerTobbo(int final) {
    Actor* tobbo = tobboFor(final).getActor();
    if (!tobbo || !m_actor)
        return;
    EventTrigger trigger;
    trigger.setSender(m_actor->getRef());
    trigger.m_activated = 1;
    trigger.setActivator(ObjectRef());
    tobbo->onEvent(&trigger);
}

void BigMama::startCine() {
    Actor* cine = m_cinematic.getActor();
    if (!cine || !m_actor)
        return;
    EventTrigger trigger;
    trigger.setSender(m_actor->getRef());
    trigger.setActivator(m_actor->getRef());
    trigger.m_activated = 1;
    cine->onEvent(&trigger);
}

// Changes neither the phase nor the punches left, so a second waking trigger does not restart the
// fight.
void BigMama::init() {
    if (m_actor)
        m_actor->enable();
    updateAnimInputs();
}

// The event goes out even when the target is unset, and m_ejections counts these calls, not the
// players reached.
void BigMama::ejectPlayers(const ActorRef& target) {
    Bor_EventBounceToLayer bounce(8.f, 10.f, 5.f, target.getObjectRef(), Vec2d(0.f, 0.f), 0);
    if (m_actor)
        bounce.setSender(m_actor->getRef());
    ++m_ejections;
    AIUtils::sendEventToLivePlayers(&bounce);
}

void BigMama::spawnEyes() {
    const Bor_BigMamaAIComponent_Template* tpl = getMamaTemplate();
    if (!tpl || !m_actor || !m_animLightComponent)
        return;
    const i32 bone = m_animLightComponent->getBoneIndex(tpl->m_eyeBone);
    Vec2d at;
    // A negative bone index has to be caught before the cast to u32 would turn it into a huge one.
    if (bone < 0 || !m_animLightComponent->getBonePos(u32(bone), at, 0))
        return;
    const Vec3d pos(at.x, at.y, m_actor->getDepth() + EyeDepthOffset);
    Scene* scene = m_actor->getScene();
    // All the eyes of one punch start at the same point; only those the generator really hands out
    // are counted.
    for (u32 i = 0; i < tpl->m_eyesPerHit; ++i)
        if (m_eyeGenerator.getSpawnee(scene, pos, 0.f))
            ++m_eyesThrown;
}

} // namespace ZOK
