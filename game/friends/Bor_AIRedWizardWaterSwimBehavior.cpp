/*
 * Steers the character toward a player each frame and hands it to a jump at the water's surface.
 * update turns the offset to the closest player into a unit heading and passes it to the ground
 * AI's UpdatePhysicSwim, unless tryJump finds that the heading crosses a surface edge and
 * startJump takes over. Blocking contacts come in separately through onEvent and add a push to the
 * physics component's force. onActorLoaded looks up both components; the steps that need a missing
 * one are skipped.
 */
#include "game/friends/Bor_AIRedWizardWaterSwimBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

Bor_AIRedWizardWaterSwimBehavior_Template::~Bor_AIRedWizardWaterSwimBehavior_Template() {
    delete m_swimAction;
    delete m_jumpAction;
    m_swimAction = m_jumpAction = nullptr;
}

void Bor_AIRedWizardWaterSwimBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_pushSpeedMin);
    serializer->Serialize(nullptr, m_pushSpeedMax);
    serializer->Serialize(nullptr, m_pushForceMin);
    serializer->Serialize(nullptr, m_pushForceMax);
    // Has no effect on the swim but keeps its place in the sequence; dropping the call would
    // change what the two actions after it read.
    serializer->Serialize(nullptr, m_unusedFloat);
    AIAction_Template::SerializeMember(serializer, m_swimAction, flags);
    AIAction_Template::SerializeMember(serializer, m_jumpAction, flags);
}

AIBehavior* Bor_AIRedWizardWaterSwimBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIRedWizardWaterSwimBehavior();
}

const Bor_AIRedWizardWaterSwimBehavior_Template* Bor_AIRedWizardWaterSwimBehavior::getSwimTemplate() const {
    static const Bor_AIRedWizardWaterSwimBehavior_Template s_defaults;
    const Bor_AIRedWizardWaterSwimBehavior_Template* tpl =
        DynamicCast<Bor_AIRedWizardWaterSwimBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIRedWizardWaterSwimBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIRedWizardWaterSwimBehavior_Template* tpl = getSwimTemplate();
    m_swimAction = createAiAction(tpl->m_swimAction);
    m_jumpAction = createAiAction(tpl->m_jumpAction);
    if (!m_actor)
        return;
    m_physComponent = m_actor->GetComponent<StickToPolylinePhysComponent>();
    if (m_aiComponent)
        m_actor->registerEvent(EventPolylineBlockingContact::GetClassCRCStatic(), m_aiComponent);
    // Null when the owner is another kind of AI component; the stance changes, the swim physics
    // and the jump test are then skipped.
    m_groundAI = DynamicCast<Bor_GroundAIComponent>(m_aiComponent);
}

void Bor_AIRedWizardWaterSwimBehavior::onActivate() {
    if (m_groundAI)
        m_groundAI->setStance(Bor_GroundAIComponent::StanceSwim);
    setAction(m_swimAction, 0);
}

void Bor_AIRedWizardWaterSwimBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    if (m_groundAI)
        m_groundAI->setStance(Bor_GroundAIComponent::StanceNeutral);
}

void Bor_AIRedWizardWaterSwimBehavior::onEvent(Event* event) {
    // Only the contacts: nothing is passed on to the current action.
    if (EventPolylineBlockingContact* contact = DynamicCast<EventPolylineBlockingContact>(event))
        processBlockingContact(contact);
}

void Bor_AIRedWizardWaterSwimBehavior::onActionFinished() {
    if (!m_aiComponent || !m_currentAction)
        return;
    // The end of either action ends the whole behavior, so a finished jump does not lead back to
    // swimming here.
    if (m_currentAction == m_swimAction || m_currentAction == m_jumpAction)
        m_aiComponent->onBehaviorFinished();
}

void Bor_AIRedWizardWaterSwimBehavior::update(f32 dt) {
    if (!m_actor)
        return;
    m_players.clear();
    AIUtils::getPlayers(DepthRange(m_actor->getDepth()), m_players);
    Actor* target = AIUtils::getClosestActor(m_players, m_actor, m_actor->isFlipped(), TargetRange, 1, nullptr, 0);
    Vec2d wanted(0.f, 0.f);
    if (target) {
        const Vec2d offset = target->get2DPos() - m_actor->get2DPos();
        const f32 len2 = offset.sqrnorm();
        // An offset of (3, 4) has a squared length of 25, above 4, and gives the heading (0.6,
        // 0.8). A player nearer than 2 leaves it zero, which means stop.
        if (len2 >= KeepDistance * KeepDistance && len2 > 1e-10f)
            wanted = offset * (1.f / std::sqrt(len2));
    }
    // The exact comparison works because the countdown below is clamped to 0. Only a change
    // between moving and stopped starts a hold; turning while moving does not. Without the hold, a
    // player hovering around the keep distance could switch the swim on and off every frame.
    if (m_directionHold == 0.f) {
        const bool wantMove = wanted.sqrnorm() != 0.f;
        const bool moving = m_swimDirection.sqrnorm() != 0.f;
        if (wantMove != moving)
            m_directionHold = m_directionHoldTime;
        m_swimDirection = wanted;
    }
    // Once the jump action runs, the swim physics must no longer drive the character.
    if (!m_jumpAction || m_currentAction != m_jumpAction) {
        if (tryJump()) {
            startJump();
        } else if (m_groundAI && !m_groundAI->UpdatePhysicSwim(dt, 0, m_swimDirection)) {
            if (m_aiComponent)
                m_aiComponent->onBehaviorFinished();
        }
    }
    // Runs after the hold may have been set, so the same frame already counts: 0.5 with a dt of
    // 0.1 leaves 0.4.
    m_directionHold = m_directionHold - dt > 0.f ? m_directionHold - dt : 0.f;
    AIBehavior::update(dt);
}

bool Bor_AIRedWizardWaterSwimBehavior::tryJump() const {
    // A character without a heading never jumps, even at the surface.
    if (!m_groundAI || !m_groundAI->isSwimNearSurface() || m_swimDirection.sqrnorm() == 0.f)
        return false;
    const i32 edgeIndex = m_groundAI->getSwimClosestEdge();
    if (edgeIndex < 0)
        return false;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(m_groundAI->getSwimPolyline(), u32(edgeIndex), polyline, edge);
    if (!polyline || !edge)
        return false;
    // Out of the water across that edge. The water's surface edges run with
    // the water on their left (their left normal points down into it: the
    // swim's surface test keeps only those), so the way out is the right
    // normal.
    const Vec2d d = edge->getDirection();
    // For a surface edge running along (-1, 0) this gives (0, 1), up. A heading of (0.6, 0.8) then
    // has a dot product of 0.8 and jumps; one pointing down is negative and stays in.
    const Vec2d outward(d.y, -d.x);
    return m_swimDirection.dot(outward) > 0.f;
}

void Bor_AIRedWizardWaterSwimBehavior::startJump() {
    if (m_groundAI)
        m_groundAI->setStance(Bor_GroundAIComponent::StanceNeutral);
    if (m_actor) {
        // Drops any tilt left from swimming and faces the character along the heading, so that the
        // jump starts upright.
        m_actor->setAngle(0.f);
        const i32 left = m_swimDirection.x < 0.f ? 1 : 0;
        if (left != (m_actor->isFlipped() ? 1 : 0))
            m_actor->setFlipped(left);
    }
    setAction(m_jumpAction, 0);
}

void Bor_AIRedWizardWaterSwimBehavior::processBlockingContact(EventPolylineBlockingContact* event) {
    if (!event || !m_physComponent)
        return;
    const Bor_AIRedWizardWaterSwimBehavior_Template* tpl = getSwimTemplate();
    const Vec2d v = event->getContact();
    const f32 len2 = v.sqrnorm();
    const f32 len = std::sqrt(len2);
    const Vec2d u = len2 > 1e-10f ? v * (1.f / len) : Vec2d(0.f, 0.f);
    f32 force = 0.f;
    // Equal speeds would divide by zero and are handled below. With speeds 0 to 3 and forces 50 to
    // 250, a contact of length 1.5 gives t = 0.5 and a force of 150; lengths above 3 stay at 250.
    if (tpl->m_pushSpeedMin != tpl->m_pushSpeedMax) {
        const f32 s = AIUtils::limit(len, tpl->m_pushSpeedMin, tpl->m_pushSpeedMax);
        const f32 t = (s - tpl->m_pushSpeedMin) / (tpl->m_pushSpeedMax - tpl->m_pushSpeedMin);
        force = tpl->m_pushForceMin + t * (tpl->m_pushForceMax - tpl->m_pushForceMin);
    } else if (tpl->m_pushForceMax != 0.f) {
        force = tpl->m_pushForceMax;
    } else {
        return;
    }
    // Added to the force already there, so several contacts in a frame add up instead of replacing
    // each other.
    m_physComponent->setForce(m_physComponent->getForce() + u * force);
}

} // namespace ZOK
