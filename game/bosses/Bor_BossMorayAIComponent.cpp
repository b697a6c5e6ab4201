/*
 * Runs the moray's fight as a state machine on top of the snake base. A trigger moves
 * m_sequenceIndex on and starts that sequence; a tobbo hit stops it, and a hit on the last one
 * starts the death. Update picks the work by m_state: the sequence and between states use the base
 * update, while shrinking and retracting bypass it and place the body parts themselves. The death
 * passes from shrinking through retracting to finished, where the medal is asked for and the actor
 * disabled. The two death steps share m_deathTimer and the retract distances.
 */
#include "game/bosses/Bor_BossMorayAIComponent.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/bosses/Bor_BossMorayBodyPart.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/sequence/TweenComponent.h"

namespace ZOK {

typedef Bor_BossMorayAIComponent Moray;

void Bor_BossMorayAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_SnakeAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_sequenceTargetSpeed);
    serializer->Serialize(nullptr, m_sequenceAcceleration);
    serializer->Serialize(nullptr, m_shrinkDuration);
    serializer->Serialize(nullptr, m_shrinkLength);
    serializer->Serialize(nullptr, m_shakeFrequency);
    serializer->Serialize(nullptr, m_shakeAmplitude);
    serializer->Serialize(nullptr, m_retractDelay);
    serializer->Serialize(nullptr, m_unused);
    serializer->Serialize(nullptr, m_retractBlend1);
    serializer->Serialize(nullptr, m_retractBlend2);
    serializer->Serialize(nullptr, m_retractDistance);
    serializer->Serialize(nullptr, m_retractEndThreshold);
    serializer->Serialize(nullptr, m_splashPath);
    serializer->Serialize(nullptr, m_musics, flags);
}

ActorComponent* Bor_BossMorayAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Moray();
}

u32 Bor_BossMorayAIComponent_Template::getComponentClassCRC() const { return Moray::GetClassCRCStatic(); }

// Both triggers and the missile regions are paths resolved from the moray's actor at the time of
// use, so a target need not exist when this is read.
void Moray::Sequence::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_tweenSet);
    serializer->Serialize(nullptr, m_tobboBone);
    serializer->Serialize(nullptr, m_startTrigger);
    serializer->Serialize(nullptr, m_stopTrigger);
    serializer->Serialize(nullptr, m_missileRegions, flags);
}

void Moray::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_SnakeAIComponent::SerializeImpl(serializer, flags);
    // The sequences and the medal path are level data; other kinds of serialisation leave them
    // untouched.
    if (!(u32(flags) & u32(ESerializeFlag_DataOrEdit)))
        return;
    serializer->Serialize(nullptr, m_sequences, flags);
    serializer->Serialize(nullptr, m_medalPath);
}

const Bor_BossMorayAIComponent_Template* Moray::getMorayTemplate() const {
    return DynamicCast<Bor_BossMorayAIComponent_Template>(m_template);
}

const char* Moray::stateName(State state) {
    switch (state) {
    case State_Sequence:
        return "sequence";
    case State_Between:
        return "between";
    case State_Shrinking:
        return "shrinking";
    case State_Retracting:
        return "retracting";
    case State_Finished:
        return "finished";
    }
    return "unknown";
}

// Answers valid in every case, without consulting the base class.
void Moray::validate(int& valid) { valid = 1; }

void Moray::onActorLoaded(Pickable::HotReloadType type) {
    Bor_SnakeAIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_tween = m_actor->GetComponent<TweenComponent>();
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventBossTobbonHit::GetClassCRCStatic(), this);
    if (m_tween)
        AIUtils::setAlwaysActive(m_actor, 1);
    setTrajectoryLengthFactor(TrajectoryLengthFactor);
    const Bor_BossMorayAIComponent_Template* tpl = getMorayTemplate();
    if (tpl && !tpl->m_splashPath.isEmpty()) {
        // The generator has to be declared with the spawner here, before updateSplashFX asks it
        // for a splash.
        if (!Spawner::exists())
            Spawner::create();
        Spawner::instance()->declareNeedsSpawnee(m_actor, &m_splashGenerator, tpl->m_splashPath);
    }
    // Starting from the real state keeps a moray placed in water from splashing on its first
    // update.
    m_inWater = checkIsInWater() ? 1 : 0;
}

void Moray::onEvent(Event* event) {
    Bor_SnakeAIComponent::onEvent(event);
    if (!event)
        return;
    // The trigger test compares the exact class, so an event derived from EventTrigger does not
    // advance the fight. The hit test accepts derived classes.
    if (event->GetObjectClassCRC() == EventTrigger::GetClassCRCStatic())
        proccessTrigger();
    else if (DynamicCast<EventBossTobbonHit>(event))
        processTobboHit();
}

void Moray::proccessTrigger() {
    // A trigger that comes back while a sequence is being started is dropped; otherwise the index
    // would move on in the middle of startCurrentSequence.
    if (m_starting)
        return;
    ++m_sequenceIndex;
    // Music shares the sequence's index, and the entry after the last belongs to the death: with
    // three sequences, 0 to 2 accompany them and 3 the death.
    playMusic(u32(m_sequenceIndex));
    if (validSequence())
        startCurrentSequence(0);
}

void Moray::processTobboHit() {
    // A hit with no current step (none started yet, or past the last) has
    // no step to stop.
    if (!validSequence())
        return;
    ++m_tobboHits;
    // Stopping leaves the state at between, so startDeath must follow it: in the other order the
    // shrinking state would be overwritten at once.
    stopCurrentSequence();
    if (u32(m_sequenceIndex) + 1 == m_sequences.size()) {
        startDeath();
        playMusic(u32(m_sequenceIndex) + 1);
    }
}

void Moray::startCurrentSequence(int fireStartTrigger) {
    if (m_starting || !validSequence())
        return;
    // Set before anything that can call out, since the start trigger runs its target's handler
    // immediately. Every path from here must reach the reset at the end, or later triggers would
    // all be ignored.
    m_starting = 1;
    const Sequence& sequence = m_sequences[u32(m_sequenceIndex)];
    m_targetMultiplier = 1.f;
    m_speedMultiplier = 1.f;
    m_speed = 0.f;
    if (m_tween && sequence.m_tweenSet.isValid())
        m_tween->playSet(sequence.m_tweenSet);
    // Triggers received by proccessTrigger pass 0, so on that path the sequence's start trigger is
    // not sent.
    if (fireStartTrigger)
        triggerObject(sequence.m_startTrigger);
    disableCollision(0);
    if (m_state != State_Sequence)
        changeState(State_Sequence);
    m_starting = 0;
}

void Moray::stopCurrentSequence() {
    if (!validSequence())
        return;
    if (m_tween)
        m_tween->queueSet(0xFFFFFFFFu);
    // Uses the index of the sequence being stopped, which moves on only with the next trigger.
    // Body collision stays off from here until a sequence starts again.
    triggerObject(m_sequences[u32(m_sequenceIndex)].m_stopTrigger);
    disableCollision(1);
    changeState(State_Between);
}

void Moray::startDeath() {
    // The class is checked before the static cast because the snake can hold body parts of other
    // classes, which take no part in this call.
    for (u32 i = 0; i < m_liveParts.size(); ++i)
        if (m_liveParts[i] && m_liveParts[i]->IsClassCRC(Bor_BossMorayBodyPart::GetClassCRCStatic()))
            static_cast<Bor_BossMorayBodyPart*>(m_liveParts[i])->startDeath();
    changeState(State_Shrinking);
}

void Moray::changeState(State state) {
    m_state = state;
    // Both death states stand still as far as the base's speed goes; movement then comes only from
    // the distances computed in their update steps.
    if (state == State_Shrinking || state == State_Retracting) {
        m_targetMultiplier = 0.f;
        m_speedMultiplier = 0.f;
        m_targetSpeed = 0.f;
        m_speed = 0.f;
    } else if (state == State_Finished && m_actor) {
        // The medal request comes before the actor is disabled. With a path that leads to no
        // actor, the moray is still disabled but no medal is shown.
        if (Actor* medal = DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromRelativePath(m_actor, m_medalPath)))
            Bor_AIUtils::showBossMedal(ActorRef(medal->getRef()), ActorRef(m_actor->getRef()));
        m_actor->disable();
    }
}

const StringID& Moray::getCurrentTobbo() const {
    // Static because the function returns a reference, which must outlive the call when there is
    // no current sequence.
    static const StringID none;
    return validSequence() ? m_sequences[u32(m_sequenceIndex)].m_tobboBone : none;
}

// Follows the path to a frieze and returns that frieze's visual polyline, which stays the frieze's
// property. An index past the list, a path to something else or a frieze without a polyline gives
// null.
PolyLine* Moray::getMissileRegion(u32 i) const {
    if (!validSequence() || !m_actor)
        return nullptr;
    const Sequence& sequence = m_sequences[u32(m_sequenceIndex)];
    if (i >= sequence.m_missileRegions.size())
        return nullptr;
    const Frise* frieze =
        DynamicCast<Frise>(SceneObjectPathUtils::getObjectFromRelativePath(m_actor, sequence.m_missileRegions[i]));
    if (!frieze)
        return nullptr;
    return DynamicCast<PolyLine>(frieze->getVisualPolylineRef().getObject());
}

void Moray::triggerObject(const ObjectPath& path) {
    if (!m_actor)
        return;
    Pickable* target = SceneObjectPathUtils::getObjectFromRelativePath(m_actor, path);
    if (!target)
        return;
    EventTrigger trigger;
    trigger.setSender(m_actor->getRef());
    trigger.m_activator = m_actor->getRef();
    trigger.m_activated = 1;
    // The handler runs before this call returns, which is why the event can live on the stack and
    // why the target may call back into the moray.
    target->onEvent(&trigger);
}

void Moray::disableCollision(int disable) {
    for (u32 i = 0; i < m_liveParts.size(); ++i)
        if (Actor* actor = Bor_BossMorayBodyPart::partActor(m_liveParts[i]))
            AIUtils::disableCollision(actor, disable);
}

void Moray::Update(f32 dt) {
    const Bor_BossMorayAIComponent_Template* tpl = getMorayTemplate();
    if (!tpl)
        return;
    switch (m_state) {
    case State_Sequence:
        Bor_SnakeAIComponent::Update(dt);
        updateSplashFX();
        break;
    case State_Between: {
        // The first part as a moray part: another class is never playing its
        // weak-point hit.
        BodyPartBase* first = m_liveParts.empty() ? nullptr : m_liveParts[0];
        const bool hit =
            first && first->IsClassCRC(Bor_BossMorayBodyPart::GetClassCRCStatic()) &&
            static_cast<Bor_BossMorayBodyPart*>(first)->getState() == Bor_BossMorayBodyPart::State_TobboHit;
        // The speeds are set before the base update so that it works with them in this frame.
        // While the first part plays its hit the moray is held still; afterwards only the target
        // multiplier returns to 1, and m_speedMultiplier is not set here.
        if (hit) {
            m_targetMultiplier = 0.f;
            m_speedMultiplier = 0.f;
        } else {
            m_targetMultiplier = 1.f;
            m_targetSpeed = tpl->m_sequenceTargetSpeed;
            m_acceleration = tpl->m_sequenceAcceleration;
        }
        Bor_SnakeAIComponent::Update(dt);
        updateSplashFX();
    } break;
    case State_Shrinking:
        updateShrinkAndShake(dt);
        break;
    case State_Retracting:
        updateRetract(dt);
        break;
    case State_Finished:
        break;
    }
}

void Moray::updateShrinkAndShake(f32 dt) {
    const Bor_BossMorayAIComponent_Template* tpl = getMorayTemplate();
    if (!tpl)
        return;
    // Without valid body parts the step is skipped and the timer does not advance, so the shrink
    // resumes where it was.
    if (!validateBodyParts(dt)) {
        m_polyline.deactivate();
        return;
    }
    const f32 duration = tpl->m_shrinkDuration;
    m_deathTimer = std::min(m_deathTimer + dt, duration);
    // A duration at or below 0 ends the shrink at once (k would divide by 0).
    const f32 k = duration > 0.f ? std::sin(MTH_PIBY2 * m_deathTimer / duration) : 1.f;
    const u32 n = m_liveParts.size();
    f32 shrink = 0.f;
    // The first and last parts keep their length. The sine starts fast and settles: at half the
    // duration k is about 0.71, so a part of length 2 shrinking to 0.5 measures about 0.94 and
    // adds 1.06 to the total.
    for (u32 i = 1; i + 1 < n; ++i) {
        BodyPartBase* part = m_liveParts[i];
        const f32 base = part->m_template ? part->m_template->m_length : 0.f;
        part->m_scaledLength = base + k * (tpl->m_shrinkLength - base);
        shrink += base - part->m_scaledLength;
    }
    positionBodyPartsOnTrajectory(shrink);
    // Both distances follow the shrink so that the retract starts from the place where the shrink
    // ended, without a jump.
    m_retract1 = shrink;
    m_retract2 = shrink;
    for (u32 i = 0; i + 1 < n; ++i) {
        BodyPartBase* part = m_liveParts[i];
        if (!part->IsClassCRC(Bor_BossMorayBodyPart::GetClassCRCStatic()))
            continue;
        Actor* actor = Bor_BossMorayBodyPart::partActor(part);
        if (!actor)
            continue;
        // Spreads one full wave over the body: with 8 parts, part 2 is a quarter turn ahead of
        // part 0. The offset is added after the parts are placed on the trajectory, to this
        // frame's position.
        const f32 phase = m_deathTimer * tpl->m_shakeFrequency + MTH_2PI * f32(i) / f32(n);
        const f32 offset = std::sin(phase) * tpl->m_shakeAmplitude;
        actor->set2DPos(actor->get2DPos() + AIUtils::getLookDir(actor) * offset);
    }
    if (duration <= 0.f || m_deathTimer >= duration) {
        // The retract uses the same timer for its delay, so it has to start from 0.
        m_deathTimer = 0.f;
        changeState(State_Retracting);
    }
}

void Moray::updateRetract(f32 dt) {
    const Bor_BossMorayAIComponent_Template* tpl = getMorayTemplate();
    if (!tpl)
        return;
    if (!validateBodyParts(dt)) {
        m_polyline.deactivate();
        return;
    }
    if (m_deathTimer < tpl->m_retractDelay) {
        m_deathTimer += dt;
        return;
    }
    const f32 goal = m_distanceOnSegment + tpl->m_retractDistance;
    // Two blends in a row soften the start: the first distance chases the goal and the second
    // chases the first. With both at 2, a goal of 10 and blends of 0.5, they become 6 and 4, then
    // 8 and 6. Only the second one places the body.
    m_retract1 += (goal - m_retract1) * tpl->m_retractBlend1;
    m_retract2 += (m_retract1 - m_retract2) * tpl->m_retractBlend2;
    positionBodyPartsOnTrajectory(m_retract2);
    // The distance closes by fractions, so the end is a tolerance; the strict comparison means a
    // threshold of 0 would never end the retract.
    if (std::fabs(m_retract2 - goal) < tpl->m_retractEndThreshold)
        changeState(State_Finished);
}

void Moray::updateSplashFX() {
    const Bor_BossMorayAIComponent_Template* tpl = getMorayTemplate();
    if (!tpl || tpl->m_splashPath.isEmpty() || !m_actor)
        return;
    const bool inWater = checkIsInWater();
    // Only the change from dry to wet splashes, not staying in the water or leaving it. The state
    // is stored below even when the generator gives no actor, so a missed splash is not tried
    // again.
    if (!m_inWater && inWater) {
        if (Actor* splash = m_splashGenerator.getSpawnee(m_actor->getScene(), m_actor->getPos(), 0.f)) {
            splash->setAngle(m_actor->getAngle());
            splash->setScale(m_actor->getScale());
            ++m_splashes;
        }
    }
    m_inWater = inWater ? 1 : 0;
}

bool Moray::checkIsInWater() const {
    if (!m_actor)
        return false;
    AIUtils::PolylineRegionList regions;
    AIUtils::getPolylineRegions(DepthRange(m_actor->getDepth()), m_actor->get2DPos(), regions);
    // Only regions found at the actor's own depth and position are looked at, and one of the water
    // type counts only while its polyline still resolves.
    for (u32 i = 0; i < regions.size(); ++i)
        if (regions[i].m_regionType.getId() == WaterRegionType && regions[i].m_polyline.getObject())
            return true;
    return false;
}

void Moray::playMusic(u32 i) {
    const Bor_BossMorayAIComponent_Template* tpl = getMorayTemplate();
    // An index past the list is ignored and the current music goes on. That includes a negative
    // sequence index, which becomes a huge number as u32.
    if (!tpl || i >= tpl->m_musics.size())
        return;
    if (EventManager* events = EventManager::instance()) {
        // A copy is sent because the template is const here and the broadcast takes a modifiable
        // event. m_lastMusic changes only when something was really broadcast.
        EventPlayMusic music = tpl->m_musics[i];
        events->broadcastEvent(&music);
        m_lastMusic = i32(i);
    }
}

} // namespace ZOK
