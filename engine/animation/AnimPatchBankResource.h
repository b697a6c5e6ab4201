#pragma once
// An animation patch bank (type 8), loaded through the animation manager.
#include "core/archive/ReadFailure.h"
#include "core/string/String8.h"
#include "engine/resources/Resource.h"

namespace ZOK {

class AnimPatchBank;

class AnimPatchBankResource : public Resource {
    ZOK_DECLARE_CLASS_CRC(AnimPatchBankResource, Resource)

public:
    explicit AnimPatchBankResource(const Path& path);
    ~AnimPatchBankResource() override;

    ResourceType getType() const override { return ResourceType_AnimPatchBank; }
    // Deletes the bank.
    void flushPhysicalData() override;
    bool tryLoadFile() override;

    AnimPatchBank* getPatchBank() const { return m_patchBank; }
    // Takes the bank (a previous one is deleted).
    void setPatchBank(AnimPatchBank* bank);

    i32 m_flag = 1; // forwarded to the loader
    // Why the last read failed ("too short at byte 8"); empty after a read.
    const char* getLoadFailureCause() const override { return m_loadFailureCause.cStr(); }
    // Keeps the cause of a failed read.
    void setLoadFailure(const ReadFailure& failure);

private:
    String8 m_loadFailureCause;
    AnimPatchBank* m_patchBank;
};

} // namespace ZOK
