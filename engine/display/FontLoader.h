#pragma once
// Readers of font files into a Font. The text form is read whole and line
// by line: a tag, then key=value pairs; unknown tags and keys are skipped.
// The binary form ("BMF") is not read.
//
// The reader trusts none of the file's numbers: at most Font::MaxPages
// pages are kept (page lines with higher ids load nothing), glyph values
// are clamped to 16 bits, and a repeated char id keeps the first glyph.
//
// A text that is not a font fails the load with its cause (getError): one
// that holds a zero byte (a file of zeros), one without a "common" line,
// and one with fewer or more "char" lines than its "chars" line counts (a
// file cut short, or a count that is not the file's).
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

class File;
class Font;

class FontLoader {
public:
    FontLoader(File* file, Font* font, const char* path) : m_file(file), m_font(font), m_path(path) {}
    virtual ~FontLoader() {}
    FontLoader(const FontLoader&) = delete;
    FontLoader& operator=(const FontLoader&) = delete;

    // 1 when the font was read; the loader closes the file.
    virtual int Load() = 0;
    // The cause of a failed load.
    const char* getError() const { return m_error; }

    // The channel mask of a "chnl" value: 1, 2, 4, 8 to the red, green,
    // blue and alpha bytes of the page; anything else 0.
    static u32 channelMask(int chnl);
    void AddChar(int id, int x, int y, int width, int height, int xoffset, int yoffset, int xadvance, int page,
                 int chnl);

    ZOK_ENGINE_ALLOCATION()

protected:
    void closeFile();

    File* m_file;
    Font* m_font;
    String8 m_path;
    f32 m_outline = 0.f;
    const char* m_error = nullptr;
};

class FontLoaderTextFormat : public FontLoader {
public:
    using FontLoader::FontLoader;
    int Load() override;
    // Reads a whole text held in memory (the file's bytes).
    int LoadFromMemory(const char* text, u32 size);

    // One line of `n` bytes; `pos` is just after the tag.
    void InterpretInfo(const char* line, u32 n, u32 pos);
    void InterpretCommon(const char* line, u32 n, u32 pos);
    void InterpretPage(const char* line, u32 n, u32 pos);
    void InterpretChar(const char* line, u32 n, u32 pos);
    void InterpretKerning(const char* line, u32 n, u32 pos);

    static u32 SkipWhiteSpace(const char* line, u32 n, u32 pos);
    // The end of a token from pos: white space or "=" ends it; a token that
    // starts with a double quote runs to and includes the next one.
    static u32 FindEndOfToken(const char* line, u32 n, u32 pos);

private:
    void interpretLine(const char* line, u32 n);

    bool m_sawCommon = false;
    i64 m_declaredChars = -1; // the "chars" line's count; -1 without one
    u32 m_charLines = 0;
};

// The binary form is not read: Load closes the file and fails.
class FontLoaderBinaryFormat : public FontLoader {
public:
    using FontLoader::FontLoader;
    int Load() override;
};

} // namespace ZOK
