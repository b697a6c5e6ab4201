#pragma once
// A sound-effect resource (type 1): the sound adapter's data of the loaded
// file, null while not loaded.
#include "engine/resources/Resource.h"

namespace ZOK {

class Sound : public Resource {
    ZOK_DECLARE_CLASS_CRC(Sound, Resource)

public:
    explicit Sound(const Path& path);
    ~Sound() override;

    ResourceType getType() const override { return ResourceType_Sound; }
    void flushPhysicalData() override;
    // The sound adapter's loading is not built yet: the load fails.
    bool tryLoadFile() override;

    void* getAdapterData() const { return m_adapterData; }

private:
    void* m_adapterData; // the adapter's loaded wave file
    u32 m_reserved;
};

} // namespace ZOK
