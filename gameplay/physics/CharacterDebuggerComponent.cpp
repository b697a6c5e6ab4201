/*
 * Samples the actor's StickToPolylinePhysComponent once per Update and keeps the result in public
 * display fields, a contact list and a position trail. Without such a mover the sampling is
 * skipped and the previous values stay. The trail and the bounds flag carry over from one Update
 * to the next, while the contact list is rebuilt each time. The template supplies the trail limit
 * and creates the component.
 */
#include "gameplay/physics/CharacterDebuggerComponent.h"

#include <cmath>

#include "core/math/AABB.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/boot/CheatManager.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

static_assert(CharacterDebuggerComponent::GetClassCRCStatic() == 0xDD1CC543u,
              "class CRC of CharacterDebuggerComponent");
static_assert(CharacterDebuggerComponent_Template::GetClassCRCStatic() == 0x832235B6u,
              "class CRC of CharacterDebuggerComponent_Template");

CharacterDebuggerComponent::CharacterDebuggerComponent()
    : m_radius(0.f), m_speed(), m_gravity(), m_gravityDir(), m_actorPos(), m_groundDir(), m_edgeStart(), m_edgeVector(),
      m_trail(), m_contacts(), m_showBounds(0) {}

void CharacterDebuggerComponent::Update(f32) {
    if (!m_actor)
        return;
    const CheatManager* cheats = CheatManager::instance();
    if (const StickToPolylinePhysComponent* mover = m_actor->GetComponent<StickToPolylinePhysComponent>()) {
        m_radius = mover->getRadius();
        m_speed = mover->getSpeed();
        m_gravity = mover->getCurrentGravity();
        m_gravityDir = mover->getCurrentGravityDir();
        m_actorPos = m_actor->getPos();
        m_groundDir = mover->getGroundDir();
        if (const PolyLineEdge* edge = mover->getStickedEdge()) {
            m_edgeStart = edge->getPos();
            m_edgeVector = edge->getVector();
        } else {
            m_edgeStart = Vec2d();
            m_edgeVector = Vec2d();
        }
        m_contacts.clear();
        for (const SCollidableContact& c : mover->getContacts())
            m_contacts.push_back(c.m_contactPoint);
        // The reset comes before the emptiness test below, so a cleared trail gets the current
        // position as its first new point in the same Update.
        if (cheats && cheats->m_characterDebugTrailReset)
            m_trail.clear();
        const Vec3d& pos = m_actor->getPos();
        bool add = m_trail.empty();
        // Index 0 holds the latest recorded point. A new one is added when at least one axis has
        // moved by more than the tolerance, so a standing actor does not push older points out.
        if (!add) {
            const Vec3d& last = m_trail[0].m_pos;
            add = std::fabs(pos.x - last.x) > 0.00001f || std::fabs(pos.y - last.y) > 0.00001f ||
                  std::fabs(pos.z - last.z) > 0.00001f;
        }
        if (add) {
            STrajectoryPoint point;
            point.m_stuck = mover->isStuck() ? 1 : 0;
            point.m_pos = pos;
            // A quarter turn from the actor's angle gives its up direction: angle 0 becomes pi/2,
            // which is (0, 1).
            const f32 up = m_actor->getAngle() + MTH_PI * 0.5f;
            point.m_dir = Vec2d(std::cos(up), std::sin(up));
            m_trail.insertAt(0, point);
            const CharacterDebuggerComponent_Template* tpl =
                DynamicCast<CharacterDebuggerComponent_Template>(m_template);
            // The fallback equals the default set in the template's constructor; change both
            // together.
            const u32 maxPoints = tpl ? tpl->m_maxTrailPoints : 64u;
            // New points enter at the front, so trimming the back drops the oldest. A limit of 0
            // leaves the trail empty after every insertion.
            while (m_trail.size() > maxPoints)
                m_trail.pop_back();
        }
    }
    if (m_showBounds) {
        // The box starts at the actor's own position, so it is valid even with an empty trail.
        AABB box(m_actor->get2DPos());
        for (const STrajectoryPoint& p : m_trail)
            box.grow(p.m_pos.truncateTo2D());
        m_actor->growRelativeAABBFromAbsolute(box);
    }
    // Set after the bounds step, so a change of the display mode reaches the bounds in the next
    // Update. Without a cheat manager the flag is 0.
    m_showBounds = cheats && cheats->m_debugDisplayMode != 0 ? 1 : 0;
}

CharacterDebuggerComponent_Template::CharacterDebuggerComponent_Template()
    : m_showRadius(1), m_showSpeed(1), m_showGravity(1), m_showContacts(1), m_showEdge(0), m_showTrail(1),
      m_maxTrailPoints(64), m_userValue(0) {}

void CharacterDebuggerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The values are passed without names, so their order is what tells them apart. Keep it in
    // step with the stored data.
    serializer->Serialize(nullptr, m_showRadius);
    serializer->Serialize(nullptr, m_showSpeed);
    serializer->Serialize(nullptr, m_showGravity);
    serializer->Serialize(nullptr, m_showContacts);
    serializer->Serialize(nullptr, m_showEdge);
    serializer->Serialize(nullptr, m_showTrail);
    serializer->Serialize(nullptr, m_maxTrailPoints);
    serializer->Serialize(nullptr, m_userValue);
}

ActorComponent* CharacterDebuggerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) CharacterDebuggerComponent();
}

} // namespace ZOK
