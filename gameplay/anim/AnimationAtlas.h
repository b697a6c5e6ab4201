#pragma once
// A flip-book over the sub-images of a UV atlas: a list of keys (sub-image
// index, number of frames), and a player that counts frames and names the
// current sub-image. Sprite components embed a player, advance it once per
// update and draw the sub-image it names.
//
// Record: an object block holding the keys (count, then each key as an
// object block of atlas index and frame count, both u32).
#include "core/container/Vector.h"
#include "core/serialize/SerializerObject.h"
#include "core/types.h"

namespace ZOK {

class AnimationAtlas {
public:
    struct Key {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        u32 m_atlasIndex = 0;
        u32 m_frameCount = 0;
    };

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    Vector<Key> m_keys;
};

// A key takes two words in the stream: a count read from the data is
// checked against the bytes left.
namespace SerializerDetail {
template <>
struct MinBytes<AnimationAtlas::Key> {
    static constexpr u32 value = 8;
};
} // namespace SerializerDetail

class AnimationAtlasPlayer {
public:
    // Binds the atlas (not owned), back to frame 0.
    void init(const AnimationAtlas* atlas);
    // One frame on; loops after the last.
    void update();
    // frame modulo the total (0 without frames).
    void setFrame(u32 frame);
    // The atlas index of the current key; 0 when none is current.
    u32 getCurAtlas() const;

    u32 getCurFrame() const { return m_curFrame; }
    u32 getTotalFrames() const { return m_totalFrames; }

private:
    const AnimationAtlas* m_atlas = nullptr;
    u32 m_curFrame = 0;
    u32 m_totalFrames = 0;
};

} // namespace ZOK
