/*
 * Reads a cooked picture file in one go, checks that it is a complete 32-bit TGA and keeps its
 * width and height, while makeTga produces images that the same parser accepts. A load finishes
 * within tryLoadFile and raises exactly one of the two counters. The sizes are stored only after
 * all checks have passed, and flushing sets them back to 0 before the base class releases its own
 * data.
 */
#include "gameplay/demo/DemoTexture.h"

#include <atomic>

#include "core/TemplateSingleton.h"
#include "core/file/File.h"
#include "core/file/FileServer.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "engine/adapters/FileManager.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

constexpr u32 TgaHeaderSize = 18;
constexpr u8 TgaTrueColour = 2; // uncompressed true colour
// Large enough for any demo picture; a bigger file is refused unread.
constexpr u64 MaxFileSize = 4u << 20;

std::atomic<u32> s_loaded{0};
std::atomic<u32> s_failed{0};

// TGA stores its sizes with the low byte first: the bytes 0x00, 0x02 give 512.
u32 le16(const u8* p) { return u32(p[0]) | (u32(p[1]) << 8); }

} // namespace

bool DemoTexture::parseTga(const u8* bytes, u32 size, u32& width, u32& height) {
    if (!bytes || size < TgaHeaderSize)
        return false;
    const u32 idLength = bytes[0];
    const u32 colourMapType = bytes[1];
    const u32 imageType = bytes[2];
    const u32 w = le16(bytes + 12);
    const u32 h = le16(bytes + 14);
    const u32 bitsPerPixel = bytes[16];
    if (colourMapType != 0 || imageType != TgaTrueColour || bitsPerPixel != 32 || w == 0 || h == 0)
        return false;
    // The sum is made in 64 bits because two 16-bit sizes can exceed 32 bits: 65535 by 65535
    // pixels need about 17 billion bytes. Bytes beyond the needed amount are accepted, as a TGA
    // may carry data after its pixels.
    const u64 needed = u64(TgaHeaderSize) + idLength + u64(w) * h * 4u;
    if (needed > size)
        return false;
    // The outputs are written only here, so a refused image leaves the caller's values as they
    // were.
    width = w;
    height = h;
    return true;
}

std::vector<u8> DemoTexture::makeTga(u32 width, u32 height, u32 colourA, u32 colourB) {
    std::vector<u8> out(TgaHeaderSize, 0);
    out[2] = TgaTrueColour;
    // Each size has two bytes in the header, so callers must stay at 65535 or below.
    out[12] = u8(width);
    out[13] = u8(width >> 8);
    out[14] = u8(height);
    out[15] = u8(height >> 8);
    out[16] = 32;
    out[17] = 8; // eight alpha bits
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x) {
            // Colours are packed with red in the top byte and alpha in the lowest: 0xFF000080 is
            // written as 0, 0, 255, 128.
            const u32 rgba = ((x + y) & 1) ? colourB : colourA;
            out.push_back(u8(rgba >> 8));  // blue
            out.push_back(u8(rgba >> 16)); // green
            out.push_back(u8(rgba >> 24)); // red
            out.push_back(u8(rgba));       // alpha
        }
    return out;
}

bool DemoTexture::tryLoadFile() {
    FileManager* files = FileManager::instance();
    const FileServer* server = TemplateSingleton<FileServer>::instance();
    if (!files || !server) {
        ++s_failed;
        return false;
    }
    String source;
    getPath().getString(source);
    File* file = files->openFile(server->getCookedName(source, 1), FILE_MODE_READ);
    if (!file) {
        ++s_failed;
        return false;
    }
    bool ok = false;
    const u64 length = file->getLength();
    // The limit is 4194304 bytes with the header included: 1000 by 1000 pixels take 4000018 and
    // pass, 1024 by 1024 are 18 bytes too many. It also keeps the casts to u32 below from losing
    // anything.
    if (length > 0 && length <= MaxFileSize) {
        u8* bytes = static_cast<u8*>(Memory::mallocCategory(u32(length), MemoryId::mId_TextureFile));
        u32 got = 0;
        u32 w = 0;
        u32 h = 0;
        // A short read counts as a failure even if the part that arrived would parse.
        if (bytes && file->read(bytes, u32(length), &got) && got == length && parseTga(bytes, got, w, h)) {
            m_demoWidth = w;
            m_demoHeight = h;
            ok = true;
        }
        // The buffer goes on success as well, since only the two sizes are kept.
        if (bytes)
            Memory::free(bytes);
    }
    files->closeFile(file);
    if (!ok) {
        ++s_failed;
        return false;
    }
    ++s_loaded;
    // Without a manager the load still succeeds and is counted; there is just nobody to tell.
    if (ResourceManager* manager = ResourceManager::instance())
        manager->addResourceAsLoaded(this);
    return true;
}

void DemoTexture::flushPhysicalData() {
    m_demoWidth = 0;
    m_demoHeight = 0;
    Texture::flushPhysicalData();
}

u32 DemoTexture::getLoadedCount() { return s_loaded.load(); }
u32 DemoTexture::getFailedCount() { return s_failed.load(); }

Resource* DemoResourceLoader::createImage(const Path& path) { return new (MemoryId::mId_Resource) DemoTexture(path); }

} // namespace ZOK
