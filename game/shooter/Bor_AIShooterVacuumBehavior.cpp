/*
 * Sequences a wait, a vacuum and a spit action around m_vacuum, which does the suction and holds
 * the stack of swallowed actors. A state asked for by event waits in m_requestedState until update
 * can apply it; animation markers then start the suction or the spit within their actions. Suction
 * ends in two ways: returning to wait sets m_closing and lets update finish with what is already
 * caught, while a spit or a deactivation stops it at once. It cannot begin before onResourceReady,
 * so an earlier start is kept in m_startPending.
 */
#include "game/shooter/Bor_AIShooterVacuumBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventShow.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIGeyserControl.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

Bor_AIShooterVacuumBehavior_Template::~Bor_AIShooterVacuumBehavior_Template() {
    delete m_waitAction;
    delete m_vacuumAction;
    delete m_spitAction;
}

void Bor_AIShooterVacuumBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    // The vacuum's own data comes first, then the actions and names; the calls pass no field
    // names, so their order must match the data.
    m_vacuum.Serialize(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_waitAction, flags);
    AIAction_Template::SerializeMember(serializer, m_vacuumAction, flags);
    AIAction_Template::SerializeMember(serializer, m_spitAction, flags);
    serializer->Serialize(nullptr, m_spitMarker);
    serializer->Serialize(nullptr, m_mouthBone);
    serializer->Serialize(nullptr, m_spitDirection);
    serializer->Serialize(nullptr, m_vacuumMarker);
}

AIBehavior* Bor_AIShooterVacuumBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIShooterVacuumBehavior();
}

// A requested state of -1 means none. The time since the last swallow starts at its maximum, so
// the animation does not take a new actor for one that has just swallowed.
Bor_AIShooterVacuumBehavior::Bor_AIShooterVacuumBehavior()
    : m_vacuum(), m_startPending(0), m_resourcesReady(0), m_vacuumTime(0.f), m_closing(0), m_requestedState(-1),
      m_canReceiveHit(1), m_waitAction(nullptr), m_vacuumAction(nullptr), m_spitAction(nullptr),
      m_mouthBoneIndex(NoBone), m_timeSinceSwallow(MaxTimeSinceSwallow), m_stopping(0), m_resetRequested(0),
      m_geyser(nullptr) {}

// Covers a behaviour destroyed while its vacuum is still on.
Bor_AIShooterVacuumBehavior::~Bor_AIShooterVacuumBehavior() { m_vacuum.removeVacuum(); }

const Bor_AIShooterVacuumBehavior_Template* Bor_AIShooterVacuumBehavior::getVacuumTemplate() const {
    return DynamicCast<Bor_AIShooterVacuumBehavior_Template>(m_template);
}

// --- loading and activation --------------------------------------------------------

void Bor_AIShooterVacuumBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIShooterVacuumBehavior_Template* tpl = getVacuumTemplate();
    // A repeated load keeps the actions that already exist.
    if (tpl && m_actions.empty()) {
        m_waitAction = createAiAction(tpl->m_waitAction);
        m_vacuumAction = createAiAction(tpl->m_vacuumAction);
        m_spitAction = createAiAction(tpl->m_spitAction);
    }
    if (!m_actor)
        return;
    if (m_aiComponent) {
        const u32 events[] = {
            Bor_EventShooterVacuumed::GetClassCRCStatic(),
            Bor_EventShooterVacuumBhvChangeState::GetClassCRCStatic(),
            AnimGameplayEvent::GetClassCRCStatic(),
            EventQueryCanReceiveHit::GetClassCRCStatic(),
        };
        for (u32 crc : events)
            m_actor->registerEvent(crc, m_aiComponent);
    }
    m_geyser = aigeyser::find(m_actor);
}

void Bor_AIShooterVacuumBehavior::onResourceReady() {
    AIBehavior::onResourceReady();
    const Bor_AIShooterVacuumBehavior_Template* tpl = getVacuumTemplate();
    if (!tpl || !m_actor)
        return;
    // The vacuum is set up before m_resourcesReady is raised, because that flag lets beginSuction
    // use it.
    m_vacuum.initialize(m_actor, m_animatedComponent, &tpl->m_vacuum);
    m_resourcesReady = 1;
    // Without a bone name the index stays NoBone, and mouthPos falls back to the actor's position.
    if (m_animatedComponent && tpl->m_mouthBone.isValid())
        m_mouthBoneIndex = u32(m_animatedComponent->getBoneIndex(tpl->m_mouthBone));
}

void Bor_AIShooterVacuumBehavior::onActivate() {
    m_canReceiveHit = 1;
    startWaitAction();
}

void Bor_AIShooterVacuumBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    // The calls in stopSequence may lead back here. Resetting the vacuum in the middle of its own
    // call would pull its state from under it, so the reset is left for stopSequence to do at its
    // end.
    if (m_stopping) {
        m_resetRequested = 1;
        return;
    }
    stopVacuum();
    m_vacuum.reset(1);
}

// --- events ------------------------------------------------------------------------

void Bor_AIShooterVacuumBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (Bor_EventShooterVacuumed* vacuumed = DynamicCast<Bor_EventShooterVacuumed>(event)) {
        m_vacuum.processVacuumed(vacuumed);
    } else if (const Bor_EventShooterVacuumBhvChangeState* change =
                   DynamicCast<Bor_EventShooterVacuumBhvChangeState>(event)) {
        processEvtChangeState(change->m_state);
    } else if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        const Bor_AIShooterVacuumBehavior_Template* tpl = getVacuumTemplate();
        if (!tpl)
            return;
        // A marker counts only during its own action; the same name met in another action does
        // nothing.
        if (m_spitAction && m_currentAction == m_spitAction && marker->m_name == tpl->m_spitMarker)
            spit();
        else if (m_vacuumAction && m_currentAction == m_vacuumAction && marker->m_name == tpl->m_vacuumMarker)
            startVacuum();
    } else if (EventQueryCanReceiveHit* query = DynamicCast<EventQueryCanReceiveHit>(event)) {
        // The answer is written into the event, where the asker reads it.
        query->setCanReceive(m_canReceiveHit);
    }
}

void Bor_AIShooterVacuumBehavior::processEvtChangeState(u32 state) {
    // 0 wait, 1 vacuum, 2 spit; the event's larger values mean nothing.
    if (state < 3)
        m_requestedState = i32(state);
}

void Bor_AIShooterVacuumBehavior::processChangeStateRequest() {
    if (m_requestedState < 0 || !m_animatedComponent)
        return;
    // The request is kept, not dropped, and tried again on the next update. The same holds below
    // while a spit is running, which is thus played to its end.
    if (m_animatedComponent->getTree().getCurrentTransition())
        return;
    if (m_spitAction && m_currentAction == m_spitAction)
        return;
    switch (m_requestedState) {
    case 0:
        startWaitAction();
        break;
    case 1:
        startVacuumAction();
        break;
    case 2:
        // There is nothing to spit with an empty stack, so the request becomes a wait.
        if (m_vacuum.getStack().size())
            startSpitAction();
        else
            startWaitAction();
        break;
    default:
        break;
    }
    m_requestedState = -1;
}

// --- actions -----------------------------------------------------------------------

void Bor_AIShooterVacuumBehavior::closeGeyser() { aigeyser::close(m_geyser); }

void Bor_AIShooterVacuumBehavior::enterWait() {
    // The vacuum stays on here: m_closing stops new catches, and update removes it when the
    // aspiration list is empty. Testing the flag first closes the geyser once, even if wait is
    // entered again meanwhile.
    if (m_vacuum.isVacuumOn()) {
        if (!m_closing)
            closeGeyser();
        m_closing = 1;
    }
    // The action is changed only while this behaviour is the current one, so another behaviour's
    // action is not replaced.
    if (m_aiComponent && m_aiComponent->getCurrentBehavior() == this)
        setAction(m_waitAction, 1);
}

void Bor_AIShooterVacuumBehavior::startWaitAction() {
    if (!m_waitAction)
        return;
    enterWait();
}

void Bor_AIShooterVacuumBehavior::startVacuumAction() {
    // A request for the action already running is ignored, so the suction does not start over.
    if (!m_vacuumAction || m_currentAction == m_vacuumAction)
        return;
    setAction(m_vacuumAction, 0);
    const Bor_AIShooterVacuumBehavior_Template* tpl = getVacuumTemplate();
    // Without a marker name the suction starts with the action; otherwise onEvent starts it when
    // the marker arrives.
    if (tpl && !tpl->m_vacuumMarker.isValid())
        startVacuum();
}

void Bor_AIShooterVacuumBehavior::beginSuction() {
    m_vacuum.addVacuum();
    // The outline starts at nothing, and update grows it from m_vacuumTime, reset here with it.
    m_vacuum.setOutlineScale(0.f);
    m_startPending = 0;
    m_vacuumTime = 0.f;
    aigeyser::open(m_geyser);
}

void Bor_AIShooterVacuumBehavior::startVacuum() {
    if (m_resourcesReady)
        beginSuction();
    else
        m_startPending = 1;
}

void Bor_AIShooterVacuumBehavior::stopSequence() {
    // The flag covers both calls, so a deactivation they cause only records its reset. It is
    // dropped before that reset runs.
    m_stopping = 1;
    m_vacuum.removeVacuum();
    m_vacuum.aspirationFinished();
    m_stopping = 0;
    if (m_resetRequested) {
        m_resetRequested = 0;
        m_vacuum.reset(1);
    }
}

void Bor_AIShooterVacuumBehavior::startSpitAction() {
    if (!m_spitAction || m_currentAction == m_spitAction)
        return;
    // When m_closing is set, enterWait has already closed the geyser.
    if (!m_closing)
        closeGeyser();
    m_closing = 0;
    // Suction ends before the spit begins. The vacuum is not reset unless a deactivation asked for
    // it, since spit still needs the stack.
    stopSequence();
    if (m_aiComponent && m_aiComponent->getCurrentBehavior() == this)
        setAction(m_spitAction, 0);
}

void Bor_AIShooterVacuumBehavior::stopVacuum() {
    if (!m_closing)
        closeGeyser();
    m_closing = 0;
    stopSequence();
}

void Bor_AIShooterVacuumBehavior::onActionFinished() {
    if (!m_spitAction || m_currentAction != m_spitAction)
        return;
    enterWait();
    // Asks for another spit while the stack holds something, so a full stack is emptied over
    // several spit actions with a wait between them. A request that came in during the spit goes
    // first.
    if (m_requestedState < 0 && m_vacuum.getStack().size())
        m_requestedState = 2;
}

// --- frame -------------------------------------------------------------------------

Vec3d Bor_AIShooterVacuumBehavior::mouthPos() const {
    // The depth is always the actor's; a bone that can be read replaces x and y alone.
    Vec3d mouth = m_actor ? m_actor->getPos() : Vec3d(0.f, 0.f, 0.f);
    if (m_mouthBoneIndex != NoBone && m_animLightComponent) {
        Vec2d bone;
        if (m_animLightComponent->getBonePos(m_mouthBoneIndex, bone, 0)) {
            mouth.x = bone.x;
            mouth.y = bone.y;
        }
    }
    return mouth;
}

// The state request is applied before the base update, so a newly started action is already
// current when that update runs.
void Bor_AIShooterVacuumBehavior::update(f32 dt) {
    // 1.
    processChangeStateRequest();
    AIBehavior::update(dt);
    if (!m_actor)
        return;
    // 2.
    const Vec3d mouth = mouthPos();
    // 3.
    if (m_startPending && m_resourcesReady)
        beginSuction();
    // 4.
    if (m_vacuum.isVacuumOn()) {
        m_vacuumTime += dt;
        const VacuumSkill_Template* skill = m_vacuum.getTemplate();
        const f32 opening = skill ? skill->m_openingTime : 0.f;
        // Grows linearly up to 1: with an opening time of 0.5 s, 0.2 s of suction gives 0.4. An
        // opening time of 0 gives the full outline at once and avoids the division.
        m_vacuum.setOutlineScale(opening > 0.f ? (m_vacuumTime / opening < 1.f ? m_vacuumTime / opening : 1.f) : 1.f);
        if (!m_closing)
            m_vacuum.aspirate();
        // Runs while closing too, so that actors already caught are still drawn in and the list
        // can empty.
        m_vacuum.aspirationUpdate(dt, m_actor->getPos());
        if (m_geyser) {
            Vec2d pos;
            // The call also fills in pos, so it must come before the target is computed. From (2,
            // 1) along (1, 0) with length 3, the geyser aims at (5, 1), the far end of the
            // outline.
            const Vec2d dir = m_vacuum.getVacuumDirectionAndPos(pos);
            const Vec2d target = pos + dir * m_vacuum.getOutlineLength();
            aigeyser::setTarget(m_geyser, Vec3d(target.x, target.y, m_actor->getDepth()));
        }
        // The last caught actor is gone, so the delayed stop can finish. The geyser was closed
        // when the closing began.
        if (m_closing && m_vacuum.getAspirationList().size() == 0) {
            m_closing = 0;
            stopSequence();
        }
    }
    // 5.
    if (m_vacuum.hasSwallowedThisFrame())
        m_timeSinceSwallow = 0.f;
    // 6.
    m_vacuum.updateSpecificProjectiles(mouth);
    // The frame's time is added after the reset, so a swallow shows as dt and not 0. The cap keeps
    // the value within the input's range during long waits.
    m_timeSinceSwallow = m_timeSinceSwallow + dt < MaxTimeSinceSwallow ? m_timeSinceSwallow + dt : MaxTimeSinceSwallow;
}

void Bor_AIShooterVacuumBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    setAIAnimInput(m_animatedComponent, StringID(InputHasStack), m_vacuum.getStack().size() ? 1u : 0u);
    setAIAnimInputF32(m_animatedComponent, StringID(InputTimeSinceSwallow), m_timeSinceSwallow);
}

// --- spitting ----------------------------------------------------------------------

void Bor_AIShooterVacuumBehavior::spit() {
    const Bor_AIShooterVacuumBehavior_Template* tpl = getVacuumTemplate();
    // The marker may arrive with an empty stack; nothing is then spat and the action plays on.
    if (!tpl || !m_actor || !m_spitAction || m_currentAction != m_spitAction || !m_vacuum.getStack().size())
        return;
    // 1.
    const Vec3d pos = mouthPos();
    // 2.
    Vec2d dir = tpl->m_spitDirection == Vec2d(0.f, 0.f) ? Vec2d(1.f, 0.f) : tpl->m_spitDirection;
    const f32 sq = dir.x * dir.x + dir.y * dir.y;
    // Brought to length 1, so the data gives a direction and not a speed. A vector too short to
    // divide by safely becomes zero.
    dir = sq > 1e-10f ? dir * (1.f / std::sqrt(sq)) : Vec2d(0.f, 0.f);
    const f32 angle = m_actor->getAngle();
    const f32 c = std::cos(angle), s = std::sin(angle);
    // Turns the direction with the actor: data of (3, 4) becomes (0.6, 0.8), and a quarter turn
    // makes it (-0.8, 0.6).
    dir = Vec2d(dir.x * c - dir.y * s, dir.x * s + dir.y * c);
    // 3.
    Actor* spat = m_vacuum.Shoot(pos, dir);
    if (!spat)
        return;
    // Enabled and moved to the mouth first, so that its handler for the eject event finds it in
    // place.
    spat->enable();
    spat->setPos(pos);
    Bor_EventShooterEjectActor eject;
    eject.setSender(m_actor->getRef());
    eject.m_value0 = dir.x;
    eject.m_value1 = dir.y;
    // The first two values carry the turned unit direction; these two carry the data's vector as
    // it stands, neither scaled nor turned, and (0, 0) if none was set.
    eject.m_value2 = tpl->m_spitDirection.x;
    eject.m_value3 = tpl->m_spitDirection.y;
    spat->onEvent(&eject);
    EventShow show(1.f, 0.1f);
    show.setColor(Color(1.f, 1.f, 1.f, 1.f));
    spat->onEvent(&show);
}

} // namespace ZOK
