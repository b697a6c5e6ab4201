/*
 * Drives one eye that watches a dance stone and shows the dancer's progress through animations and
 * a godray effect. updateStone stores the latest report, and Update copies it, steps the state
 * machine, then refreshes the angle, distance, effect position and animation inputs. The usual
 * path is asleep, waking, watching, unlocking, unlocked, with relocking and falling asleep leading
 * back. The door is the actor's bind parent: refreshDoor registers with it and reads its
 * readiness, which overrides the usual path and leads to the final state.
 */
#include "game/hazards/Bor_DanceEyeComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimatedComponent.h"
#include "game/hazards/Bor_DanceDoorComponent.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

void Bor_DanceEyeComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    for (StringID& anim : m_stateAnims)
        serializer->Serialize(nullptr, anim);
    serializer->Serialize(nullptr, m_godraySpeed);
}

ActorComponent* Bor_DanceEyeComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_DanceEyeComponent();
}

u32 Bor_DanceEyeComponent_Template::getComponentClassCRC() const { return Bor_DanceEyeComponent::GetClassCRCStatic(); }

const Bor_DanceEyeComponent_Template* Bor_DanceEyeComponent::getEyeTemplate() const {
    return DynamicCast<Bor_DanceEyeComponent_Template>(m_template);
}

void Bor_DanceEyeComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    // Comes after the component lookups, since changeState needs the animated component to start
    // the sleeping animation.
    changeState(State_Asleep);
}

void Bor_DanceEyeComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    m_animComponent = nullptr;
    m_fxController = nullptr;
}

// Reads the bind parent again on each call, so a bind made after loading is still found. Without a
// door component m_doorReadyForOpen keeps its last value.
void Bor_DanceEyeComponent::refreshDoor() {
    const ActorBind* bind = m_actor ? m_actor->getParentBind() : nullptr;
    m_door = bind ? ActorRef(bind->getParent()) : ActorRef();
    Actor* door = m_door.getActor();
    Bor_DanceDoorComponent* component = door ? door->GetComponent<Bor_DanceDoorComponent>() : nullptr;
    if (!component)
        return;
    // registerEye appends without checking for repeats, so this flag limits the eye to one
    // registration in its life.
    if (!m_registered) {
        component->registerEye(ActorRef(m_actor));
        m_registered = true;
    }
    m_doorReadyForOpen = component->isReadyForOpen();
}

void Bor_DanceEyeComponent::onResourceReady() {
    ActorComponent::onResourceReady();
    refreshDoor();
}

// The stone reference is replaced at once; the position and dancer flags wait in the m_reported
// fields until the next Update.
void Bor_DanceEyeComponent::updateStone(ActorRef stone, const Vec3d& stonePos, bool npcDancer, bool playerDancer,
                                        bool succeeded) {
    m_stone = stone;
    m_reportedStonePos = stonePos;
    m_reportedNpcDancer = npcDancer;
    m_reportedPlayerDancer = playerDancer;
    m_reportedSucceeded = succeeded;
}

bool Bor_DanceEyeComponent::animFinished() const {
    // Without an animated component nothing plays: every animation is over.
    return !m_animComponent || m_animComponent->isAnimToPlayFinished();
}

// Sets the state and performs its entry effects: the animation, and starting or stopping the
// godray. Update calls it only on a change, so an animation is not restarted each frame.
void Bor_DanceEyeComponent::changeState(State state) {
    m_state = state;
    const Bor_DanceEyeComponent_Template* tpl = getEyeTemplate();
    // The final state has no animation of its own: it raises the flag the door waits for and
    // leaves the last opening pose in place.
    if (state == State_ReadyForDoor) {
        m_readyForDoorOpen = true;
        return;
    }
    if (tpl && m_animComponent && tpl->m_stateAnims[state].isValid())
        m_animComponent->setAnim(tpl->m_stateAnims[state]);
    // The NoFx test keeps a second effect from starting over a handle still held, which would then
    // be lost.
    if (state == State_Unlocking && m_fxController && m_godrayFx == NoFx) {
        m_godrayFx = m_fxController->playFX(GodrayFx);
        if (m_actor)
            m_fxController->setFXPos(m_godrayFx, m_actor->getPos());
    } else if (state == State_Relocking || state == State_OpeningForDoor) {
        // The handle is forgotten and the offset reset, so a later unlocking starts a new ray from
        // the eye. Unlocked does not pass here, so the ray keeps running there.
        if (m_fxController && m_godrayFx != NoFx)
            m_fxController->stopFX(m_godrayFx, 0);
        m_godrayFx = NoFx;
        m_godrayOffset = 0.f;
    }
}

// Signed angle in radians from the actor's facing to d. With actorAngle 0, d of (0, 1) gives a dot
// of 0 and so pi/2; d of (0, -1) makes the cross term positive and gives -pi/2. Flipped, these
// become pi/2 and 3pi/2.
f32 Bor_DanceEyeComponent::angleTo(const Vec2d& d, f32 actorAngle, bool flipped) {
    const Vec2d r(std::cos(actorAngle), std::sin(actorAngle));
    // A stone on top of the eye has no direction; the zero vector avoids dividing by its length.
    const Vec2d u = d.sqrnorm() <= 1e-10f ? Vec2d(0.f, 0.f) : d.normalized();
    const f32 dot = u.x * r.x + u.y * r.y;
    // Rounding can push the dot product of two unit vectors just past 1 or -1, where acos would
    // return NaN.
    f32 angle = dot > 1.f ? 0.f : dot < -1.f ? MTH_PI : std::acos(dot);
    if (u.x * r.y - u.y * r.x >= 0.f)
        angle = -angle;
    if (flipped)
        angle = MTH_PI - angle;
    return angle;
}

// Brings negative angles into the positive turn, so -pi/2 becomes 270. One turn is enough for the
// range angleTo returns.
f32 Bor_DanceEyeComponent::angleInputDegrees(f32 angle) {
    const f32 degrees = angle * DegreesPerRadian;
    return degrees < 0.f ? degrees + 360.f : degrees;
}

void Bor_DanceEyeComponent::updateAngleAndDist() {
    const Vec2d d = m_watchedStonePos.truncateTo2D() - m_actor->get2DPos();
    m_dist = d.norm();
    m_angle = angleTo(d, m_actor->getAngle(), m_actor->isFlipped() != 0);
}

// Moves the ray from the eye towards the stone and starts over once past it. At speed 2, distance
// 3 and steps of 0.5 seconds, the offset goes 1, 2, 3, then 4 exceeds 3 and becomes 0. The offset
// runs in every state but asleep, whether or not an effect is playing.
void Bor_DanceEyeComponent::updateGodray(f32 dt) {
    const Bor_DanceEyeComponent_Template* tpl = getEyeTemplate();
    const Vec3d& eye = m_actor->getPos();
    Vec3d e = m_watchedStonePos - eye;
    const f32 length = e.norm();
    e = length > 0.f ? e * (1.f / length) : Vec3d(0.f, 0.f, 0.f);
    m_godrayPos = eye;
    if (m_state != State_Asleep) {
        m_godrayOffset += dt * (tpl ? tpl->m_godraySpeed : 0.f);
        if (m_godrayOffset > m_dist)
            m_godrayOffset = 0.f;
        m_godrayPos = eye + e * m_godrayOffset;
    }
    if (m_fxController && m_godrayFx != NoFx)
        m_fxController->setFXPos(m_godrayFx, m_godrayPos);
}

void Bor_DanceEyeComponent::setInputs() {
    if (!m_animComponent)
        return;
    const i32 angle = m_animComponent->findInputIndex(AngleInput);
    // A negative index means the animation has no such input, and it is left out.
    if (angle >= 0)
        m_animComponent->getInputs()[u32(angle)].setValue(angleInputDegrees(m_angle));
    const i32 dist = m_animComponent->findInputIndex(DistanceInput);
    if (dist >= 0)
        m_animComponent->getInputs()[u32(dist)].setValue(m_dist);
}

void Bor_DanceEyeComponent::Update(f32 dt) {
    if (m_state == State_ReadyForDoor || !m_actor)
        return;
    refreshDoor();
    // The report is copied once here, so the rest of the update works from one set of values even
    // if the stone reports again.
    m_watchedStonePos = m_reportedStonePos;
    m_npcDancer = m_reportedNpcDancer;
    m_playerDancer = m_reportedPlayerDancer;
    m_dancerSucceeded = m_reportedSucceeded;
    const bool occupied = isOccupied();
    const bool succeeded = m_dancerSucceeded;
    // A ready door takes over from any state, even in the middle of an animation. One update
    // starts the opening and a later one tests whether it has finished, so the two never happen
    // together.
    if (m_doorReadyForOpen) {
        if (m_state != State_OpeningForDoor)
            changeState(State_OpeningForDoor);
        else if (animFinished())
            changeState(State_ReadyForDoor);
    } else {
        switch (m_state) {
        case State_Asleep:
            if (occupied)
                changeState(State_Waking);
            break;
        case State_Watching:
            // Success is tested first, so a dancer who succeeds and leaves in the same report
            // still unlocks the eye.
            if (succeeded)
                changeState(State_Unlocking);
            else if (!occupied)
                changeState(State_FallingAsleep);
            break;
        case State_Unlocked:
            if (!succeeded)
                changeState(State_Relocking);
            break;
        case State_Waking:
            if (animFinished())
                changeState(State_Watching);
            break;
        case State_Unlocking:
            if (animFinished())
                changeState(State_Unlocked);
            break;
        case State_Relocking:
            if (animFinished())
                changeState(State_Watching);
            break;
        case State_FallingAsleep:
            if (animFinished())
                changeState(State_Asleep);
            break;
        // Reached when the door stopped being ready during the opening, as after a checkpoint
        // load; the eye still finishes the animation and ends in its final state.
        case State_OpeningForDoor:
            if (animFinished())
                changeState(State_ReadyForDoor);
            break;
        case State_ReadyForDoor:
            break;
        }
    }
    // The order matters: updateGodray wraps its offset at the distance found here, and setInputs
    // passes on both the angle and the distance.
    updateAngleAndDist();
    updateGodray(dt);
    setInputs();
}

} // namespace ZOK
