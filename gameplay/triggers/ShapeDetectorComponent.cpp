/*
 * Supplies detectors with a shape that follows their actor, taken from animation polylines or from
 * the template's shape scaled to the actor. updateShapeAndAABB resets the state, tries the
 * polylines if the template names one, and falls back to the scaled shape. The result is
 * m_currentShape with m_shapePos, which derived detectors test against the world; the pointer
 * refers to members or to the owned scaled copy. A non-zero force leaves the animation's points
 * unread.
 */
#include "gameplay/triggers/ShapeDetectorComponent.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

// Fields carry no names, so the base fields come first and this order is the data layout.
void ShapeDetectorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    DetectorComponent_Template::SerializeImpl(serializer, flags);
    serializer->SerializeObject(nullptr, m_shape, shapeComponentFactory(), flags);
    serializer->Serialize(nullptr, m_offset);
    serializer->Serialize(nullptr, m_anchorPolyline);
    serializer->Serialize(nullptr, m_polyline);
    serializer->Serialize(nullptr, m_referencePolyline);
    serializer->Serialize(nullptr, m_positionPolyline);
    serializer->Serialize(nullptr, m_openPolyline);
}

ActorComponent* ShapeDetectorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) ShapeDetectorComponent();
}

u32 ShapeDetectorComponent_Template::getComponentClassCRC() const {
    return ShapeDetectorComponent::GetClassCRCStatic();
}

void ShapeDetectorComponent::clear() {
    delete m_scaledShape;
    m_scaledShape = nullptr;
    // May have pointed at the scaled copy deleted above.
    m_currentShape = nullptr;
    m_points.clear();
}

void ShapeDetectorComponent::onActorLoaded(Pickable::HotReloadType type) {
    DetectorComponent::onActorLoaded(type);
    m_ownAnim.setAnimLight(m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr);
    // The shape reads its points through this member, so later changes to m_polyline reach it
    // without binding again.
    m_polylineShape.setPolyline(&m_polyline);
    const ShapeDetectorComponent_Template* tpl = getShapeDetectorTemplate();
    if (tpl && tpl->m_shape && m_actor) {
        scaleFactoryShape();
        m_shapePos = m_actor->get2DPos();
        // Forced, so on load the shape is placed from the actor's position, not from an anchor
        // point.
        updateFactoryShape(1);
    }
}

void ShapeDetectorComponent::onCheckpointLoaded() {
    DetectorComponent::onCheckpointLoaded();
    if (m_actor)
        m_shapePos = m_actor->get2DPos();
}

void ShapeDetectorComponent::scaleFactoryShape() {
    const ShapeDetectorComponent_Template* tpl = getShapeDetectorTemplate();
    if (tpl && m_actor) {
        // Scaling may delete the old copy when the class differs, so a current shape that refers
        // to it is dropped first.
        if (m_currentShape == m_scaledShape)
            m_currentShape = nullptr;
        scaleShapeInto(tpl->m_shape, &m_scaledShape, m_actor->getScale() * m_shapeScaleFactor);
    }
}

// World point to the actor's unrotated frame, without undoing scale or flip. For an actor at (10,
// 0) turned 90 degrees, (10, 3) becomes (3, 0).
Vec2d ShapeDetectorComponent::toLocal(const Vec2d& p) const {
    Vec2d dir, perp;
    shapeFrame(m_actor->getAngle(), dir, perp);
    const Vec2d d = p - m_actor->get2DPos();
    return Vec2d(d.dot(dir), d.dot(perp));
}

void ShapeDetectorComponent::updateShapeAndAABB(int force) {
    // Stays null unless a source below succeeds, and a null shape also empties the list of
    // detected actors.
    m_currentShape = nullptr;
    const ShapeDetectorComponent_Template* tpl = getShapeDetectorTemplate();
    if (!m_actor || !tpl)
        return;
    m_shapePos = m_actor->get2DPos();
    // Any one of the three names is enough to take the animation path, even when the outline
    // itself is unnamed.
    if (tpl->m_polyline.isValid() || tpl->m_referencePolyline.isValid() || tpl->m_positionPolyline.isValid())
        updateAnimPolyline(force);
    else
        updateFactoryShape(force);
    if (!m_currentShape) {
        // Nothing is detected rather than a stale result.
        m_actorsInside.clear();
        return;
    }
    const Vec2d pos = m_actor->get2DPos();
    AABB box;
    m_currentShape->calculateAABB(pos, pos, m_actor->getAngle(), box);
    // Extends the box to include the actor's own position before it is merged into the actor's
    // bounds.
    box.grow(pos);
    m_actor->growRelativeAABBFromAbsolute(box);
}

void ShapeDetectorComponent::updateFactoryShape(int force) {
    const ShapeDetectorComponent_Template* tpl = getShapeDetectorTemplate();
    if (!m_scaledShape || !tpl)
        return;
    const bool flip = m_actor->isFlipped() != 0;
    if (m_anim->exists() && tpl->m_anchorPolyline.isValid()) {
        // This discards a position set earlier by updateAnimPolyline: with an anchor the start is
        // the actor or the anchor point.
        m_shapePos = m_actor->get2DPos();
        if (!force) {
            u32 count = 0;
            const Vec2d* points = m_anim->getPolylinePoints(tpl->m_anchorPolyline, count);
            // Leaves m_currentShape unset, so a missing anchor means no detection this frame.
            if (!points || count == 0)
                return;
            m_shapePos = points[0];
        }
    }
    if (tpl->m_offset != Vec2d()) {
        Vec2d dir, perp;
        shapeFrame(m_actor->getAngle(), dir, perp);
        const Vec2d& scale = m_actor->getScale();
        const Vec2d s(tpl->m_offset.x * scale.x * m_shapeScaleFactor, tpl->m_offset.y * scale.y * m_shapeScaleFactor);
        const Vec2d d = flip ? dir * -1.f : dir;
        // The x offset follows the facing and y does not: at angle 0 and unit scale, offset (2, 1)
        // moves a flipped shape by (-2, 1).
        m_shapePos += d * s.x + perp * s.y;
    }
    if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(m_scaledShape))
        polygon->setFlipped(flip ? 1 : 0);
    m_currentShape = m_scaledShape;
}

void ShapeDetectorComponent::updateAnimPolyline(int force) {
    const ShapeDetectorComponent_Template* tpl = getShapeDetectorTemplate();
    const Vec2d* points = nullptr;
    u32 count = 0;
    if (m_anim->exists() && !force) {
        // When the reference point is not found, the offset from an earlier update stays in use by
        // getRefPos.
        if (const Vec2d* ref = m_anim->getFirstPolylinePoint(tpl->m_referencePolyline))
            m_referenceOffset = toLocal(*ref);
        if (const Vec2d* at = m_anim->getFirstPolylinePoint(tpl->m_positionPolyline))
            m_shapePos = *at;
        points = m_anim->getPolylinePoints(tpl->m_polyline, count);
        if (!points)
            count = 0;
    }
    const bool flip = m_actor->isFlipped() != 0;
    // No outline points, or a forced update: old point data is dropped and the scaled template
    // shape is used, if there is one.
    if (count == 0) {
        m_points.clear();
        m_polyline.clear();
        updateFactoryShape(force);
        return;
    }
    if (!tpl->m_openPolyline) {
        m_points.clear();
        // Closed outline: points go into the actor's local frame, last one first when flipped,
        // since mirroring reverses the winding.
        for (u32 i = 0; i < count; ++i)
            m_points.push_back(toLocal(points[flip ? count - 1 - i : i]));
        m_polygon.setPoints(m_points.data(), m_points.size());
        m_polygon.buildEdges();
        m_currentShape = &m_polygon;
        return;
    }
    // World points, unchanged (reversed when flipped).
    if (m_polyline.getPosCount() != count) {
        m_polyline.clear();
        for (u32 i = 0; i < count; ++i)
            m_polyline.addPoint(Vec2d());
    }
    // The polyline already has exactly count points here, so each is overwritten in place and the
    // points are rebuilt only when the count changes.
    for (u32 i = 0; i < count; ++i)
        m_polyline.setPosAt(points[flip ? count - 1 - i : i], i);
    // The derived data must follow the new positions, so it is recomputed after the last point is
    // set and before the children are updated.
    m_polyline.executeRecomputeData();
    m_polyline.getBinding()->updateChildren(0.f);
    m_currentShape = &m_polylineShape;
}

Vec2d ShapeDetectorComponent::getRefPos(const Vec2d& worldPos) const {
    if (!m_actor)
        return worldPos - m_referenceOffset;
    // Same frame as toLocal, so the stored offset can be subtracted. With the actor at (10, 0)
    // turned 90 degrees, (10, 3) gives q = (3, 0); a reference offset of (1, 0) leaves (2, 0).
    const Vec2d q = (worldPos - m_actor->get2DPos()).Rotate(-m_actor->getAngle());
    return q - m_referenceOffset;
}

} // namespace ZOK
