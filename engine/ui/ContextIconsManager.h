#pragma once
// The context hints' glyph texts: one text per controller type and icon
// type, which the system messages embed in their button texts. The hints'
// page, their placement and their template come with the hints themselves;
// the glyph table is filled from the template (or by a test).
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

typedef i32 EContextIconType; // 0 to 3; -1 none

class ContextIconsManager : public TemplateSingleton<ContextIconsManager> {
public:
    static constexpr u32 PadTypeCount = 8;
    static constexpr u32 IconTypeCount = 4;

    ContextIconsManager() { setInstance(this); }
    ~ContextIconsManager() { clearInstance(this); }
    ContextIconsManager(const ContextIconsManager&) = delete;
    ContextIconsManager& operator=(const ContextIconsManager&) = delete;

    // A pad type above 7 counts as 0, an icon type outside 0..3 as 0; the
    // empty text without a table or for an entry the table lacks.
    const String8& getIconStr(u32 padType, EContextIconType type) const {
        const u32 pad = padType > 7 ? 0 : padType;
        const u32 icon = (type < 0 || type > 3) ? 0 : u32(type);
        if (pad >= m_icons.size() || icon >= m_icons[pad].size())
            return String8::emptyString;
        return m_icons[pad][icon];
    }
    // Fills one entry of the table (the template's reader and tests).
    void setIconStr(u32 padType, u32 type, const String8& text) {
        if (padType >= PadTypeCount || type >= IconTypeCount)
            return;
        if (m_icons.size() <= padType)
            m_icons.resize(padType + 1);
        if (m_icons[padType].size() <= type)
            m_icons[padType].resize(type + 1);
        m_icons[padType][type] = text;
    }

    ZOK_ENGINE_ALLOCATION()

private:
    Vector<Vector<String8>> m_icons;
};

} // namespace ZOK
