/*
 * Watches chosen skeleton bones and, when one has moved past its threshold since the last
 * animation update, sends the quadrilateral it swept as a stim. The template's edge list and the
 * component's record list run in parallel by index, so onActorLoaded must size the records before
 * readModel fills them. readModel turns bone names into indices and stores the starting positions.
 * processAnimUpdated then compares, sends and stores the new positions for the next round. One
 * shape and one point array serve every edge and are refilled for each stim.
 */
#include "gameplay/platforms/SolidPolylineComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/StimsManager.h"

namespace ZOK {

static_assert(SolidPolylineComponent::GetClassCRCStatic() == 0x5127E324u, "class CRC of SolidPolylineComponent");
static_assert(SolidPolylineComponent_Template::GetClassCRCStatic() == 0xDEC09000u,
              "class CRC of SolidPolylineComponent_Template");

// --- template ---------------------------------------------------------------

void SolidPolylineComponent_Template::SolidEdgeData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize("boneName", m_boneName);
        serializer->Serialize("minMove", m_minMove);
        serializer->CloseObjectGroup();
    }
}

void SolidPolylineComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    PolylineComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize("solidEdges", m_solidEdges, flags);
}

ActorComponent* SolidPolylineComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) SolidPolylineComponent();
}

// --- component --------------------------------------------------------------

SolidPolylineComponent::SolidPolylineComponent() : m_solidEdges(), m_sweptShape(), m_sweptPoints() {
    // processAnimUpdated writes slots 0 to 3 without resizing, so the array must keep these four
    // entries.
    m_sweptPoints.resize(4);
}

const SolidPolylineComponent_Template* SolidPolylineComponent::getSolidTemplate() const {
    return static_cast<const SolidPolylineComponent_Template*>(m_template);
}

void SolidPolylineComponent::onActorLoaded(Pickable::HotReloadType type) {
    PolylineComponent::onActorLoaded(type);
    const SolidPolylineComponent_Template* tpl = getSolidTemplate();
    m_solidEdges.resize(tpl ? tpl->m_solidEdges.size() : 0u);
}

void SolidPolylineComponent::readModel() {
    PolylineComponent::readModel();
    const SolidPolylineComponent_Template* tpl = getSolidTemplate();
    // The base sets m_modelRead; until it does, the records keep what they had.
    if (!m_modelRead || !tpl || !m_animComponent)
        return;
    for (u32 i = 0; i < m_solidEdges.size() && i < tpl->m_solidEdges.size(); ++i) {
        SolidEdgeData& edge = m_solidEdges[i];
        const i32 index = m_animComponent->getBoneIndex(tpl->m_solidEdges[i].m_boneName);
        const AnimBoneDyn* bone = index >= 0 ? m_animComponent->getBone(u32(index)) : nullptr;
        // A name the skeleton lacks leaves NoIndex, and processAnimUpdated skips that record.
        edge.m_boneIndex = bone ? u32(index) : NoIndex;
        if (bone) {
            // Starting from the current pose keeps the first update from sweeping a shape out from
            // the origin.
            edge.m_prevStart = bone->m_pos;
            edge.m_prevEnd = bone->m_posEnd;
        }
    }
}

void SolidPolylineComponent::processAnimUpdated(EventAnimUpdated* event) {
    PolylineComponent::processAnimUpdated(event);
    const SolidPolylineComponent_Template* tpl = getSolidTemplate();
    if (!tpl || !m_animComponent || !m_actor)
        return;
    for (u32 i = 0; i < m_solidEdges.size() && i < tpl->m_solidEdges.size(); ++i) {
        SolidEdgeData& edge = m_solidEdges[i];
        if (edge.m_boneIndex == NoIndex)
            continue;
        const AnimBoneDyn* bone = m_animComponent->getBone(edge.m_boneIndex);
        if (!bone)
            continue;
        const Vec2d start = bone->m_pos;
        const Vec2d end = bone->m_posEnd;
        const Vec2d along = end - start;
        const Vec2d normal(-along.y, along.x);
        // Only the start point is measured, so a bone turning about a resting start has a move of
        // zero length. The length used below is that of the whole move, not of its sideways part.
        const Vec2d move = start - edge.m_prevStart;
        const f32 side = move.dot(normal) > 0.f ? 1.f : -1.f;
        const f32 moved = std::sqrt(move.sqrnorm());
        if (side * moved > tpl->m_solidEdges[i].m_minMove) {
            // Both orders wind the quadrilateral the same way round. For a bone from (0,0) to
            // (1,0) moving to y = 1 the points run (0,0), (1,0), (1,1), (0,1); moving to y = -1
            // they run (0,-1), (1,-1), (1,0), (0,0).
            if (side > 0.f) {
                m_sweptPoints[0] = edge.m_prevStart;
                m_sweptPoints[1] = edge.m_prevEnd;
                m_sweptPoints[2] = end;
                m_sweptPoints[3] = start;
            } else {
                m_sweptPoints[0] = start;
                m_sweptPoints[1] = end;
                m_sweptPoints[2] = edge.m_prevEnd;
                m_sweptPoints[3] = edge.m_prevStart;
            }
            // The flip state is never set on this shape: it stays clear.
            m_sweptShape.setPoints(m_sweptPoints.data(), m_sweptPoints.size());
            m_sweptShape.buildEdges();
            StimsManager* stims = StimsManager::instance();
            SolidStim* stim = stims ? stims->requestStim<SolidStim>(&m_sweptShape) : nullptr;
            if (stim) {
                // The points are already in world space.
                stim->setPrevPos(Vec2d());
                stim->setPos(Vec2d());
                stim->setAngle(0.f);
                stim->setDepth(m_actor->getDepth());
                stim->setSender(m_actor->getRef());
                const f32 sq = move.sqrnorm();
                // A unit vector: a move of (3,4) gives (0.6,0.8). Moves shorter than about 1e-5
                // give a zero direction, which avoids dividing by almost nothing.
                stim->setDirection(sq > 1e-10f ? move / std::sqrt(sq) : Vec2d());
                stims->sendStim(stim);
            }
        }
        // Stored whether or not a stim went out, so the threshold applies to a single update and
        // slow moves don't add up: with a minimum of 0.1, steps of 0.06 send nothing.
        edge.m_prevStart = start;
        edge.m_prevEnd = end;
    }
}

} // namespace ZOK
