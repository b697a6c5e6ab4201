/*
 * Runs a teleport as a small state machine whose state is the reference to the traveller: valid
 * means in flight, empty means idle. A trigger event leads to start, which builds the curve and
 * suspends the traveller's own movement; Update then advances the timer and places the traveller
 * on the curve until the path time has run out. Arrival, a vanished traveller and destruction each
 * end in clear, which makes the teleporter ready for the next trigger. What start suspends on the
 * traveller has to be restored on each way out where the traveller still exists.
 */
#include "gameplay/components/TeleporterComponent.h"

#include "core/math/Spline.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"

namespace ZOK {

TeleporterComponent::~TeleporterComponent() {
    // Destroyed in flight: the traveller must not stay paused for good.
    if (Actor* traveller = ActorRef(m_teleportedActor).getActor())
        releaseTraveller(traveller);
    clear();
}

void TeleporterComponent::clear() {
    // Emptying the reference is what turns isTeleporting false. The timer keeps its old value
    // until start sets it to 0.
    m_teleportedActor = ObjectRef();
    delete m_path;
    m_path = nullptr;
}

void TeleporterComponent::onActorLoaded(Pickable::HotReloadType) {
    if (m_actor)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

void TeleporterComponent::onEvent(Event* event) {
    const EventTrigger* trigger = DynamicCast<EventTrigger>(event);
    // A trigger that comes during a flight is dropped, not queued, and so is one that is not an
    // activation.
    if (!trigger || !trigger->m_activated || isTeleporting() || !m_actor)
        return;
    if (Actor* traveller = ActorRef(trigger->m_activator).getActor())
        start(traveller);
}

void TeleporterComponent::start(Actor* traveller) {
    delete m_path;
    m_path = nullptr;
    // The teleporter keeps updating while the traveller flies.
    if (Scene* scene = m_actor->getScene())
        scene->setAlwaysActiveActor(m_actor, 1);
    m_timer = 0.f;
    // From here on isTeleporting is true, so further triggers are ignored.
    m_teleportedActor = traveller->getRef();
    m_path = new (MemoryId::mId_Gameplay) Spline();
    // Both ends are sampled once. A teleporter that moves during the flight does not bend the
    // curve, but the final event uses its position at arrival.
    const Vec3d from = traveller->getPos();
    const Vec3d to = m_actor->getPos();
    // From (0, 0, 0) to (10, 2, 0) the midpoint is (5, 5, 0): the mean height 1 plus the lift of
    // 4.
    Vec3d mid((from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f + MidpointLift, (from.z + to.z) * 0.5f);
    if (m_path) {
        m_path->AddSplinePoint(from, Spline::interp_spline, 0.f);
        m_path->AddSplinePoint(mid, Spline::interp_spline, MidpointTime);
        m_path->AddSplinePoint(to, Spline::interp_spline, PathEndTime);
    }
    if (StickToPolylinePhysComponent* stick = traveller->GetComponent<StickToPolylinePhysComponent>()) {
        // The mover, physics and controller would otherwise compete with the positions that Update
        // sets. Anything suspended here needs its counterpart both in releaseTraveller and in the
        // arrival branch of Update.
        stick->setDisabled(1);
        stick->setSpeed(Vec2d(0.f, 0.f));
    }
    traveller->pauseComponent(PhysComponent::GetClassCRCStatic());
    traveller->pauseComponent(PlayerControllerComponent::GetClassCRCStatic());
}

void TeleporterComponent::releaseTraveller(Actor* traveller) {
    // Undoes the suspension made by start, in the reverse order.
    traveller->unpauseComponent(PlayerControllerComponent::GetClassCRCStatic());
    traveller->unpauseComponent(PhysComponent::GetClassCRCStatic());
    if (StickToPolylinePhysComponent* stick = traveller->GetComponent<StickToPolylinePhysComponent>()) {
        stick->setDisabled(0);
        stick->setSpeed(Vec2d(0.f, 0.f));
    }
}

void TeleporterComponent::Update(f32 dt) {
    if (!isTeleporting()) {
        if (m_path)
            clear();
        return;
    }
    // The timer counts path time, not seconds: a dt of 0.05 adds 0.04, so the end comes after
    // about 25 such updates.
    m_timer += TimeSpeed * dt;
    Actor* traveller = ActorRef(m_teleportedActor).getActor();
    if (!traveller) {
        clear(); // the owner stays always active
        return;
    }
    if (m_timer > PathEndTime) {
        // Written out instead of calling releaseTraveller because the EventTeleport goes in
        // between: controller and physics already run when it arrives, while the mover is enabled
        // only afterwards.
        traveller->unpauseComponent(PlayerControllerComponent::GetClassCRCStatic());
        traveller->unpauseComponent(PhysComponent::GetClassCRCStatic());
        // The event lives on the stack and is gone when this branch ends, so a receiver must not
        // keep a pointer to it.
        EventTeleport teleport;
        teleport.setSender(m_actor->getRef());
        teleport.m_apply = 1;
        teleport.m_position = m_actor->getPos();
        // The traveller keeps its own angle; only the position is taken from the teleporter.
        teleport.m_angle = traveller->getAngle();
        teleport.m_forceMove = 1;
        teleport.m_flip = 0;
        teleport.m_setFlip = 0;
        traveller->onEvent(&teleport);
        clear();
        if (StickToPolylinePhysComponent* stick = traveller->GetComponent<StickToPolylinePhysComponent>()) {
            stick->setDisabled(0);
            stick->setSpeed(Vec2d(0.f, 0.f));
        }
        if (Scene* scene = m_actor->getScene())
            scene->setAlwaysActiveActor(m_actor, 0);
        return;
    }
    if (!m_path)
        return;
    Vec3d pos = traveller->getPos();
    m_path->GetInterpolatedAtTime(m_timer, pos);
    traveller->setPos(pos);
    traveller->onForceMove(); // its components follow the forced move
}

void TeleporterComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The value has no effect on the flight, but leaving out this call would change the serialised
    // layout of the template.
    serializer->Serialize(nullptr, m_unused);
}

ActorComponent* TeleporterComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TeleporterComponent();
}

} // namespace ZOK
