// Serializer forms of the math records that are written as objects.
#include "core/math/AABB.h"
#include "core/math/Margin.h"
#include "core/serialize/SerializeFlags.h"
#include "core/serialize/SerializerObject.h"

namespace ZOK {

void AABB::Serialize(CSerializerObject* serializer, ESerializeFlags flags)
{
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void AABB::SerializeImpl(CSerializerObject* serializer, ESerializeFlags)
{
    serializer->Serialize(nullptr, m_min);
    serializer->Serialize(nullptr, m_max);
}

void Margin::Serialize(CSerializerObject* serializer, ESerializeFlags flags)
{
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Margin::SerializeImpl(CSerializerObject* serializer, ESerializeFlags)
{
    serializer->Serialize(nullptr, m_left);
    serializer->Serialize(nullptr, m_right);
    serializer->Serialize(nullptr, m_top);
    serializer->Serialize(nullptr, m_bottom);
}

} // namespace ZOK
