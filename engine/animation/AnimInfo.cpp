#include "engine/animation/AnimInfo.h"

namespace ZOK {

AnimPatchPointDyn* AnimInfo::getTemplatePatchPointBuffer(const AnimTemplate* tpl, int fresh) {
    if (!tpl)
        return nullptr;
    if (!fresh) {
        for (u32 i = 0; i < m_templateRuns.size(); ++i)
            if (m_templateRuns[i].m_template == tpl)
                return m_templateBuffer.data() + m_templateRuns[i].m_first;
    }
    const u32 first = m_templateBuffer.size();
    const u32 count = tpl->getPatchPointCount();
    // Doubling, so a frame's runs settle into one allocation.
    u32 capacity = m_templateBuffer.capacity() ? m_templateBuffer.capacity() : 16u;
    while (capacity < first + count)
        capacity *= 2u;
    if (!m_templateBuffer.reserve(capacity) || !m_templateBuffer.resize(first + count))
        return nullptr;
    TemplateRun run = {tpl, first, count};
    m_templateRuns.push_back(run);
    return m_templateBuffer.data() + first;
}

void AnimInfo::clearTemplatesBuffer() {
    m_templateBuffer.clear();
    m_templateRuns.clear();
}

} // namespace ZOK
