/*
 * Reads a bitmap font description in text form into the font the loader holds. The whole file goes
 * into one buffer, is cut at line feeds, and the first word of each line picks the interpreter for
 * its key=value pairs; these write straight into the font as the lines come. Line order therefore
 * matters: "info" has to precede "common", which copies the outline, "common" has to precede
 * "page", which needs the page slots, and a "char" has to precede the "kerning" lines that start
 * with it. The binary form is refused with an error.
 */
#include "engine/display/FontLoader.h"

#include <cstring>

#include "core/file/File.h"
#include "core/file/FileOpen.h"
#include "core/file/Path.h"
#include "engine/display/Font.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

// Font files are small; a larger one is refused rather than read.
constexpr u64 MaxFontFileSize = 16u * 1024u * 1024u;

bool fontIsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Lengths must agree as well as bytes, so "char" does not match "chars"; the token is a span of
// the line without a closing zero.
bool fontTokenIs(const char* token, u32 len, const char* name) {
    const u32 n = u32(std::strlen(name));
    return len == n && std::memcmp(token, name, n) == 0;
}

// A base-10 integer with an optional sign; anything else reads as 0, and
// values beyond 32 bits are held at the nearest bound.
i32 fontParseInt(const char* v, u32 len) {
    // A quoted number reads as 0, since the quote is no digit, and a list such as 1,2 reads as 1.
    u32 i = 0;
    bool negative = false;
    if (i < len && (v[i] == '-' || v[i] == '+')) {
        negative = v[i] == '-';
        ++i;
    }
    i64 value = 0;
    for (; i < len && v[i] >= '0' && v[i] <= '9'; ++i) {
        value = value * 10 + (v[i] - '0');
        // Held inside the loop so that a long run of digits cannot overflow the 64-bit value. The
        // bound is 2147483648, one more than the positive maximum, so that -2147483648 can still
        // be reached; without a sign the same digits end as 2147483647 below.
        if (value > i64(0x80000000))
            value = i64(0x80000000);
    }
    if (negative)
        value = -value;
    if (value > 0x7FFFFFFF)
        value = 0x7FFFFFFF;
    return i32(value);
}

// Saturates where a plain cast would wrap: 40000 becomes 32767, not -25536.
i16 fontClamp16(int v) { return i16(v < -32768 ? -32768 : (v > 32767 ? 32767 : v)); }

// Calls f(key, keyLen, value, valueLen) for each pair after `pos`; a key
// not followed by "=" ends the line.
template <class F>
void fontForEachPair(const char* line, u32 n, u32 pos, F f) {
    // Each turn that goes on has passed an "=", so the loop ends. Whitespace may stand on either
    // side of it: "x = 5" gives the same pair as "x=5".
    for (;;) {
        pos = FontLoaderTextFormat::SkipWhiteSpace(line, n, pos);
        if (pos >= n)
            return;
        const u32 keyStart = pos;
        while (pos < n && !fontIsSpace(line[pos]) && line[pos] != '=')
            ++pos;
        const u32 keyLen = pos - keyStart;
        pos = FontLoaderTextFormat::SkipWhiteSpace(line, n, pos);
        if (pos >= n || line[pos] != '=')
            return;
        ++pos;
        pos = FontLoaderTextFormat::SkipWhiteSpace(line, n, pos);
        const u32 valueStart = pos;
        pos = FontLoaderTextFormat::FindEndOfToken(line, n, pos);
        // Both spans point into the line and hold no closing zero, so the callback must go by the
        // lengths. A quoted value still has its quotes, and a value cut off by the line's end has
        // length 0.
        f(line + keyStart, keyLen, line + valueStart, pos - valueStart);
    }
}

} // namespace

// ---- base

u32 FontLoader::channelMask(int chnl) {
    // Only a single channel has a mask; a sum of channels such as 15 gives 0, as does 0.
    switch (chnl) {
    case 1:
        return 0x00010000u;
    case 2:
        return 0x00000100u;
    case 4:
        return 0x00000001u;
    case 8:
        return 0x01000000u;
    default:
        return 0u;
    }
}

// Stores one glyph, its numbers held to 16 bits. An id of 0 or more is added to the font, -1
// replaces the default glyph, the one drawn for characters without their own, and lower ids are
// dropped.
void FontLoader::AddChar(int id, int x, int y, int width, int height, int xoffset, int yoffset, int xadvance, int page,
                         int chnl) {
    Font::Glyph g;
    g.m_x = fontClamp16(x);
    g.m_y = fontClamp16(y);
    g.m_width = fontClamp16(width);
    g.m_height = fontClamp16(height);
    g.m_xoffset = fontClamp16(xoffset);
    g.m_yoffset = fontClamp16(yoffset);
    g.m_xadvance = fontClamp16(xadvance);
    g.m_page = fontClamp16(page);
    g.m_channelMask = channelMask(chnl);
    if (id >= 0)
        m_font->addGlyph(id, g);
    else if (id == -1)
        m_font->m_defaultGlyph = g;
}

// Clearing the pointer lets each exit of a load call this without closing the file twice.
void FontLoader::closeFile() {
    if (m_file) {
        FileOpen::closeFile(m_file);
        m_file = nullptr;
    }
}

// ---- binary form

int FontLoaderBinaryFormat::Load() {
    closeFile();
    m_error = "binary font files are not read";
    return 0;
}

// ---- text form

u32 FontLoaderTextFormat::SkipWhiteSpace(const char* line, u32 n, u32 pos) {
    while (pos < n && fontIsSpace(line[pos]))
        ++pos;
    return pos;
}

// Returns the position just past the token. Quotes keep spaces and "=" inside one token: for "a
// b.png" with its quotes, starting at 0, the result is 9. An unclosed quote runs to the end of the
// line.
u32 FontLoaderTextFormat::FindEndOfToken(const char* line, u32 n, u32 pos) {
    if (pos < n && line[pos] == '"') {
        ++pos;
        while (pos < n && line[pos] != '"')
            ++pos;
        return pos < n ? pos + 1 : n;
    }
    while (pos < n && !fontIsSpace(line[pos]) && line[pos] != '=')
        ++pos;
    return pos;
}

int FontLoaderTextFormat::Load() {
    if (!m_file) {
        m_error = "font file does not open";
        return 0;
    }
    // Checked before memory is taken; the limit also keeps the length within the 32-bit counts
    // used below.
    const u64 length = m_file->getLength();
    if (length > MaxFontFileSize) {
        closeFile();
        m_error = "font file too large";
        return 0;
    }
    char* buffer = static_cast<char*>(Memory::mallocCategory(length + 1, MemoryId::mId_Utility));
    if (!buffer) {
        closeFile();
        m_error = "no memory for the font file";
        return 0;
    }
    u32 done = 0;
    // A read may deliver less than asked, so it is repeated from where it stopped; a read of 0
    // bytes ends the loop, which would otherwise spin.
    while (done < length) {
        u32 got = 0;
        if (!m_file->read(buffer + done, u32(length - done), &got) || got == 0)
            break;
        done += got;
    }
    buffer[done] = 0;
    closeFile();
    int result = 0;
    if (done != length)
        m_error = "font file does not read";
    else
        result = LoadFromMemory(buffer, done);
    // Freed only after parsing, because the interpreters work on spans of this buffer.
    Memory::free(buffer);
    return result;
}

// Parses a whole text and returns 1 if it is complete. The checks at the end come after the lines
// have been applied, so on 0 the font may already hold some glyphs and pages.
int FontLoaderTextFormat::LoadFromMemory(const char* text, u32 size) {
    if (std::memchr(text, 0, size)) {
        m_error = "not a font: the text holds a zero byte";
        return 0;
    }
    // Reset for each text, so counts from an earlier load do not enter the checks; -1 means that
    // no count was declared.
    m_sawCommon = false;
    m_declaredChars = -1;
    m_charLines = 0;
    u32 start = 0;
    while (start < size) {
        u32 end = start;
        // A carriage return before the line feed stays in the line and counts as whitespace. A
        // last line without a line feed ends at size.
        while (end < size && text[end] != '\n')
            ++end;
        interpretLine(text + start, end - start);
        start = end + 1;
    }
    if (!m_sawCommon) {
        m_error = "not a font: it has no \"common\" line";
        return 0;
    }
    // Lines are counted, not distinct ids: a count of 95 with 90 "char" lines fails here. Without
    // a declared count both comparisons are skipped.
    if (m_declaredChars >= 0 && i64(m_charLines) < m_declaredChars) {
        m_error = "cut short or damaged: fewer \"char\" lines than its \"chars\" line counts";
        return 0;
    }
    if (m_declaredChars >= 0 && i64(m_charLines) > m_declaredChars) {
        m_error = "damaged: more \"char\" lines than its \"chars\" line counts";
        return 0;
    }
    return 1;
}

// Blank lines and unknown tags match nothing and are passed over.
void FontLoaderTextFormat::interpretLine(const char* line, u32 n) {
    u32 pos = SkipWhiteSpace(line, n, 0);
    const u32 tagStart = pos;
    while (pos < n && !fontIsSpace(line[pos]))
        ++pos;
    const char* tag = line + tagStart;
    const u32 tagLen = pos - tagStart;
    if (fontTokenIs(tag, tagLen, "info"))
        InterpretInfo(line, n, pos);
    else if (fontTokenIs(tag, tagLen, "common")) {
        m_sawCommon = true;
        InterpretCommon(line, n, pos);
    } else if (fontTokenIs(tag, tagLen, "chars"))
        fontForEachPair(line, n, pos, [&](const char* k, u32 kl, const char* v, u32 vl) {
            if (fontTokenIs(k, kl, "count"))
                m_declaredChars = fontParseInt(v, vl);
        });
    else if (fontTokenIs(tag, tagLen, "page"))
        InterpretPage(line, n, pos);
    else if (fontTokenIs(tag, tagLen, "char")) {
        ++m_charLines;
        InterpretChar(line, n, pos);
    } else if (fontTokenIs(tag, tagLen, "kerning"))
        InterpretKerning(line, n, pos);
}

// The outline waits in the loader until a "common" line copies it to the font.
void FontLoaderTextFormat::InterpretInfo(const char* line, u32 n, u32 pos) {
    fontForEachPair(line, n, pos, [&](const char* k, u32 kl, const char* v, u32 vl) {
        if (fontTokenIs(k, kl, "outline"))
            m_outline = f32(fontParseInt(v, vl));
    });
}

void FontLoaderTextFormat::InterpretCommon(const char* line, u32 n, u32 pos) {
    i32 pages = 0, packed = 0;
    fontForEachPair(line, n, pos, [&](const char* k, u32 kl, const char* v, u32 vl) {
        const i32 value = fontParseInt(v, vl);
        if (fontTokenIs(k, kl, "lineHeight"))
            m_font->m_lineHeight = value;
        else if (fontTokenIs(k, kl, "base"))
            m_font->m_base = value;
        else if (fontTokenIs(k, kl, "scaleW"))
            m_font->m_scaleW = value;
        else if (fontTokenIs(k, kl, "scaleH"))
            m_font->m_scaleH = value;
        else if (fontTokenIs(k, kl, "pages"))
            pages = value;
        else if (fontTokenIs(k, kl, "packed"))
            packed = value;
    });
    // Only the pages that can be drawn are kept. A later "common" line with
    // fewer pages gives back the textures of the pages it drops.
    const u32 kept = pages <= 0 ? 0u : (u32(pages) > Font::MaxPages ? Font::MaxPages : u32(pages));
    // With 3 pages held and a new count of 1, slots 1 and 2 are released here. This has to come
    // before the resize, which discards their ids. A count of 12 is cut to 10 and a negative one
    // to 0.
    if (ResourceManager* manager = ResourceManager::instance())
        for (u32 i = kept; i < m_font->m_pages.size(); ++i) {
            ResourceID& slot = m_font->m_pages[i];
            if (slot.isValid()) {
                manager->removeUserToResourcePhysicalData(slot);
                manager->removeUserToResourceLogicalData(slot);
                slot.invalidate();
            }
        }
    m_font->m_pages.resize(kept);
    m_font->m_outline = m_outline;
    // Set only when the font is both packed and outlined.
    m_font->m_packedOutline = (packed != 0 && m_outline != 0.f) ? 1 : 0;
}

// The pair callback acts as soon as both id and file are known, in either order, then clears them
// so that a further id and file on the same line start afresh.
void FontLoaderTextFormat::InterpretPage(const char* line, u32 n, u32 pos) {
    i32 id = -1;
    const char* file = nullptr;
    u32 fileLen = 0;
    fontForEachPair(line, n, pos, [&](const char* k, u32 kl, const char* v, u32 vl) {
        if (fontTokenIs(k, kl, "id"))
            id = fontParseInt(v, vl);
        else if (fontTokenIs(k, kl, "file")) {
            file = v;
            fileLen = vl;
            if (fileLen && file[0] == '"') {
                ++file;
                --fileLen;
                if (fileLen && file[fileLen - 1] == '"')
                    --fileLen;
            }
        }
        if (id == -1 || !file || fileLen == 0)
            return;
        // Pages beyond the "pages" count (and beyond the drawable ones)
        // load nothing.
        if (id >= 0 && u32(id) < m_font->m_pages.size()) {
            String8 texturePath;
            // The texture is looked for beside the font file: "fonts/ui.fnt" with page "ui_0.png"
            // gives "fonts/ui_0.png". A font path without a slash leaves the bare name.
            const char* slash = std::strrchr(m_path.cStr(), '/');
            if (slash)
                texturePath.setText(m_path.cStr(), u32(slash - m_path.cStr()) + 1);
            String8 name;
            name.setText(file, fileLen);
            texturePath += name;
            if (ResourceManager* manager = ResourceManager::instance()) {
                ResourceID& slot = m_font->m_pages[u32(id)];
                // A page declared twice gives back its former texture before the slot is
                // overwritten, or those uses could no longer be released.
                if (slot.isValid()) {
                    manager->removeUserToResourcePhysicalData(slot);
                    manager->removeUserToResourceLogicalData(slot);
                }
                slot = manager->newResourceIDFromFile(Resource::ResourceType_Texture, Path(texturePath.cStr()));
                if (slot.isValid())
                    manager->queryAddUserToResourcePhysicalData(slot);
            }
        }
        id = -1;
        file = nullptr;
        fileLen = 0;
    });
}

// Keys left out count as 0, so a line without an id describes character 0.
void FontLoaderTextFormat::InterpretChar(const char* line, u32 n, u32 pos) {
    int id = 0, x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0, page = 0, chnl = 0;
    fontForEachPair(line, n, pos, [&](const char* k, u32 kl, const char* v, u32 vl) {
        const i32 value = fontParseInt(v, vl);
        if (fontTokenIs(k, kl, "id"))
            id = value;
        else if (fontTokenIs(k, kl, "x"))
            x = value;
        else if (fontTokenIs(k, kl, "y"))
            y = value;
        else if (fontTokenIs(k, kl, "width"))
            width = value;
        else if (fontTokenIs(k, kl, "height"))
            height = value;
        else if (fontTokenIs(k, kl, "xoffset"))
            xoffset = value;
        else if (fontTokenIs(k, kl, "yoffset"))
            yoffset = value;
        else if (fontTokenIs(k, kl, "xadvance"))
            xadvance = value;
        else if (fontTokenIs(k, kl, "page"))
            page = value;
        else if (fontTokenIs(k, kl, "chnl"))
            chnl = value;
    });
    AddChar(id, x, y, width, height, xoffset, yoffset, xadvance, page, chnl);
}

void FontLoaderTextFormat::InterpretKerning(const char* line, u32 n, u32 pos) {
    int first = 0, second = 0, amount = 0;
    fontForEachPair(line, n, pos, [&](const char* k, u32 kl, const char* v, u32 vl) {
        const i32 value = fontParseInt(v, vl);
        if (fontTokenIs(k, kl, "first"))
            first = value;
        else if (fontTokenIs(k, kl, "second"))
            second = value;
        else if (fontTokenIs(k, kl, "amount"))
            amount = value;
    });
    // Kerning is kept only for first characters up to 255; the second character has no such limit.
    if (first > 255)
        return;
    Font::Glyph* g = const_cast<Font::Glyph*>(m_font->findGlyph(first));
    if (!g)
        return;
    // The list is flat, second character then amount, so both must be pushed together and in this
    // order. A repeated pair is appended, not replaced.
    g->m_kerning.push_back(second);
    g->m_kerning.push_back(amount);
}

} // namespace ZOK
