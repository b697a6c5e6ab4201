#pragma once
// Template of every placed object: the placement defaults that an instance
// takes when its own record leaves them unset.
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class TemplatePickable : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(TemplatePickable, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(TemplatePickable, MemoryId::mId_Factory)

public:
    TemplatePickable();
    explicit TemplatePickable(const Path& path);
    ~TemplatePickable() override;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Default angle, default scale, the kept unsigned value.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    const Angle& getDefaultAngle() const { return m_defaultAngle; }
    const Vec2d& getDefaultScale() const { return m_defaultScale; }
    u32 getReservedValue() const { return m_reservedValue; }

protected:
    Angle m_defaultAngle; // 0
    Vec2d m_defaultScale; // (1, 1)
    u32 m_reservedValue;  // 1; part of the record, read by nothing
};

} // namespace ZOK
