/*
 * Sends spawned actors from whoever set off the trigger to the linked targets, along Bezier
 * curves. Loading resets the state, the first Update builds one record per flight, and an
 * activated trigger starts a clock. From then on Update takes each record through its delay, its
 * spawn, its flight and its arrival. The record's two references carry that progress: without a
 * Brizzle it has still to spawn, without a target it is finished.
 */
#include "game/hazards/Bor_BrizzleSpawnerComponent.h"

#include <algorithm>
#include <cmath>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void Bor_BrizzleSpawnerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The order is the layout of the data; in both pairs the maximum comes before the minimum.
    serializer->Serialize(nullptr, m_brizzlePath);
    serializer->Serialize(nullptr, m_maxCurveDistance);
    serializer->Serialize(nullptr, m_minCurveDistance);
    serializer->Serialize(nullptr, m_maxActivatorSpeed);
    serializer->Serialize(nullptr, m_minActivatorSpeed);
    serializer->Serialize(nullptr, m_flightMaxSpeed);
    serializer->Serialize(nullptr, m_flightAcceleration);
    serializer->Serialize(nullptr, m_unused);
}

ActorComponent* Bor_BrizzleSpawnerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BrizzleSpawnerComponent();
}

u32 Bor_BrizzleSpawnerComponent_Template::getComponentClassCRC() const {
    return Bor_BrizzleSpawnerComponent::GetClassCRCStatic();
}

// --- component -----------------------------------------------------------------

const Bor_BrizzleSpawnerComponent_Template* Bor_BrizzleSpawnerComponent::getSpawnerTemplate() const {
    return DynamicCast<Bor_BrizzleSpawnerComponent_Template>(m_template);
}

void Bor_BrizzleSpawnerComponent::setBrizzlesPerTarget(u32 count) {
    m_brizzlesPerTarget = std::min(count, MaxBrizzlesPerTarget);
}

void Bor_BrizzleSpawnerComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_brizzlesPerTarget);
    // Reading writes straight into the field, so the value is passed through the setter to be held
    // to MaxBrizzlesPerTarget.
    if (serializer->isReading())
        setBrizzlesPerTarget(m_brizzlesPerTarget);
}

void Bor_BrizzleSpawnerComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_BrizzleSpawnerComponent_Template* tpl = getSpawnerTemplate();
    if (!m_actor || !tpl)
        return;
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    // Announces the actor to be spawned at load time, so that m_spawneeGenerator can supply it
    // later in spawnBrizzle.
    if (!tpl->m_brizzlePath.isEmpty()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_spawneeGenerator, tpl->m_brizzlePath);
    }
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_targets.clear();
    // Puts off buildTargets to the next Update and forgets an earlier start, so a reloaded spawner
    // can be triggered again.
    m_initialised = 0;
    m_started = 0;
    m_arrived = 0;
}

void Bor_BrizzleSpawnerComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    // A trigger that arrives before the first Update has built the records is dropped, not kept
    // for later.
    if (!m_initialised)
        return;
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event))
        if (trigger->m_activated)
            processTrigger(trigger->getActivator());
}

void Bor_BrizzleSpawnerComponent::processTrigger(ObjectRef activator) {
    Actor* actor = ActorRef(activator).getActor();
    if (!actor)
        return;
    // Set before the test for a start: a later trigger does not restart the clock, but the
    // Brizzles still waiting will leave from the new activator. Those in flight keep their curve.
    m_activator = ActorRef(actor);
    if (m_started)
        return;
    m_started = 1;
    m_elapsed = 0.f;
}

void Bor_BrizzleSpawnerComponent::buildTargets() {
    // Set before any return, so a spawner without links does not try again at every update.
    m_initialised = 1;
    m_targets.clear();
    if (!m_linkComponent)
        return;
    Seeder& seeder = Seeder::getSharedSeeder();
    for (const ChildEntry& child : m_linkComponent->getChildren()) {
        Pickable* target = SceneObjectPathUtils::getObjectFromRelativePath(m_actor, child.getPath());
        if (!target)
            continue;
        // Each flight has its own record and its own random delay: 3 links with 5 Brizzles each
        // give 15 records. The curve stays at zero until spawnBrizzle knows where the activator
        // is.
        for (u32 i = 0; i < m_brizzlesPerTarget; ++i) {
            BrizzleTarget record;
            record.m_target = target->getRef();
            record.m_curve = Bezier4<Vec2d>(Vec2d::Zero, Vec2d::Zero, Vec2d::Zero, Vec2d::Zero);
            record.m_delay = seeder.GetFloat() * m_maxSpawnDelay;
            m_targets.push_back(record);
        }
    }
}

// Adds up chords at equal steps of t until they cover the distance. Equal steps of t cover unequal
// lengths of a Bezier curve, so the flight is tracked as a distance and converted here.
f32 Bor_BrizzleSpawnerComponent::getTatDist(const Bezier4<Vec2d>& curve, f32 distance, u32 steps) {
    // The loop never accepts a distance of 0 and would end at 1, which updateBrizzle takes for an
    // arrival.
    if (distance == 0.f)
        return 0.f;
    // No step would sample nothing and leave every Brizzle at its end.
    steps = std::max(steps, 1u);
    const f32 h = 1.f / f32(steps);
    Vec2d previous = curve.m_p0;
    f32 length = 0.f;
    for (u32 k = 0; k < steps; ++k) {
        const f32 t = f32(k) * h;
        const Vec2d p = curve.getPos(t);
        const f32 chord = (p - previous).norm();
        // The two conditions can hold together only if the chord is longer than 0, so the division
        // below never meets a zero chord.
        if (length < distance && length + chord >= distance)
            return t + h * (distance - length) / chord;
        length += chord;
        previous = p;
    }
    // The distance exceeds the sampled length: the flight is over.
    return 1.f;
}

void Bor_BrizzleSpawnerComponent::spawnBrizzle(BrizzleTarget& record) {
    const Bor_BrizzleSpawnerComponent_Template* tpl = getSpawnerTemplate();
    Actor* activator = m_activator.getActor();
    // A return without a Brizzle leaves the record as it was, so Update tries again at the next
    // frame.
    if (!activator)
        return;
    // The activator's speed is asked for by event, so this code needs no knowledge of its physics
    // component.
    EventQueryPhysicsData physics;
    activator->onEvent(&physics);
    const Vec2d v = physics.getSpeed();
    const Vec2d p0 = activator->get2DPos();
    f32 s = v.norm();
    Vec2d d;
    // Too slow to give a reliable direction: the look direction stands in, and the minimum speed
    // leads to the minimum arm below.
    if (s < 0.00001f) {
        s = tpl->m_minActivatorSpeed;
        d = AIUtils::getLookDir(activator);
    } else {
        d = v * (1.f / s);
    }
    // Maps the speed range linearly onto the arm range. With speeds from 2 to 10 and distances
    // from 1 to 5, a speed of 6 gives 1 + 4 * 4 / 8 = 3.
    const f32 speedSpan = tpl->m_maxActivatorSpeed - tpl->m_minActivatorSpeed;
    // Equal speeds leave nothing to interpolate: the shortest arm.
    f32 arm = tpl->m_minCurveDistance;
    if (speedSpan != 0.f)
        arm += (tpl->m_maxCurveDistance - tpl->m_minCurveDistance) * (s - tpl->m_minActivatorSpeed) / speedSpan;
    const Vec2d p1 = p0 + d * arm;
    Seeder& seeder = Seeder::getSharedSeeder();
    const f32 radius = seeder.GetFloat() * m_targetScatterRadius;
    const f32 angle = seeder.GetFloat() * 6.2831855f;
    BaseObject* object = record.m_target.getObject();
    Pickable* target = object ? DynamicCast<Pickable>(object) : nullptr;
    if (!target)
        return;
    const Vec2d p3 = target->get2DPos() + Vec2d(std::cos(angle), std::sin(angle)) * radius;
    // Points from the target back to the start, so the last handle lies on the near side. With a
    // start at (0, 0), an end at (10, 0) and an arm of 3, p2 is (7, 0): the curve leaves along the
    // activator's motion and comes in along the straight line.
    Vec2d e = p0 - p3;
    if (e.sqrnorm() > 1e-10f)
        e.normalize();
    else
        e = Vec2d::Zero;
    const Vec2d p2 = p3 + e * arm;
    record.m_curve = Bezier4<Vec2d>(p0, p1, p2, p3);
    // The curve is flat, so the depth is taken from the spawner.
    Actor* brizzle = m_spawneeGenerator.getSpawnee(m_actor->getScene(), Vec3d(p0.x, p0.y, m_actor->getPos().z), 0.f);
    if (brizzle)
        record.m_brizzle = ActorRef(brizzle);
}

// Returns 1 while the Brizzle is still in flight after this step, otherwise 0; Update merges the
// results to know whether any is.
int Bor_BrizzleSpawnerComponent::updateBrizzle(BrizzleTarget& record, f32 dt, AABB& box) {
    const Bor_BrizzleSpawnerComponent_Template* tpl = getSpawnerTemplate();
    Actor* brizzle = record.m_brizzle.getActor();
    if (!brizzle)
        return 0;
    // Moves with the speed of the previous step; the acceleration is applied at the end and counts
    // from the next one.
    record.m_distance += record.m_speed * dt;
    record.m_t = getTatDist(record.m_curve, record.m_distance, CurveSteps);
    if (record.m_t >= 1.f) {
        brizzle->requestDestruction();
        record.m_brizzle = ActorRef();
        // Clearing the Brizzle alone would make Update spawn another one; the cleared target is
        // what marks the record as finished.
        record.m_target = ObjectRef();
        ++m_arrived;
        return 0;
    }
    // A Bezier curve stays within the hull of its control points, so these four cover the whole
    // flight without sampling it.
    box.grow(record.m_curve.m_p0);
    box.grow(record.m_curve.m_p1);
    box.grow(record.m_curve.m_p2);
    box.grow(record.m_curve.m_p3);
    brizzle->set2DPos(record.m_curve.getPos(record.m_t));
    // With an acceleration of 10, a maximum of 4 and a dt of 0.1, a speed of 0 becomes 1, 2, 3, 4
    // and then stays at 4.
    record.m_speed = std::clamp(record.m_speed + dt * tpl->m_flightAcceleration, 0.f, tpl->m_flightMaxSpeed);
    return 1;
}

// Counts the Brizzles that still resolve to an actor, so records waiting or finished add nothing.
u32 Bor_BrizzleSpawnerComponent::getFlyingCount() const {
    u32 flying = 0;
    for (const BrizzleTarget& record : m_targets)
        flying += record.m_brizzle.getActor() ? 1 : 0;
    return flying;
}

void Bor_BrizzleSpawnerComponent::Update(f32 dt) {
    if (!m_actor || !getSpawnerTemplate())
        return;
    if (!m_initialised)
        buildTargets();
    // Starts again from the spawner's own position at every update, then takes in the flights.
    AABB box(m_actor->get2DPos());
    int flying = 0;
    if (m_started) {
        for (BrizzleTarget& record : m_targets) {
            // Finished for good once arrived.
            if (!record.m_target.isValid() || !(m_elapsed > record.m_delay))
                continue;
            // Spawning can fail, hence the second test of the same reference before the flight is
            // advanced.
            if (!record.m_brizzle.isValid())
                spawnBrizzle(record);
            if (record.m_brizzle.isValid())
                flying |= updateBrizzle(record, dt, box);
        }
        // Advanced after the loop: the first pass after a trigger sees 0, so even a delay of 0
        // waits for the next update.
        m_elapsed += dt;
    }
    if (flying)
        if (Actor* activator = m_activator.getActor())
            box.grow(activator->get2DPos());
    m_actor->growRelativeAABBFromAbsolute(box);
}

} // namespace ZOK
