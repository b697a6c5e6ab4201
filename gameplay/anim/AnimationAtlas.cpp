/*
 * Reads and writes the keys of a flip-book and steps a player through their frames.
 */
#include "gameplay/anim/AnimationAtlas.h"

namespace ZOK {

void AnimationAtlas::Key::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_atlasIndex);
        serializer->Serialize(nullptr, m_frameCount);
        serializer->CloseObjectGroup();
    }
}

void AnimationAtlas::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_keys, flags);
        serializer->CloseObjectGroup();
    }
}

void AnimationAtlasPlayer::init(const AnimationAtlas* atlas) {
    m_atlas = atlas;
    m_curFrame = 0;
    m_totalFrames = 0;
    // Summed once, so a change to the keys needs another init.
    if (atlas)
        for (const AnimationAtlas::Key& key : atlas->m_keys)
            m_totalFrames += key.m_frameCount;
}

void AnimationAtlasPlayer::update() {
    ++m_curFrame;
    // Without frames the total is 0, and the counter falls back to 0 at every step.
    if (m_curFrame >= m_totalFrames)
        m_curFrame = 0;
}

void AnimationAtlasPlayer::setFrame(u32 frame) { m_curFrame = m_totalFrames ? frame % m_totalFrames : 0; }

u32 AnimationAtlasPlayer::getCurAtlas() const {
    if (!m_atlas)
        return 0;
    // Running total of frame counts: with counts 3 and 2, frames 0 to 2 give the first key, 3 and
    // 4 the second. A key of 0 frames is never chosen.
    u32 sum = 0;
    for (const AnimationAtlas::Key& key : m_atlas->m_keys) {
        sum += key.m_frameCount;
        if (m_curFrame < sum)
            return key.m_atlasIndex;
    }
    return 0;
}

} // namespace ZOK
