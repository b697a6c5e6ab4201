#pragma once
// One text of the UI text table: the friendly identifier it is looked up
// by, the text, two words of its layout, its size and the actors shown
// inline in it. Copied whole by UITextManager::getTextByFriendly.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

// An actor drawn inside a text: the actor template and where in the text.
struct TextActorInfo {
    Path m_path;
    u32 m_position = 0;
};

struct TextInfo {
    StringID m_friendly;
    String m_text;
    u32 m_word1 = 0;
    u32 m_word2 = 0;
    f32 m_size = 0.f;
    Vector<TextActorInfo> m_actors;
};

} // namespace ZOK
