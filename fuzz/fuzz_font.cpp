// Fuzzes the text font reader: the input is a font file, read as the font
// resource reads it (a "BMF" file is refused before any reading). Whatever
// the bytes, the read succeeds or fails with its cause, and the font keeps
// at most the drawable pages, kerning lists of whole pairs, and measures any
// text without reading out of bounds.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/string/String.h"
#include "engine/display/Font.h"
#include "engine/display/FontLoader.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/FontWriter.h"

using namespace ZOK;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    // The size test comes first so that memcmp never reads past an input of one or two bytes; such
    // inputs go on to the loader.
    if (size >= 3 && std::memcmp(data, "BMF", 3) == 0)
        return 0;
    // The loader gets a private, writable copy, as the fuzzer's own buffer must not change. The
    // copy ends in an extra zero that the length leaves out: ten bytes of input make a buffer of
    // eleven and a size of ten.
    std::vector<char> text(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    text.push_back(0);
    Font font;
    FontLoaderTextFormat loader(nullptr, &font, "fuzz/font.fnt");
    const int read = loader.LoadFromMemory(text.data(), u32(size));
    // Checks both directions: a result of 1 must come with no error, and any other result must
    // come with one.
    zokfuzz::check(read == 1 ? loader.getError() == nullptr : loader.getError() != nullptr,
                   "a text that is not a font fails with its cause, and only then");
    zokfuzz::check(font.m_pages.size() <= Font::MaxPages, "at most the drawable pages are kept");
    // The pointer is tested before its list is read. Two kerning pairs make four entries, so an
    // odd size means half a pair was kept.
    for (const auto& entry : font.m_glyphs)
        zokfuzz::check(entry.second && entry.second->m_kerning.size() % 2 == 0, "kerning comes in pairs");
    // Measuring walks glyphs and kerning lists.
    u16 units[64];
    u32 n = 0;
    // Takes two bytes of every three, low byte first, until 64 units are filled. The input "char"
    // gives 0x6863 from 'c' and 'h', skips 'a', then gives 0x0072 from 'r', whose missing partner
    // counts as zero.
    for (size_t i = 0; i < size && n < 64; i += 3)
        units[n++] = u16(data[i]) | u16(i + 1 < size ? data[i + 1] << 8 : 0);
    String probe;
    // Units past n are never set, so the count must go with the array; it is 0 for an empty input.
    probe.setText(units, n);
    (void)font.getTextWidth(probe, 0);
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    // Only a failed write counts here. Seeds are not loaded back, because several below are
    // malformed on purpose.
    auto put = [&](const char* name, const std::string& text) {
        if (!zokfuzz::writeSeed(dir, name, std::vector<u8>(text.begin(), text.end())))
            ++failures;
    };
    tools::FontFileDesc mono = tools::monospacedFont("mono_0.tga", 16, 256);
    mono.kernings.push_back({'A', 'V', -3});
    mono.kernings.push_back({'T', 'o', -2});
    put("writer_mono", tools::writeFontText(mono));
    tools::FontFileDesc two = tools::monospacedFont("two_0.tga", 12, 128);
    two.pages.push_back("two_1.tga");
    two.outline = 1;
    two.packed = 1;
    // Moves glyphs 0, 2, 4 and so on to the second page, so that neighbours in the list can differ
    // in page.
    for (size_t i = 0; i < two.glyphs.size(); i += 2)
        two.glyphs[i].page = 1;
    put("writer_two_pages", tools::writeFontText(two));
    put("every_tag", "info face=\"Zok\" size=20 outline=2\n"
                     "common lineHeight=24 base=19 scaleW=256 scaleH=128 pages=2 packed=1\n"
                     "page id=0 file=\"a_0.tga\"\npage file=a_1.tga id=1\n"
                     "chars count=3\nchar id=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7 page=0 "
                     "chnl=1\nchar id=66 chnl=2 page=1\nchar id=-1 xadvance=9\n"
                     "kernings count=1\nkerning first=65 second=66 amount=-2\n");
    // The quoted values hold a blank and an equals sign, which would break a reader that splits on
    // those without minding quotes.
    put("crlf_quotes", "info face=\"a b=c\" outline=0\r\ncommon lineHeight=10 pages=1\r\npage id=0 file=\"p q.tga\"\r\n"
                       "char id=32 xadvance=4\r\nchar id=97 width=4 height=4 xadvance=5\r\n");
    put("missing_equals", "common lineHeight 20 pages=1\nchar id=65 x 5 y=3\nkerning first=65 second\n");
    put("repeated_ids", "char id=65 xadvance=5\nchar id=65 xadvance=9\nchar id=-1 width=3\nchar id=-1 width=4\n");
    // Kernings come before any glyph is declared, and 300 never gets one; the last pair names
    // glyph 65 on both sides, after its declaration.
    put("kerning_first", "kerning first=65 second=66 amount=1\nkerning first=300 second=1 amount=1\n"
                         "char id=65 xadvance=5\nkerning first=65 second=65 amount=-1\n");
    // Values at the signed 32-bit limits, a page count beyond them, and sizes such as 70000 that
    // do not fit in 16 bits.
    put("huge", "common lineHeight=2147483647 base=-2147483648 scaleW=0 scaleH=0 pages=99999999999\n"
                "page id=9 file=\"x.tga\"\npage id=10 file=\"y.tga\"\npage id=-5 file=\"z.tga\"\n"
                "char id=2147483647 x=99999999 y=-99999999 width=70000 height=70000 xadvance=-70000 page=40000\n");
    // Tags with no attributes, a lone equals sign, a blank line, and a quote still open when the
    // text ends.
    put("unknown", "padding up=1\nchars\n=\n   \nchar\nchar =5\nchar id=\"65\" x=\"3\n");
    // The explicit length keeps the three zero bytes; without it the string would stop after six.
    // The fuzz target returns on this seed before loading.
    put("bmf_header", std::string("BMF\x03\x01\x0e\x00\x00\x00", 9));
    return failures;
}
