#pragma once
// One text record: the friendly identifier it is looked up by, the text,
// the localised line it came from, its packed colour (0xRRGGBBAA), its size
// and the actors shown inline in it. Copied whole by
// UITextManager::getTextByFriendly and by the text boxes.
//
// A text box draws a list of them as style runs: runs with the same style id
// form one styled text; each run gives its characters its colour and size.
#include "core/container/Vector.h"
#include "core/id/LocalisationId.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

// An actor drawn inside a text: the template path its "[actor:" tag names
// (the layout matches tags by it), the room it takes (x: the width the line
// reserves), where the layout put it (x and y written by the font layout:
// the middle of the reserved room, on the line's baseline) and the actor.
struct TextActorInfo {
    String8 m_path;
    Vec2d m_size;
    Vec3d m_position;
    ObjectRef m_actor;
};

struct TextInfo {
    StringID m_friendly;
    String m_text;
    LocalisationId m_lineId;   // invalid: the text is not a localised line
    u32 m_color = 0xFFFFFFFFu; // packed 0xRRGGBBAA
    f32 m_size = 17.f;
    Vector<TextActorInfo> m_actors;
    u32 m_id = 0; // style run id
};

} // namespace ZOK
