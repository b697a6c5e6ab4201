/*
 * Answers geometry and gameplay questions for AI code: walks over connected polyline edges, slope,
 * wall and hole tests, contact filtering and sorting, factions, water surfaces and regions. The
 * walks go from edge to edge through getAdjacentEdge, add up edge lengths and stop at a distance,
 * at the end of the chain or at a cap on steps. Slopes are mostly measured against a ground
 * direction derived from gravity, so edge directions and gravity are expected as unit vectors.
 * What lasts between calls sits in the caller's variables, the iterators and HitShape; managers
 * are read through their singletons, and a missing one gives an empty answer.
 */
#include "gameplay/ai/AIUtils.h"

#include <cmath>

#include "core/math/Geometry.h"
#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace aiutils_detail {

// acos of a value clamped to [-1, 1]: above 1 gives 0, below -1 gives pi.
f32 clampedAcos(f32 v) {
    // Rounding can push the dot product of two unit vectors just past 1, where std::acos gives
    // NaN; the angle comparisons built on this would then all come out false.
    if (v >= 1.f)
        return 0.f;
    if (v <= -1.f)
        return MTH_PI;
    return std::acos(v);
}

// A quarter turn: (1, 0) gives (0, 1). groundRef uses the same formula, so a gravity of (0, -1)
// gives (1, 0) and an edge running along +x is at angle 0 to the ground.
Vec2d leftNormal(const Vec2d& d) { return Vec2d(-d.y, d.x); }

// The end point of an edge of the current points.
Vec2d edgeEnd(const PolyLineEdge& edge) { return edge.getPos() + edge.getVector(); }

// The ground reference of a gravity direction.
Vec2d groundRef(const Vec2d& gravityDir) { return Vec2d(-gravityDir.y, gravityDir.x); }

// The length left on the edge from pos in the walking direction: the
// projection of pos on the edge, within the edge.
f32 distanceToEdgeEnd(const Vec2d& pos, const PolyLineEdge& edge, int backward) {
    // On an edge of length 4, a position projecting at 1 has 3 left forwards and 1 backwards. One
    // projecting at 5 is held at 4, which leaves 0 forwards, so the result stays between 0 and the
    // length.
    f32 t = edge.getDirection().dot(pos - edge.getPos());
    const f32 len = edge.getLength();
    t = t < 0.f ? 0.f : (t > len ? len : t);
    return backward ? t : len - t;
}

} // namespace aiutils_detail

using aiutils_detail::clampedAcos;
using aiutils_detail::groundRef;
using aiutils_detail::leftNormal;

Actor* AIUtils::getActor(ObjectRef ref) { return DynamicCast<Actor>(ref.getObject()); }

f32 AIUtils::getSceneZFromPickable(const Pickable* pickable) {
    // The depth of the actor that holds the pickable's scene; 0 when there is no pickable, no
    // scene or no holder.
    const Scene* scene = pickable ? pickable->getScene() : nullptr;
    const SubSceneActor* holder = scene ? scene->getSubSceneActorHolder() : nullptr;
    return holder ? holder->getDepth() : 0.f;
}

PolyLine* AIUtils::getPolyLine(ObjectRef ref) { return PolyLineUtils::getPolyLine(ref); }

void AIUtils::getPolyLine(ObjectRef ref, u32 edgeIndex, PolyLine*& outPoly, const PolyLineEdge*& outEdge) {
    PolyLineUtils::getPolyLine(ref, edgeIndex, outPoly, outEdge);
}

void AIUtils::sendToPolylineOwner(PolyLine* polyline, Event* event) {
    if (!polyline || !event)
        return;
    // The owning actor comes first: a frieze gets the event only when there is no such actor, and
    // with neither the event is dropped.
    if (Actor* owner = polyline->getOwnerActor())
        owner->onEvent(event);
    else if (Frise* frieze = polyline->getOwnerFrise())
        frieze->onEvent(event);
}

i32 AIUtils::calculateCharacterSize(f32 initialScale, f32 currentScale) {
    // 0 when smaller than at the start, 1 when equal, 2 when larger: an initial scale of 1 and a
    // current one of 0.5 give 0. The comparison is exact, so the slightest difference already
    // leaves 1.
    if (initialScale > currentScale)
        return 0;
    return initialScale < currentScale ? 2 : 1;
}

Vec2d AIUtils::getLookDir(f32 angle, int flipped) {
    // Most actors stand unturned (the queries ask for every hunter): the
    // rotation by a zero angle gives exactly Right.
    const Vec2d dir = angle == 0.f ? Vec2d::Right : Vec2d::Right.Rotate(angle);
    // Flipping reverses the direction after the turn, so at a given angle the flipped look is the
    // exact opposite of the unflipped one.
    return flipped ? -dir : dir;
}

Vec2d AIUtils::getLookDir(const Actor* actor) { return getLookDir(actor->getAngle(), actor->isFlipped()); }

i32 AIUtils::getFlipped(const Actor* actor) { return actor->isFlipped(); }

Vec3d AIUtils::advancedVandelSmooth(Vec3d& pos, Vec3d& speed, Vec3d& prevTarget, const Vec3d& target, f32 speedBlend,
                                    f32 minSpeed, f32 maxSpeed, f32 minBlend, f32 maxBlend, f32 dt) {
    // Written this way round, the test also refuses a NaN dt. Nothing is changed on that path, so
    // a paused frame leaves the position, the speed and the previous target for the next call.
    if (!(dt > 0.f))
        return pos;
    // pos, speed and prevTarget are the state of the smoothing and must be kept by the caller from
    // call to call. The target's speed has to be taken before prevTarget is overwritten, otherwise
    // it would be zero.
    const Vec3d targetSpeed = (target - prevTarget) / dt;
    prevTarget = target;
    speed += (targetSpeed - speed) * speedBlend;
    const f32 length = speed.norm();
    const f32 range = maxSpeed - minSpeed;
    f32 s;
    // Places the smoothed speed between the two limits; equal limits make it a step instead of a
    // division by zero.
    if (range != 0.f)
        s = limit((length - minSpeed) / range, 0.f, 1.f);
    else
        s = length >= minSpeed ? 1.f : 0.f;
    // With speeds from 0 to 10 and blends from 0.1 to 0.5, a speed of 5 gives s = 0.5 and b = 0.3:
    // the position covers 30% of the gap to the target. That share is per call and is not scaled
    // by dt. Limiting it to 1 keeps the position from overshooting.
    const f32 b = limit(minBlend + s * (maxBlend - minBlend), 0.f, 1.f);
    pos += (target - pos) * b;
    return pos;
}

namespace aiutils_detail {

// The next entry from m_index on whose path resolves to an object of that
// type (and passes the tag filter when one is given).
Pickable* nextLinked(AIUtils::LinkIterator& it, u32 objectType, const StringID* tag, int exclude) {
    if (!it.m_linkComponent)
        return nullptr;
    const Actor* origin = it.m_linkComponent->getActor();
    const ChildEntryList& children = it.m_linkComponent->getChildren();
    // Memo i belongs to child i, so the list has to reach the number of children before it is
    // indexed below.
    if (it.m_memos && it.m_memos->size() < children.size())
        it.m_memos->resize(children.size());
    while (it.m_index < children.size()) {
        // The index advances before the tests, so an entry that is skipped or returned is not
        // visited again and the next call resumes after it.
        const u32 index = it.m_index++;
        const ChildEntry& entry = children[index];
        // With exclude at 0 an entry lacking the tag is skipped (false == false); with exclude
        // non-zero an entry carrying it is skipped (true == true).
        if (tag && entry.hasTag(*tag) == (exclude != 0))
            continue;
        Pickable* object = it.m_memos ? (*it.m_memos)[index].getObjectFromRelativePath(origin, entry.getPath())
                                      : SceneObjectPathUtils::getObjectFromRelativePath(origin, entry.getPath());
        // This type test is what makes the static_cast in the callers valid. A path that resolves
        // to nothing is passed over like one of another type, so null means the list is at its
        // end.
        if (object && object->getObjectType() == objectType)
            return object;
    }
    return nullptr;
}

} // namespace aiutils_detail

Actor* AIUtils::LinkIterator::getNextRelativeActor() {
    return static_cast<Actor*>(aiutils_detail::nextLinked(*this, BaseObject::eActor, nullptr, 0));
}

Frise* AIUtils::LinkIterator::getNextRelativeFrise() {
    return static_cast<Frise*>(aiutils_detail::nextLinked(*this, BaseObject::eFrise, nullptr, 0));
}

Actor* AIUtils::LinkIterator::getNextRelativeActorTagFilter(const StringID& tag, int exclude) {
    return static_cast<Actor*>(aiutils_detail::nextLinked(*this, BaseObject::eActor, &tag, exclude));
}

BaseObject* AIUtils::ActorBindIterator::getNextChild() {
    if (!m_parent)
        return nullptr;
    const auto& children = m_parent->getBindHandler().getChildren();
    // References that resolve to nothing are stepped over, so a null result means the end of the
    // children and not a gap among them.
    while (m_index < children.size()) {
        BaseObject* object = children[m_index++].getObject();
        if (object)
            return object;
    }
    return nullptr;
}

u32 AIUtils::getStimFaction(const HitStim* stim) {
    if (!stim)
        return AIData::NoFaction;
    // No attacker left: no faction, whatever the stim carries.
    const Actor* sender = getActor(stim->getSender());
    if (!sender)
        return AIData::NoFaction;
    // A faction carried by the stim wins over the sender's own.
    if (stim->getFactionField() != HitStim::NoFaction)
        return stim->getFactionField();
    return getFaction(sender);
}

u32 AIUtils::getFaction(const Actor* actor) {
    if (!actor)
        return 0u;
    // The data is looked up by actor and by its depth. Without a manager, without data or with no
    // faction set the answer is 0, while getStimFaction answers NoFaction for a missing stim or
    // sender.
    const AIManager* ai = AIManager::instance();
    const AIData* data = ai ? ai->getAIData(ActorRef(actor), DepthRange(actor->getDepth())) : nullptr;
    return (data && data->m_faction != AIData::NoFaction) ? data->m_faction : 0u;
}

u32 AIUtils::getEdgeCount(const PolyLine* poly) {
    if (!poly)
        return 0;
    // Five points make four edges. The test for zero keeps the unsigned subtraction from wrapping
    // to 0xFFFFFFFF, which would let each index pass as valid.
    const u32 n = poly->getPosCount();
    return n ? n - 1 : 0;
}

// forward is the opposite of the backward flag the walks carry, hence their "backward ? 0 : 1".
// They preset outPoly to null and read a null afterwards as the end of the chain.
void AIUtils::getAdjacentEdge(PolyLine* poly, u32 edge, int forward, PolyLine*& outPoly, u32& outEdge) {
    PolyLineUtils::getAdjacentEdge(poly, edge, forward, outPoly, outEdge);
}

void AIUtils::getImaginaryAdjacentEdge(int backward, const Vec2d& dir, Vec2d& outDir, Vec2d& outNormal) {
    // The normal is taken from the reversed direction, so it turns over too: (1, 0) walked
    // backwards gives the direction (-1, 0) and the normal (0, -1).
    outDir = backward ? -dir : dir;
    outNormal = leftNormal(outDir);
}

void AIUtils::getEdgeDataInTime(f32 t, const PolyLine* poly, const PolyLineEdge& edge, u32 edgeIndex, Vec2d& outPos,
                                Vec2d& outVector, Vec2d& outDir, f32& outLength) {
    // t runs from 0, the previous polyline, to 1, the current one. At 1 the edge is already right
    // as it stands, so the cast is spared.
    const PhysShapeMovingPolyline* moving =
        (t != 1.f && poly) ? DynamicCast<PhysShapeMovingPolyline>(poly->getPhysShape()) : nullptr;
    const PolyLine* previous = moving && moving->hasMoved() ? &moving->getPreviousPolyline() : nullptr;
    // The copy of the last frame must still have that edge.
    if (!previous || edgeIndex + 1 >= previous->getPosCount()) {
        outPos = edge.getPos();
        outVector = edge.getVector();
        outDir = edge.getDirection();
        outLength = edge.getLength();
        return;
    }
    // The two ends are interpolated apart, so an edge that turns or stretches is followed as well.
    // An edge that rose from y = 0 to y = 2 lies at y = 0.5 for t = 0.25.
    const Vec2d prevStart = previous->getPosAt(edgeIndex);
    const Vec2d prevEnd = previous->getPosAt(edgeIndex + 1);
    const Vec2d curEnd = aiutils_detail::edgeEnd(edge);
    const Vec2d start = prevStart + (edge.getPos() - prevStart) * t;
    const Vec2d end = prevEnd + (curEnd - prevEnd) * t;
    outPos = start;
    outVector = end - start;
    const f32 sq = outVector.sqrnorm();
    outLength = sq > 0.f ? std::sqrt(sq) : 0.f;
    // A very short edge has no usable direction and gives (0, 0) instead of a division by almost
    // nothing; outLength still holds its real length.
    outDir = sq > PhysNormalizeEpsilon ? outVector / outLength : Vec2d(0.f, 0.f);
}

f32 AIUtils::getSignedAngle(const Vec2d& dir) {
    // The arc cosine gives only the size, from 0 to pi, and the cross product gives the sign. For
    // (-1, 0) that product is 0, so the result is -pi and not pi.
    const f32 a = clampedAcos(Vec2d::Right.dot(dir));
    return Vec2d::Right.cross(dir) > 0.f ? a : -a;
}

void AIUtils::getAdjacentEdgeData(PolyLine* poly, const PolyLineEdge& edge, u32 edgeIndex, const Vec2d& fallbackDir,
                                  int backward, f32 t, f32 distance, AdjacentEdgeData& out) {
    PolyLine* adjPoly = nullptr;
    u32 adjEdge = 0xFFFFFFFFu;
    getAdjacentEdge(poly, edgeIndex, backward ? 0 : 1, adjPoly, adjEdge);
    Vec2d curPos, curVector, curDir;
    f32 curLength = 0.f;
    getEdgeDataInTime(t, poly, edge, edgeIndex, curPos, curVector, curDir, curLength);

    // Without a neighbour an imaginary edge stands in, running along fallbackDir from the end, or
    // up to the start when backward. With an edge from (0, 0) to (4, 0) and a fallback of (0, -1)
    // it goes from (4, 0) to (4, -1) forwards, and from (0, -1) to (0, 0) backwards. The null
    // polyline tells callers that it is not real.
    if (!adjPoly) {
        out.m_polyline = nullptr;
        out.m_edgeIndex = 0xFFFFFFFFu;
        out.m_length = 1.f;
        if (backward) {
            out.m_dir = -fallbackDir;
            out.m_pos = curPos + fallbackDir;
            out.m_angle = 1.5707964f;
        } else {
            out.m_dir = fallbackDir;
            out.m_pos = curPos + curVector;
            out.m_angle = -1.5707964f;
        }
    } else {
        Vec2d adjVector;
        getEdgeDataInTime(t, adjPoly, adjPoly->getEdgeAt(adjEdge), adjEdge, out.m_pos, adjVector, out.m_dir,
                          out.m_length);
        out.m_polyline = adjPoly;
        out.m_edgeIndex = adjEdge;
        out.m_angle = getSignedAngle(out.m_dir);
    }
    out.m_normal = leftNormal(out.m_dir);
    // The sign is turned because both directions run the same way along the chain: a neighbour
    // going straight on gives -1 and one folded back on the edge gives 1, the cosine of the angle
    // between the two edges at the corner.
    f32 c = -curDir.dot(out.m_dir);
    out.m_cos = c > 1.f ? 1.f : (c < -1.f ? -1.f : c);
    // Cross product and normals are ordered along the chain, not along the walk, so m_cross
    // describes the corner alike from either side. isContactBlockingObstacle reads a positive
    // value as convex and measures its angles from m_firstNormal.
    if (backward) {
        out.m_cross = curDir.cross(out.m_dir); // later = current, earlier = adjacent
        out.m_corner = curPos;
        out.m_distance = std::fabs(distance);
        out.m_firstNormal = out.m_normal;
        out.m_secondNormal = leftNormal(curDir);
    } else {
        out.m_cross = out.m_dir.cross(curDir); // later = adjacent, earlier = current
        out.m_corner = curPos + curVector;
        // Negative before the corner and positive past it: a distance of 3 on an edge of length 4
        // gives -1.
        out.m_distance = distance - curLength;
        out.m_firstNormal = leftNormal(curDir);
        out.m_secondNormal = out.m_normal;
    }
}

f32 AIUtils::getEdgeFriction(const PolyLineEdge* edge) {
    // No edge, or an edge without a material, counts as a friction of 1.
    if (!edge)
        return 1.f;
    const GameMaterial_Template* material = World::getGameMaterial(edge->getGameMaterial());
    return material ? material->getFriction() : 1.f;
}

AIUtils::EdgeType AIUtils::getEdgeType(const Vec2d& dir) {
    // Measured from Vec2d::Right whatever the gravity, unlike getEdgeOrientationType. (1, 0) gives
    // 0 and is ground, (0, 1) gives a quarter turn and is wall, (-1, 0) gives a half turn and is
    // roof; the limits are near 63.4 and 116.6 degrees.
    const f32 a = std::fabs(canonizeAngle(getSignedAngle(dir)));
    if (a < 1.1071488f)
        return EdgeType_Ground;
    if (a < 2.0344439f)
        return EdgeType_Wall;
    return EdgeType_Roof;
}

AIUtils::EdgeType AIUtils::getEdgeType(const PolyLineEdge& edge) { return getEdgeType(edge.getDirection()); }

u32 AIUtils::getEdgeOrientationType(const Vec2d& dir, const Vec2d& gravityDir) {
    const Vec2d ref(-gravityDir.y, gravityDir.x);
    // The angle has no sign, so a slope up and an equal slope down fall in the same class. Both
    // limits belong to the lower class.
    const f32 a = clampedAcos(ref.dot(dir));
    if (a <= s_wallAngle)
        return 0;
    if (a <= s_roofAngle)
        return 1;
    return 2;
}

i32 AIUtils::isWallRunEnabledOnPolyline(const Vec2d& dirA, const Vec2d& dirB) {
    return std::fabs(getShortestAngleDelta(getSignedAngle(dirB), getSignedAngle(dirA))) <= s_wallRunAngleThreshold;
}

i32 AIUtils::isWallRunEnabledOnPolyline(const PolyLineEdge* a, const PolyLineEdge* b) {
    if (!a || !b)
        return 0;
    return isWallRunEnabledOnPolyline(a->getDirection(), b->getDirection());
}

i32 AIUtils::searchEdgeAngle(const Vec2d& pos, PolyLine* poly, u32 edge, int backward, f32 maxDistance,
                             const Vec2d& gravityDir, f32 minAngle, f32 maxAngle, PolyLine** outPoly, u32* outEdge) {
    // The outputs tell three endings apart: the matching edge with 1, the starting edge with 0
    // when the distance runs out, and null with 0xFFFFFFFF when the chain ends first. Both
    // pointers may be null.
    if (outPoly)
        *outPoly = poly;
    if (outEdge)
        *outEdge = edge;
    if (!poly || edge >= getEdgeCount(poly))
        return 0;
    const Vec2d ref = groundRef(gravityDir);
    f32 covered = aiutils_detail::distanceToEdgeEnd(pos, poly->getEdgeAt(edge), backward);
    PolyLine* curPoly = poly;
    u32 curEdge = edge;
    // The starting edge counts for distance but its angle is not tested. An edge that begins
    // within maxDistance is tested even if it reaches beyond. The cap on steps bounds the walk
    // where covered hardly grows, as over edges of no length.
    for (u32 walked = 0; covered < maxDistance && walked < s_maxWalkedEdges; ++walked) {
        PolyLine* nextPoly = nullptr;
        u32 nextEdge = 0xFFFFFFFFu;
        getAdjacentEdge(curPoly, curEdge, backward ? 0 : 1, nextPoly, nextEdge);
        if (!nextPoly) {
            if (outPoly)
                *outPoly = nullptr;
            if (outEdge)
                *outEdge = 0xFFFFFFFFu;
            return 0;
        }
        const PolyLineEdge& next = nextPoly->getEdgeAt(nextEdge);
        // The absolute value drops the edge's sense, so an edge along (-1, 0) measures 0 like one
        // along (1, 0). The result lies between 0 and pi/2, and minAngle and maxAngle have to be
        // given in that range to match.
        const f32 a = clampedAcos(std::fabs(ref.dot(next.getDirection())));
        if (a >= minAngle && a <= maxAngle) {
            if (outPoly)
                *outPoly = nextPoly;
            if (outEdge)
                *outEdge = nextEdge;
            return 1;
        }
        covered += next.getLength();
        curPoly = nextPoly;
        curEdge = nextEdge;
    }
    return 0;
}

namespace aiutils_detail {

constexpr f32 SteepAngle = 1.1344640f; // 65 degrees
constexpr u32 NoEdge = 0xFFFFFFFFu;

// The edge after (poly, edge) in the walking direction; false at the end.
bool stepEdge(PolyLine*& poly, u32& edge, int backward) {
    PolyLine* nextPoly = nullptr;
    u32 nextEdge = NoEdge;
    AIUtils::getAdjacentEdge(poly, edge, backward ? 0 : 1, nextPoly, nextEdge);
    // poly and edge keep their values on this path, so a caller can go on using the last edge it
    // reached.
    if (!nextPoly)
        return false;
    poly = nextPoly;
    edge = nextEdge;
    return true;
}

// The edges one walk has covered, as runs of consecutive edges of one
// polyline in the walking direction: a walk leaves a polyline's run only
// across a connection, so a level's chain needs a few runs. Answers whether
// an edge was walked already; a walk that would need more runs than it
// keeps stops as if it had.
class WalkedEdges {
public:
    // The starting edge is entered at once: coming back to it ends the walk, and m_runs is never
    // empty when enter takes its last run.
    WalkedEdges(const PolyLine* poly, u32 edge, int backward) : m_backward(backward) {
        m_runs.push_back({poly, edge, 1});
    }
    // Records the edge; false when it was walked already (or no run is left).
    bool enter(const PolyLine* poly, u32 edge) {
        // Every run is searched, not just the last, because a walk can come back to a polyline it
        // left earlier.
        for (const Run& run : m_runs)
            if (run.m_poly == poly && covers(run, edge))
                return false;
        Run& last = m_runs.back();
        // An offset equal to the count is the edge right after the run's last one, so the run
        // grows by one instead of a new one being opened.
        if (last.m_poly == poly && offset(last, edge) == i32(last.m_count)) {
            ++last.m_count;
            return true;
        }
        return m_runs.push_back({poly, edge, 1});
    }

private:
    struct Run {
        const PolyLine* m_poly;
        u32 m_first;
        u32 m_count;
    };
    // How many steps after the run's first edge the edge lies, in the
    // walking direction (around a loop); negative before it.
    i32 offset(const Run& run, u32 edge) const {
        // The casts come before the subtraction, which would wrap on unsigned values. On a loop of
        // 6 edges, a forward run starting at 4 gives edge 1 the offset 1 - 4 + 6 = 3, the path
        // being 4, 5, 0, 1. On an open polyline the offset stays negative and covers refuses it.
        i32 off = m_backward ? i32(run.m_first) - i32(edge) : i32(edge) - i32(run.m_first);
        if (off < 0 && run.m_poly->isLooping())
            off += i32(AIUtils::getEdgeCount(run.m_poly));
        return off;
    }
    bool covers(const Run& run, u32 edge) const {
        const i32 off = offset(run, edge);
        return off >= 0 && off < i32(run.m_count);
    }

    FixedArray<Run, 32> m_runs;
    int m_backward;
};

// Also refuses NoEdge, so the outputs of a walk that ran off its chain can be passed in directly.
bool validEdge(const PolyLine* poly, u32 edge) { return poly && edge < AIUtils::getEdgeCount(poly); }

} // namespace aiutils_detail

using aiutils_detail::NoEdge;
using aiutils_detail::SteepAngle;

f32 AIUtils::getSlopeAngle(const Vec2d& pos, PolyLine* poly, u32 edge, int backward, f32 maxDistance,
                           const Vec2d& gravityDir, u32* outEdge, PolyLine** outPoly) {
    // These stay at the starting edge when no edge walked makes an angle with the ground. The
    // starting edge's own slope is not part of the result.
    if (outEdge)
        *outEdge = edge;
    if (outPoly)
        *outPoly = poly;
    if (!aiutils_detail::validEdge(poly, edge))
        return 0.f;
    const Vec2d ref = groundRef(gravityDir);
    f32 covered = aiutils_detail::distanceToEdgeEnd(pos, poly->getEdgeAt(edge), backward);
    f32 steepest = 0.f;
    for (u32 walked = 0; covered < maxDistance && walked < s_maxWalkedEdges; ++walked) {
        // The end of the chain counts as at least a quarter turn upwards, even over a steep
        // descent found earlier: -80 degrees becomes 90, while 100 stays. Callers must look at the
        // outputs as well, since only NoEdge and the null polyline tell an end from a real slope.
        if (!aiutils_detail::stepEdge(poly, edge, backward)) {
            if (steepest < MTH_PIBY2)
                steepest = MTH_PIBY2;
            if (outEdge)
                *outEdge = NoEdge;
            if (outPoly)
                *outPoly = nullptr;
            break;
        }
        const PolyLineEdge& next = poly->getEdgeAt(edge);
        const f32 a = clampedAcos(ref.dot(next.getDirection()));
        // steepest carries a sign, hence the absolute value. The strict comparison keeps the first
        // of several equally steep edges.
        if (a > std::fabs(steepest)) {
            steepest = ref.cross(next.getDirection()) <= 0.f ? -a : a;
            // Turned round for a backward walk, so that the sign means the same to the walker in
            // both directions: hasWallInFront looks for a large positive slope, hasHoleInFront for
            // a large negative one.
            if (backward)
                steepest = -steepest;
            if (outEdge)
                *outEdge = edge;
            if (outPoly)
                *outPoly = poly;
        }
        covered += next.getLength();
    }
    return steepest;
}

i32 AIUtils::isWall(int backward, const Vec2d& pos, PolyLine* poly, u32 edge, f32 maxHeight, const Vec2d& gravityDir,
                    f32& outHeight, Vec2d& outTop) {
    if (!aiutils_detail::validEdge(poly, edge))
        return 0;
    const Vec2d ref = groundRef(gravityDir);
    // The edge stood on must itself be steeper than SteepAngle. On this path, as for an invalid
    // edge, outHeight and outTop are left unwritten.
    if (clampedAcos(ref.dot(poly->getEdgeAt(edge).getDirection())) <= SteepAngle)
        return 0;
    f32 h = aiutils_detail::distanceToEdgeEnd(pos, poly->getEdgeAt(edge), backward);
    // Steep edges are added up until a flatter one, the chain's end or maxHeight. The height is a
    // length along the edges, not a vertical measure: 1 left on the first edge plus a next one of
    // 2 gives 3.
    for (u32 walked = 0; h < maxHeight && walked < s_maxWalkedEdges; ++walked) {
        PolyLine* nextPoly = poly;
        u32 nextEdge = edge;
        // The step is taken on copies, so poly and edge still name the last steep edge when the
        // next one turns out too flat.
        if (!aiutils_detail::stepEdge(nextPoly, nextEdge, backward))
            break;
        const PolyLineEdge& next = nextPoly->getEdgeAt(nextEdge);
        if (clampedAcos(ref.dot(next.getDirection())) < SteepAngle)
            break;
        h += next.getLength();
        poly = nextPoly;
        edge = nextEdge;
    }
    const PolyLineEdge& top = poly->getEdgeAt(edge);
    outHeight = h;
    // The far end of the last edge counted. When maxHeight stopped the walk, the wall may go on
    // above this point.
    outTop = backward ? top.getPos() : aiutils_detail::edgeEnd(top);
    return 1;
}

i32 AIUtils::hasWallInFront(const Vec2d& pos, int backward, PolyLine* poly, u32 edge, f32 maxForward, f32 wallHeight,
                            f32& outHeight, int) {
    const i32 step = backward ? -1 : 1;
    // Signed numbers, because a backward walk ends by stepping below 0. This version stays on the
    // one polyline and does not cross to connected ones; a null polyline has a count of 0 and
    // skips the loop.
    const i32 count = i32(getEdgeCount(poly));
    // Starting from 0, the maxima ignore points behind the position or below it. Both are measured
    // along the x and y axes, not along gravity.
    f32 maxX = 0.f, maxY = 0.f;
    for (i32 i = i32(edge); i >= 0 && i < count; i += step) {
        const PolyLineEdge& e = poly->getEdgeAt(u32(i));
        const Vec2d d = (backward ? e.getPos() : aiutils_detail::edgeEnd(e)) - pos;
        if (d.x * f32(step) > maxX)
            maxX = d.x * f32(step);
        if (d.y > maxY)
            maxY = d.y;
        // Tested after the maxima are updated, so the edge that passes maxForward still
        // contributes its height.
        if (maxX > maxForward || maxY > wallHeight)
            break;
    }
    outHeight = maxY;
    return maxY >= wallHeight ? 1 : 0;
}

namespace aiutils_detail {

// Steps 3 to 5 of the wall and hole tests: the squared distances from the
// edge's ends to the ground line through the feet, the larger one kept.
i32 heightAboveFeet(const Actor* actor, const PolyLineEdge& e, f32 height, const Vec2d& gravityDir, f32& outHeight,
                    Vec2d* outPoint) {
    // The feet lie height along gravity from the actor's position. For a position of (0, 1), a
    // height of 1 and a gravity of (0, -1), the ground line is y = 0; an edge from (2, 0) to (2,
    // 3) then has the squared distances 0 and 9, so outHeight is 9 and outPoint is (2, 3).
    const Vec2d base = actor->get2DPos() + gravityDir * height;
    const Vec2d ref = groundRef(gravityDir);
    const Vec2d start = e.getPos();
    const Vec2d end = edgeEnd(e);
    Vec2d i1, i2;
    // Each end is carried along gravity onto the ground line. If either crossing fails the outputs
    // are left as they were.
    if (!Line_Line(base, ref, start, gravityDir, i1) || !Line_Line(base, ref, end, gravityDir, i2))
        return 0;
    const f32 d1 = (i1 - start).sqrnorm();
    const f32 d2 = (i2 - end).sqrnorm();
    outHeight = d1 > d2 ? d1 : d2;
    if (outPoint)
        *outPoint = d1 > d2 ? start : end;
    return 1;
}

} // namespace aiutils_detail

i32 AIUtils::hasWallInFront(Actor* actor, int backward, PolyLine* poly, u32 edge, f32 distance, f32 height,
                            const Vec2d& gravityDir, f32& outHeight, const PolyLineEdge** outEdge, Vec2d* outPoint) {
    if (!actor)
        return 0;
    u32 steepEdge = NoEdge;
    PolyLine* steepPoly = nullptr;
    const f32 slope =
        getSlopeAngle(actor->get2DPos(), poly, edge, backward, distance, gravityDir, &steepEdge, &steepPoly);
    // An end of the chain also gives a slope beyond SteepAngle, but with NoEdge, so validEdge
    // keeps it from passing as a wall.
    if (!(slope > SteepAngle) || !aiutils_detail::validEdge(steepPoly, steepEdge))
        return 0;
    const PolyLineEdge& wall = steepPoly->getEdgeAt(steepEdge);
    if (outEdge)
        *outEdge = &wall;
    return aiutils_detail::heightAboveFeet(actor, wall, height, gravityDir, outHeight, outPoint);
}

i32 AIUtils::hasHoleInFront(Actor* actor, int backward, PolyLine* poly, u32 edge, f32 distance, f32 height,
                            const Vec2d& gravityDir, f32& outDepth) {
    if (!actor)
        return 0;
    u32 steepEdge = NoEdge;
    PolyLine* steepPoly = nullptr;
    const f32 slope =
        getSlopeAngle(actor->get2DPos(), poly, edge, backward, distance, gravityDir, &steepEdge, &steepPoly);
    // Running off the chain is a hole of fixed depth 10000. It must be tested before the slope,
    // which is positive at an end and would answer that there is no hole.
    if (steepEdge == NoEdge) {
        outDepth = 10000.f;
        return 1;
    }
    if (slope >= -SteepAngle || !aiutils_detail::validEdge(steepPoly, steepEdge))
        return 0;
    return aiutils_detail::heightAboveFeet(actor, steepPoly->getEdgeAt(steepEdge), height, gravityDir, outDepth,
                                           nullptr);
}

u32 AIUtils::getNextEdgeInfo(const Vec2d& pos, PolyLine* poly, u32 edge, int backward, const Vec2d&, EdgeType& outType,
                             f32& outDistance, f32& outNextLength, int& outTurnsLeft, PolyLine** outPoly) {
    // Reset first, so the early returns leave defined values. At the end of the chain outDistance
    // is already filled while the type stays EdgeType_None; outPoly is written only when there is
    // a next edge.
    outType = EdgeType_None;
    outDistance = 0.f;
    outNextLength = 0.f;
    outTurnsLeft = 0;
    if (!aiutils_detail::validEdge(poly, edge))
        return NoEdge;
    const PolyLineEdge& current = poly->getEdgeAt(edge);
    outDistance = aiutils_detail::distanceToEdgeEnd(pos, current, backward);
    PolyLine* nextPoly = poly;
    u32 nextEdge = edge;
    if (!aiutils_detail::stepEdge(nextPoly, nextEdge, backward))
        return NoEdge;
    const PolyLineEdge& next = nextPoly->getEdgeAt(nextEdge);
    outType = getEdgeType(next);
    outNextLength = next.getLength();
    const bool left = leftNormal(current.getDirection()).dot(next.getDirection()) > 0.f;
    // 1 when the walk bends to the side of the current edge's left normal. From (1, 0) onto (0, 1)
    // forwards the product is positive and gives 1. Backwards the neighbour is walked against its
    // direction, so an edge along (0, -1) climbs for the walker, and the turned test gives 1
    // again.
    outTurnsLeft = (left != (backward != 0)) ? 1 : 0;
    if (outPoly)
        *outPoly = nextPoly;
    return nextEdge;
}

f32 AIUtils::getDistanceBetweenEdgePoints(const PolyLine* poly, u32 edgeA, f32 ratioA, u32 edgeB, f32 ratioB) {
    if (!aiutils_detail::validEdge(poly, edgeA) || !aiutils_detail::validEdge(poly, edgeB))
        return 0.f;
    // The result is signed: negative when B lies before A. The swapped call meets the points in
    // order, so it goes only one level deep.
    if (edgeB < edgeA || (edgeB == edgeA && ratioA > ratioB))
        return -getDistanceBetweenEdgePoints(poly, edgeB, ratioB, edgeA, ratioA);
    if (edgeA == edgeB)
        return (ratioB - ratioA) * poly->getEdgeAt(edgeA).getLength();
    // The rest of A's edge, the whole edges between, then the part of B's. With lengths 2, 3 and
    // 4, from edge 0 at 0.5 to edge 2 at 0.25 this is 1 + 3 + 1 = 5. A looping polyline is not
    // taken the short way round.
    f32 d = (1.f - ratioA) * poly->getEdgeAt(edgeA).getLength();
    for (u32 i = edgeA + 1; i < edgeB; ++i)
        d += poly->getEdgeAt(i).getLength();
    return d + ratioB * poly->getEdgeAt(edgeB).getLength();
}

f32 AIUtils::getRemainingDistanceOnEdge(f32 ratio, PolyLine* poly, u32 edge, int backward) {
    if (!aiutils_detail::validEdge(poly, edge))
        return 0.f;
    const f32 len = poly->getEdgeAt(edge).getLength();
    f32 dist = backward ? ratio * len : (1.f - ratio) * len;
    aiutils_detail::WalkedEdges walked(poly, edge, backward);
    // A loop stops on meeting its starting edge, and the part behind the start is not added: on a
    // square of side 2, from ratio 0.25 forwards, the result is 1.5 + 6 = 7.5.
    for (u32 n = 0; n < s_maxWalkedEdges; ++n) {
        if (!aiutils_detail::stepEdge(poly, edge, backward) || !walked.enter(poly, edge))
            break;
        dist += poly->getEdgeAt(edge).getLength();
    }
    return dist;
}

f32 AIUtils::getRemainingDistanceOnEdge(const Vec2d& pos, const Vec2d& gravityDir, PolyLine* poly, u32 edge,
                                        int backward, f32 minDropLength, f32 maxDistance) {
    if (!aiutils_detail::validEdge(poly, edge))
        return 0.f;
    const Vec2d ref = groundRef(gravityDir);
    f32 dist = aiutils_detail::distanceToEdgeEnd(pos, poly->getEdgeAt(edge), backward);
    aiutils_detail::WalkedEdges walked(poly, edge, backward);
    // A maxDistance of 0 means no limit. Edges are added whole, so the result can be larger than
    // the limit.
    for (u32 n = 0; n < s_maxWalkedEdges && (maxDistance == 0.f || maxDistance > dist); ++n) {
        if (!aiutils_detail::stepEdge(poly, edge, backward) || !walked.enter(poly, edge))
            break;
        const PolyLineEdge& next = poly->getEdgeAt(edge);
        const f32 a = clampedAcos(ref.dot(next.getDirection()));
        // The sign of the cross product is read the other way for a backward walk, since the
        // edge's direction then points against the walker.
        const bool rising = (ref.cross(next.getDirection()) > 0.f) != (backward != 0);
        // Only a descent steeper than 45 degrees and at least minDropLength long ends the
        // distance; climbs and short drops are counted as walkable.
        if (!rising && a > 0.7853982f && next.getLength() >= minDropLength)
            break;
        dist += next.getLength();
    }
    return dist;
}

i32 AIUtils::moveOnEdge(PolyLine* poly, f32& distance, PolyLine*& outPoly, u32& edge, f32& ratio, u32 holeMask) {
    outPoly = poly;
    if (!aiutils_detail::validEdge(poly, edge))
        return 1;
    // Tested on the edge about to be entered, so the move stops at the border before it.
    auto holeStops = [holeMask](const PolyLine* p, u32 e) {
        return (holeMask & u32(p->getPointList().getHoleAt(e))) != 0;
    };
    // The position as a length from the start of the current edge; it may lie below 0 or past the
    // end until the two loops bring it into an edge.
    f32 pos = ratio * poly->getEdgeAt(edge).getLength() + distance;
    u32 steps = 0;
    // steps is shared by both loops, so one cap bounds the whole move. Going back adds the length
    // of the edge entered, while going forward takes off the length of the edge left.
    while (pos < 0.f && steps++ < s_maxWalkedEdges) {
        PolyLine* p = outPoly;
        u32 e = edge;
        if (!aiutils_detail::stepEdge(p, e, 1) || holeStops(p, e))
            break;
        outPoly = p;
        edge = e;
        pos += p->getEdgeAt(e).getLength();
    }
    while (pos > outPoly->getEdgeAt(edge).getLength() && steps++ < s_maxWalkedEdges) {
        PolyLine* p = outPoly;
        u32 e = edge;
        if (!aiutils_detail::stepEdge(p, e, 0) || holeStops(p, e))
            break;
        // Must come before outPoly and edge change, because it is the old edge's length that is
        // used up. From ratio 0.5 on a length of 4, a distance of 3 gives 5, thus 1 on the next
        // edge.
        pos -= outPoly->getEdgeAt(edge).getLength();
        outPoly = p;
        edge = e;
    }
    const f32 len = outPoly->getEdgeAt(edge).getLength();
    i32 blocked = 0;
    // When blocked, distance is cut to what was really moved. In the same example with no next
    // edge, 5 passes the end by 1, so distance becomes 2, ratio 1 and the result 1. Backwards, a
    // position of -1 turns a distance of -3 into -2.
    if (pos < 0.f) {
        distance -= pos;
        pos = 0.f;
        blocked = 1;
    } else if (pos > len) {
        distance -= pos - len;
        pos = len;
        blocked = 1;
    }
    // An edge of no length gives ratio 0 instead of dividing by zero.
    ratio = len > 0.f ? pos / len : 0.f;
    return blocked;
}

f32 AIUtils::walkCalculateEfficiency(f32 speed, f32 maxSpeed, f32 input, f32 maxInput, const Vec2d& gravityDir,
                                     f32 angle, f32 minSlope, f32 maxSlope, f32 minEfficiency, f32 maxEfficiency,
                                     int useSlope) {
    // Guards: no top speed gives no speed term, no input scale (a zero
    // gravity) the full input term.
    const f32 speedTerm = maxSpeed > 0.f ? 1.f - (speed < maxSpeed ? speed : maxSpeed) / maxSpeed : 0.f;
    const f32 inputTerm = maxInput > 0.f ? limit(input / maxInput, 0.f, 1.f) : 1.f;
    // Falls as the speed nears its maximum and grows with the input: a speed of 2 out of 8 and
    // half the input give 0.75 * 0.5 = 0.375. At or above the maximum it is 0.
    f32 e = speedTerm * inputTerm;
    if (useSlope) {
        const Vec2d dir = Vec2d::Right.Rotate(angle);
        const f32 a = clampedAcos(groundRef(gravityDir).dot(dir));
        f32 s;
        // The slope is held within its limits and mapped to 0..1, so an angle midway between them
        // gives the mean of the two efficiencies. The angle has no sign: uphill and downhill count
        // alike.
        if (maxSlope > minSlope)
            s = (limit(a, minSlope, maxSlope) - minSlope) / (maxSlope - minSlope);
        else
            s = a < minSlope ? 0.f : 1.f; // equal limits: a step
        e *= minEfficiency + s * (maxEfficiency - minEfficiency);
    }
    return e;
}

namespace aiutils_detail {

// The angle at the corner point between the earlier edge's normal and the
// direction to the contact point ((0, 0) when nearer than 1e-5).
f32 angleFromFirstNormal(const AIUtils::AdjacentEdgeData& data, const Vec2d& point) {
    Vec2d d = point - data.m_corner;
    const f32 len = d.norm();
    // The zero vector makes the dot product 0, so a contact right on the corner measures a quarter
    // turn instead of NaN.
    d = len < 1e-5f ? Vec2d(0.f, 0.f) : d / len;
    return clampedAcos(data.m_firstNormal.dot(d));
}

} // namespace aiutils_detail

i32 AIUtils::isContactBlockingObstacle(const Vec2d& edgePos, const Vec2d& edgeDir, f32 edgeLength,
                                       const GameMaterial_Template* material, PolyLine* contactPoly,
                                       const PolyLineEdge* contactEdge, f32 t, const SCollidableContact& contact,
                                       const Vec2d& move, f32 radius, ObjectRef stickPoly, u32 stickEdge,
                                       f32 stickDistance, const Vec2d& gravityDir, int checkEnds) {
    // 1. The edge the mover stands on.
    if (contact.m_edgeIndex == stickEdge && contact.m_owner == stickPoly)
        return 0;
    // 2. Touched from its back.
    const Vec2d n = leftNormal(edgeDir);
    // A touch on the edge's front has a contact normal opposed to the left normal, with a product
    // near -1. The small margin also drops contacts that are side-on apart from rounding.
    if (contact.m_normal.dot(n) >= -0.00001f)
        return 0;
    // 3. Grazing contacts.
    const bool moving = move.x != 0.f || move.y != 0.f;
    const f32 d2 = (contact.m_contactPoint - contact.m_testPos).sqrnorm();
    // At this distance or more the contact lies on the rim, so the circle touches rather than
    // overlaps: a radius of 0.5 gives 0.249. Deeper contacts skip the whole step.
    const f32 limit = radius * radius - 0.001f;
    if (moving) {
        if (d2 >= limit) {
            // A rim contact at the start of the move counts only if the move goes towards it by at
            // least 0.02, and one at the very end is ignored. In between it goes on to the later
            // steps.
            if (contact.m_t <= 0.005f) {
                if (contact.m_normal.dot(move) < 0.02f)
                    return 0;
            } else if (contact.m_t >= 0.99f) {
                return 0;
            }
        }
    } else if (d2 >= limit) {
        return 0;
    }
    // 4. An edge that blocks from one side only.
    if (material && material->m_solid == 0) {
        // Such an edge blocks only a move against its left normal, and by more than 0.2. The
        // product is with the move itself, not its direction, so slow moves pass; a mover at rest
        // is not blocked either.
        if (!moving || n.dot(move) >= -0.2f)
            return 0;
    }
    if (!contactEdge)
        return 1;
    // 5. A contact at or past an end that belongs to the neighbour's half of
    // the corner.
    const f32 proj = edgeDir.dot(contact.m_contactPoint - edgePos);
    const f32 half = edgeLength * 0.5f;
    if (proj <= 0.f || proj >= edgeLength) {
        AdjacentEdgeData data;
        // The nearer end picks the neighbour: below the middle the previous edge, otherwise the
        // next.
        getAdjacentEdgeData(contactPoly, *contactEdge, contact.m_edgeIndex, gravityDir, proj < half, t, stickDistance,
                            data);
        // The corner is split at half the angle between its two normals. At the start the first
        // normal is the neighbour's, so small angles are the neighbour's; at the end it is this
        // edge's own, so large ones are. With a 90 degree corner, a contact past the end at 60
        // degrees from this edge's normal is left to the neighbour. Equal normals leave nothing to
        // split.
        const f32 corner = clampedAcos(data.m_firstNormal.dot(data.m_secondNormal));
        if (corner != 0.f) {
            const f32 a = aiutils_detail::angleFromFirstNormal(data, contact.m_contactPoint);
            if (proj < half && a < corner * 0.5f)
                return 0;
            if (proj > half && a > corner * 0.5f)
                return 0;
        }
    }
    // 6. The edge the mover is about to walk onto over a convex corner.
    PolyLine* standing = nullptr;
    const PolyLineEdge* standingEdge = nullptr;
    getPolyLine(stickPoly, stickEdge, standing, standingEdge);
    if (standing && standingEdge) {
        AdjacentEdgeData data;
        getAdjacentEdgeData(standing, *standingEdge, stickEdge, gravityDir,
                            stickDistance < standingEdge->getLength() * 0.5f, t, stickDistance, data);
        // An imaginary neighbour has a null polyline and is refused here. A cross product of 0, an
        // edge going straight on, is let through along with convex corners.
        if (data.m_polyline && data.m_polyline == contactPoly && data.m_edgeIndex == contact.m_edgeIndex &&
            data.m_cross >= 0.f)
            return 0;
    }
    // 7.
    if (!checkEnds)
        return 1;
    // 8. Past an end: only the edge's own half of a convex corner blocks.
    if (proj >= 0.f && proj <= edgeLength)
        return 1;
    AdjacentEdgeData data;
    getAdjacentEdgeData(contactPoly, *contactEdge, contact.m_edgeIndex, gravityDir, proj < 0.f, t, stickDistance, data);
    // On a concave corner, or with no real neighbour, there is no other edge to leave the contact
    // to, so it blocks.
    if (data.m_cross <= 0.f || !data.m_polyline)
        return 1;
    const f32 corner = clampedAcos(data.m_firstNormal.dot(data.m_secondNormal));
    if (corner == 0.f)
        return 1;
    const f32 a = aiutils_detail::angleFromFirstNormal(data, contact.m_contactPoint);
    if (proj < 0.f)
        return a >= corner * 0.5f ? 1 : 0;
    return a <= corner * 0.5f ? 1 : 0;
}

void AIUtils::findFreeCollisionPosition(Vec2d& out, const Vec2d& pos, f32 radius, f32 depth, int iterate) {
    // Set first, so the caller gets the starting position when there is no physics world or
    // nothing overlaps.
    out = pos;
    const PhysWorld* world = PhysWorld::instance();
    if (!world)
        return;
    const PhysShapeCircle circle(radius);
    const f32 limit = radius * radius - 0.001f;
    // A push out of one contact can lead into another, so the new place is tested again, up to
    // three times; without iterate the first pass is the only one. Only the first overlapping
    // contact of a pass is used, as the others were measured from the old place.
    for (u32 pass = 0; pass < 3; ++pass) {
        PhysContactsContainer contacts;
        world->checkEncroachment(out, out, 0.f, &circle, 2, depth, contacts);
        bool moved = false;
        for (const SCollidableContact& c : contacts) {
            if (c.m_edgeIndex == PhysNoEdge || (c.m_contactPoint - c.m_testPos).sqrnorm() >= limit)
                continue;
            out = c.m_testPos - c.m_normal * radius;
            moved = true;
            break;
        }
        if (!moved || !iterate)
            return;
    }
}

void AIUtils::sortContactsOnShape(Actor* actor, const Vec2d& dir, PhysShapePolygon& shape,
                                  const PhysContactsContainer& contacts, SortedContactInfoList& out, f32& outMin,
                                  f32& outMax) {
    outMin = 0.f;
    outMax = 0.f;
    for (const Vec2d& p : shape.getVertex()) {
        const f32 proj = dir.dot(p);
        if (outMin == 0.f && outMax == 0.f) {
            outMin = outMax = proj;
        } else {
            outMin = proj < outMin ? proj : outMin;
            outMax = proj > outMax ? proj : outMax;
        }
    }
    // The extent along dir is filled even without an actor; only the sorting needs one.
    if (!actor)
        return;
    for (const SCollidableContact& c : contacts) {
        if (c.m_owner == actor->getRef())
            continue;
        BaseObject* collidable = c.m_collidable.getObject();
        BaseObject* touched = c.m_owner.getObject();
        // A contact holds references, and one whose objects no longer resolve is left out.
        if (!collidable || !touched)
            continue;
        ObjectRef owner, polyline;
        if (PolyLine* poly = DynamicCast<PolyLine>(touched)) {
            if (c.m_edgeIndex >= getEdgeCount(poly))
                continue;
            // A polyline without an owner actor keeps an empty owner, and its contacts are grouped
            // under that.
            if (poly->getOwnerActor())
                owner = poly->getOwnerActor()->getRef();
            polyline = poly->getRef();
        } else if (DynamicCast<Actor>(touched)) {
            owner = touched->getRef();
        } else {
            continue;
        }
        // The contact's offset is turned into the actor's frame, where dir and the shape's points
        // are compared, then counted from the low end of the shape. With a shape from -1 to 1
        // along dir, an offset of 0.5 gives 1.5.
        const f32 key = dir.dot((c.m_testPos - actor->get2DPos()).Rotate(-actor->getAngle())) - outMin;
        SortedContactEntry entry;
        entry.m_contact = c;
        entry.m_key = key;

        SortedContactInfo* group = nullptr;
        // A group is one owner touched by one collidable; its m_polyline is that of the contact
        // that opened it.
        for (SortedContactInfo& info : out)
            if (info.m_owner == owner && info.m_collidable == c.m_collidable) {
                group = &info;
                break;
            }
        if (group) {
            u32 at = 0;
            // Going past equal keys keeps contacts with the same key in the order they arrived.
            while (at < group->m_contacts.size() && group->m_contacts[at].m_key <= key)
                ++at;
            group->m_contacts.insertAt(at, entry);
            continue;
        }
        SortedContactInfo info;
        info.m_owner = owner;
        info.m_polyline = polyline;
        info.m_collidable = c.m_collidable;
        info.m_contacts.push_back(entry);
        u32 at = 0;
        for (; at < out.size(); ++at) {
            const SortedContactInfo& other = out[at];
            const f32 otherKey = other.m_contacts.empty() ? 0.f : other.m_contacts[0].m_key;
            if (std::fabs(otherKey - key) <= 0.00001f) {
                // Equal keys: a phantom is passed over, anything else takes
                // the new group before it.
                if (DynamicCast<PhysPhantom>(other.m_collidable.getObject()))
                    continue;
                break;
            }
            if (otherKey > key)
                break;
        }
        out.insertAt(at, info);
    }
}

void AIUtils::getSwimingPolylineData(const PolyLine* water, const Vec3d& pos3, const Vec2d& up, f32 surfaceLimit,
                                     u32& outSurfaceEdge, f32& outSurfaceRatio, int& outNearSurface,
                                     u32& outClosestEdge, f32& outClosestRatio, int& outInside) {
    outNearSurface = 0;
    outInside = 0;
    if (!water)
        return;
    const Vec2d pos = pos3.truncateTo2D();
    outInside = const_cast<PolyLine*>(water)->isPointInside(pos) ? 1 : 0;
    const Vec2d above = pos + up * 10000.f;
    const Vec2d below = pos - up * 10000.f;
    const u32 count = getEdgeCount(water);
    f32 bestClosest = 0.f;
    f32 bestSurface = 0.f;
    bool surfaceFound = false;
    for (u32 i = 0; i < count; ++i) {
        const PolyLineEdge& e = water->getEdgeAt(i);
        const f32 len = e.getLength();
        const f32 ratio = len > 0.f ? limit(e.getDirection().dot(pos - e.getPos()) / len, 0.f, 1.f) : 0.f;
        const f32 d2 = (pos - (e.getPos() + e.getVector() * ratio)).sqrnorm();
        // The first edge is taken unconditionally, so the closest outputs are written whenever the
        // water has an edge. Ratios are held to 0..1, which makes an end the nearest point of an
        // edge the position lies beyond.
        if (i == 0 || d2 < bestClosest) {
            bestClosest = d2;
            outClosestEdge = i;
            outClosestRatio = ratio;
        }
        // Only edges whose left normal does not point along up can be the surface. With an up of
        // (0, 1), an edge along (-1, 0) has the normal (0, -1) and is kept, while one along (1, 0)
        // is skipped.
        if (leftNormal(e.getDirection()).dot(up) > 0.f)
            continue;
        const Vec2d end = aiutils_detail::edgeEnd(e);
        Vec2d hit;
        bool crossed = Segment_Segment(pos, above, e.getPos(), end, hit);
        // The search goes down only from outside the water and only when the edge was not met
        // above, which finds the surface under a position hovering over it.
        if (!crossed && !outInside)
            crossed = Segment_Segment(pos, below, e.getPos(), end, hit);
        if (!crossed)
            continue;
        const f32 h2 = (hit - pos).sqrnorm();
        if (!surfaceFound || h2 < bestSurface) {
            surfaceFound = true;
            bestSurface = h2;
            outSurfaceEdge = i;
            outSurfaceRatio = len > 0.f ? (hit - e.getPos()).norm() / len : 0.f;
            // surfaceLimit is compared with a squared distance: a limit of 4 means nearer than 2.
            // Among several crossings the nearest one decides.
            outNearSurface = h2 < surfaceLimit ? 1 : 0;
        }
    }
    // The flag is tested first because outSurfaceEdge is not written when no surface was found.
    if (!outNearSurface || outSurfaceEdge >= count)
        return;
    // Another water body just above this surface: not near the air.
    const RegionsManager* regions = RegionsManager::instance();
    const RegionsManager::RegionList* list = regions ? regions->getRegions(DepthRange(pos3.z)) : nullptr;
    if (!list)
        return;
    const PolyLineEdge& surface = water->getEdgeAt(outSurfaceEdge);
    // The probe lies one step of Vec2d::Up from the crossing, not along the up argument. The water
    // itself is excluded below, so only another swim region can clear the flag.
    const Vec2d point = surface.getPos() + surface.getVector() * outSurfaceRatio + Vec2d::Up;
    const StringID swim("swim");
    for (const RegionsManager::RegionData& region : *list) {
        if (region.m_regionType != swim)
            continue;
        PolyLine* other = getPolyLine(region.m_object);
        if (other && other != water && other->isPointInside(point)) {
            outNearSurface = 0;
            return;
        }
    }
}

Vec2d AIUtils::getFeetPos(const Actor* actor) {
    // One radius from the centre, a quarter turn back from the actor's angle: at (2, 3) with angle
    // 0 and radius 1 the feet are at (2, 2).
    return actor->get2DPos() + Vec2d::Right.Rotate(actor->getAngle() - MTH_PIBY2) * actor->getRadius();
}

void AIUtils::getTravelExitPointWithActorFeet(const Vec3d& exit, Vec3d& out, Actor* actor) {
    out = exit;
    if (!actor)
        return;
    const Vec2d exit2 = exit.truncateTo2D();
    // In water the exit point is used as it is; elsewhere the actor's centre is shifted so that
    // its feet land on the exit. With a radius of 1 and no turn, an exit at (5, 0) puts the centre
    // at (5, 1).
    if (getPolylineRegion(DepthRange(actor->getDepth()), StringID("swim"), exit2))
        return;
    const Vec2d p = exit2 + (actor->get2DPos() - getFeetPos(actor));
    out = Vec3d(p.x, p.y, exit.z + actor->getDepth());
}

Vec2d AIUtils::computeChangePageVerticalEjectForce(Actor* actor, const Vec2d& target) {
    // The result is divided by the frame time, so a frame of zero length has to leave early.
    const f32 frameTime = Singletons::m_this.getFrameTime();
    if (!actor || !(frameTime > 0.f))
        return Vec2d(0.f, 0.f); // paused: no force
    const StickToPolylinePhysComponent* phys = actor->GetComponent<StickToPolylinePhysComponent>();
    const Vec2d g = phys ? phys->getCurrentGravity() : Vec2d(0.f, 0.f);
    const Vec2d d = target - actor->get2DPos();
    const f32 dx = std::fabs(d.x);
    const f32 dy = d.y;
    // Past a quarter turn the launch would point down: the angle stays
    // just below it.
    constexpr f32 MaxAngle = MTH_PIBY2 - 0.01f;
    f32 theta = 1.3f;
    // h is how far the straight launch line passes above the target at its distance, which is the
    // height gravity has to take off on the way. A negative h means the target lies above the
    // line, so the launch is aimed at it directly plus 0.1 radian.
    f32 h = dx * std::tan(theta) - dy;
    if (h < 0.f) {
        theta = std::fabs(dy) <= dx ? std::atan(dy / dx) : MTH_PIBY2 - std::atan(dx / dy);
        theta += 0.1f;
        if (theta > MaxAngle)
            theta = MaxAngle;
        h = dx * std::tan(theta) - dy;
    }
    // Falling by h takes t = sqrt(2h / g), and crossing dx in that time needs v = dx / (cos(theta)
    // * t). With dx = 2, dy = 0, g = 10 and theta = 1.3, h is about 7.2, t about 1.2 and v about
    // 6.2. The test on h keeps a tiny or negative value out of the division and the root.
    f32 v = dx / std::cos(theta);
    if (h > 0.0001f)
        v *= std::sqrt(0.5f * std::fabs(g.y) / h);
    const f32 a = d.x > 0.f ? theta : MTH_PI + theta;
    const Vec2d u = Vec2d::Right.Rotate(-a);
    return Vec2d(u.x * v * std::fabs(std::cos(theta)), v * std::sin(theta)) / frameTime;
}

void AIUtils::HitShape::setShape(const StringID& polylineName, AnimLightComponent* anim, Actor* actor) {
    if (!anim)
        return;
    u32 count = 0;
    const Vec2d* points = anim->getCurrentPolylinePointBuffer(polylineName, &count);
    setPoints(points, count, actor);
}

void AIUtils::HitShape::setShape(AnimPolylineEvent* event, AnimLightComponent*, Actor* actor) {
    if (event)
        setPoints(event->m_points, event->m_pointCount, actor);
}

void AIUtils::HitShape::setPoints(const Vec2d* points, u32 count, const Actor* actor) {
    // Points that cannot make a shape leave the previous points and shape in force, which is why
    // m_points is cleared only afterwards.
    if (!points || count < 2 || !actor)
        return;
    m_points.clear();
    const Vec2d origin = actor->get2DPos();
    const bool flipped = actor->isFlipped() != 0;
    // Into the actor's frame: one turn by minus its angle, its cosine and
    // sine taken once for every point (as Rotate takes them).
    Vec2d cs;
    Vec2d::CosSin(&cs, -actor->getAngle());
    for (u32 i = 0; i < count; ++i) {
        // A mirrored outline runs the other way round, so a flipped actor's points are read from
        // last to first to keep the winding.
        const Vec2d d = points[flipped ? count - 1 - i : i] - origin;
        // For an actor at 90 degrees the pair is (0, -1), and a point at the offset (0, 1) becomes
        // (1, 0) in its frame.
        m_points.push_back(Vec2d(d.x * cs.x - d.y * cs.y, d.x * cs.y + d.y * cs.x));
    }
    m_shape.setPoints(m_points.data(), m_points.size());
}

PolyLine* AIUtils::getPolylineRegion(const DepthRange& depth, const StringID& id, const Vec2d& pos) {
    const RegionsManager* regions = RegionsManager::instance();
    if (!regions)
        return nullptr;
    const RegionsManager::RegionList* list = regions->getRegions(depth);
    if (!list)
        return nullptr;
    // Where regions of the same type overlap, the first in the list wins. A region whose object
    // gives no polyline is passed over.
    for (const RegionsManager::RegionData& region : *list) {
        if (region.m_regionType != id)
            continue;
        PolyLine* poly = getPolyLine(region.m_object);
        if (poly && poly->isPointInside(pos))
            return poly;
    }
    return nullptr;
}

void AIUtils::getPolylineRegions(const DepthRange& depth, const Vec2d& pos, PolylineRegionList& out) {
    out.clear();
    const RegionsManager* regions = RegionsManager::instance();
    const RegionsManager::RegionList* list = regions ? regions->getRegions(depth) : nullptr;
    if (!list)
        return;
    for (const RegionsManager::RegionData& region : *list) {
        // The list has a fixed capacity: once it is full, the remaining regions are left out
        // without notice. Regions of any type are taken, and their type is stored beside the
        // reference so the caller can tell them apart.
        if (out.full())
            return;
        PolyLine* poly = getPolyLine(region.m_object);
        if (poly && poly->isPointInside(pos))
            out.push_back({region.m_regionType, region.m_object});
    }
}

} // namespace ZOK
