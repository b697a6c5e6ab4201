#pragma once
// The metronome configuration: one tempo word, read and written with the
// template (120 by default). Nothing else of the program reads it; the
// metronomes take their tempo from the music and from EventMetronomeSetBPM.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class MetronomeManager_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(MetronomeManager_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(MetronomeManager_Template, MemoryId::mId_Factory)

public:
    static constexpr u32 DefaultTempo = 120;

    MetronomeManager_Template() : m_tempo(DefaultTempo) {}
    ~MetronomeManager_Template() override {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_tempo;
};

} // namespace ZOK
