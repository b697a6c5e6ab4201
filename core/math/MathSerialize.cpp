// Serializer forms of the math records that are written as objects.
#include "core/math/AABB.h"
#include "core/math/Margin.h"
#include "core/math/Spline.h"
#include "core/serialize/SerializeFlags.h"
#include "core/serialize/SerializerObject.h"

namespace ZOK {

void AABB::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // The group is closed only if it was opened; when opening is refused, the box is left as it
    // was.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void AABB::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    // The values carry no names, so their order is the format: swapping these two calls would
    // exchange the corners of boxes already stored.
    serializer->Serialize(nullptr, m_min);
    serializer->Serialize(nullptr, m_max);
}

void Margin::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Margin::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_left);
    serializer->Serialize(nullptr, m_right);
    serializer->Serialize(nullptr, m_top);
    serializer->Serialize(nullptr, m_bottom);
}

namespace {

// The two accepted interpolation values, 0 and 1, without names. The length passed to
// SerializeEnum in serializePoint must follow this table.
const CSerializerObject::EnumValue s_interpolations[] = {{0, nullptr}, {1, nullptr}};

// One routine fixes the field order for both directions. A field added or removed here also
// changes the size of a point, so pointBytes in SerializeImpl must change with it.
void serializePoint(CSerializerObject* s, Spline::SplinePoint& p) {
    s->Serialize(nullptr, p.m_point);
    s->Serialize(nullptr, p.m_time);
    s->Serialize(nullptr, p.m_inTangent);
    s->Serialize(nullptr, p.m_inTangentTime);
    s->Serialize(nullptr, p.m_outTangent);
    s->Serialize(nullptr, p.m_outTangentTime);
    s->SerializeEnum(nullptr, p.m_interpolation, s_interpolations, 2);
}

} // namespace

void Spline::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Spline::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // 17 words a point in the binary stream.
    const u32 pointBytes = 17 * 4;
    if (serializer->isReading()) {
        u32 count = 0;
        serializer->ReadArrayCount(nullptr, count);
        // The order of these tests matters: the count is used only if reading it succeeded, and it
        // is held against the room left in the input before resize, so that a corrupt count cannot
        // ask for a huge array.
        if (serializer->hasFailed() || count > serializer->getReadRoom(pointBytes) || !m_points.resize(count)) {
            // A count that is too large or a resize that fails is not yet known to the serializer,
            // so it is marked as failed here.
            if (!serializer->hasFailed())
                serializer->setFailed();
            m_points.clear();
            // The value derived from the number of points must be refreshed after each change of
            // the array, including when it is emptied.
            refreshInvNumPoints();
            return;
        }
    } else {
        serializer->WriteArrayCount(nullptr, m_points.size());
    }
    for (u32 i = 0; i < m_points.size(); ++i) {
        // Each point sits in two nested groups, the outer one numbered by its index and the inner
        // one always 0. Both levels are part of the stored form.
        if (serializer->OpenObjectGroup(nullptr, i)) {
            if (serializer->OpenObjectGroup(nullptr, 0)) {
                serializePoint(serializer, m_points[i]);
                serializer->CloseObjectGroup();
            }
            serializer->CloseObjectGroup();
        }
    }
    if (serializer->isReading()) {
        // The loop does not stop at a failed point, so the failure is caught here and the whole
        // spline is emptied instead of keeping points that are only partly read.
        if (serializer->hasFailed()) {
            m_points.clear();
            refreshInvNumPoints();
            return;
        }
        refreshInvNumPoints();
        // The fix-up runs last, when the points and their derived value are complete, and only for
        // data reads whose serializer does not switch it off.
        if ((flags & ESerializeFlag_DataRead) && !serializer->hasProperty(SerializerProperty_NoLoadFixups))
            postLoadForId();
    }
}

} // namespace ZOK
