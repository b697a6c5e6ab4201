/*
 * Keeps one collision shape in step with its actor. The template reads and owns the unscaled
 * shapes; on load the component makes its own copies scaled to the actor, and each Update picks
 * one source and points m_currentShape at it. That pointer is borrowed from a scaled copy or a
 * member polygon, and it is null in a frame where the chosen source has nothing to give. The
 * scaling and frame helpers are shared with the shape detector.
 */
#include "gameplay/triggers/ShapeComponent.h"

#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysWorld.h"

namespace ZOK {

// --- shared helpers ----------------------------------------------------------------

ObjectFactory* shapeComponentFactory() {
    PhysWorld* world = PhysWorld::instance();
    return world ? world->getShapeFactory() : nullptr;
}

void scaleShapeInto(const PhysShape* source, PhysShape** target, const Vec2d& scale) {
    if (!source || !target)
        return;
    // CopyShapeScaled needs a target of the source's class, so a target of another class is
    // replaced first. The pointer is nulled after the delete, so a missing factory or an unknown
    // class leaves null and not a dangling pointer.
    if (!*target || (*target)->GetObjectClassCRC() != source->GetObjectClassCRC()) {
        delete *target;
        *target = nullptr;
        if (ObjectFactory* factory = shapeComponentFactory())
            *target = factory->CreateObject<PhysShape>(source->GetObjectClassCRC());
        if (!*target)
            return;
    }
    // The target may be a reused polygon still flipped from an earlier frame; the update sets the
    // flip again after the copy.
    if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(*target))
        polygon->setFlipped(0);
    PhysShape::CopyShapeScaled(source, *target, scale);
}

void shapeFrame(f32 angle, Vec2d& dir, Vec2d& perp) {
    Vec2d::CosSin(&dir, angle);
    perp = Vec2d(-dir.y, dir.x);
}

// --- template ------------------------------------------------------------------------

void ShapeData_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // Fields are passed without names, so their order here is the data layout and must match in
    // reading and writing.
    serializer->Serialize(nullptr, m_name);
    serializer->SerializeObject(nullptr, m_shape, shapeComponentFactory(), flags);
    serializer->Serialize(nullptr, m_offset);
    serializer->Serialize(nullptr, m_anchorPolyline);
}

ShapeComponent_Template::~ShapeComponent_Template() {
    clearShapes();
    delete m_shape;
}

void ShapeComponent_Template::clearShapes() {
    for (u32 i = 0; i < m_shapeCount; ++i)
        delete m_shapes[i];
    // Old pointers remain in the array, but the count bounds every access to them.
    m_shapeCount = 0;
}

ShapeData_Template* ShapeComponent_Template::addShape() {
    if (m_shapeCount >= MaxShapes)
        return nullptr;
    ShapeData_Template* data = new (MemoryId::mId_ConfigTemplate) ShapeData_Template();
    m_shapes[m_shapeCount++] = data;
    return data;
}

// Writing stores the count and one group per named shape; reading replaces the current list. A
// count above four, or above what the remaining data could hold at 20 bytes a shape, fails the
// read before anything is allocated.
void ShapeComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_polyline);
    serializer->SerializeObject(nullptr, m_shape, shapeComponentFactory(), flags);
    serializer->Serialize(nullptr, m_offset);
    serializer->Serialize(nullptr, m_anchorPolyline);
    if (!serializer->isReading()) {
        serializer->WriteArrayCount(nullptr, m_shapeCount);
        for (u32 i = 0; i < m_shapeCount; ++i)
            if (serializer->OpenObjectGroup(nullptr, i)) {
                m_shapes[i]->Serialize(serializer, flags);
                serializer->CloseObjectGroup();
            }
    } else {
        u32 n = 0;
        clearShapes();
        if (serializer->ReadArrayCount(nullptr, n) && !serializer->hasFailed()) {
            // Four named shapes at most: a longer list is bad data.
            if (n > MaxShapes || n > serializer->getReadRoom(ShapeDataMinBytes)) {
                serializer->failRead(ReadFailureCause::BadCount, n, 4);
            } else {
                for (u32 i = 0; i < n && !serializer->hasFailed(); ++i)
                    if (serializer->OpenObjectGroup(nullptr, i)) {
                        // addShape cannot return null here: the list was just cleared and n is at
                        // most MaxShapes.
                        addShape()->Serialize(serializer, flags);
                        serializer->CloseObjectGroup();
                    }
            }
        }
        // A failure part way through drops the entries already read, so no half-filled list is
        // left behind.
        if (serializer->hasFailed())
            clearShapes();
    }
    serializer->Serialize(nullptr, m_useAnimBox);
}

ActorComponent* ShapeComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) ShapeComponent();
}

u32 ShapeComponent_Template::getComponentClassCRC() const { return ShapeComponent::GetClassCRCStatic(); }

// --- component -----------------------------------------------------------------------

ShapeComponent::~ShapeComponent() {
    delete m_scaledShape;
    m_scaledShape = nullptr;
    // This pointer owns nothing; it may refer to the copy just deleted or to a named one deleted
    // next.
    m_currentShape = nullptr;
    clearNamedShapes();
}

void ShapeComponent::clearNamedShapes() {
    for (u32 i = 0; i < m_namedCount; ++i) {
        delete m_named[i].m_shape;
        // Resetting the slot removes the deleted pointer, which scaleShape would otherwise take
        // for a reusable target on the next load.
        m_named[i] = ShapeData();
    }
    m_namedCount = 0;
}

const ShapeComponent::ShapeData* ShapeComponent::findNamedShape(const StringID& name) const {
    for (u32 i = 0; i < m_namedCount; ++i)
        if (m_named[i].m_name == name)
            return &m_named[i];
    return nullptr;
}

// May run again on a reload: the default copy is reused where its class still fits, while the
// named copies are thrown away and rebuilt from the template. Entries without a valid name or a
// shape are skipped.
void ShapeComponent::onActorLoaded(Pickable::HotReloadType) {
    m_ownAnim.setAnimLight(m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr);
    const ShapeComponent_Template* tpl = getShapeTemplate();
    if (!tpl || !m_actor)
        return;
    if (tpl->m_shape)
        scaleFactoryShape();
    // Cleared before the named copies are deleted, since it may point at one of them.
    m_currentShape = nullptr;
    clearNamedShapes();
    for (u32 i = 0; i < tpl->getShapeCount(); ++i) {
        const ShapeData_Template* data = tpl->getShapeData(i);
        if (!data->m_name.isValid() || !data->m_shape)
            continue;
        // A repeated name finds its existing slot, so the later template entry replaces the
        // earlier one and takes no second place.
        ShapeData* slot = const_cast<ShapeData*>(findNamedShape(data->m_name));
        if (!slot) {
            // Kept ordered by the name's value.
            u32 at = m_namedCount;
            // Insertion from the back: with ids 3 and 7 stored, id 5 moves 7 up to slot 2 and
            // takes slot 1. The template holds at most MaxShapes entries, so the array cannot
            // overflow.
            while (at > 0 && m_named[at - 1].m_name.getId() > data->m_name.getId()) {
                m_named[at] = m_named[at - 1];
                --at;
            }
            // After a shift this slot still holds the pointer that moved up. Without the reset,
            // two slots would own one shape and scaling would overwrite the neighbour's copy.
            m_named[at] = ShapeData();
            slot = &m_named[at];
            ++m_namedCount;
        }
        slot->m_name = data->m_name;
        // Sorting changes the positions, so the template index is kept to find the offset and
        // anchor later.
        slot->m_index = i;
        scaleShape(data->m_shape, &slot->m_shape);
    }
}

// Takes effect at the next updateShape, which reads the stored name.
void ShapeComponent::setShape(const StringID& name) {
    if (!name.isValid() || name == m_currentShapeName || !findNamedShape(name))
        return;
    m_currentShapeName = name;
}

void ShapeComponent::scaleShape(const PhysShape* source, PhysShape** target) {
    if (m_actor)
        scaleShapeInto(source, target, m_actor->getScale());
}

void ShapeComponent::scaleFactoryShape() {
    const ShapeComponent_Template* tpl = getShapeTemplate();
    if (tpl)
        scaleShape(tpl->m_shape, &m_scaledShape);
}

void ShapeComponent::Update(f32) { updateShape(); }

void ShapeComponent::updateShape() {
    // Each source below sets the pointer only on success, so an early return anywhere leaves no
    // shape for this frame.
    m_currentShape = nullptr;
    if (!m_actor)
        return;
    m_shapePos = m_actor->get2DPos();
    const ShapeComponent_Template* tpl = getShapeTemplate();
    if (!tpl)
        return;
    // The order is the priority. A chosen source that fails does not fall through to the next: a
    // selected name without a usable shape does not bring back the default one.
    if (!tpl->m_shape && hasAnim() && tpl->m_polyline.isValid())
        updatePolylineShape();
    else if (m_currentShapeName.isValid())
        updateCurrentShape();
    else if (tpl->m_useAnimBox)
        updateBoxShape();
    else
        updateFactoryShape();
}

namespace {

// The shape position moved by a local offset: x follows the facing, y does
// not mirror.
Vec2d offsetPosition(const Vec2d& pos, const Vec2d& offset, const Vec2d& scale, f32 angle, bool flip) {
    // At angle 0, position (10, 5), offset (2, 1) and scale (1, 1) give (12, 6), or (8, 6) when
    // flipped.
    Vec2d dir, perp;
    shapeFrame(angle, dir, perp);
    const Vec2d s(offset.x * scale.x, offset.y * scale.y);
    const Vec2d d = flip ? dir * -1.f : dir;
    return pos + d * s.x + perp * s.y;
}

} // namespace

void ShapeComponent::updateFactoryShape() {
    const ShapeComponent_Template* tpl = getShapeTemplate();
    if (!m_scaledShape || !tpl)
        return;
    const bool flip = m_actor->isFlipped() != 0;
    if (hasAnim() && tpl->m_anchorPolyline.isValid()) {
        u32 count = 0;
        const Vec2d* points = m_anim->getPolylinePoints(tpl->m_anchorPolyline, count);
        // An anchor that is named but not found means no shape at all, not one placed at the
        // actor.
        if (!points || count == 0)
            return;
        m_shapePos = points[0];
    }
    if (tpl->m_offset != Vec2d())
        m_shapePos = offsetPosition(m_shapePos, tpl->m_offset, m_actor->getScale(), m_actor->getAngle(), flip);
    // The flip is set each frame because the scaled copy outlives the frame and the actor may turn
    // round.
    if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(m_scaledShape))
        polygon->setFlipped(flip ? 1 : 0);
    m_currentShape = m_scaledShape;
}

void ShapeComponent::updateCurrentShape() {
    const ShapeComponent_Template* tpl = getShapeTemplate();
    const ShapeData* entry = findNamedShape(m_currentShapeName);
    if (!entry || !entry->m_shape)
        return;
    // Without an animation the named shape is never mirrored.
    const bool flip = hasAnim() && m_actor->isFlipped();
    const ShapeData_Template* data = tpl->getShapeData(entry->m_index);
    if (!data)
        return;
    if (data->m_anchorPolyline.isValid()) {
        // Unlike the default shape, which then stays at the actor, a named shape with an anchor
        // needs the animation to exist.
        if (!hasAnim())
            return;
        u32 count = 0;
        const Vec2d* points = m_anim->getPolylinePoints(data->m_anchorPolyline, count);
        if (!points || count == 0)
            return;
        m_shapePos = points[0];
    }
    if (data->m_offset != Vec2d())
        m_shapePos = offsetPosition(m_shapePos, data->m_offset, m_actor->getScale(), m_actor->getAngle(), flip);
    if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(entry->m_shape))
        polygon->setFlipped(flip ? 1 : 0);
    m_currentShape = entry->m_shape;
}

bool ShapeComponent::getPolylinePoints(const Vec2d*& points, u32& count) const {
    points = nullptr;
    count = 0;
    const ShapeComponent_Template* tpl = getShapeTemplate();
    if (!tpl || !m_anim->isLoaded())
        return false;
    points = m_anim->getPolylinePoints(tpl->m_polyline, count);
    // A single point makes no edge, so at least two are required.
    return points && count > 1;
}

void ShapeComponent::updatePolylineShape() {
    const Vec2d* points = nullptr;
    u32 count = 0;
    if (!getPolylinePoints(points, count)) {
        // Drops the old outline, which getPolylinePolygon would otherwise still show.
        m_polylinePolygon.clear();
        return;
    }
    updatePolylineShapePoints(points, count);
    m_currentShape = &m_polylinePolygon;
}

void ShapeComponent::updatePolylineShapePoints(const Vec2d* points, u32 count) {
    Vec2d dir, perp;
    shapeFrame(m_actor->getAngle(), dir, perp);
    const Vec2d origin = m_actor->get2DPos();
    const bool flip = m_actor->isFlipped() != 0;
    m_points.clear();
    for (u32 i = 0; i < count; ++i) {
        // Points are read backwards when flipped, because mirroring reverses the direction in
        // which an outline runs. With four points, index 0 then takes point 3.
        const Vec2d d = points[flip ? count - 1 - i : i] - origin;
        // The dot products undo the actor's rotation: at 90 degrees dir is (0, 1), so a world
        // offset of (0, 3) becomes (3, 0). The consumer's angle turns it back.
        m_points.push_back(Vec2d(d.dot(dir), d.dot(perp)));
    }
    m_polylinePolygon.setPoints(m_points.data(), m_points.size());
    // The edges are derived from the points, so they are rebuilt after each change.
    m_polylinePolygon.buildEdges();
}

void ShapeComponent::updateBoxShape() {
    // Without an animation there is no box to take.
    if (!hasAnim())
        return;
    const AABB box = m_anim->getPatchAABB();
    const Vec2d& lo = box.getMin();
    const Vec2d& hi = box.getMax();
    // The corners go round the perimeter, so neighbours in the array share an edge; another order
    // could make the outline cross itself.
    const Vec2d corners[4] = {Vec2d(lo.x, lo.y), Vec2d(lo.x, hi.y), Vec2d(hi.x, hi.y), Vec2d(hi.x, lo.y)};
    m_boxPolygon.setPoints(corners, 4);
    m_boxPolygon.buildEdges();
    m_currentShape = &m_boxPolygon;
}

} // namespace ZOK
