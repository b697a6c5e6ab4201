#pragma once
// One text of the UI text table: the friendly identifier it is looked up
// by, the text, two words of its layout, its size and the actors shown
// inline in it. Copied whole by UITextManager::getTextByFriendly.
//
// A text box draws a list of them as style runs: runs with the same id form
// one styled text; each run gives its characters its packed colour and its
// size.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

// An actor drawn inside a text: the actor template and where in the text;
// the name its "[actor:" tag gives, the room to reserve in the line, and the
// position the font layout writes (the middle of the reserved room, on the
// line's baseline).
struct TextActorInfo {
    Path m_path;
    u32 m_position = 0;
    String8 m_name;
    f32 m_width = 0.f;
    Vec2d m_pos;
};

struct TextInfo {
    StringID m_friendly;
    String m_text;
    u32 m_word1 = 0;
    u32 m_word2 = 0;
    f32 m_size = 0.f;
    Vector<TextActorInfo> m_actors;
    u32 m_id = 0;                // style run id
    u32 m_color = 0xFFFFFFFFu;   // packed colour of the run
};

} // namespace ZOK
