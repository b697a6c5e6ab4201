#pragma once
// The evaluated animation of one actor, as far as the tracks' patch code
// reads and writes it: the current pose (one AnimBoneDyn per skeleton bone),
// where the pose's animation-space frame went (the global data), and the
// buffer of placed patch points of the templates shown this frame. The frame
// evaluation completes it with the play list and the previous frame.
#include "core/container/SafeArray.h"
#include "core/types.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimSkeleton.h"

namespace ZOK {

class AnimTemplate;

// The results of one frame.
struct AnimFrameData {
    AnimBoneDynList m_bones; // by skeleton bone index
};

class AnimInfo {
public:
    AnimInfo() {}
    AnimInfo(const AnimInfo&) = delete;
    AnimInfo& operator=(const AnimInfo&) = delete;

    // With fresh 0, the template's run when this frame placed it already;
    // otherwise a new run of as many records as the template has patch
    // points at the end of the buffer (the buffer's earlier runs may move).
    AnimPatchPointDyn* getTemplatePatchPointBuffer(const AnimTemplate* tpl, int fresh);
    // Empties the buffer and its map (storage kept).
    void clearTemplatesBuffer();
    u32 getTemplateBufferCount() const { return m_templateRuns.size(); }

    ZOK_ENGINE_ALLOCATION()

    AnimGlobalData m_globalData;
    AnimFrameData m_currentFrame;
    u32 m_bankSelector = 0; // the bank key of template lookups

private:
    struct TemplateRun {
        const AnimTemplate* m_template;
        u32 m_first;
        u32 m_count;
    };
    SafeArray<AnimPatchPointDyn, 16, MemoryId::mId_Animation> m_templateBuffer;
    SafeArray<TemplateRun, 8, MemoryId::mId_Animation> m_templateRuns;
};

} // namespace ZOK
