#pragma once
// The sound configuration ("soundconfig"): the buses, the instance limiters
// and the bus mixes, in that order (the file format). Read once through the
// template database; the sound adapter builds its bus table from the buses,
// the sound manager its limiters and its mixes.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "engine/sound/BusDef.h"
#include "engine/sound/BusMix.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

// One instance limiter: a name, the maximum of instances (0xFFFFFFFF) and
// the mode (0).
class LimiterDef {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_name;
    u32 m_maxInstances = 0xFFFFFFFF;
    u32 m_mode = 0;
};

class SoundConfig_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(SoundConfig_Template, TemplateObj, 0x9BB5D070u)
    ZOK_DECLARE_CREATE_NEW(SoundConfig_Template, MemoryId::mId_Factory)

public:
    SoundConfig_Template() {}
    explicit SoundConfig_Template(const Path& path) : TemplateObj(path) {}
    ~SoundConfig_Template() override {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // The first mix of that name, or null.
    const BusMix* findBusMix(StringID name) const;

    Vector<BusDef> m_buses;
    Vector<LimiterDef> m_limiters;
    Vector<BusMix> m_busMixes;
};

} // namespace ZOK
