#include "engine/display/Font.h"

#include <cmath>
#include <cstring>

#include "core/file/File.h"
#include "core/file/FileOpen.h"
#include "core/serialize/Crc32.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/FontLoader.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UITextManager.h"

namespace ZOK {

namespace {

constexpr u16 FontSpace = u16(' ');
constexpr u16 FontLineFeed = u16('\n');
constexpr u32 FontMaxTagSpaces = 20;
constexpr u32 FontFormatPCT = 7;
constexpr u32 FontStridePCT = 24;
constexpr u32 FontVertexUsage = 3;

// The tags of box texts.
const char FontIconTag[] = "[icon:";
const char FontActorTag[] = "[actor:";

struct FontTagRecord {
    f32 m_x = 0.f;
    int m_set = 0;
    int m_index = 0; // icon cell
    u32 m_entry = 0; // actor entry
};

// The records of the line being set (main thread only, like the font's
// layout state).
Vector<FontTagRecord> s_tagIcon;
Vector<FontTagRecord> s_tagActor;

GFXAdapter* fontGfx() { return GFXAdapter::instance(); }

f32 fontScreenHeight() {
    GFXAdapter* gfx = fontGfx();
    return gfx ? f32(gfx->getScreenHeight()) : 0.f;
}

f32 fontTextScale() {
    UITextManager* ui = UITextManager::instance();
    return ui ? ui->getDefaultStyle().m_scale : 1.f;
}

bool fontTextureLoaded(const ResourceID& id) {
    Resource* r = id.getResource();
    return r && r->getType() == Resource::ResourceType_Texture && r->isPhysicallyLoaded();
}

// Whether units [at, at + len(tag)) of the word spell the tag.
bool fontHasTagAt(const u16* w, u32 n, u32 at, const char* tag) {
    const u32 len = u32(std::strlen(tag));
    if (at + len > n)
        return false;
    for (u32 i = 0; i < len; ++i)
        if (w[at + i] != u16(u8(tag[i])))
            return false;
    return true;
}

GMatrix44 fontTranslation(f32 x, f32 y, f32 z) {
    GMatrix44 m;
    m.setIdentity();
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

} // namespace

// ---- FontCache

FontCache::FontCache(ZOK_Mesh* const meshes[Font::MaxPages], int count, u32 hash, u32 color, const Vec3d& position,
                     u32 alignment, const u16* units, const u32 vertexCounts[Font::MaxPages])
    : m_count(count), m_color(color), m_hash(hash), m_position(position), m_alignment(alignment) {
    // The text's buffer has room for the units of a whole number of
    // GlyphRoom glyphs, as the meshes do: a later text the spare entry
    // fits is written over it.
    static const u16 blank[4 * Font::GlyphRoom] = {};
    const u32 room = (u32(count) + Font::GlyphRoom - 1) / Font::GlyphRoom * Font::GlyphRoom;
    if (room > u32(count) && room <= 4 * Font::GlyphRoom)
        m_text.setText(blank, room);
    m_text.setText(units, u32(count));
    for (u32 p = 0; p < Font::MaxPages; ++p) {
        m_meshes[p] = meshes[p];
        m_vertexCounts[p] = vertexCounts[p];
    }
}

FontCache::~FontCache() {
    for (ZOK_Mesh*& mesh : m_meshes) {
        if (!mesh)
            continue;
        mesh->emptyIndexedMesh();
        delete mesh;
        mesh = nullptr;
    }
}

bool FontCache::fits(const u32 vertexCounts[Font::MaxPages]) const {
    for (u32 p = 0; p < Font::MaxPages; ++p) {
        if (!vertexCounts[p])
            continue;
        const ZOK_Mesh* mesh = m_meshes[p];
        if (!mesh || !mesh->m_vertexBuffer || mesh->m_vertexBuffer->m_vertexCount < vertexCounts[p])
            return false;
    }
    return true;
}

void FontCache::reuse(int count, u32 hash, u32 color, const Vec3d& position, u32 alignment, const u16* units,
                      const u32 vertexCounts[Font::MaxPages]) {
    m_count = count;
    m_color = color;
    m_hash = hash;
    m_position = position;
    m_alignment = alignment;
    m_text.setText(units, u32(count));
    for (u32 p = 0; p < Font::MaxPages; ++p)
        m_vertexCounts[p] = vertexCounts[p];
    m_life = Font::CacheLife;
}

bool FontCache::match(int screenMode, int count, u32 hash, u32 color, const Vec3d& position, const u16* units,
                      u32 alignment) const {
    // Screen and world entries hold different vertices: never shared.
    if (count != m_count || hash != m_hash || color != m_color || (screenMode != 0) != (m_screenMode != 0))
        return false;
    if (screenMode) {
        if (std::fabs(position.x - m_position.x) > Font::CachePositionTolerance ||
            std::fabs(position.y - m_position.y) > Font::CachePositionTolerance ||
            std::fabs(position.z - m_position.z) > Font::CachePositionTolerance)
            return false;
    } else if (alignment != m_alignment) {
        return false;
    }
    if (m_text.getLen() != u32(count))
        return false;
    return std::memcmp(m_text.cStr(), units, sizeof(u16) * u32(count)) == 0;
}

// ---- Font: life

Font::Font() {}

Font::~Font() {
    cleanFontCache();
    for (auto& entry : m_glyphs)
        delete entry.second;
    m_glyphs.clear();
    for (const Glyph*& g : m_directGlyphs)
        g = nullptr;
    if (ResourceManager* manager = ResourceManager::instance())
        for (const ResourceID& id : m_pages)
            if (id.isValid()) {
                manager->removeUserToResourcePhysicalData(id);
                manager->removeUserToResourceLogicalData(id);
            }
    m_pages.clear();
}

int Font::init(const char* path, const char** error) {
    const char* cause = nullptr;
    File* file = path ? FileOpen::openFile(String(path), FILE_MODE_READ) : nullptr;
    if (!file) {
        if (error)
            *error = "font file does not open";
        return 0;
    }
    char magic[4] = {0, 0, 0, 0};
    u32 got = 0;
    file->read(magic, 3, &got);
    // A file that cannot seek back is opened again from its start.
    if (file->seek(0, 0) != 0) {
        FileOpen::closeFile(file);
        file = FileOpen::openFile(String(path), FILE_MODE_READ);
        if (!file) {
            if (error)
                *error = "font file does not open";
            return 0;
        }
    }
    FontLoader* loader;
    if (got == 3 && std::memcmp(magic, "BMF", 3) == 0)
        loader = new (MemoryId::mId_Resource) FontLoaderBinaryFormat(file, this, path);
    else
        loader = new (MemoryId::mId_Resource) FontLoaderTextFormat(file, this, path);
    if (!loader) {
        FileOpen::closeFile(file);
        if (error)
            *error = "no memory for the font reader";
        return 0;
    }
    const int result = loader->Load();
    cause = loader->getError();
    delete loader;
    if (error)
        *error = result ? nullptr : (cause ? cause : "font file does not read");
    return result;
}

void Font::addGlyph(int id, const Glyph& glyph) {
    // A repeated id keeps the first glyph; the second is never made.
    if (m_glyphs.find(id) != m_glyphs.end())
        return;
    Glyph* g = new (MemoryId::mId_Resource) Glyph(glyph);
    if (!g)
        return;
    m_glyphs[id] = g;
    if (u32(id) < DirectGlyphs)
        m_directGlyphs[id] = g;
}

const Font::Glyph* Font::findGlyph(int id) const {
    const auto it = m_glyphs.find(id);
    return it == m_glyphs.end() ? nullptr : it->second;
}

const Font::Glyph& Font::glyphOf(u32 c) const {
    const Glyph* g = c < DirectGlyphs ? m_directGlyphs[c] : findGlyph(int(c));
    return g ? *g : m_defaultGlyph;
}

// ---- measuring

u16 Font::getTextChar(const String& text, int index, int* next) {
    if (next)
        *next = index + 1;
    return index >= 0 && u32(index) < text.getLen() ? text[u32(index)] : 0;
}

f32 Font::sizeToScale(f32 size) const {
    return m_lineHeight > 0 ? size / f32(m_lineHeight) * fontTextScale() * m_sizeFactor : 0.f;
}

f32 Font::scaleOfChar(const CharInfo* infos, u32 infoCount, u32 index) const {
    if (!infos || infoCount == 0)
        return m_scale;
    return sizeToScale(infos[index < infoCount ? index : infoCount - 1].m_size);
}

f32 Font::kerningOf(const Glyph& g, u32 next) const {
    const u32 n = g.m_kerning.size();
    for (u32 k = 0; k + 1 < n; k += 2)
        if (u32(g.m_kerning[k]) == next)
            return f32(g.m_kerning[k + 1]);
    return 0.f;
}

f32 Font::advanceOf(const u16* units, u32 n, u32 i, f32 scale, f32 extra) const {
    const Glyph& g = glyphOf(units[i]);
    f32 a = scale * (f32(g.m_xadvance) + m_outline);
    if (i + 1 < n)
        a += scale * kerningOf(g, units[i + 1]);
    if (units[i] == FontSpace)
        a += extra;
    return a;
}

f32 Font::measure(const u16* units, u32 n, const CharInfo* infos, u32 infoCount) const {
    f32 w = 0.f;
    for (u32 i = 0; i < n; ++i)
        w += advanceOf(units, n, i, scaleOfChar(infos, infoCount, i), 0.f);
    return w;
}

f32 Font::getTextWidth(const String& text, int count) const {
    const u32 len = text.getLen();
    const u32 n = count <= 0 || u32(count) > len ? len : u32(count);
    return measure(text.cStr(), n, nullptr, 0);
}

f32 Font::getTextWidthMS(const String& text, int count, const CharInfos& infos, u32 first) const {
    const u32 len = text.getLen();
    const u32 n = count <= 0 || u32(count) > len ? len : u32(count);
    if (infos.empty())
        return measure(text.cStr(), n, nullptr, 0);
    if (first >= infos.size())
        first = infos.size() - 1;
    return measure(text.cStr(), n, infos.data() + first, infos.size() - first);
}

f32 Font::getHighestSize(const CharInfos& infos, u32 first, u32 count) {
    f32 best = 0.f;
    for (u32 i = first; i < first + count && i < infos.size(); ++i)
        if (infos[i].m_size > best)
            best = infos[i].m_size;
    return best;
}

// ---- cache

void Font::prepareEffect() {
    if (GFXAdapter* gfx = fontGfx())
        gfx->setShaderForFont(m_packedOutline);
}

void Font::manageFontCache() {
    for (u32 i = m_cache.size(); i-- > 0;) {
        if (--m_cache[i]->m_life > 0)
            continue;
        // The newest spares are kept: the oldest goes when they are full.
        if (m_spareCache.capacity() < MaxSpareCache)
            m_spareCache.reserve(MaxSpareCache);
        if (m_spareCache.size() == MaxSpareCache) {
            delete m_spareCache.front();
            m_spareCache.erase(m_spareCache.begin());
        }
        m_spareCache.push_back(m_cache[i]);
        m_cache[i] = m_cache.back();
        m_cache.pop_back();
    }
}

void Font::cleanFontCache() {
    for (FontCache* entry : m_cache)
        delete entry;
    m_cache.clear();
    for (FontCache* entry : m_spareCache)
        delete entry;
    m_spareCache.clear();
}

void Font::prepareSpares(GFXAdapter* gfx) {
    if (m_sparesPrepared)
        return;
    m_sparesPrepared = true;
    const u32 pages = m_pages.size() < MaxPages ? m_pages.size() : MaxPages;
    if (!pages)
        return;
    static const u16 blank[SpareGlyphRoom] = {};
    const u32 noVertices[MaxPages] = {};
    if (m_spareCache.capacity() < MaxSpareCache)
        m_spareCache.reserve(MaxSpareCache);
    // The live entries' list, with room for as many as the spares kept.
    if (m_cache.capacity() < MaxSpareCache)
        m_cache.reserve(MaxSpareCache);
    for (u32 i = 0; i < PreparedSpares && m_spareCache.size() < MaxSpareCache; ++i) {
        ZOK_Mesh* meshes[MaxPages] = {};
        bool made = true;
        for (u32 p = 0; p < pages && made; ++p) {
            meshes[p] = new (MemoryId::mId_AnimMesh) ZOK_Mesh();
            made = meshes[p] != nullptr;
            if (made) {
                meshes[p]->m_vertexBuffer =
                    gfx->createVertexBuffer(6 * SpareGlyphRoom, FontFormatPCT, FontStridePCT, 0, FontVertexUsage);
                made = meshes[p]->m_vertexBuffer != nullptr;
            }
        }
        FontCache* spare = made ? new (MemoryId::mId_GfxAdapter)
                                      FontCache(meshes, int(SpareGlyphRoom), 0, 0, Vec3d(), 0, blank, noVertices)
                                : nullptr;
        if (!spare) {
            for (ZOK_Mesh* mesh : meshes)
                if (mesh) {
                    mesh->emptyIndexedMesh();
                    delete mesh;
                }
            return;
        }
        m_spareCache.push_back(spare);
    }
}

bool Font::pagesReady() const {
    for (u32 p = 0; p < m_pages.size() && p < MaxPages; ++p)
        if (!fontTextureLoaded(m_pages[p]))
            return false;
    return true;
}

Texture* Font::pageTexture(u32 page) const {
    if (page >= m_pages.size() || !fontTextureLoaded(m_pages[page]))
        return nullptr;
    return static_cast<Texture*>(m_pages[page].getResource());
}

// ---- glyph quads

void Font::internalWrite(u32 color, f32 x, f32 y, f32 z, int mode, const u16* units, u32 count, u32 alignment,
                         f32 extra, const CharInfo* infos) {
    GFXAdapter* gfx = fontGfx();
    if (count == 0 || !gfx)
        return;
    if (mode)
        z = 0.f;
    // The char infos' key: the CRC-32 of their runs (each record once with
    // its repeat count), so a line of one style hashes a few bytes.
    u32 hash = 0;
    if (infos) {
        u32 crc = 0xFFFFFFFFu;
        for (u32 i = 0; i < count;) {
            u32 run = 1;
            while (i + run < count && infos[i + run].m_color == infos[i].m_color &&
                   infos[i + run].m_size == infos[i].m_size)
                ++run;
            crc = CRC::update(crc, reinterpret_cast<const u8*>(&infos[i]), u32(sizeof(CharInfo)));
            crc = CRC::update(crc, reinterpret_cast<const u8*>(&run), u32(sizeof run));
            i += run;
        }
        hash = ~crc;
    }
    const Vec3d key(x, y, z);
    FontCache* entry = nullptr;
    for (FontCache* c : m_cache)
        if (c->match(mode, int(count), hash, color, key, units, alignment)) {
            entry = c;
            break;
        }
    if (!pagesReady())
        return;
    prepareSpares(gfx);
    const f32 screenH = fontScreenHeight();

    if (entry) {
        entry->m_life = CacheLife;
        ++m_cacheReuses;
    } else {
        // Glyphs per page; pages 10 and above are not drawn.
        u32 perPage[MaxPages] = {};
        for (u32 i = 0; i < count; ++i) {
            const i32 page = glyphOf(units[i]).m_page;
            if (page >= 0 && u32(page) < MaxPages && u32(page) < m_pages.size())
                ++perPage[page];
        }
        ZOK_Mesh* meshes[MaxPages] = {};
        VertexPCT* out[MaxPages] = {};
        u32 written[MaxPages] = {};
        u32 wanted[MaxPages] = {};
        for (u32 p = 0; p < MaxPages; ++p)
            wanted[p] = 6 * perPage[p];
        // A spare entry whose meshes hold the glyphs is written again.
        FontCache* spare = nullptr;
        for (u32 i = 0; i < m_spareCache.size(); ++i)
            if (m_spareCache[i]->fits(wanted)) {
                spare = m_spareCache[i];
                m_spareCache[i] = m_spareCache.back();
                m_spareCache.pop_back();
                break;
            }
        for (u32 p = 0; p < MaxPages && spare; ++p) {
            meshes[p] = spare->m_meshes[p];
            void* data = nullptr;
            if (perPage[p] && gfx->getVertexBufferManager().LockVertexBuffer(meshes[p]->m_vertexBuffer, &data) && data)
                out[p] = static_cast<VertexPCT*>(data);
        }
        for (u32 p = 0; p < MaxPages && !spare; ++p) {
            if (!perPage[p])
                continue;
            ZOK_Mesh* mesh = new (MemoryId::mId_AnimMesh) ZOK_Mesh();
            if (!mesh)
                continue;
            // Room for a whole number of GlyphRoom glyphs: the entry, once
            // spare, fits the next short text whatever its length.
            const u32 room = (perPage[p] + GlyphRoom - 1) / GlyphRoom * GlyphRoom;
            mesh->m_vertexBuffer = gfx->createVertexBuffer(6 * room, FontFormatPCT, FontStridePCT, 0, FontVertexUsage);
            void* data = nullptr;
            if (mesh->m_vertexBuffer && gfx->getVertexBufferManager().LockVertexBuffer(mesh->m_vertexBuffer, &data) &&
                data)
                out[p] = static_cast<VertexPCT*>(data);
            meshes[p] = mesh;
        }
        f32 penX = x, baseY = y;
        if (!mode) {
            penX -= m_transformPosition.x;
            baseY -= m_transformPosition.y;
        }
        const f32 invW = m_scaleW > 0 ? 1.f / f32(m_scaleW) : 0.f;
        const f32 invH = m_scaleH > 0 ? 1.f / f32(m_scaleH) : 0.f;
        for (u32 i = 0; i < count; ++i) {
            const f32 s = infos ? sizeToScale(infos[i].m_size) : m_scale;
            const Glyph& g = glyphOf(units[i]);
            const i32 page = g.m_page;
            if (page >= 0 && u32(page) < MaxPages && out[page] && written[page] + 6 <= 6 * perPage[page]) {
                const f32 lineY = mode ? screenH - baseY + s * f32(m_base) : baseY + s * f32(m_base);
                const f32 left = penX + s * f32(g.m_xoffset);
                const f32 right = left + s * f32(g.m_width);
                const f32 top = lineY - s * f32(g.m_yoffset);
                const f32 bottom = top - s * f32(g.m_height);
                const f32 uA = (f32(g.m_x) + 0.5f) * invW, uB = uA + f32(g.m_width) * invW;
                const f32 vA = (f32(g.m_y) + 0.5f) * invH, vB = vA + f32(g.m_height) * invH;
                const u32 c = infos ? infos[i].m_color : color;
                VertexPCT* v = out[page] + written[page];
                const f32 quad[6][4] = {{left, top, uA, vA},    {right, top, uB, vA}, {right, bottom, uB, vB},
                                        {left, bottom, uA, vB}, {left, top, uA, vA},  {right, bottom, uB, vB}};
                for (u32 k = 0; k < 6; ++k) {
                    v[k].m_pos = Vec3d(quad[k][0], quad[k][1], z);
                    v[k].m_color = c;
                    v[k].m_uv = Vec2d(quad[k][2], quad[k][3]);
                }
                written[page] += 6;
            }
            penX += advanceOf(units, count, i, s, extra);
        }
        for (u32 p = 0; p < MaxPages; ++p)
            if (out[p])
                gfx->getVertexBufferManager().UnlockVertexBuffer(meshes[p]->m_vertexBuffer);
        if (spare) {
            spare->reuse(int(count), hash, color, key, alignment, units, written);
            entry = spare;
        } else {
            entry = new (MemoryId::mId_GfxAdapter)
                FontCache(meshes, int(count), hash, color, key, alignment, units, written);
        }
        if (entry)
            entry->m_screenMode = mode;
        if (!entry) {
            for (ZOK_Mesh* mesh : meshes)
                if (mesh) {
                    mesh->emptyIndexedMesh();
                    delete mesh;
                }
            return;
        }
        m_cache.push_back(entry);
        ++m_cacheBuilds;
    }

    // The transform of the text.
    GMatrix44 matrix;
    if (m_transformEnabled) {
        const f32 c = std::cos(m_transformAngle), s = std::sin(m_transformAngle);
        GMatrix44 r;
        r.setIdentity();
        r.m[0][0] = c * m_transformScale.x;
        r.m[0][1] = s * m_transformScale.x;
        r.m[1][0] = -s * m_transformScale.y;
        r.m[1][1] = c * m_transformScale.y;
        r.m[2][2] = m_transformScale.z;
        f32 cx, cy;
        if (mode) {
            cx = m_transformPosition.x + m_transformPivot.x;
            cy = screenH - (m_transformPosition.y + m_transformPivot.y);
        } else {
            cx = -m_transformPivot.x;
            cy = -m_transformPivot.y;
        }
        GMatrix44 tmp;
        if (mode) {
            GFXAdapter::GFX_multiplyMatrix(tmp, fontTranslation(-cx, -cy, -z), r);
            GFXAdapter::GFX_multiplyMatrix(matrix, tmp, fontTranslation(cx, cy, z));
        } else {
            GFXAdapter::GFX_multiplyMatrix(tmp, fontTranslation(cx, cy, -z), r);
            GFXAdapter::GFX_multiplyMatrix(matrix, tmp,
                                           fontTranslation(m_transformPosition.x, m_transformPosition.y, z));
        }
    } else if (mode) {
        matrix.setIdentity();
    } else {
        matrix = fontTranslation(m_transformPosition.x, m_transformPosition.y, z);
    }

    const bool shadow = std::fabs(m_shadowOffset.x) > 0.00001f || std::fabs(m_shadowOffset.y) > 0.00001f;
    for (u32 p = 0; p < MaxPages; ++p) {
        ZOK_Mesh* mesh = entry->m_meshes[p];
        const u32 n = entry->m_vertexCounts[p];
        Texture* texture = pageTexture(p);
        if (!mesh || !mesh->m_vertexBuffer || n == 0 || !texture)
            continue;
        gfx->SetTexture(0, texture, 1);
        gfx->setAlphaBlend(GFX_BLEND_ALPHA);
        if (shadow) {
            GMatrix44 shifted = matrix;
            shifted.m[3][0] += 3.f * m_scale * m_shadowOffset.x;
            shifted.m[3][1] -= 3.f * m_scale * m_shadowOffset.y;
            gfx->setMatrixTransform(GFX_MWORLD, &shifted);
            gfx->setGlobalColor(m_shadowColor);
            gfx->DrawVertexBuffer(GFX_TRIANGLES, mesh->m_vertexBuffer, 0, n);
        }
        gfx->setMatrixTransform(GFX_MWORLD, &matrix);
        gfx->setGlobalColor(Color(1.f, 1.f, 1.f, 1.f));
        gfx->DrawVertexBuffer(GFX_TRIANGLES, mesh->m_vertexBuffer, 0, n);
        m_glyphQuadsDrawn += n / 6;
    }
}

// ---- lines

f32 Font::write(u32 color, f32 x, f32 y, f32 z, const String& text, int count, u32 alignment, int draw) {
    const u32 len = text.getLen();
    const u32 n = count <= 0 || u32(count) > len ? len : u32(count);
    const f32 width = measure(text.cStr(), n, nullptr, 0);
    if (alignment == 1)
        x -= 0.5f * width;
    else if (alignment == 2)
        x -= width;
    // A count of 0 or less draws the whole text, as it measures it.
    if (draw)
        internalWrite(color, x, y, z, 1, text.cStr(), n, alignment, 0.f, nullptr);
    return width;
}

f32 Font::writeML(u32 color, f32 x, f32 y, f32 z, const String& text, int count, u32 alignment, int draw) {
    const u16* units = text.cStr();
    const u32 len = text.getLen();
    u32 n = count <= 0 || u32(count) > len ? len : u32(count);
    if (count <= 0)
        for (u32 i = 0; i < n; ++i)
            if (units[i] == 0) {
                n = i;
                break;
            }
    f32 widest = 0.f;
    u32 start = 0;
    while (start <= n) {
        u32 end = start;
        while (end < n && units[end] != FontLineFeed)
            ++end;
        const u32 lineLen = end - start;
        const f32 width = measure(units + start, lineLen, nullptr, 0);
        f32 lineX = x;
        if (alignment == 1)
            lineX -= 0.5f * width;
        else if (alignment == 2)
            lineX -= width;
        if (draw && lineLen)
            internalWrite(color, lineX, y, z, 1, units + start, lineLen, alignment, 0.f, nullptr);
        if (width > widest)
            widest = width;
        y += m_scale * f32(m_lineHeight);
        if (end >= n)
            break;
        start = end + 1;
    }
    return widest;
}

// ---- boxes

void Font::getTextWithStyleTab(const Vector<TextInfo>& infos, u32 first, u32 count) {
    const u32 end = count > infos.size() ? u32(infos.size()) : count;
    const bool resolution = m_resolutionScaling && m_mode;
    GFXAdapter* gfx = fontGfx();
    const f32 resolutionFactor = resolution && gfx ? f32(gfx->getScreenWidth()) / 1280.f : 1.f;
    m_styledCount = 0;
    for (u32 i = first; i < end;) {
        if (m_styledCount == m_styledTexts.size())
            m_styledTexts.emplace_back();
        TextWithStyle& styled = m_styledTexts[m_styledCount++];
        styled.m_text.clearContent();
        styled.m_infos.clear();
        styled.m_firstRun = i;
        const u32 id = infos[i].m_id;
        do {
            const TextInfo& run = infos[i];
            if (!run.m_text.isEmpty())
                styled.m_text += run.m_text;
            CharInfo info;
            info.m_color = run.m_color;
            info.m_size = run.m_size * resolutionFactor;
            for (u32 k = 0; k < run.m_text.getLen(); ++k)
                styled.m_infos.push_back(info);
            ++i;
        } while (i < end && infos[i].m_id == id);
    }
}

namespace {

// The box memo's copy of the runs, written over the runs it holds: their
// texts keep their buffers (an empty text too), and the vector only grows.
// A font that draws two boxes in turn, or a box whose runs change, keeps
// its memo without allocating once its runs have been their longest. The
// memo is only kept for runs without actors.
void keepRuns(Vector<TextInfo>& kept, u32& count, const Vector<TextInfo>& runs) {
    while (kept.size() < runs.size())
        kept.push_back(TextInfo());
    for (u32 i = 0; i < runs.size(); ++i) {
        TextInfo& to = kept[i];
        const TextInfo& from = runs[i];
        to.m_friendly = from.m_friendly;
        to.m_text.setText(from.m_text.cStr(), from.m_text.getLen());
        to.m_lineId = from.m_lineId;
        to.m_color = from.m_color;
        to.m_size = from.m_size;
        to.m_id = from.m_id;
    }
    count = u32(runs.size());
}

} // namespace

bool Font::boxMemoMatches(const f32* args, const u32* words, const Vector<TextInfo>& runs) const {
    const BoxMemo& m = m_boxMemo;
    if (!m.m_valid || std::memcmp(m.m_args, args, sizeof m.m_args) != 0 ||
        std::memcmp(m.m_words, words, sizeof m.m_words) != 0 || m.m_runCount != runs.size())
        return false;
    for (u32 i = 0; i < runs.size(); ++i) {
        const TextInfo& a = m.m_runs[i];
        const TextInfo& b = runs[i];
        if (a.m_id != b.m_id || a.m_color != b.m_color || a.m_size != b.m_size || !b.m_actors.empty() ||
            a.m_text.getLen() != b.m_text.getLen() ||
            std::memcmp(a.m_text.cStr(), b.m_text.cStr(), sizeof(u16) * a.m_text.getLen()) != 0)
            return false;
    }
    return true;
}

void Font::writeBoxWithStyle(f32 x, f32 y, f32 z, int mode, const Vec3d& position, const Vec3d& pivot,
                             const Vec3d& scale, f32 angle, int transformEnabled, f32 boxWidth, f32 boxHeight,
                             const Vec2d& shadowOffset, u32, int, u32 alignment, u32 centreVertically,
                             const Vector<TextInfo>* infos, int, u32 first, u32 count, int draw) {
    if (!infos || infos->empty())
        return;
    GFXAdapter* gfx = fontGfx();
    // Everything the layout depends on besides the runs.
    const f32 args[18] = {x,        y,         z,       position.x,    position.y,      position.z,
                          pivot.x,  pivot.y,   scale.x, scale.y,       scale.z,         angle,
                          boxWidth, boxHeight, m_scale, m_lineSpacing, fontTextScale(), m_sizeFactor};
    const u32 words[8] = {u32(mode),
                          u32(transformEnabled),
                          alignment,
                          centreVertically,
                          first,
                          count,
                          u32(m_resolutionScaling),
                          gfx ? (gfx->getScreenWidth() << 16) ^ gfx->getScreenHeight() : 0u};
    m_shadowOffset = shadowOffset;
    if (draw && boxMemoMatches(args, words, *infos)) {
        // The same box as last drawn: its lines again.
        m_mode = mode;
        m_transformPosition = position;
        m_transformPivot = pivot;
        m_transformScale = scale;
        m_transformAngle = angle;
        m_transformEnabled = transformEnabled;
        m_sizeFactor = 1.f;
        for (const BoxLine& line : m_boxMemo.m_lines) {
            m_scale = line.m_scale;
            internalWrite(line.m_color, line.m_x, line.m_y, line.m_z, line.m_mode,
                          m_boxMemo.m_units.data() + line.m_start, line.m_length, line.m_alignment, line.m_extra,
                          line.m_useInfos ? m_boxMemo.m_infos.data() + line.m_start : nullptr);
        }
        m_currentLineY = m_boxMemo.m_currentLineY;
        m_scale = m_boxMemo.m_scale;
        m_accumulatedHeight = m_boxMemo.m_accumulated;
        m_measuredHeight = m_boxMemo.m_measured;
        return;
    }
    m_boxMemo.m_valid = false;
    m_mode = mode;
    getTextWithStyleTab(*infos, first, count);
    m_currentLineY = y;
    if (centreVertically) {
        // Measuring pass: the same layout without drawing; the scale it
        // leaves is put back so both passes set the same lines.
        const f32 scaleBefore = m_scale;
        m_accumulatedHeight = 0.f;
        for (u32 i = 0; i < m_styledCount; ++i)
            writeBox(0, x, m_currentLineY, z, mode, position, pivot, scale, angle, transformEnabled, boxWidth,
                     m_styledTexts[i].m_infos, m_styledTexts[i].m_text, 0, alignment, centreVertically, boxHeight, 0,
                     nullptr);
        m_measuredHeight = m_accumulatedHeight;
        m_scale = scaleBefore;
    }
    m_shadowOffset = shadowOffset;
    m_sizeFactor = 1.f;
    m_accumulatedHeight = 0.f;
    m_currentLineY = y;
    m_recording = draw != 0;
    m_recordSpoiled = false;
    m_boxMemo.m_units.clear();
    m_boxMemo.m_infos.clear();
    m_boxMemo.m_lines.clear();
    for (u32 i = 0; i < m_styledCount; ++i) {
        // The actors of the run that starts this styled text.
        const u32 run = m_styledTexts[i].m_firstRun;
        Vector<TextActorInfo>* actors =
            run < infos->size() ? const_cast<Vector<TextActorInfo>*>(&(*infos)[run].m_actors) : nullptr;
        if (actors && !actors->empty())
            m_recordSpoiled = true;
        writeBox(0, x, m_currentLineY, z, mode, position, pivot, scale, angle, transformEnabled, boxWidth,
                 m_styledTexts[i].m_infos, m_styledTexts[i].m_text, 0, alignment, centreVertically, boxHeight, draw,
                 actors);
    }
    if (m_recording && !m_recordSpoiled) {
        std::memcpy(m_boxMemo.m_args, args, sizeof args);
        std::memcpy(m_boxMemo.m_words, words, sizeof words);
        keepRuns(m_boxMemo.m_runs, m_boxMemo.m_runCount, *infos);
        m_boxMemo.m_currentLineY = m_currentLineY;
        m_boxMemo.m_scale = m_scale;
        m_boxMemo.m_accumulated = m_accumulatedHeight;
        m_boxMemo.m_measured = m_measuredHeight;
        m_boxMemo.m_valid = true;
    }
    m_recording = false;
}

void Font::finishLine(u32 color, f32 x, f32& y, f32 z, f32 boxWidth, f32 boxHeight, u32 alignment, u32 centreVertically,
                      bool wrapped, u32 words, f32 lineWidth, bool useInfos, int draw, Vector<TextActorInfo>* actors,
                      f32 iconSize, f32 iconYOffset) {
    const u32 lineLen = u32(m_lineUnits.size());
    if (lineLen && useInfos) {
        f32 highest = 0.f;
        for (const CharInfo& info : m_lineInfos)
            if (info.m_size > highest)
                highest = info.m_size;
        m_scale = sizeToScale(highest);
    }
    const f32 advance = m_lineSpacing * m_scale * f32(m_lineHeight);
    y += m_mode ? advance : -advance;
    m_accumulatedHeight += advance;
    f32 drawY = y;
    if (centreVertically) {
        const f32 shift = 0.5f * (boxHeight - (m_measuredHeight + 0.5f * advance));
        drawY += m_mode ? shift : -shift;
    }
    f32 lineX = x, extra = 0.f;
    if (alignment == 1) {
        lineX = x + 0.5f * (boxWidth - lineWidth);
    } else if (alignment == 2) {
        lineX = x + boxWidth - lineWidth;
    } else if (alignment == 3 && wrapped) {
        extra = words > 2 ? (boxWidth - lineWidth) / f32(words - 2) : boxWidth - lineWidth;
    }
    if (draw) {
        if (lineLen)
            internalWrite(color, lineX, drawY, z, m_mode, m_lineUnits.data(), lineLen, alignment, extra,
                          useInfos ? m_lineInfos.data() : nullptr);
        if (m_recording && lineLen) {
            BoxLine line{u32(m_boxMemo.m_units.size()),
                         lineLen,
                         lineX,
                         drawY,
                         z,
                         extra,
                         m_scale,
                         color,
                         alignment,
                         m_mode,
                         useInfos};
            m_boxMemo.m_lines.push_back(line);
            m_boxMemo.m_units.insert(m_boxMemo.m_units.end(), m_lineUnits.begin(), m_lineUnits.end());
            if (useInfos)
                m_boxMemo.m_infos.insert(m_boxMemo.m_infos.end(), m_lineInfos.begin(), m_lineInfos.end());
            else
                m_boxMemo.m_infos.resize(m_boxMemo.m_units.size());
        }
        if (!s_tagIcon.empty() || !s_tagActor.empty())
            m_recordSpoiled = true;
        if (!s_tagIcon.empty()) {
            UITextManager* ui = UITextManager::instance();
            GFXAdapter* gfx = fontGfx();
            for (const FontTagRecord& icon : s_tagIcon) {
                if (!gfx)
                    break;
                Texture* texture = nullptr;
                if (ui) {
                    Resource* r = (icon.m_set == 1 ? ui->getIconTexture1() : ui->getIconTexture2()).getResource();
                    if (r && r->getType() == Resource::ResourceType_Texture)
                        texture = static_cast<Texture*>(r);
                }
                Vec2d uv0(0.f, 0.f), uv1(1.f, 1.f);
                if (texture && texture->getAtlas()) {
                    const UVdata& cell = texture->getAtlas()->getUVDatabyIndex(icon.m_index);
                    uv0 = cell.m_uv0;
                    uv1 = cell.m_uv1;
                }
                gfx->drawQuad2D(lineX + icon.m_x, iconYOffset + drawY - iconSize, iconSize, iconSize, 0.f, 0xFFFFFFFFu,
                                texture, &uv0, &uv1);
            }
            prepareEffect();
        }
        if (actors)
            for (const FontTagRecord& rec : s_tagActor) {
                if (rec.m_entry >= actors->size())
                    continue;
                Vec2d p(lineX + rec.m_x, drawY);
                if (m_transformEnabled)
                    p = Vec2d(m_transformPosition.x + m_transformScale.x * (p.x - m_transformPosition.x),
                              m_transformPosition.y + m_transformScale.y * (p.y - m_transformPosition.y));
                (*actors)[rec.m_entry].m_position.x = p.x;
                (*actors)[rec.m_entry].m_position.y = p.y;
            }
    }
    s_tagIcon.clear();
    s_tagActor.clear();
    m_lineUnits.clear();
    m_lineInfos.clear();
}

void Font::writeBox(u32 color, f32 x, f32 y, f32 z, int mode, const Vec3d& position, const Vec3d& pivot,
                    const Vec3d& scale, f32 angle, int transformEnabled, f32 boxWidth, const CharInfos& infos,
                    const String& text, int count, u32 alignment, u32 centreVertically, f32 boxHeight, int draw,
                    Vector<TextActorInfo>* actors) {
    const u16* units = text.cStr();
    const u32 len = text.getLen();
    const u32 n = count <= 0 || u32(count) > len ? len : u32(count);
    if (n == 0)
        return;
    s_tagIcon.clear();
    s_tagActor.clear();
    m_lineUnits.clear();
    m_lineInfos.clear();
    m_transformPosition = position;
    m_transformPivot = pivot;
    m_transformScale = scale;
    m_transformAngle = angle;
    m_transformEnabled = transformEnabled;
    m_mode = mode;

    const bool useInfos = !infos.empty();
    const u32 infoCount = infos.size();
    auto infoAt = [&](u32 i) {
        CharInfo info;
        if (useInfos)
            info = infos[i < infoCount ? i : infoCount - 1];
        else
            info.m_color = color;
        return info;
    };
    auto spaceWidth = [&](f32 s) { return s * (f32(glyphOf(FontSpace).m_xadvance) + m_outline); };

    UITextManager* ui = UITextManager::instance();
    const f32 k = getHighestSize(infos, 0, infoCount) / 40.f;
    const f32 iconSize = k * (ui ? ui->getIconSize() : 32.f);
    const f32 iconYOffset = k * (ui ? ui->getIconYOffset() : 0.f);
    const f32 iconXOffset = k * (ui ? ui->getIconXOffset() : 0.f);

    // Actor entries matched in this box.
    u32 lastActor = 0;
    bool anyActor = false;
    u32 usedActors = 0; // bit per entry for the first 32

    f32 sw = spaceWidth(m_scale);
    f32 lineWidth = 0.f;
    u32 words = 0;
    u32 pos = 0;
    while (pos < n) {
        u32 end = pos;
        while (end < n && units[end] != FontSpace && units[end] != FontLineFeed)
            ++end;
        // The word, with tags turned into room.
        m_wordUnits.clear();
        m_wordInfos.clear();
        enum { TagNone, TagIcon, TagActor } pending = TagNone;
        FontTagRecord record;
        u32 roomSpaces = 0;
        // The space width at the scale the word starts with.
        sw = spaceWidth(useInfos ? scaleOfChar(infos.data(), infoCount, pos) : m_scale);
        const f32 xInLine = lineWidth + (words ? sw : 0.f);
        const u16* w = units + pos;
        const u32 wn = end - pos;
        if (wn && w[0] == u16('[')) {
            u32 close = 0;
            const u32 iconLen = u32(sizeof(FontIconTag) - 1), actorLen = u32(sizeof(FontActorTag) - 1);
            if (fontHasTagAt(w, wn, 0, FontIconTag)) {
                for (close = iconLen; close < wn && w[close] != u16(']'); ++close) {
                }
                if (close < wn && ui) {
                    String8 name;
                    for (u32 c = iconLen; c < close; ++c)
                        name += char(w[c] < 0x80 ? w[c] : '?');
                    int set = 0, index = 0;
                    if (ui->getIconInfo(name, set, index)) {
                        i32 room = 0;
                        if (sw > 0.f)
                            room = i32(iconSize / sw) + i32(iconXOffset / sw) - 1;
                        roomSpaces = u32(room < 0 ? 0 : (room > i32(FontMaxTagSpaces) ? i32(FontMaxTagSpaces) : room));
                        pending = TagIcon;
                        record.m_set = set;
                        record.m_index = index;
                        record.m_x = xInLine + 0.5f * (f32(roomSpaces + 2) * sw - iconSize) - sw;
                    }
                }
            }
            if (pending == TagNone && actors && !actors->empty() && fontHasTagAt(w, wn, 0, FontActorTag)) {
                for (close = actorLen; close < wn && w[close] != u16(']'); ++close) {
                }
                if (close < wn) {
                    String8 name;
                    for (u32 c = actorLen; c < close; ++c)
                        name += char(w[c] < 0x80 ? w[c] : '?');
                    // The first entry of that name after the last one
                    // matched, then the earlier ones not yet used.
                    const u32 entries = u32(actors->size());
                    const u32 from = anyActor ? lastActor + 1 : 0;
                    for (u32 step = 0; step < entries; ++step) {
                        const u32 e = (from + step) % entries;
                        if (e < 32 && (usedActors >> e) & 1u)
                            continue;
                        if (!((*actors)[e].m_path == name))
                            continue;
                        i32 room = 0;
                        if (sw > 0.f)
                            room = i32((*actors)[e].m_size.x / sw) - 1;
                        roomSpaces = u32(room < 0 ? 0 : (room > i32(FontMaxTagSpaces) ? i32(FontMaxTagSpaces) : room));
                        pending = TagActor;
                        record.m_entry = e;
                        record.m_x = xInLine + 0.5f * f32(roomSpaces) * sw;
                        lastActor = e;
                        anyActor = true;
                        if (e < 32)
                            usedActors |= 1u << e;
                        break;
                    }
                }
            }
            if (pending != TagNone) {
                const CharInfo tagInfo = infoAt(pos);
                for (u32 s = 0; s < roomSpaces; ++s) {
                    m_wordUnits.push_back(FontSpace);
                    m_wordInfos.push_back(tagInfo);
                }
                for (u32 c = close + 1; c < wn; ++c) {
                    m_wordUnits.push_back(w[c]);
                    m_wordInfos.push_back(infoAt(pos + c));
                }
            }
        }
        if (pending == TagNone)
            for (u32 c = 0; c < wn; ++c) {
                m_wordUnits.push_back(w[c]);
                m_wordInfos.push_back(infoAt(pos + c));
            }
        const u32 wordLen = u32(m_wordUnits.size());
        const f32 wordWidth = wordLen ? measure(m_wordUnits.data(), wordLen, useInfos ? m_wordInfos.data() : nullptr,
                                                useInfos ? wordLen : 0)
                                      : 0.f;
        if (end > 0)
            sw = spaceWidth(scaleOfChar(useInfos ? infos.data() : nullptr, infoCount, end - 1));
        const bool fits = words == 0 || lineWidth + sw + wordWidth <= boxWidth;
        auto appendWord = [&]() {
            for (u32 c = 0; c < wordLen; ++c) {
                m_lineUnits.push_back(m_wordUnits[c]);
                m_lineInfos.push_back(m_wordInfos[c]);
            }
        };
        auto store = [&]() {
            if (pending == TagIcon)
                s_tagIcon.push_back(record);
            else if (pending == TagActor)
                s_tagActor.push_back(record);
        };
        if (fits) {
            store();
            appendWord();
            lineWidth += wordWidth + (words ? sw : 0.f);
            ++words;
            if (end >= n || units[end] == FontLineFeed) {
                finishLine(color, x, y, z, boxWidth, boxHeight, alignment, centreVertically, false, words, lineWidth,
                           useInfos, draw, actors, iconSize, iconYOffset);
                lineWidth = 0.f;
                words = 0;
                pos = end + 1;
                continue;
            }
            // A space: kept in the line, then the next word.
            m_lineUnits.push_back(FontSpace);
            m_lineInfos.push_back(infoAt(end));
            pos = end + 1;
            continue;
        }
        // The word does not fit: the line wraps and the word starts the next.
        finishLine(color, x, y, z, boxWidth, boxHeight, alignment, centreVertically, true, words + 1, lineWidth,
                   useInfos, draw, actors, iconSize, iconYOffset);
        if (pending == TagIcon)
            record.m_x = 0.5f * (f32(roomSpaces) * sw - iconSize);
        else if (pending == TagActor)
            record.m_x = 0.5f * f32(roomSpaces) * sw;
        store();
        appendWord();
        lineWidth = wordWidth;
        words = 1;
        if (end >= n || units[end] == FontLineFeed) {
            finishLine(color, x, y, z, boxWidth, boxHeight, alignment, centreVertically, false, words, lineWidth,
                       useInfos, draw, actors, iconSize, iconYOffset);
            lineWidth = 0.f;
            words = 0;
            pos = end + 1;
            continue;
        }
        m_lineUnits.push_back(FontSpace);
        m_lineInfos.push_back(infoAt(end));
        pos = end + 1;
    }
    m_currentLineY = y;
}

} // namespace ZOK
