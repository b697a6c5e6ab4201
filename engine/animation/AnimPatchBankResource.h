#pragma once
// An animation patch bank (type 8).
#include "engine/resources/Resource.h"

namespace ZOK {

class AnimPatchBank;

class AnimPatchBankResource : public Resource {
    ZOK_DECLARE_CLASS_CRC(AnimPatchBankResource, Resource)

public:
    explicit AnimPatchBankResource(const Path& path);
    ~AnimPatchBankResource() override;

    ResourceType getType() const override { return ResourceType_AnimPatchBank; }
    void flushPhysicalData() override;
    // The load through the animation manager comes with the tracks; until
    // then it fails (AnimPatchBank::loadFile reads the file itself).
    bool tryLoadFile() override;

    AnimPatchBank* getPatchBank() const { return m_patchBank; }

private:
    AnimPatchBank* m_patchBank;
};

} // namespace ZOK
