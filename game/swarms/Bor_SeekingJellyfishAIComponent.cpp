/*
 * Steers a homing swimmer one frame at a time. Update fixes the frame's facing, asks steer for a
 * wanted direction, and turns that into angular speed, speed and position. steer chooses between
 * the knock-back after a hit, the way back into a home region, an escape from an edge met by the
 * look-ahead ray, and the player position predicted by seek. m_direction outlives the frame, so a
 * branch that sets no new direction follows an older one. Headings lie a quarter turn ahead of the
 * actor's angle, and code that converts between the two has to add or remove it.
 */
#include "game/swarms/Bor_SeekingJellyfishAIComponent.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineUtils.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_BossEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/RegionsManager.h"

namespace ZOK {

// Named apart: the unity build puts this file beside its siblings.
namespace jellyfish_detail {

constexpr f32 Pi = 3.14159265358979f;
constexpr f32 HalfPi = Pi * 0.5f;
constexpr f32 Tiny = 0.00001f;

Vec2d normalised(const Vec2d& v) {
    const f32 n = std::sqrt(v.x * v.x + v.y * v.y);
    // A vector too short to have a direction becomes zero instead of being divided by almost
    // nothing; turnShare has its own rule for a zero aim.
    return n > Tiny ? Vec2d(v.x / n, v.y / n) : Vec2d(0.f, 0.f);
}

f32 clamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

} // namespace jellyfish_detail

constexpr f32 JellyHalfPi = jellyfish_detail::HalfPi;
using jellyfish_detail::normalised;

// --- the look-ahead ray ---------------------------------------------------------

bool rayCast(const Vec2d& from, const Vec2d& to, const PolyLine& polyline, Bor_JellyfishRayContacts& contacts) {
    const u32 points = polyline.getPosCount();
    // Fewer than two points make no edge, and getPosAt(0) below needs at least one point.
    if (points < 2)
        return false;
    const Vec2d r(to.x - from.x, to.y - from.y);
    bool hit = false;
    Bor_JellyfishRayContact c;
    // Both start values lie outside [0, 1], so the first crossing replaces them both. With a
    // single crossing the nearest and farthest edge are the same.
    c.m_tMin = 2.f;
    c.m_tMax = -1.f;
    // An edge wholly on one side of the ray's box cannot cross it: most
    // edges of a large region are dropped on that alone.
    const f32 minX = from.x < to.x ? from.x : to.x, maxX = from.x < to.x ? to.x : from.x;
    const f32 minY = from.y < to.y ? from.y : to.y, maxY = from.y < to.y ? to.y : from.y;
    // Each edge's end is the next one's start, read once.
    Vec2d b = polyline.getPosAt(0);
    // Only neighbouring points are joined: the closing edge is tested only if the list repeats its
    // first point at the end.
    for (u32 e = 0; e + 1 < points; ++e) {
        const Vec2d a = b;
        b = polyline.getPosAt(e + 1);
        if ((a.x < minX && b.x < minX) || (a.x > maxX && b.x > maxX) || (a.y < minY && b.y < minY) ||
            (a.y > maxY && b.y > maxY))
            continue;
        const Vec2d s(b.x - a.x, b.y - a.y);
        // Solves from + t * r = a + u * s with cross products. For a ray (0, 0) to (4, 0) and an
        // edge (2, -1) to (2, 1), denom is 4 * 2 = 8, tn is 2 * 2 = 4 and un is 4, so t and u are
        // both 0.5: the crossing is halfway along each.
        const f32 denom = r.x * s.y - r.y * s.x;
        if (denom == 0.f)
            continue; // parallel: no crossing
        const Vec2d q(a.x - from.x, a.y - from.y);
        // t = tn / denom along the ray, u = un / denom along the edge, both
        // in [0, 1]: tested on the numerators first, divided only on a hit.
        const f32 tn = q.x * s.y - q.y * s.x;
        const f32 un = q.x * r.y - q.y * r.x;
        // A negative denom turns the inequalities round, hence the two sets of tests. Touching an
        // end of the ray or of the edge counts as a crossing.
        if (denom > 0.f ? (tn < 0.f || tn > denom || un < 0.f || un > denom)
                        : (tn > 0.f || tn < denom || un > 0.f || un < denom))
            continue;
        const f32 t = tn / denom;
        hit = true;
        if (t < c.m_tMin) {
            c.m_tMin = t;
            c.m_nearestEdge = e;
        }
        if (t > c.m_tMax) {
            c.m_tMax = t;
            c.m_farthestEdge = e;
        }
    }
    // One contact is stored for the whole polyline, however many edges were crossed. When the list
    // is full the contact is dropped, but the return value still reports the hit.
    if (hit && contacts.m_count < Bor_JellyfishRayContacts::Capacity)
        contacts.m_items[contacts.m_count++] = c;
    return hit;
}

// Gives the unit normal to the left of the nearest edge. An edge from (2, -1) to (2, 1) has
// direction (0, 1) and yields (-1, 0), which turns back a ray travelling along +x. The side
// depends on the order of the points: with y up, a counter-clockwise outline gives the inward
// normal. The contact must come from a rayCast on this same polyline, otherwise its edge index
// means nothing here.
Vec2d rayEscapeDirection(const PolyLine& polyline, const Bor_JellyfishRayContact& contact) {
    const Vec2d& a = polyline.getPosAt(contact.m_nearestEdge);
    const Vec2d& b = polyline.getPosAt(contact.m_nearestEdge + 1);
    const Vec2d d = normalised(Vec2d(b.x - a.x, b.y - a.y));
    return Vec2d(-d.y, d.x);
}

// --- template ------------------------------------------------------------------

void Bor_SeekingJellyfishAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // Values are matched to fields by the order of these calls, as no names are passed, so the
    // order must stay in step with the stored record.
    serializer->Serialize(nullptr, m_minSpeed);
    serializer->Serialize(nullptr, m_maxSpeed);
    serializer->Serialize(nullptr, m_acceleration);
    serializer->Serialize(nullptr, m_turnSpeedFast);
    serializer->Serialize(nullptr, m_turnSpeedSlow);
    serializer->Serialize(nullptr, m_angularAcceleration);
    serializer->Serialize(nullptr, m_startSpeedFactor);
    serializer->Serialize(nullptr, m_startDuration);
    serializer->Serialize(nullptr, m_hitSpeedFactor);
    serializer->Serialize(nullptr, m_hitDepthSpeed);
    serializer->Serialize(nullptr, m_retargetDelayMin);
    serializer->Serialize(nullptr, m_retargetDelayMax);
    serializer->Serialize(nullptr, m_targetAnticipation);
    serializer->Serialize(nullptr, m_homeRegionType);
    serializer->Serialize(nullptr, m_avoidRegionType);
    serializer->Serialize(nullptr, m_rayLength);
    serializer->Serialize(nullptr, m_maxTimeOutside);
}

ActorComponent* Bor_SeekingJellyfishAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SeekingJellyfishAIComponent();
}

u32 Bor_SeekingJellyfishAIComponent_Template::getComponentClassCRC() const {
    return Bor_SeekingJellyfishAIComponent::GetClassCRCStatic();
}

// --- component -------------------------------------------------------------------

const Bor_SeekingJellyfishAIComponent_Template* Bor_SeekingJellyfishAIComponent::tpl() const {
    return static_cast<const Bor_SeekingJellyfishAIComponent_Template*>(m_template);
}

void Bor_SeekingJellyfishAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

void Bor_SeekingJellyfishAIComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor || !tpl())
        return;
    m_actor->registerEvent(EventActivate::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventBossTobbonHit::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventSetMissileRegion::GetClassCRCStatic(), this);
    // Begins at the plain minimum; the start factor takes effect from the first Update, while
    // m_startTimer is above 0.
    m_speed = tpl()->m_minSpeed;
    m_startTimer = tpl()->m_startDuration;
}

void Bor_SeekingJellyfishAIComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (!m_actor)
        return;
    if (EventActivate* activate = DynamicCast<EventActivate>(event)) {
        // While this is set Update returns at once, so position, speed and timers all stand still
        // until an activating event arrives.
        m_deactivated = !activate->getActivate();
    } else if (DynamicCast<EventBossTobbonHit>(event)) {
        // From here on steer returns m_direction without looking at targets or regions, and Update
        // uses the hit speed factor.
        m_hit = true;
        AIUtils::disableCollision(m_actor, 1);
        // Pushed straight away from the striker. If the sender no longer resolves to a Pickable,
        // the direction stored earlier is followed instead.
        if (Pickable* striker = DynamicCast<Pickable>(event->getSender().getObject()))
            m_direction = normalised(m_actor->get2DPos() - striker->get2DPos());
    } else if (const Bor_EventSetMissileRegion* region = DynamicCast<Bor_EventSetMissileRegion>(event)) {
        // The launching boss names the region to keep to, or none.
        if (region->m_noRegion)
            m_ignoreRegions = true;
        else
            m_homeRegion = region->m_region;
    }
}

Vec2d Bor_SeekingJellyfishAIComponent::facing() const {
    // Saves the sine and cosine while the angle is unchanged. The exact comparison works because
    // m_facingAngle is a copy of what getAngle returned; if other code has turned the actor, the
    // vector is worked out anew.
    if (m_facingAngle == m_actor->getAngle())
        return m_facing;
    // An actor angle of 0 therefore faces (0, 1).
    const f32 h = m_actor->getAngle() + JellyHalfPi;
    return Vec2d(std::cos(h), std::sin(h));
}

// Returns true when the caller should follow m_direction instead of seeking. The first matching
// region in list order decides, not the nearest one.
bool Bor_SeekingJellyfishAIComponent::avoidRegions() {
    const RegionsManager* regions = RegionsManager::instance();
    const RegionsManager::RegionList* list = regions ? regions->getRegions(DepthRange(m_actor->getDepth())) : nullptr;
    if (!list)
        return false;
    const Vec2d pos = m_actor->get2DPos();
    const Vec2d end = pos + facing() * tpl()->m_rayLength;
    for (u32 i = 0; i < list->size(); ++i) {
        const RegionsManager::RegionData& region = (*list)[i];
        if (region.m_regionType != tpl()->m_avoidRegionType)
            continue;
        PolyLine* poly = PolyLineUtils::getPolyLine(region.m_object);
        if (!poly)
            continue;
        // No new direction is set here: the one left by an earlier frame stands.
        if (poly->isPointInside(pos))
            return true;
        Bor_JellyfishRayContacts contacts;
        if (rayCast(pos, end, *poly, contacts)) {
            // Index 0 is this region's contact, since the list is created empty for each region.
            m_direction = rayEscapeDirection(*poly, contacts.m_items[0]);
            return true;
        }
    }
    return false;
}

Vec2d Bor_SeekingJellyfishAIComponent::seek() {
    const Bor_SeekingJellyfishAIComponent_Template* t = tpl();
    // The timer is reloaded only when a live player with a PhysComponent is found. Otherwise the
    // old target stays and the search is repeated on the next call.
    if (m_retargetTimer <= 0.f) {
        Actor* player = AIUtils::getClosestLivePlayer(m_actor);
        const PhysComponent* phys = player ? player->GetComponent<PhysComponent>() : nullptr;
        if (phys) {
            m_retargetTimer = Seeder::getSharedSeeder().GetFloat(t->m_retargetDelayMin, t->m_retargetDelayMax);
            // The delay is drawn first because it also sets the lead. With a delay of 2, an
            // anticipation of 0.5 and a player speed of (3, 0), the aim is 3 units ahead of the
            // player. The point then stays fixed until the next retarget.
            m_targetPos = player->get2DPos() + phys->getSpeed() * (m_retargetTimer * t->m_targetAnticipation);
            ++m_hunts;
        }
    }
    const Vec2d d = normalised(m_targetPos - m_actor->get2DPos());
    // The reverse is what a later frame that keeps the stored direction
    // follows (inside an avoid region, for instance).
    m_direction = Vec2d(-d.x, -d.y);
    return d;
}

Vec2d Bor_SeekingJellyfishAIComponent::steer(f32 dt) {
    const Bor_SeekingJellyfishAIComponent_Template* t = tpl();
    Vec2d d;
    if (m_hit) {
        d = m_direction;
    } else if (m_ignoreRegions) {
        d = seek();
    } else {
        const Vec2d pos = m_actor->get2DPos();
        // Null when no region has been named or the reference no longer resolves, which leads to
        // the search below.
        PolyLine* home = PolyLineUtils::getPolyLine(m_homeRegion);
        bool inside = false;
        if (home) {
            inside = home->isPointInside(pos);
        } else if (const RegionsManager* regions = RegionsManager::instance()) {
            // A reference that no longer resolves is looked for again.
            if (const RegionsManager::RegionList* list = regions->getRegions(DepthRange(m_actor->getDepth())))
                for (u32 i = 0; i < list->size() && !home; ++i) {
                    if ((*list)[i].m_regionType != t->m_homeRegionType)
                        continue;
                    PolyLine* poly = PolyLineUtils::getPolyLine((*list)[i].m_object);
                    // Only a region that already contains the creature is adopted as home. If none
                    // does, home stays null and the last branch below steers without one.
                    if (poly && poly->isPointInside(pos)) {
                        home = poly;
                        m_homeRegion = poly->getRef();
                        inside = true;
                    }
                }
        }
        if (home && inside) {
            Bor_JellyfishRayContacts contacts;
            // The home edge comes before the regions to avoid, and both come before the hunt, so
            // the player is chased only when the way ahead is clear.
            if (rayCast(pos, pos + facing() * t->m_rayLength, *home, contacts)) {
                m_direction = rayEscapeDirection(*home, contacts.m_items[0]);
                d = m_direction;
            } else if (avoidRegions()) {
                d = m_direction;
            } else {
                d = seek();
            }
            // Remembered as the first place to return to after drifting out; the time outside
            // starts again from 0.
            m_lastInsidePos = pos;
            m_timeOutside = 0.f;
        } else if (home) {
            // With a limit of 2 and dt 0.5, the first three frames outside aim at the last inside
            // position. From the fourth on, the aim is the centre of the region's bounding box, in
            // case that position cannot be reached.
            m_timeOutside += dt;
            m_direction = m_timeOutside < t->m_maxTimeOutside ? normalised(m_lastInsidePos - pos)
                                                              : normalised(home->getAABB().getCenter() - pos);
            d = m_direction;
        } else {
            d = avoidRegions() ? m_direction : seek();
        }
    }
    // The timer also runs while the creature is escaping or returning, so the next seek may pick a
    // new target at once.
    if (!m_hit)
        m_retargetTimer -= dt;
    return d;
}

f32 Bor_SeekingJellyfishAIComponent::turnShare(const Vec2d& facing, const Vec2d& aim) {
    // A zero aim is the heading of angle -pi/2.
    const Vec2d d = (aim.x == 0.f && aim.y == 0.f) ? Vec2d(0.f, -1.f) : aim;
    // Positive when the aim lies counter-clockwise from the facing, which is a left turn with y
    // up. The dot product tells whether it is ahead or behind.
    const f32 cross = facing.x * d.y - facing.y * d.x;
    const f32 dot = facing.x * d.x + facing.y * d.y;
    // A quarter turn away or more, only the side counts; exactly behind
    // turns left.
    if (!(dot > 0.f))
        return cross < 0.f ? -1.f : 1.f;
    // The angle to the aim as a share of a quarter turn: facing (1, 0) with an aim at 45 degrees
    // gives 0.5. The sign put on below makes the result run from -1 to 1.
    const f32 share = std::atan2(std::fabs(cross), dot) / JellyHalfPi;
    const f32 whole = share < 1.f ? share : 1.f;
    return cross > 0.f ? whole : (cross < 0.f ? -whole : 0.f);
}

f32 Bor_SeekingJellyfishAIComponent::speedRatio(f32 speed, f32 k) const {
    // Places the speed between the scaled limits: with limits 2 and 6 and k 1, a speed of 3 gives
    // 0.25. Values outside are clamped, as happens when k changes and the old speed lies beyond
    // the new range.
    const f32 lo = k * tpl()->m_minSpeed;
    const f32 span = k * tpl()->m_maxSpeed - lo;
    // A start factor of 0, or equal speeds, leave no span to divide by.
    if (span == 0.f)
        return 0.f;
    return jellyfish_detail::clamp01((speed - lo) / span);
}

f32 Bor_SeekingJellyfishAIComponent::turnRate(f32 speed, f32 k) const {
    const f32 r = speedRatio(speed, k);
    // Ratio 1 gives the fast rate and ratio 0 the slow one: with fast 1, slow 3 and ratio 0.25 the
    // result is 2.5. Update has the same formula inline, so a change has to be made in both
    // places.
    return tpl()->m_turnSpeedFast + (tpl()->m_turnSpeedSlow - tpl()->m_turnSpeedFast) * (1.f - r);
}

void Bor_SeekingJellyfishAIComponent::Update(f32 dt) {
    const Bor_SeekingJellyfishAIComponent_Template* t = tpl();
    if (!t || !m_actor || m_deactivated)
        return;
    // The facing of this frame, read by the rays and the speed.
    m_facing = facing();
    // Must follow the call to facing(): stored earlier, the new angle would make facing() accept
    // the old vector as current.
    m_facingAngle = m_actor->getAngle();
    const Vec2d d = steer(dt);

    // k scales both speed limits and the acceleration together. A hit overrides the start factor,
    // even during the start phase.
    f32 k = m_startTimer > 0.f ? t->m_startSpeedFactor : 1.f;
    m_startTimer -= dt;
    if (m_hit)
        k = t->m_hitSpeedFactor;

    // Turning.
    const f32 h = m_actor->getAngle() + JellyHalfPi;
    const Vec2d face = m_facing;
    const f32 r = speedRatio(m_speed, k);
    const f32 rate = t->m_turnSpeedFast + (t->m_turnSpeedSlow - t->m_turnSpeedFast) * (1.f - r);
    const f32 wanted = rate * turnShare(face, d);
    // Turning builds up three times as fast at the lowest speed as at the highest: the factor is 3
    // at r = 0, 2 at r = 0.5 and 1 at r = 1.
    const f32 accel = t->m_angularAcceleration * (1.f + 2.f * (1.f - r));
    if (m_angularSpeed < wanted)
        m_angularSpeed += accel * dt;
    else if (m_angularSpeed > wanted)
        m_angularSpeed -= accel * dt;

    // Speed.
    const f32 aimed = (face.x * d.x + face.y * d.y > 0.f) ? k * t->m_maxSpeed : k * t->m_minSpeed;
    // The top speed is aimed at only while the wanted direction lies ahead. At a quarter turn or
    // more the creature brakes towards its minimum, and the lower speed feeds into the next
    // frame's turn rate and angular acceleration.
    if (m_speed < aimed)
        m_speed += k * t->m_acceleration * dt;
    else
        m_speed -= k * t->m_acceleration * dt;

    // Motion.
    const f32 h2 = h + m_angularSpeed * dt;
    // The actor stores the angle without the quarter turn, so it is taken off again here.
    m_actor->setAngle(h2 - JellyHalfPi);
    // The new heading's vector is the next frame's facing.
    m_facing = Vec2d(std::cos(h2), std::sin(h2));
    // Read back from the actor instead of reusing h2, so that the exact comparison in facing()
    // holds whatever setAngle stored.
    m_facingAngle = m_actor->getAngle();
    // Moves along the new heading at the speed just updated, so this frame's steering already
    // shows in the position.
    m_actor->set2DPos(m_actor->get2DPos() + m_facing * (m_speed * dt));
    // Only a hit creature changes depth. The region lookups, which go by depth, are no longer used
    // by then, as steer leaves through its first branch.
    if (m_hit)
        m_actor->setDepth(m_actor->getDepth() + t->m_hitDepthSpeed * dt);
}

} // namespace ZOK
