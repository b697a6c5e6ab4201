#pragma once
// A bitmap font read from a text font file (pages, glyphs, kerning) and the
// layouts that draw with it: one line, several lines, and word-wrapped boxes
// of styled runs with inline icons and room for inline actors.
//
// A drawn text is turned into one triangle list per page texture, kept in a
// cache entry under a key made of the text and its parameters, and drawn at
// once through the renderer; while the same call repeats, the entry's
// buffers are drawn again. An entry expires ten frame ends after its last
// use (manageFontCache).
//
// The text primitive (FontCall) sets the scale, shadow, line spacing and
// resolution scaling before each call. Loaded on the resource thread, used
// on the main thread only (the layout keeps its state in the font).
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/math/Color.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/types.h"
#include "engine/resources/ResourceID.h"
#include "engine/ui/TextInfo.h"

namespace ZOK {

class GFXAdapter;
class FontCache;
class Texture;
class ZOK_Mesh;

class Font {
public:
    static constexpr u32 MaxPages = 10;
    static constexpr int CacheLife = 10;
    // Screen positions of one cached text may differ by this much.
    static constexpr f32 CachePositionTolerance = 0.09f;

    // The colour and the wanted height (output units) of one character.
    struct CharInfo {
        u32 m_color = 0xFFFFFFFFu;
        f32 m_size = 0.f;
    };
    typedef SafeArray<CharInfo, 8, MemoryId::mId_Resource> CharInfos;

    // One styled text of a box: its units and one char info per unit.
    struct TextWithStyle {
        String m_text;
        CharInfos m_infos;
        u32 m_firstRun = 0; // index of the run that started it
    };

    // One glyph, in pixels of its page texture.
    struct Glyph {
        i16 m_x = 0, m_y = 0, m_width = 0, m_height = 0;
        i16 m_xoffset = 0, m_yoffset = 0, m_xadvance = 0, m_page = 0;
        u32 m_channelMask = 0;
        SafeArray<i32, 8, MemoryId::mId_Resource> m_kerning; // pairs: second character, amount

        ZOK_ENGINE_ALLOCATION()
    };

    Font();
    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads a font file: 0 when it does not open, is a "BMF" (binary) file
    // or does not read; 1 when read. `error` (when given) gets the cause.
    int init(const char* path, const char** error = nullptr);

    // ---- measuring ----
    static u32 getTextLength(const String& text) { return text.getLen(); }
    static u16 getTextChar(const String& text, int index, int* next);
    // The width of the first `count` units (all for count <= 0) at the
    // font's scale.
    f32 getTextWidth(const String& text, int count) const;
    // The same with a scale per character: character i takes infos[first + i]
    // (the last info beyond them).
    f32 getTextWidthMS(const String& text, int count, const CharInfos& infos, u32 first) const;
    static f32 getHighestSize(const CharInfos& infos, u32 first, u32 count);

    // ---- writing ----
    virtual void prepareEffect();
    virtual void manageFontCache();
    void cleanFontCache();
    // One line in screen placement; its width. alignment 1 centres on x, 2
    // ends at x.
    virtual f32 write(u32 color, f32 x, f32 y, f32 z, const String& text, int count, u32 alignment, int draw);
    // Lines split at line feeds, one line height apart; the widest width.
    virtual f32 writeML(u32 color, f32 x, f32 y, f32 z, const String& text, int count, u32 alignment, int draw);
    // A box of styled runs (runs [first, count) of `infos`; 0xFFFFFFFF: all).
    virtual void writeBoxWithStyle(f32 x, f32 y, f32 z, int mode, const Vec3d& position, const Vec3d& pivot,
                                   const Vec3d& scale, f32 angle, int transformEnabled, f32 boxWidth, f32 boxHeight,
                                   const Vec2d& shadowOffset, u32 unusedColor, int unusedMode, u32 alignment,
                                   u32 centreVertically, const Vector<TextInfo>* infos, int unusedSwitch, u32 first,
                                   u32 count, int draw);
    // Word-wrapped layout of one text into a box of width boxWidth.
    void writeBox(u32 color, f32 x, f32 y, f32 z, int mode, const Vec3d& position, const Vec3d& pivot,
                  const Vec3d& scale, f32 angle, int transformEnabled, f32 boxWidth, const CharInfos& infos,
                  const String& text, int count, u32 alignment, u32 centreVertically, f32 boxHeight, int draw,
                  Vector<TextActorInfo>* actors);
    // Fills the styled texts from runs [first, count).
    void getTextWithStyleTab(const Vector<TextInfo>& infos, u32 first, u32 count);

    // ---- the reader's side ----
    void addGlyph(int id, const Glyph& glyph);
    const Glyph* findGlyph(int id) const;
    // The glyph drawn for a character: its own or the default glyph.
    const Glyph& glyphOf(u32 c) const;

    // ---- state ----
    Vec3d m_transformPosition;
    Vec3d m_transformPivot;
    f32 m_transformAngle = 0.f;
    Vec3d m_transformScale = Vec3d(1.f, 1.f, 1.f);
    int m_transformEnabled = 0;
    int m_resolutionScaling = 1;
    int m_mode = 0; // 0: world placement, else screen
    f32 m_lineSpacing = 1.f;
    Vec2d m_shadowOffset;
    Color m_shadowColor = Color(0.f, 0.f, 0.f, 1.f);
    i32 m_lineHeight = 0;
    i32 m_base = 0;
    i32 m_scaleW = 0;
    i32 m_scaleH = 0;
    Glyph m_defaultGlyph;
    int m_packedOutline = 0;
    f32 m_currentLineY = 0.f;
    f32 m_accumulatedHeight = 0.f;
    f32 m_measuredHeight = 0.f;
    f32 m_outline = 0.f;
    Vector<TextWithStyle> m_styledTexts;
    u32 m_styledCount = 0;
    f32 m_scale = 1.f;
    f32 m_sizeFactor = 1.f;
    Vector<FontCache*> m_cache;
    // Entries past their life, the newest MaxSpareCache kept for a later build
    // to write again in place of new meshes: a text whose colour or place
    // changes every frame (a fading prompt) then takes no memory. A spare
    // was last drawn CacheLife frames before: the renderer starts each
    // frame's drawing only once the frame before it is done, so no queued
    // frame still reads its vertices. Enough for the HUD of four players
    // pulsing at once (each entry's count built at a new place every frame
    // of its pulse, some thirty entries live); a new mesh holds a multiple
    // of GlyphRoom glyphs, so a spare fits any text as short.
    static constexpr u32 MaxSpareCache = 64;
    static constexpr u32 GlyphRoom = 8;
    Vector<FontCache*> m_spareCache;
    // The spares made at the font's first write (its pages loaded), each
    // with a mesh on every page for SpareGlyphRoom glyphs: the first builds
    // of texts shown later (a count, a boss's name) write into them instead
    // of making meshes in the frame that shows them.
    static constexpr u32 PreparedSpares = 24;
    static constexpr u32 SpareGlyphRoom = 2 * GlyphRoom;
    bool m_sparesPrepared = false;
    Map<int, Glyph*> m_glyphs;
    Vector<ResourceID> m_pages;
    // The glyphs of codes below 256 without a map search.
    static constexpr u32 DirectGlyphs = 256;
    const Glyph* m_directGlyphs[DirectGlyphs] = {};

    // What the font drew and built since it was made (for reports).
    u32 m_glyphQuadsDrawn = 0;
    u32 m_cacheBuilds = 0;
    u32 m_cacheReuses = 0;

    ZOK_ENGINE_ALLOCATION()

protected:
    // Builds (or finds in the cache) and draws the glyph quads of `count`
    // units. `infos` (may be null) has one info per unit.
    void internalWrite(u32 color, f32 x, f32 y, f32 z, int mode, const u16* units, u32 count, u32 alignment, f32 extra,
                       const CharInfo* infos);

private:
    // Scale from a wanted size (size / line height x text scale x size factor).
    f32 sizeToScale(f32 size) const;
    f32 scaleOfChar(const CharInfo* infos, u32 infoCount, u32 index) const;
    f32 kerningOf(const Glyph& g, u32 next) const;
    // Pen advance of unit i of n (kerning with the next unit).
    f32 advanceOf(const u16* units, u32 n, u32 i, f32 scale, f32 extra) const;
    f32 measure(const u16* units, u32 n, const CharInfo* infos, u32 infoCount) const;
    bool pagesReady() const;
    // Once, at the first write with the pages ready: PreparedSpares spares.
    void prepareSpares(GFXAdapter* gfx);
    Texture* pageTexture(u32 page) const;
    void finishLine(u32 color, f32 x, f32& y, f32 z, f32 boxWidth, f32 boxHeight, u32 alignment, u32 centreVertically,
                    bool wrapped, u32 words, f32 lineWidth, bool useInfos, int draw, Vector<TextActorInfo>* actors,
                    f32 iconSize, f32 iconYOffset);

    // The last drawn box of styled runs, kept while it has no tags: its call
    // and its lines, so that the same call again draws the same lines
    // (from their cache entries) without setting them again.
    struct BoxLine {
        u32 m_start, m_length;
        f32 m_x, m_y, m_z, m_extra, m_scale;
        u32 m_color, m_alignment;
        int m_mode;
        bool m_useInfos;
    };
    struct BoxMemo {
        bool m_valid = false;
        f32 m_args[18] = {};
        u32 m_words[8] = {};
        // The runs of the box kept, the first m_runCount of m_runs (the
        // vector only grows: each run keeps its text's buffer).
        Vector<TextInfo> m_runs;
        u32 m_runCount = 0;
        Vector<u16> m_units;
        Vector<CharInfo> m_infos;
        Vector<BoxLine> m_lines;
        f32 m_currentLineY = 0.f, m_scale = 0.f, m_accumulated = 0.f, m_measured = 0.f;
    };
    bool boxMemoMatches(const f32* args, const u32* words, const Vector<TextInfo>& runs) const;
    BoxMemo m_boxMemo;
    bool m_recording = false;
    bool m_recordSpoiled = false;

    // Reused layout buffers: a repeated box allocates nothing.
    Vector<u16> m_lineUnits;
    Vector<CharInfo> m_lineInfos;
    Vector<u16> m_wordUnits;
    Vector<CharInfo> m_wordInfos;
};

// One cached text: its key, and per page a mesh with its vertex count.
class FontCache {
public:
    FontCache(ZOK_Mesh* const meshes[Font::MaxPages], int count, u32 hash, u32 color, const Vec3d& position,
              u32 alignment, const u16* units, const u32 vertexCounts[Font::MaxPages]);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool match(int screenMode, int count, u32 hash, u32 color, const Vec3d& position, const u16* units,
               u32 alignment) const;
    // Whether each page's mesh holds that many vertices (a page with none
    // needs no mesh).
    bool fits(const u32 vertexCounts[Font::MaxPages]) const;
    // The key and the vertex counts of another text written into the
    // meshes, its life renewed.
    void reuse(int count, u32 hash, u32 color, const Vec3d& position, u32 alignment, const u16* units,
               const u32 vertexCounts[Font::MaxPages]);

    int m_count;
    u32 m_color;
    u32 m_hash;
    Vec3d m_position;
    u32 m_alignment;
    String m_text;
    ZOK_Mesh* m_meshes[Font::MaxPages];
    u32 m_vertexCounts[Font::MaxPages];
    int m_life = Font::CacheLife;
    int m_screenMode = 1; // the placement the vertices were built for

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
