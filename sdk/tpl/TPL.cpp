// Texture-palette files, read in place with every offset checked against
// the file's size (see tpl.h for the layout).
#include "sdk/tpl/tpl.h"

#include <string.h>

#include <algorithm>
#include <vector>

namespace tplfile {

// Null stays null through the cast, so callers may convert first and test the result afterwards.
const uint8_t* bytesOf(const TPLPalette* file) { return reinterpret_cast<const uint8_t*>(file); }

// Reads byte by byte, so neither the host's byte order nor the alignment of p matters. Each byte
// is widened to unsigned before the shift, which keeps a top byte of 0x80 or more out of a sign
// bit.
uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint16_t be16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

// [offset, offset + length) lies within size.
bool fits(uint32_t offset, uint32_t length, uint32_t size) { return offset <= size && length <= size - offset; }

// Tile of a texture format: texels across and down, bytes; false for a
// format no picture file holds. Palette formats: C4 8, C8 9, C14X2 10.
bool tileOf(uint32_t format, uint32_t* tw, uint32_t* th, uint32_t* bytes) {
    // A tile takes 32 bytes: 8 x 8 texels at 4 bits, 8 x 4 at 8 bits or 4 x 4 at 16 bits. RGBA8
    // alone needs 64, for 4 x 4 texels at 32 bits.
    switch (format) {
    case GX_TF_I4:
    case 8: // C4
        *tw = 8, *th = 8, *bytes = 32;
        return true;
    case GX_TF_I8:
    case GX_TF_IA4:
    case 9: // C8
        *tw = 8, *th = 4, *bytes = 32;
        return true;
    case GX_TF_IA8:
    case GX_TF_RGB565:
    case GX_TF_RGB5A3:
    case 10: // C14X2
        *tw = 4, *th = 4, *bytes = 32;
        return true;
    case GX_TF_RGBA8:
        *tw = 4, *th = 4, *bytes = 64;
        return true;
    case GX_TF_CMPR:
        *tw = 8, *th = 8, *bytes = 32;
        return true;
    default:
        // The outputs are left unset here, so the caller must test the result before using them.
        return false;
    }
}

// Bytes of the levels in whole tiles, halving down to 1 x 1; 0 for an
// unknown format.
uint32_t texelBytesOf(uint32_t width, uint32_t height, uint32_t format, uint32_t levels) {
    uint32_t tw, th, tb;
    if (!tileOf(format, &tw, &th, &tb))
        return 0;
    uint32_t total = 0;
    for (uint32_t l = 0; l < levels; ++l) {
        // Rounds each side up to whole tiles. A 20 x 10 CMPR picture with 2 levels takes 3 * 2 *
        // 32 = 192 bytes, then 10 x 5 takes 2 * 1 * 32 = 64, together 256.
        total += ((width + tw - 1) / tw) * ((height + th - 1) / th) * tb;
        // Levels claimed past 1 x 1 add nothing: a 4 x 4 picture counts at most three.
        if (width == 1 && height == 1)
            break;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return total;
}

// The count as stored, tested against neither the version nor TPL_MAX_PICTURES.
uint32_t pictureCount(const uint8_t* f, uint32_t size) { return size >= TPL_FILE_HEADER_SIZE ? be32(f + 4) : 0; }

// Resolves picture id, with every check; false for anything out of bounds.
bool resolve(const uint8_t* f, uint32_t size, uint32_t id, TPLDescriptor* out) {
    if (!f || size < TPL_FILE_HEADER_SIZE || be32(f) != TPL_VERSION)
        return false;
    const uint32_t count = be32(f + 4), table = be32(f + 8);
    // The count is limited before it is multiplied, so the table's length is at most 1024 * 8 =
    // 8192 bytes and cannot wrap.
    if (count > TPL_MAX_PICTURES || id >= count || !fits(table, count * TPL_TABLE_ENTRY_SIZE, size))
        return false;
    const uint8_t* entry = f + table + id * TPL_TABLE_ENTRY_SIZE;
    const uint32_t texOffset = be32(entry), palOffset = be32(entry + 4);
    if (texOffset == 0 || !fits(texOffset, TPL_TEXTURE_HEADER_SIZE, size))
        return false;
    const uint8_t* t = f + texOffset;
    // Built in a local and copied out only after the last check, so a refusal leaves *out as it
    // was. The zeroing also gives a picture without a palette its null pointer and zero entries.
    TPLDescriptor d;
    memset(&d, 0, sizeof(d));
    d.width = be16(t);
    d.height = be16(t + 2);
    d.format = be32(t + 4);
    const uint32_t data = be32(t + TPL_DATA_OFFSET);
    d.wrapS = be32(t + 12);
    d.wrapT = be32(t + 16);
    d.minFilter = be32(t + 20);
    d.magFilter = be32(t + 24);
    d.levels = t[28];
    // These limits must come before the size sum: with sides up to 1024, even RGBA8 with all its
    // levels stays under 6 MB, far from wrapping 32 bits. Eleven levels take 1024 down to 1.
    if (d.width == 0 || d.height == 0 || d.width > TPL_MAX_SIDE || d.height > TPL_MAX_SIDE || d.levels == 0 ||
        d.levels > 11 || d.wrapS > GX_MIRROR || d.wrapT > GX_MIRROR || d.minFilter > GX_LIN_MIP_LIN ||
        d.magFilter > GX_LINEAR)
        return false;
    d.texelBytes = texelBytesOf(d.width, d.height, d.format, d.levels);
    // Zero texel bytes means an unknown format, since a known one has at least one tile here.
    if (d.texelBytes == 0 || data == 0 || !fits(data, d.texelBytes, size))
        return false;
    // Points into the file itself, as the palette pointer does, so a descriptor is valid only
    // while the file stays in memory.
    d.texels = f + data;
    if (palOffset != 0) {
        if (!fits(palOffset, TPL_PALETTE_HEADER_SIZE, size))
            return false;
        const uint8_t* p = f + palOffset;
        const uint32_t entries = be16(p), palData = be32(p + TPL_DATA_OFFSET);
        if (palData == 0 || !fits(palData, entries * 2u, size))
            return false;
        d.palette = f + palData;
        d.paletteEntries = uint16_t(entries);
        d.paletteFormat = be32(p + 4);
    }
    *out = d;
    return true;
}

// The header blocks of a checked file (file header, table, each texture and
// palette header) lie apart: a converted flag set in one never lands in
// another's fields. A header shared by two table entries is one block.
bool headersApart(const uint8_t* f, uint32_t count, uint32_t table) {
    struct Block {
        uint32_t begin, end;
    };
    std::vector<Block> blocks;
    blocks.reserve(2 + 2 * size_t(count));
    blocks.push_back({0, TPL_FILE_HEADER_SIZE});
    if (count)
        blocks.push_back({table, table + count * TPL_TABLE_ENTRY_SIZE});
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = f + table + i * TPL_TABLE_ENTRY_SIZE;
        const uint32_t tex = be32(entry), pal = be32(entry + 4);
        // The ends cannot wrap, because resolve has already found each header inside the file.
        blocks.push_back({tex, tex + TPL_TEXTURE_HEADER_SIZE});
        if (pal)
            blocks.push_back({pal, pal + TPL_PALETTE_HEADER_SIZE});
    }
    // Once sorted by start, comparing neighbours is enough to find an overlap. Texture headers at
    // 28 and 60 clash, as the first ends at 64; at 28 and 64 they only touch and pass.
    std::sort(blocks.begin(), blocks.end(),
              [](const Block& a, const Block& b) { return a.begin != b.begin ? a.begin < b.begin : a.end < b.end; });
    for (size_t i = 1; i < blocks.size(); ++i) {
        const Block& a = blocks[i - 1];
        const Block& b = blocks[i];
        // A texture and a palette header at one offset differ in length (36 and 12 bytes), so they
        // are not taken for a shared header and fail the overlap test below.
        if (a.begin == b.begin && a.end == b.end && a.begin >= TPL_FILE_HEADER_SIZE)
            continue; // the same header twice (not the table, which is one block)
        if (b.begin < a.end)
            return false;
    }
    return true;
}

} // namespace tplfile

int TPLCheck(const TPLPalette* file, uint32_t size) {
    const uint8_t* f = tplfile::bytesOf(file);
    if (!f || size < TPL_FILE_HEADER_SIZE || tplfile::be32(f) != TPL_VERSION)
        return 0;
    const uint32_t count = tplfile::be32(f + 4);
    if (count > TPL_MAX_PICTURES)
        return 0;
    TPLDescriptor d;
    // Runs before headersApart, which reads the table and adds to offsets without checking them
    // itself.
    for (uint32_t i = 0; i < count; ++i)
        if (!tplfile::resolve(f, size, i, &d))
            return 0;
    // An empty table must still lie inside the file.
    const uint32_t table = tplfile::be32(f + 8);
    if (!tplfile::fits(table, count * TPL_TABLE_ENTRY_SIZE, size))
        return 0;
    return tplfile::headersApart(f, count, table) ? 1 : 0;
}

// A marked file still passes TPLCheck, because resolve reads neither flag byte.
int TPLMarkConverted(TPLPalette* file, uint32_t size) {
    if (!TPLCheck(file, size))
        return 0;
    uint8_t* base = reinterpret_cast<uint8_t*>(file);
    const uint32_t count = tplfile::be32(base + 4);
    const uint8_t* table = base + tplfile::be32(base + 8);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t tex = tplfile::be32(table + i * TPL_TABLE_ENTRY_SIZE);
        const uint32_t pal = tplfile::be32(table + i * TPL_TABLE_ENTRY_SIZE + 4);
        if (tex)
            base[tex + TPL_TEXTURE_FLAG_OFFSET] = 1;
        // Offset 0 means no palette; without this test the flag would overwrite byte 2 of the
        // version.
        if (pal)
            base[pal + TPL_PALETTE_FLAG_OFFSET] = 1;
    }
    return 1;
}

uint32_t TPLGetVersion(const TPLPalette* file, uint32_t size) {
    return file && size >= 4 ? tplfile::be32(tplfile::bytesOf(file)) : 0;
}

uint32_t TPLGetPictureCount(const TPLPalette* file, uint32_t size) {
    return file ? tplfile::pictureCount(tplfile::bytesOf(file), size) : 0;
}

int TPLGet(const TPLPalette* file, uint32_t size, uint32_t id, TPLDescriptor* out) {
    // A null file is refused inside resolve; only out needs testing here.
    return out && tplfile::resolve(tplfile::bytesOf(file), size, id, out) ? 1 : 0;
}

// The palette is checked with the rest of the picture but not put into the object; a caller that
// needs it gets it from TPLGet.
int TPLGetGXTexObjFromPalette(const TPLPalette* file, uint32_t size, GXTexObj* obj, uint32_t id) {
    TPLDescriptor d;
    if (!obj || !tplfile::resolve(tplfile::bytesOf(file), size, id, &d))
        return 0;
    GXInitTexObj(obj, const_cast<uint8_t*>(d.texels), d.width, d.height, d.format, d.wrapS, d.wrapT,
                 d.levels > 1 ? 1 : 0);
    // The highest level of detail is the last level's index: 0 for a single level, 3 for four.
    GXInitTexObjLOD(obj, d.minFilter, d.magFilter, 0.f, float(d.levels - 1), 0.f, 0, 0, 0);
    return 1;
}
