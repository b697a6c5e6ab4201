/*
 * Gives a placed object's template its neutral defaults and passes its fields through the
 * serializer inside one group. Serialize handles the group and leaves the fields to SerializeImpl,
 * which a derived template can call to put them ahead of its own.
 */
#include "engine/templates/TemplatePickable.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(TemplateObjBase::GetClassCRCStatic() == 0xCA5ECDC2u, "class CRC of TemplateObjBase");
static_assert(TemplateObj::GetClassCRCStatic() == 0xD640A4ACu, "class CRC of TemplateObj");
static_assert(TemplatePickable::GetClassCRCStatic() == 0x7D85E599u, "class CRC of TemplatePickable");

TemplatePickable::TemplatePickable() : m_defaultAngle(0.f), m_defaultScale(1.f, 1.f), m_reservedValue(1) {}

TemplatePickable::TemplatePickable(const Path& path)
    : TemplateObj(path), m_defaultAngle(0.f), m_defaultScale(1.f, 1.f), m_reservedValue(1) {}

TemplatePickable::~TemplatePickable() {}

void TemplatePickable::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // Only a group that opened is closed; otherwise the fields keep their values.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void TemplatePickable::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // Position alone tells these three apart, so their order is the record's layout.
    serializer->Serialize(nullptr, m_defaultAngle);
    serializer->Serialize(nullptr, m_defaultScale);
    serializer->Serialize(nullptr, m_reservedValue);
}

} // namespace ZOK
