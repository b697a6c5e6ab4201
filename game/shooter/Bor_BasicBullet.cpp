#include "game/shooter/Bor_BasicBullet.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysTypes.h"
#include "engine/physics/PhysWorld.h"

namespace ZOK {

void Bor_BasicBullet_Template::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_initialSpeed);
        serializer->CloseObjectGroup();
    }
}

Bor_BasicBullet::Bor_BasicBullet()
    : m_actor(nullptr), m_template(nullptr), m_direction(1.f, 0.f), m_speed(0.f), m_time(0.f), m_owner(),
      m_faction(0xFFFFFFFFu), m_outOfEnvRequests(0), m_endCause(0), m_finished(0) {}

void Bor_BasicBullet::init(Actor* actor, const Bor_BasicBullet_Template* tpl) {
    m_actor = actor;
    m_template = tpl;
}

void Bor_BasicBullet::setDirection(const Vec2d& dir) {
    if (dir.sqrnorm() > 1e-10f)
        m_direction = dir.normalized();
}

void Bor_BasicBullet::onBecomeActive() {
    m_finished = 0;
    m_endCause = 0;
    m_time = 0.f;
    m_speed = 0.f;
    if (m_template) {
        m_speed = m_template->m_initialSpeed.norm();
        setDirection(m_template->m_initialSpeed);
    }
}

void Bor_BasicBullet::update(f32 dt) {
    if (m_finished || !m_actor)
        return;
    m_time += dt;
    const Vec2d from = m_actor->get2DPos();
    const Vec2d to = from + m_direction * (m_speed * dt);
    Vec2d end = to;
    const PhysWorld* world = PhysWorld::instance();
    if (world && !(from == to)) {
        PhysRayCastContactsContainer rays;
        if (world->rayCastEnvironment(from, to, EnvironmentFilter, m_actor->getDepth(), rays) && rays.size()) {
            f32 t = 1.f;
            for (const SRayCastContact& c : rays)
                if (c.m_entryT < t)
                    t = c.m_entryT;
            end = from + (to - from) * t;
            m_finished = 1;
            m_endCause = 1;
        }
    }
    m_actor->setPos(Vec3d(end, m_actor->getDepth()));
    if (!m_finished && m_time >= Lifetime) {
        m_finished = 1;
        m_endCause = 2;
    }
}

} // namespace ZOK
