/*
 * Runs a one-way sequence from idle through warning and eruption to empty, launching the inherited
 * children on the way. Events and checkpoint loads request states, while Update moves the timed
 * phases on; both go through setState, which performs the entry effects of each state. The phase
 * timers and started flags set there also feed the animation inputs, which the animated component
 * asks for through updateAnimInput.
 */
#include "game/doors/Bor_GeyserComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

// --- template ----------------------------------------------------------------------------

void Bor_GeyserComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_ChildLaunchComponent_Template::SerializeImpl(serializer, flags);
    // The launcher's fields come first and these follow in the order the header lists; keep the
    // two in step.
    serializer->Serialize(nullptr, m_warningDuration);
    serializer->Serialize(nullptr, m_eruptionDuration);
    serializer->Serialize(nullptr, m_cameraShake);
    serializer->Serialize(nullptr, m_warningSpawnPath);
    serializer->Serialize(nullptr, m_warningSpawnOffset);
    serializer->Serialize(nullptr, m_eruptionSpawnPath);
    serializer->Serialize(nullptr, m_eruptionSpawnOffset);
    serializer->Serialize(nullptr, m_idleAnim);
    serializer->Serialize(nullptr, m_warningAnim);
    serializer->Serialize(nullptr, m_eruptionAnim);
    serializer->Serialize(nullptr, m_emptyAnim);
}

ActorComponent* Bor_GeyserComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_GeyserComponent();
}

u32 Bor_GeyserComponent_Template::getComponentClassCRC() const { return Bor_GeyserComponent::GetClassCRCStatic(); }

// --- lifecycle ---------------------------------------------------------------------------

const char* Bor_GeyserComponent::stateName(State_t state) {
    // State_None and any value outside the enum both reach the final return.
    switch (state) {
    case State_Idle:
        return "Idle";
    case State_Warning:
        return "Warning";
    case State_Erupting:
        return "Erupting";
    case State_Empty:
        return "Empty";
    case State_None:
        break;
    }
    return "None";
}

void Bor_GeyserComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_ChildLaunchComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_animatedComponent = m_actor->GetComponent<AnimatedComponent>();
    // Makes this component the source of the animation's inputs; without it updateAnimInput would
    // not be called for them.
    if (m_animatedComponent)
        m_animatedComponent->setUpdateAnimInput(this);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    const Bor_GeyserComponent_Template* tpl = getGeyserTemplate();
    // The spawner is fetched, or created if there is none yet, only when at least one effect path
    // is set.
    if (tpl && (!tpl->m_warningSpawnPath.isEmpty() || !tpl->m_eruptionSpawnPath.isEmpty())) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        // The validity test keeps a generator that is already set up from being declared again
        // when the actor is reloaded. The generator's address is handed over, so it must stay a
        // member and not become a local.
        if (spawner && !tpl->m_warningSpawnPath.isEmpty() && !m_warningSpawner.isValid())
            spawner->declareNeedsSpawnee(m_actor, &m_warningSpawner, tpl->m_warningSpawnPath);
        if (spawner && !tpl->m_eruptionSpawnPath.isEmpty() && !m_eruptionSpawner.isValid())
            spawner->declareNeedsSpawnee(m_actor, &m_eruptionSpawner, tpl->m_eruptionSpawnPath);
    }
    // On the first load m_state is still State_None, so setState does not return early and the
    // idle animation starts.
    setState(State_Idle);
}

void Bor_GeyserComponent::onCheckpointLoaded() {
    Bor_ChildLaunchComponent::onCheckpointLoaded();
    // Goes straight to Empty without playing the warning or eruption, and the same setState branch
    // turns the collision off.
    if (!canLaunch())
        setState(State_Empty);
}

// The launcher sees every event first, including replayed triggers. Only Idle reacts below, so a
// second trigger during the warning does not restart its timer, and an empty geyser does not erupt
// again.
void Bor_GeyserComponent::onEvent(Event* event) {
    Bor_ChildLaunchComponent::onEvent(event);
    // A firing replayed at checkpoint load does not set the geyser off.
    if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event))
        if (!trigger->m_fromCheckpoint && m_state == State_Idle)
            setState(State_Warning);
}

// --- states ------------------------------------------------------------------------------

void Bor_GeyserComponent::setAnim(const StringID& anim) {
    // An unset animation id leaves the current animation playing.
    if (m_animatedComponent && anim.isValid())
        m_animatedComponent->setAnim(anim);
}

// The offset is added along the world axes, without the geyser's angle or flip: a geyser at (5, 1,
// 0) with offset (0, 2, 0) spawns at (5, 3, 0). The effect actor is then started with a trigger
// naming the geyser as sender; no activator is set here.
void Bor_GeyserComponent::spawnAndTrigger(SpawneeGenerator& spawner, const Vec3d& offset) {
    if (!spawner.isValid() || !m_actor)
        return;
    const Vec3d& at = m_actor->getPos();
    Actor* spawned =
        spawner.getSpawnee(m_actor->getScene(), Vec3d(at.x + offset.x, at.y + offset.y, at.z + offset.z), 0.f);
    if (!spawned)
        return;
    EventTrigger trigger;
    trigger.setSender(m_actor->getRef());
    trigger.m_activated = 1;
    spawned->onEvent(&trigger);
}

// Asking for the current state does nothing, so entry effects run once per change. m_state is
// assigned after the switch, which means code called from a branch still sees the old state.
void Bor_GeyserComponent::setState(State_t state) {
    if (state == m_state)
        return;
    const Bor_GeyserComponent_Template* tpl = getGeyserTemplate();
    switch (state) {
    case State_Idle:
        if (tpl)
            setAnim(tpl->m_idleAnim);
        break;
    case State_Warning:
        m_warningTime = 0.f;
        // The flag stays set after the phase ends, so with a duration of 0 the phase's input
        // remains at 1.
        m_warningStarted = true;
        if (tpl) {
            setAnim(tpl->m_warningAnim);
            if (tpl->m_cameraShake.isValid())
                if (CameraControllerManager* cameras = CameraControllerManager::instance())
                    cameras->addShake(tpl->m_cameraShake);
            spawnAndTrigger(m_warningSpawner, tpl->m_warningSpawnOffset);
        }
        break;
    case State_Erupting:
        m_eruptionTime = 0.f;
        m_eruptionStarted = true;
        if (tpl) {
            setAnim(tpl->m_eruptionAnim);
            spawnAndTrigger(m_eruptionSpawner, tpl->m_eruptionSpawnOffset);
        }
        break;
    case State_Empty:
        if (tpl)
            setAnim(tpl->m_emptyAnim);
        // Needs no template, unlike the animation above it.
        if (m_actor)
            AIUtils::disableCollision(m_actor, 1);
        break;
    case State_None:
        break;
    }
    m_state = state;
}

// With a group starting at index 2 of five children, the first two go singly and the rest
// together, which makes 3 launches; without a group it is 5. The child count is not consulted when
// a group is set.
u32 Bor_GeyserComponent::getLaunchesNeeded() const {
    return m_launchAllFrom != NoGroup ? m_launchAllFrom + 1 : getChildCount();
}

void Bor_GeyserComponent::Update(f32 dt) {
    Bor_ChildLaunchComponent::Update(dt);
    const Bor_GeyserComponent_Template* tpl = getGeyserTemplate();
    if (!tpl)
        return;
    if (m_state == State_Warning) {
        m_warningTime += dt;
        // The comparison is strict, so even a warning of duration 0 takes one update. With nothing
        // to launch the eruption is skipped, which also keeps n from being 0 in the division
        // below.
        if (m_warningTime > tpl->m_warningDuration)
            setState(getLaunchesNeeded() == 0 ? State_Empty : State_Erupting);
    } else if (m_state == State_Erupting) {
        const u32 n = getLaunchesNeeded();
        // m_nextLaunchTime starts at 0, so the first launch comes on the first eruption update.
        // With a duration of 2 and n = 4, the next ones are due at 0.5, 1 and 1.5. Each update
        // launches at most once, at the first frame at or after the due time.
        if (m_eruptionTime >= m_nextLaunchTime) {
            launch();
            // n is never 0 here: a geyser without children goes straight to
            // Empty.
            m_nextLaunchTime = n ? tpl->m_eruptionDuration / f32(n) * f32(m_launchedCount) : 0.f;
        }
        // Time is added after the launch test, so an eruption of duration 0 still gets one launch
        // before it becomes Empty.
        m_eruptionTime += dt;
        if (m_eruptionTime > tpl->m_eruptionDuration)
            setState(State_Empty);
    }
}

// --- animation inputs --------------------------------------------------------------------

f32 Bor_GeyserComponent::phaseProgress(f32 time, f32 duration, bool started) {
    // The ratio is not clamped: 0.5 of 2 seconds gives 0.25, and the frame that ends a phase can
    // leave it slightly above 1. The test also avoids dividing by 0.
    if (duration > 0.f)
        return time / duration;
    return started ? 1.f : 0.f;
}

void Bor_GeyserComponent::updateAnimInput() {
    const Bor_GeyserComponent_Template* tpl = getGeyserTemplate();
    if (!m_animatedComponent || !tpl)
        return;
    // Held by reference, so the values are written directly into the animated component.
    SafeArray<Input>& inputs = m_animatedComponent->getInputs();
    // A negative index means the animation has no such input. Each input is looked up separately,
    // so an animation may use just one of them.
    const i32 warning = m_animatedComponent->findInputIndex(StringID(WarningInput));
    if (warning >= 0 && u32(warning) < inputs.size())
        inputs[u32(warning)].setFromF32(phaseProgress(m_warningTime, tpl->m_warningDuration, m_warningStarted));
    // The timers are not cleared on leaving a phase, so both inputs hold their last values once
    // the geyser is Empty.
    const i32 eruption = m_animatedComponent->findInputIndex(StringID(EruptionInput));
    if (eruption >= 0 && u32(eruption) < inputs.size())
        inputs[u32(eruption)].setFromF32(phaseProgress(m_eruptionTime, tpl->m_eruptionDuration, m_eruptionStarted));
}

} // namespace ZOK
