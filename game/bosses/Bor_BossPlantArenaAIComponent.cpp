/*
 * Runs a fight in phases, driven by triggers and animation markers. The first activated trigger
 * starts it; a trigger from the weak point's actor moves it to the next phase, which selects the
 * animation input and the music. Markers show or hide the weak point, start the ending, disable
 * the actor or shake the camera. Once started, Update applies root motion and then pins the weak
 * point to the bone chosen when it was last shown.
 */
#include "game/bosses/Bor_BossPlantArenaAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor_Template.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/SequenceEvents.h"
#include "game/ai/Bor_AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

typedef Bor_BossPlantArenaAIComponent Arena;

void Bor_BossPlantArenaAIComponent_Template::TobboBone::Serialize(CSerializerObject* serializer,
                                                                  ESerializeFlags flags) {
    // If the group does not open, the bone keeps the value it had.
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_bone);
    serializer->CloseObjectGroup();
}

void Bor_BossPlantArenaAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_startCinematic);
    serializer->Serialize(nullptr, m_tobboBones, flags);
    serializer->Serialize(nullptr, m_music, flags);
}

ActorComponent* Bor_BossPlantArenaAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Arena();
}

u32 Bor_BossPlantArenaAIComponent_Template::getComponentClassCRC() const { return Arena::GetClassCRCStatic(); }

const Bor_BossPlantArenaAIComponent_Template* Arena::getArenaTemplate() const {
    return DynamicCast<Bor_BossPlantArenaAIComponent_Template>(m_template);
}

void Arena::onActorLoaded(Pickable::HotReloadType type) {
    AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    // Fills the weak point and medal references, on which recognising the phase trigger, placing
    // the weak point and showing the medal depend.
    getChildren();
    // An actor that starts disabled is switched off here and enabled again by init.
    if (const Actor_Template* actorTpl = m_actor->getTemplate())
        if (actorTpl->getStartsDisabled())
            m_actor->disable();
}

void Arena::getChildren() {
    // Each tag is paired with the member to fill. The count passed below must match the number of
    // slots, and setPartner uses the same tags.
    const bossSteps::TargetSlot slots[] = {{WeakPointTag, &m_weakPoint}, {MedalTag, &m_medal}};
    bossSteps::findTargetChildren(m_actor, slots, 2);
}

void Arena::setPartner(u32 tag, const ActorRef& actor) {
    if (tag == WeakPointTag)
        m_weakPoint = actor;
    else if (tag == MedalTag)
        m_medal = actor;
}

void Arena::onEvent(Event* event) {
    AIComponent::onEvent(event);
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        onGameplayEvent(marker);
    } else if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        const ObjectRef& sender = trigger->getSender();
        // Tested before m_activated, so any trigger from the weak point advances the phase, even
        // one that is not activated. The validity test keeps an empty sender from matching an
        // empty weak point reference.
        if (sender.isValid() && sender == m_weakPoint.getObjectRef())
            goToNextPhase();
        else if (trigger->m_activated)
            init();
    }
}

// Keeps the current phase rather than going back to the first. Setting m_started stops Update from
// disabling the actor again.
void Arena::init() {
    updateAnimInputs();
    playMusic();
    if (m_actor)
        m_actor->enable();
    m_started = 1;
}

void Arena::goToNextPhase() {
    // Cleared so that the next weak point marker shows it again, with the new phase's bone,
    // instead of hiding it.
    m_weakPointShown = 0;
    // There is no upper limit here, so whatever indexes a list by phase has to check the range, as
    // updateTobbo does.
    ++m_phase;
    updateAnimInputs();
    playMusic();
}

void Arena::updateAnimInputs() { bossSteps::setPhaseInput(m_animatedComponent, u32(m_phase)); }

void Arena::playMusic() {
    const Bor_BossPlantArenaAIComponent_Template* tpl = getArenaTemplate();
    // A negative phase is beyond the list, as the unsigned compare gives.
    if (tpl)
        bossSteps::playMusicAt(tpl->m_music, u32(m_phase));
}

void Arena::onGameplayEvent(AnimGameplayEvent* event) {
    switch (event->m_name.getId()) {
    case DisableMarker:
        if (m_actor)
            m_actor->disable();
        break;
    // Both markers do the same thing: each one flips the weak point between shown and hidden.
    case WeakPointMarker:
    case OtherWeakPointMarker:
        triggerTobbo();
        break;
    case CinematicMarker:
        startCine();
        break;
    default:
        bossSteps::shakeCameraForMarker(event->m_name.getId());
        break;
    }
}

void Arena::triggerTobbo() {
    m_weakPointShown = m_weakPointShown ? 0 : 1;
    // The bone is chosen only on showing. If it is shown in phase 1 and the phase then becomes 2,
    // it stays on bone 1 until the next showing.
    if (m_weakPointShown)
        m_boneIndex = m_phase;
    Actor* tobbo = m_weakPoint.getActor();
    if (!tobbo || !m_actor)
        return;
    EventTrigger trigger;
    trigger.setSender(m_actor->getRef());
    trigger.setActivator(ObjectRef());
    // The same activated trigger is sent for showing and for hiding, so the event itself does not
    // tell which one is meant.
    trigger.m_activated = 1;
    tobbo->onEvent(&trigger);
}

void Arena::Update(f32 dt) {
    AIComponent::Update(dt);
    // Until init has run, each Update disables the actor again, even if something else enabled it.
    if (!m_started) {
        if (m_actor)
            m_actor->disable();
        return;
    }
    updateAnim();
    updateTobbo(dt);
}

void Arena::updateAnim() { bossSteps::stepRootMotion(m_actor, m_animLightComponent); }

// Returns 1 only when the weak point was placed. Every 0 leaves it at its last position and angle.
int Arena::updateTobbo(f32 dt) {
    const Bor_BossPlantArenaAIComponent_Template* tpl = getArenaTemplate();
    Actor* tobbo = m_weakPoint.getActor();
    if (!tpl || !tobbo || !m_actor || !m_animLightComponent)
        return 0;
    // Past the end of the bone list there is no bone, as for a bone the
    // skeleton lacks.
    if (m_boneIndex < 0 || u32(m_boneIndex) >= u32(tpl->m_tobboBones.size()))
        return 0;
    const i32 bone = m_animLightComponent->getBoneIndex(tpl->m_tobboBones[u32(m_boneIndex)].m_bone);
    Vec2d start, end;
    // Both ends of the bone are needed: the first gives the position, and the line from first to
    // second gives the angle.
    if (bone < 0 || !m_animLightComponent->getBonePos(u32(bone), start, 0) ||
        !m_animLightComponent->getBonePos(u32(bone), end, 1))
        return 0;
    tobbo->setPos(Vec3d(start.x, start.y, m_actor->getDepth() + WeakPointDepthOffset));
    const f32 angle = bossSteps::signedAngle(end - start);
    tobbo->setAngle(angle);
    tobbo->setFlipped(m_actor->isFlipped());
    // The angle that stays is the bone's less a quarter turn, so a bone angle of pi / 2 gives 0.
    // It is set after the flip.
    tobbo->setAngle(angle - 1.5707963267948966f);
    return 1;
}

void Arena::startCine() {
    const Bor_BossPlantArenaAIComponent_Template* tpl = getArenaTemplate();
    if (!tpl || !m_actor)
        return;
    // The template chooses the ending: play the linked sequences, or show the medal. Without a
    // link component the first does nothing and is not counted.
    if (tpl->m_startCinematic) {
        LinkComponent* links = m_actor->GetComponent<LinkComponent>();
        if (!links)
            return;
        EventSequenceControl control;
        control.m_state = EventSequenceControl::State_Play;
        links->sendEventToChildren(&control, 0);
        ++m_cinematics;
    } else {
        Bor_AIUtils::showBossMedal(m_medal, ActorRef(m_actor));
        ++m_medals;
    }
}

} // namespace ZOK
