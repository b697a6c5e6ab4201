#pragma once
// An actor template whose fields a writer (a tool, a test, a seed maker)
// sets before writing it with the template's own write pass.
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor_Template.h"

namespace ZOK {
namespace tools {

class ActorTemplateWriter : public Actor_Template {
public:
    ActorTemplateWriter() {}
    // Appends a component template; the writer owns it from then on.
    void add(TemplateActorComponent* component) { m_components.push_back(component); }
    void setPlacement(f32 angle, Vec2d scale, u32 reserved) {
        m_defaultAngle = Angle(angle);
        m_defaultScale = scale;
        m_reservedValue = reserved;
    }
    void setScales(Vec2d fixed, Vec2d minimum, Vec2d maximum) {
        m_fixedScale = fixed;
        m_minScale = minimum;
        m_maxScale = maximum;
    }
    void setUpdateTypeValue(i32 type) { m_updateType = type; }
    void setStartsDisabled(i32 disabled) { m_startsDisabled = disabled; }
    void setRest(i32 a, i32 b, i32 disabled, f32 depth, i32 forced, StringID tag0, StringID tag1, i32 updateType) {
        m_reservedInt0 = a;
        m_reservedInt1 = b;
        m_startsDisabled = disabled;
        m_forcedDepth = depth;
        m_depthForced = forced;
        m_feedbackTag0 = tag0;
        m_feedbackTag1 = tag1;
        m_updateType = updateType;
    }
    // The template's bytes, as its own write pass gives them.
    std::vector<u8> bytes() {
        ArchiveMemory archive;
        {
            CSerializerObjectBinary serializer(&archive);
            Serialize(&serializer, ESerializeFlag_DataWrite);
        }
        return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
    }
};

} // namespace tools
} // namespace ZOK
