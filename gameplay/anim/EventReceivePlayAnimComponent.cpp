/*
 * Turns hits into the motion of an animation cursor that runs from a resting position up to 1.
 * onEvent only counts trigger events; at the next Update, updateSpeed turns the count into speed
 * or lets the speed decay, and updatePos moves the cursor. When the push has died down, an
 * optional wait and an optional timed return bring the cursor back. Update then passes the cursor
 * to the animation and the speed to the sound. A phantom moved along with the actor decides which
 * stims count.
 */
#include "gameplay/anim/EventReceivePlayAnimComponent.h"

#include <algorithm>
#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

namespace {
const EventReceivePlayAnimComponent_Template* pushTemplate(const TemplateActorComponent* t) {
    return DynamicCast<EventReceivePlayAnimComponent_Template>(t);
}
const StringID& pushSpeedInput() {
    static const StringID s_SndSpeedInput("Speed");
    return s_SndSpeedInput;
}
const StringID& pushStartFx() {
    static const StringID s_StartInput("Start");
    return s_StartInput;
}
} // namespace

EventReceivePlayAnimComponent::~EventReceivePlayAnimComponent() { clear(); }

void EventReceivePlayAnimComponent::clear() {
    if (!m_phantom)
        return;
    PhysWorld* world = PhysWorld::instance();
    if (world) {
        // The phantom leaves the world before it is freed, and only if it was inserted.
        if (m_phantomInserted)
            world->removePhantom(m_phantom);
        world->deallocPhantom(m_phantom);
    }
    m_phantomInserted = 0;
    m_phantom = nullptr;
}

void EventReceivePlayAnimComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // Only the resting position is stored; the cursor is set from it when the actor becomes
    // active.
    serializer->Serialize(nullptr, m_restCursor);
}

void EventReceivePlayAnimComponent::onActorLoaded(Pickable::HotReloadType) {
    const EventReceivePlayAnimComponent_Template* tpl = pushTemplate(m_template);
    if (!m_actor || !tpl)
        return;
    // A repeated load keeps the phantom already allocated. Insertion into the world waits for
    // onBecomeActive.
    if (tpl->m_shape && !m_phantom) {
        if (PhysWorld* world = PhysWorld::instance()) {
            PhysPhantomInitCommonInfo info;
            info.m_pos = m_actor->get2DPos() + tpl->m_shapeOffset;
            info.m_angle = m_actor->getAngle();
            info.m_owner = m_actor->getRef();
            info.m_shape = tpl->m_shape;
            info.m_group = ECollisionGroup(4);
            m_phantom = world->allocPhantom(info);
        }
    }
    if (tpl->m_triggerEvent)
        m_actor->registerEvent(tpl->m_triggerEvent->GetObjectClassCRC(), this);
    if (tpl->m_resetEvent)
        m_actor->registerEvent(tpl->m_resetEvent->GetObjectClassCRC(), this);
    m_animLightComponent = m_actor->GetComponent<AnimLightComponent>();
    if (m_animLightComponent) {
        // This component advances and evaluates the animation itself.
        m_animLightComponent->m_externalDraw = 1;
        m_animLightComponent->m_autoUpdateTime = 0;
    }
    m_soundComponent = m_actor->GetComponent<SoundComponent>();
    m_fxControllerComponent = m_actor->GetComponent<FXControllerComponent>();
}

void EventReceivePlayAnimComponent::onBecomeActive() {
    if (m_phantom && !m_phantomInserted && m_actor) {
        if (PhysWorld* world = PhysWorld::instance()) {
            world->insertPhantom(m_phantom, m_actor->getDepth());
            m_phantomInserted = 1;
        }
    }
    m_cursor = m_restCursor;
}

void EventReceivePlayAnimComponent::onBecomeInactive() {
    if (m_phantom && m_phantomInserted) {
        if (PhysWorld* world = PhysWorld::instance())
            world->removePhantom(m_phantom);
        m_phantomInserted = 0;
    }
}

void EventReceivePlayAnimComponent::onEvent(Event* event) {
    const EventReceivePlayAnimComponent_Template* tpl = pushTemplate(m_template);
    if (!tpl)
        return;
    if (tpl->m_triggerEvent && event->IsClassCRC(tpl->m_triggerEvent->GetObjectClassCRC())) {
        bool counts = true;
        // A stim counts only when it touched this component's own phantom.
        if (EventStim* stim = DynamicCast<EventStim>(event))
            counts = m_phantom && stim->getPhantom() == m_phantom->getRef();
        // In single-hit mode the count stays at 1 however many triggers arrive before the next
        // update; otherwise each one adds to the push.
        if (counts)
            m_hitCount = tpl->m_singleHit ? 1u : m_hitCount + 1u;
    }
    // Lowers the floor only; the cursor itself comes down in later updates.
    if (tpl->m_resetEvent && event->IsClassCRC(tpl->m_resetEvent->GetObjectClassCRC()))
        m_restCursor = 0.f;
}

// Prepares a return that takes longer the further the cursor has gone: with times 1 and 3 and the
// cursor at 0.5, it lasts 1 + 0.5 * 2 = 2 seconds. A minimum of 0, or a maximum not above the
// minimum, leaves the duration at 0, and updatePos then goes on moving the cursor by speed.
void EventReceivePlayAnimComponent::setResetTime() {
    const EventReceivePlayAnimComponent_Template* tpl = pushTemplate(m_template);
    if (tpl && tpl->m_minReturnTime != 0.f && tpl->m_maxReturnTime > tpl->m_minReturnTime) {
        m_returnTimer = 0.f;
        m_returnStartCursor = m_cursor;
        m_returnDuration = tpl->m_minReturnTime + m_cursor * (tpl->m_maxReturnTime - tpl->m_minReturnTime);
    } else {
        m_returnTimer = 0.f;
        m_returnStartCursor = 0.f;
        m_returnDuration = 0.f;
    }
}

void EventReceivePlayAnimComponent::updateSpeed(f32 dt) {
    const EventReceivePlayAnimComponent_Template* tpl = pushTemplate(m_template);
    if (!tpl)
        return;
    if (m_hitCount != 0) {
        // Hits add up but stop at the maximum: from speed 0, three hits of 0.5 with a maximum of 1
        // give 1, not 1.5.
        m_speed = std::min(m_speed + f32(m_hitCount) * tpl->m_speedPerHit, tpl->m_maxSpeed);
        // A single hit stays pending until updatePos sees the cursor away from 0.
        if (!tpl->m_singleHit)
            m_hitCount = 0;
        m_returnTimer = 0.f;
        return;
    }
    const bool wasPositive = m_speed > 0.f;
    // The speed does not decay while a wait or a timed return is running. Otherwise it falls as
    // far as the minimum, and a negative minimum drives the cursor back.
    if (m_waitTimer == 0.f && m_returnTimer == 0.f)
        m_speed = std::max(m_speed - dt * tpl->m_deceleration, tpl->m_minSpeed);
    // True only in the step in which the speed runs out, so the wait or the return starts once per
    // push.
    if (wasPositive && !(m_speed > 0.f)) {
        if (tpl->m_waitTime != 0.f) {
            m_waitTimer = tpl->m_waitTime;
            m_speed = 0.f;
        } else {
            m_waitTimer = 0.f;
            setResetTime();
        }
    } else if (m_waitTimer != 0.f) {
        m_waitTimer = std::max(m_waitTimer - dt, 0.f);
        if (m_waitTimer == 0.f)
            setResetTime();
    }
}

void EventReceivePlayAnimComponent::updatePos(f32 dt) {
    const EventReceivePlayAnimComponent_Template* tpl = pushTemplate(m_template);
    if (!tpl)
        return;
    const f32 oldCursor = m_cursor;
    // Kept because the clamps below may zero the speed before the bounce needs it.
    const f32 oldSpeed = m_speed;
    if (m_returnDuration != 0.f) {
        m_returnTimer = std::min(m_returnTimer + dt, m_returnDuration);
        if (m_returnTimer >= m_returnDuration) {
            m_returnTimer = 0.f;
            m_returnDuration = 0.f;
            m_cursor = m_restCursor;
        } else {
            // Linear fall from where the return began: from 0.8, a quarter of the way through
            // gives 0.6.
            m_cursor = m_returnStartCursor * (1.f - m_returnTimer / m_returnDuration);
        }
    } else {
        m_cursor = std::min(std::max(oldCursor + oldSpeed * dt, m_restCursor), 1.f);
        if (m_cursor == m_restCursor)
            m_speed = std::max(m_speed, 0.f);
        if (m_cursor == 1.f)
            m_speed = std::min(m_speed, 0.f);
    }
    // The clamp yields exactly 1 at the end, so equality is enough. Once locked, Update no longer
    // calls this method, so the lock cannot be released here.
    if (tpl->m_lockAtEnd)
        m_locked = m_cursor == 1.f ? 1 : 0;
    // With the cursor off 0 the pending hit is used up; kept longer, it would add its speed again
    // at every update.
    if (tpl->m_singleHit && m_cursor != 0.f && m_hitCount != 0)
        m_hitCount = 0;
    // Only the step that arrives at an end bounces: reaching 1 with speed 0.8 and a bounce of 0.5
    // gives -0.4.
    if (m_cursor != oldCursor && (m_cursor == m_restCursor || m_cursor == 1.f))
        m_speed = -(oldSpeed * tpl->m_bounce);
    if (!m_fxControllerComponent)
        return;
    // The handle value 0xFFFFFFFF marks that no effect is playing, which keeps one effect from
    // being started or stopped twice.
    if (m_cursor == m_restCursor && m_speed <= 0.f && m_startFxHandle != 0xFFFFFFFFu) {
        m_fxControllerComponent->stopFX(m_startFxHandle, 0);
        m_startFxHandle = 0xFFFFFFFFu;
    } else if (oldCursor == 0.f && m_cursor > m_restCursor && m_speed != 0.f && m_startFxHandle == 0xFFFFFFFFu) {
        m_startFxHandle = m_fxControllerComponent->playFX(pushStartFx());
        if (m_actor)
            m_fxControllerComponent->setFXPos(m_startFxHandle, m_actor->getPos());
    }
}

void EventReceivePlayAnimComponent::Update(f32 dt) {
    const EventReceivePlayAnimComponent_Template* tpl = pushTemplate(m_template);
    if (!m_actor || !tpl)
        return;
    if (m_phantom) {
        Vec2d offset = tpl->m_shapeOffset;
        // The mirror comes before the turn, so the offset flips in the actor's own frame.
        if (m_actor->isFlipped())
            offset.x = -offset.x;
        Vec2d cs;
        Vec2d::CosSin(&cs, m_actor->getAngle());
        // Rotation by the actor's angle, with cs holding cosine and sine: (1, 0) at a quarter turn
        // becomes (0, 1).
        const Vec2d turned(offset.x * cs.x - offset.y * cs.y, offset.x * cs.y + offset.y * cs.x);
        const Vec2d p = m_actor->get2DPos() + turned;
        m_phantom->setPos3D(Vec3d(p.x, p.y, m_actor->getDepth()));
        m_phantom->setAngle(m_actor->getAngle());
        m_phantom->updateAABB();
    }
    // A locked component still feeds the animation and the sound below.
    if (!m_locked) {
        updateSpeed(dt);
        updatePos(dt);
    }
    if (m_animLightComponent && m_animLightComponent->isLoaded()) {
        m_animLightComponent->setProceduralCursor(m_cursor);
        m_animLightComponent->updateAnimTime(dt);
        m_animLightComponent->forceSynchronousFrame();
    }
    if (m_soundComponent) {
        // Scaled to between -1 and 1, each direction by its own limit: speed 1 with a maximum of 4
        // gives 0.25, speed -1 with a minimum of -2 gives -0.5. A limit of 0 leaves the raw speed.
        f32 value = m_speed;
        if (m_speed >= 0.f && tpl->m_maxSpeed != 0.f)
            value = std::min(m_speed / std::fabs(tpl->m_maxSpeed), 1.f);
        else if (m_speed < 0.f && tpl->m_minSpeed != 0.f)
            value = -std::min(std::fabs(m_speed) / std::fabs(tpl->m_minSpeed), 1.f);
        const i32 i = m_soundComponent->findInputIndex(pushSpeedInput());
        if (i >= 0)
            m_soundComponent->getInputs()[u32(i)].setValue(value);
    }
}

// --- template ------------------------------------------------------------------

EventReceivePlayAnimComponent_Template::~EventReceivePlayAnimComponent_Template() {
    delete m_shape;
    delete m_triggerEvent;
    delete m_resetEvent;
}

void EventReceivePlayAnimComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    PhysWorld* world = PhysWorld::instance();
    // The calls from here on follow the order of the record, so moving one would misread existing
    // data. The shape is made by the physics world's factory, the two events by the actors
    // manager's.
    serializer->SerializeObject(nullptr, m_shape, world ? world->getShapeFactory() : nullptr, flags);
    ActorsManager* actors = ActorsManager::instance();
    ObjectFactory* events = actors ? actors->getEventsFactoryPtr() : nullptr;
    serializer->SerializeObject(nullptr, m_triggerEvent, events, flags);
    serializer->SerializeObject(nullptr, m_resetEvent, events, flags);
    serializer->Serialize(nullptr, m_shapeOffset);
    serializer->Serialize(nullptr, m_speedPerHit);
    serializer->Serialize(nullptr, m_deceleration);
    serializer->Serialize(nullptr, m_maxSpeed);
    serializer->Serialize(nullptr, m_minSpeed);
    serializer->Serialize(nullptr, m_minReturnTime);
    serializer->Serialize(nullptr, m_maxReturnTime);
    serializer->Serialize(nullptr, m_waitTime);
    serializer->Serialize(nullptr, m_lockAtEnd);
    serializer->Serialize(nullptr, m_singleHit);
    serializer->Serialize(nullptr, m_bounce);
}

ActorComponent* EventReceivePlayAnimComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) EventReceivePlayAnimComponent();
}

} // namespace ZOK
