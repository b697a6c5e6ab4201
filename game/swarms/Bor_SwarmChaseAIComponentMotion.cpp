// The chase swarm's frame: the leader on the critic chain, the pools on the
// graph's segments, their splits, spawns and merges, the objects trailing
// their pools, the punch stims, and the drawing of the objects.
#include <algorithm>
#include <cmath>

#include "core/math/AABB.h"
#include "core/math/Geometry.h"
#include "core/math/MathConstants.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/physics/PhysShapes.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/swarms/Bor_SwarmChaseAIComponent.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

namespace swarmchasemotion {

// Unit vector, zero when its squared length is not above 1e-10.
Vec2d unit(const Vec2d& v) {
    const f32 n2 = v.sqrnorm();
    return n2 > 1e-10f ? v * (1.f / std::sqrt(n2)) : Vec2d();
}

Vec2d leftNormal(const Vec2d& v) { return unit(v).getPerpendicular(); }

// The sine of an angle wrapped into [0, 2 pi) first.
f32 wrappedSin(f32 a) {
    const f32 twoPi = 2.f * MTH_PI;
    // fmod keeps the sign of its first argument, so a negative angle needs one full turn added: -1
    // becomes about 5.283.
    a = std::fmod(a, twoPi);
    if (a < 0.f)
        a += twoPi;
    return std::sin(a);
}

Vec3d actorPos(const Bor_SwarmChaseAIComponent::Node* n) {
    const Actor* a = n ? n->actor.getActor() : nullptr;
    return a ? a->getPos() : Vec3d();
}

} // namespace swarmchasemotion

// Signed angle of a unit vector, in [-pi, pi]. acos gives the size from x alone and y gives the
// sign, so (0, 1) is pi/2 and (0, -1) is -pi/2. The clamp keeps an x rounded just past 1 from
// making acos return NaN. The zero vector, which unit returns for no movement, gives -pi/2.
f32 Bor_SwarmChaseAIComponent::headingAngle(const Vec2d& dir) {
    const f32 a = std::acos(std::max(-1.f, std::min(1.f, dir.x)));
    return dir.y <= 0.f ? -a : a;
}

// The weight from 0 to 1 behind the smoothing of pools and objects: the leader's last step over
// m_speedMax. With m_speedMax at 8 a step of 2 gives 0.25. Without a positive m_speedMax it is 1,
// which makes the followers jump straight to their targets.
f32 Bor_SwarmChaseAIComponent::followT() const {
    const Bor_SwarmChaseAIComponent_Template* t = tpl();
    if (!t || !(t->m_speedMax > 0.f))
        return 1.f;
    const f32 v = m_leaderStep / t->m_speedMax;
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

Vec2d Bor_SwarmChaseAIComponent::cameraPosition() const {
    if (m_hasCameraOverride)
        return m_cameraOverride;
    const CameraControllerManager* cameras = CameraControllerManager::instance();
    return cameras ? cameras->getCameraPosition().truncateTo2D() : m_leaderPos.truncateTo2D();
}

void Bor_SwarmChaseAIComponent::Update(f32 dt) {
    // The swarm's own frame replaces the AI component's: no behaviour runs.
    if (!m_started || !tpl() || !m_actor)
        return;
    m_time += dt;
    ++m_frame;
    // The order matters. The pools line up on the front and step length the leader has just set,
    // updatePoolSplit consumes the m_segmentEnd marks left by updatePoolPos, and the objects then
    // follow the resulting pools. Merging waits until the objects have moved with their own pool,
    // and the box is grown from their final positions.
    updateLeaderPos(dt);
    updatePoolPos(dt);
    updatePoolSplit(dt);
    updateObj(dt);
    mergePool();
    updateAnimation();
    growAABB();
}

// A camera behind the leader leaves the base speed. As the lead grows to m_cameraLeadDistance the
// speed rises linearly to m_speedMax: base 2, maximum 6 and distance 10 give 4 at a lead of 5.
f32 Bor_SwarmChaseAIComponent::leaderSpeed(f32 lead, f32 baseSpeed, f32 dt) const {
    const Bor_SwarmChaseAIComponent_Template* t = tpl();
    if (!t || lead < 0.f)
        return baseSpeed;
    const f32 distance = t->m_cameraLeadDistance;
    if (lead - distance > 0.1f) {
        // Past the distance, the speed is set so that this one frame closes the excess: lead 12,
        // distance 10 and dt 0.02 give 100, a step of 2. m_speedMax does not limit it.
        f32 excess = lead - distance;
        // The warm-up closes only a share of the excess: none while the timer is 2 or more, half
        // at 1, all of it once the timer is at 0.
        if (!m_warmedUp)
            excess *= std::max(0.f, std::min(1.f, 1.f - 0.5f * m_warmUpTimer));
        return dt > 0.f ? excess / dt : 0.f;
    }
    if (!(distance > 0.f))
        return t->m_speedMax;
    return baseSpeed + (lead / distance) * (t->m_speedMax - baseSpeed);
}

void Bor_SwarmChaseAIComponent::updateLeaderPos(f32 dt) {
    m_leaderReachedNode = false;
    const Bor_SwarmChaseAIComponent_Template* t = tpl();
    if (!t || !m_leaderNode || !m_leaderNextNode)
        return;
    // A paused frame (dt 0) moves nothing: the catch-up speed would divide
    // by it.
    if (!(dt > 0.f))
        return;
    if (!m_warmedUp) {
        m_warmUpTimer -= dt;
        if (m_warmUpTimer < 0.f)
            m_warmedUp = true;
    }
    m_leaderPrevPos = m_leaderPos;
    const Vec3d a = swarmchasemotion::actorPos(m_leaderNode);
    const Vec3d b = swarmchasemotion::actorPos(m_leaderNextNode);
    const Vec3d ab = b - a;
    const f32 length = ab.norm();
    const Vec3d dir = ab.sqrnorm() > 0.f ? ab * (1.f / length) : Vec3d();
    const f32 base = m_leaderNextNode->leaderSpeed > 0.f ? m_leaderNextNode->leaderSpeed : t->m_speedMin;
    const Vec2d cam = cameraPosition();
    // Only the camera's offset along the segment counts; an offset to the side adds no lead.
    const f32 lead = (cam - m_leaderPos.truncateTo2D()).dot(Vec2d(dir.x, dir.y));
    const f32 speed = leaderSpeed(lead, base, dt);
    m_leaderProgress += speed * dt;
    // The leader is put exactly on the node and any overshoot is dropped, so one frame passes one
    // node at most. The chain follows the first child. A node without children leaves
    // m_leaderNextNode null, and from then on this method returns early, so the pools keep working
    // from the last position, normal and step length.
    if (m_leaderProgress >= length) {
        m_leaderPos = b;
        m_leaderProgress = 0.f;
        m_leaderNode = m_leaderNextNode;
        m_leaderNextNode = m_leaderNode->children.empty() ? nullptr : m_leaderNode->children[0];
        m_leaderReachedNode = true;
    } else {
        m_leaderPos = a + dir * m_leaderProgress;
    }
    if (m_actor)
        m_actor->setPos(m_leaderPos);
    m_cameraLeadAfterStep = (cam - m_leaderPos.truncateTo2D()).dot(Vec2d(dir.x, dir.y));
    const Vec3d step = m_leaderPos - m_leaderPrevPos;
    m_leaderNormal = swarmchasemotion::leftNormal(step.truncateTo2D());
    m_leaderStep = step.norm();
    if (m_fx && m_fxHandle != FXControllerComponent::InvalidHandle)
        m_fx->setFXPos(m_fxHandle, m_leaderPos);
}

// Keeps the pools level with the leader. The line through the leader along its normal is the
// front, and a pool aims for the point where that front crosses its own segment, so pools on
// differently shaped branches advance together. Each step closes the share k of the gap, from
// m_followFactorMin up to 1.
void Bor_SwarmChaseAIComponent::updatePoolPos(f32 dt) {
    const Bor_SwarmChaseAIComponent_Template* t = tpl();
    if (!t)
        return;
    const f32 tFollow = followT();
    const f32 k = t->m_followFactorMin + tFollow * (1.f - t->m_followFactorMin);
    // The same factor as in updateObj, so the punch point lags as the objects do.
    const f32 k2 = 0.1f + 0.9f * tFollow;
    const Vec2d leader = m_leaderPos.truncateTo2D();
    const Vec2d front = leader + m_leaderNormal * 10.f;
    for (Pool* p : m_pools) {
        if (!p->current)
            return;
        if (!p->next) {
            // At the end of its path: it keeps hurting where it stopped.
            sendStim(p->m_stimPos.truncateTo2D(), (p->pos - p->prevPos).truncateTo2D(), p->m_width);
            return;
        }
        p->frameCounter += 1;
        p->prevPos = p->pos;
        const Vec3d a = swarmchasemotion::actorPos(p->current);
        const Vec3d b = swarmchasemotion::actorPos(p->next);
        const f32 length = (b - a).norm();
        const Vec2d a2 = a.truncateTo2D(), b2 = b.truncateTo2D();
        const Vec2d u = swarmchasemotion::unit(b2 - a2);
        Vec2d x;
        // With no crossing, or one behind the segment's start, the pool aims for the start node.
        if (!intersectionLineLine(leader, front, a2, b2, x) || (x - a2).dot(u) < 0.f)
            x = a2;
        p->progress = (x - a2).norm();
        // The front has passed the end node. The pool is only marked here, because choosing a
        // branch may append to the list this loop is walking.
        if (p->progress >= length) {
            p->m_segmentEnd = true;
            p->target = b;
            p->progress = length;
        } else {
            p->target = Vec3d(x.x, x.y, 0.f);
        }
        p->pos += (p->target - p->pos) * k;
        const Vec2d d = (p->pos - p->prevPos).truncateTo2D();
        p->normal = swarmchasemotion::leftNormal(d);
        const f32 w0 = p->current->width, w1 = p->next->width;
        // Halfway between nodes of width 2 and 4 the pool is 3 wide. A segment of zero length
        // takes the end node's width.
        const f32 along = length > 0.f ? p->progress / length : 1.f;
        p->m_width = w0 + along * (w1 - w0);
        // Once full, the trail is a ring. The counter was raised above, so with a capacity of 4
        // frames 1 to 4 append and frame 5 writes slot 0, the oldest. This needs the counter and
        // the trail to start from zero together.
        if (p->m_trail.size() < p->m_trailCapacity)
            p->m_trail.push_back(p->pos);
        else if (p->m_trailCapacity)
            p->m_trail[(p->frameCounter - 1) % p->m_trailCapacity] = p->pos;
        p->m_stimPos += (p->pos - p->m_stimPos) * k2;
        sendStim(p->m_stimPos.truncateTo2D(), d, p->m_width);
    }
}

void Bor_SwarmChaseAIComponent::updatePoolSplit(f32 dt) {
    // chooseNextNode may append pools: walk by index over those there now.
    const size_t n = m_pools.size();
    for (size_t i = 0; i < n; ++i) {
        Pool* p = m_pools[i];
        if (!p->m_segmentEnd)
            continue;
        chooseNextNode(p);
        p->m_segmentEnd = false;
    }
}

// Moves a pool past the node it has reached: with no normal branch its path ends there, with one
// it goes on, and with several its objects are shared out among new pools. A spawn branch gets a
// pool of its own and takes no objects from the arriving one.
void Bor_SwarmChaseAIComponent::chooseNextNode(Pool* pool) {
    Node* n = pool ? pool->next : nullptr;
    if (!n)
        return;
    const Vec3d at = swarmchasemotion::actorPos(n);
    // The spawn branches (each once for the whole swarm) grow their pools;
    // the others, in link order, are the normal branches.
    std::vector<Node*>& normal = m_branchScratch;
    normal.clear();
    for (Node* c : n->children) {
        if (!c)
            continue;
        // After its one spawn, a trigger node is a normal branch for the pools that arrive later.
        if (!(c->trigger && !c->spawned)) {
            normal.push_back(c);
            continue;
        }
        c->spawned = true;
        Pool* s = takePool();
        s->current = c;
        s->next = c->children.empty() ? nullptr : c->children[0];
        s->pos = s->prevPos = s->target = s->m_stimPos = swarmchasemotion::actorPos(c);
        s->progress = 0.f;
        // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
        // unsigned number.
        addObjects(s, u32(std::max(c->spawnCount, 0)), s->pos.truncateTo2D());
        repartObjInPool(s);
        m_pools.push_back(s);
        ++m_spawns;
    }
    const size_t k = normal.size();
    if (k == 0) {
        pool->current = n;
        // A null next marks the end of the path and makes another call here return at once.
        pool->next = nullptr;
        pool->target = at;
        pool->progress = 0.f;
        return;
    }
    if (k == 1) {
        pool->current = n;
        pool->next = normal[0];
        pool->progress = 0.f;
        return;
    }
    // Split by the place across the swarm: branch b takes the objects whose
    // lateral offset is at most -1 + (b + 1) * 2 / k; the old pool keeps the
    // last branch.
    const f32 step = 2.f / f32(k);
    for (size_t b = 0; b + 1 < k; ++b) {
        const f32 threshold = -1.f + f32(b + 1) * step;
        Pool* s = takePool();
        s->current = n;
        s->next = normal[b];
        s->pos = s->prevPos = s->m_stimPos = pool->pos;
        s->target = at;
        s->progress = 0.f;
        // The trail and its counter are copied together, because the counter tells which slot of
        // the ring is newest.
        s->m_trail = pool->m_trail;
        s->frameCounter = pool->frameCounter;
        s->normal = pool->normal;
        s->m_width = pool->m_width;
        std::vector<SwarmObj>& objects = pool->objects;
        size_t kept = 0;
        // Compacts in place and keeps the order: kept never exceeds i, so no object is overwritten
        // before it is read.
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects[i].lateralOffset <= threshold)
                s->objects.push_back(objects[i]);
            else
                objects[kept++] = objects[i];
        }
        objects.resize(kept);
        repartObjInPool(s);
        m_pools.push_back(s);
        ++m_splits;
    }
    pool->current = n;
    pool->next = normal[k - 1];
    pool->target = at;
    pool->progress = 0.f;
    repartObjInPool(pool);
}

// Joins pools that share both nodes of their segment and whose normals have a dot product of
// exactly 1. A pool that did not move has a zero normal and joins no other. The surviving pool
// keeps its own position and trail and gains the objects.
void Bor_SwarmChaseAIComponent::mergePool() {
    for (size_t i = 0; i < m_pools.size(); ++i) {
        Pool* p = m_pools[i];
        if (!p->current)
            return;
        for (size_t j = 0; j < m_pools.size();) {
            Pool* q = m_pools[j];
            if (q == p || q->current != p->current || q->next != p->next || p->normal.dot(q->normal) != 1.f) {
                ++j;
                continue;
            }
            p->objects.insert(p->objects.end(), q->objects.begin(), q->objects.end());
            // The last pool fills the gap, so the list's order is not kept. j stays where it is,
            // so that the pool moved in is tested too.
            if (j + 1 < m_pools.size())
                m_pools[j] = m_pools.back();
            m_pools.pop_back();
            if (m_pools.size() > i && m_pools[i] != p)
                i = size_t(std::find(m_pools.begin(), m_pools.end(), p) - m_pools.begin());
            givePool(q);
            ++m_merges;
        }
    }
}

void Bor_SwarmChaseAIComponent::updateObj(f32 dt) {
    const f32 k = 0.1f + 0.9f * followT();
    for (Pool* p : m_pools) {
        const Vec2d poolPos = p->pos.truncateTo2D();
        const size_t trail = p->m_trail.size();
        // The newest entry of the ring.
        const size_t newest =
            trail == 0 ? 0 : (trail < p->m_trailCapacity ? trail - 1 : (p->frameCounter - 1) % p->m_trailCapacity);
        // The length walked back along the trail from the pool's point to
        // each entry, newest first, is the same for every object of the
        // pool: summed once, in the order each object's walk would, and only
        // as far back as an object has asked.
        m_trailLengths.resize(trail);
        f32* lengths = m_trailLengths.data();
        size_t summed = 0;
        Vec2d last = poolPos;
        f32 sum = 0.f;
        for (SwarmObj& o : p->objects) {
            o.prevPos = o.pos;
            // The wave swings the distance between 0 and twice trailDistance.
            const f32 d =
                o.trailDistance * (1.f + swarmchasemotion::wrappedSin(o.trailFrequency * (o.trailPhase + m_time)));
            // These stay in use when the trail is empty or does not reach back as far as d.
            Vec2d anchor = poolPos;
            Vec2d localNormal = p->normal;
            // The first entry farther back than d along the trail.
            for (size_t w = 0; w < trail; ++w) {
                if (w == summed) {
                    // Adding trail first keeps the unsigned index from wrapping below zero: newest
                    // 1, w 2 and 4 entries give slot 3.
                    const Vec2d e = p->m_trail[(newest + trail - w) % trail].truncateTo2D();
                    sum += (e - last).norm();
                    last = e;
                    lengths[summed++] = sum;
                }
                if (lengths[w] > d) {
                    const Vec2d e = p->m_trail[(newest + trail - w) % trail].truncateTo2D();
                    anchor = e;
                    localNormal = swarmchasemotion::leftNormal(poolPos - e);
                    break;
                }
            }
            // The fixed offset uses the pool's normal and the sway uses the normal at the anchor,
            // so the sway follows bends in the trail.
            o.target = anchor + p->normal * (p->m_width * o.lateralOffset);
            o.target += localNormal * (o.lateralAmplitude *
                                       swarmchasemotion::wrappedSin(o.lateralFrequency * (o.lateralPhase + m_time)));
            o.pos += (o.target - o.pos) * k;
            o.displacement = o.pos - o.prevPos;
        }
    }
}

void Bor_SwarmChaseAIComponent::sendStim(const Vec2d& position, const Vec2d& direction, f32 width) {
    const Bor_SwarmChaseAIComponent_Template* t = tpl();
    StimsManager* stims = StimsManager::instance();
    if (!t || !stims || !m_actor)
        return;
    m_stimShape.setExtent(Vec2d(3.f, 1.3f * width));
    PunchStim* stim = stims->requestStim<PunchStim>(&m_stimShape);
    if (!stim)
        return;
    const Vec2d dir = swarmchasemotion::unit(direction);
    // The punch is set back against the movement. Without movement dir is zero, and the position
    // is used unshifted.
    const Vec2d at = position - dir * 3.3f;
    stim->setPos(at);
    stim->setPrevPos(at);
    stim->setDirection(dir);
    stim->setAngle(headingAngle(dir));
    stim->setDepth(m_actor->getDepth());
    stim->setSender(m_actor->getRef());
    stim->setInstigator(m_actor->getRef());
    stim->setLevel(t->m_hitLevel);
    stim->m_receiveHitType = t->m_punchType;
    stim->setFaction(u32(t->m_faction));
    stim->setFxPos(Vec3d(at.x, at.y, m_actor->getDepth()));
    stims->sendStim(stim);
    ++m_stimsSent;
    m_lastStim.pos = at;
    m_lastStim.dir = dir;
    m_lastStim.angle = headingAngle(dir);
    m_lastStim.extent = Vec2d(3.f, 1.3f * width);
}

void Bor_SwarmChaseAIComponent::growAABB() {
    if (!m_actor)
        return;
    // Starting from the actor's own point keeps the box valid when there are no objects.
    AABB box(m_actor->get2DPos(), m_actor->get2DPos());
    for (const Pool* p : m_pools)
        for (const SwarmObj& o : p->objects)
            box.grow(o.pos);
    m_actor->growRelativeAABBFromAbsolute(box);
}

void Bor_SwarmChaseAIComponent::Draw() {
    const Bor_SwarmChaseAIComponent_Template* t = tpl();
    if (!m_started || !t || !m_actor)
        return;
    readUVs();
    if (m_uvs.empty() || !m_atlas.isValid())
        return;
    auto* vertices = static_cast<VertexPCT*>(m_atlas.startFillVertexBuffer());
    if (!vertices)
        return;
    const f32 h = 0.5f * t->m_objectSize;
    const f32 z = m_actor->getDepth();
    const Vec2d corners[4] = {Vec2d(h, h), Vec2d(h, -h), Vec2d(-h, -h), Vec2d(-h, h)};
    const Vec2d* uv = &m_uvs[size_t(m_currentCell % m_cellCount) * 4];
    const u32 capacity = m_atlas.getCapacity();
    u32 written = 0;
    for (const Pool* p : m_pools)
        for (const SwarmObj& o : p->objects) {
            // The capacity is counted in quads of four vertices. The break leaves only the inner
            // loop, but later pools then stop at their first object, so whatever does not fit is
            // not drawn.
            if (written >= capacity)
                break;
            const f32 a = headingAngle(swarmchasemotion::unit(o.displacement));
            const f32 c = std::cos(a), s = std::sin(a);
            VertexPCT* q = vertices + size_t(written) * 4;
            for (u32 i = 0; i < 4; ++i) {
                const Vec2d& k = corners[i];
                const Vec2d v = o.pos + Vec2d(k.x * c - k.y * s, k.x * s + k.y * c);
                q[i] = {Vec3d(v.x, v.y, z), 0xFFFFFFFFu, uv[i]};
            }
            ++written;
        }
    m_atlas.endFillVertexBuffer();
    m_atlas.drawVertexBuffer(z, written);
}

} // namespace ZOK
