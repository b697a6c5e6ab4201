#pragma once
// The configuration of a frieze (type 3), read from an "fcg" file. Its
// textures form a group of their own; its releases are never deferred.
#include "engine/resources/Resource.h"

namespace ZOK {

class FriseConfig : public Resource {
    ZOK_DECLARE_CLASS_CRC(FriseConfig, Resource)

public:
    explicit FriseConfig(const String8& path);
    ~FriseConfig() override;

    ResourceType getType() const override { return ResourceType_FriseConfig; }
    ResourceGroup* getGroup() const override { return m_resourceGroup; }
    bool isPhysicalExist() override { return true; }
    bool allowsDeferredRelease() const override { return false; }
    void setStatic(int b) override;
    void flushPhysicalData() override;
    void load() override;
    void unload() override;
    // The configuration reader is not built yet: the load fails.
    bool tryLoadFile() override;

private:
    ResourceGroup* m_resourceGroup; // the textures' group, null until read
};

} // namespace ZOK
