/*
 * Reads a RIFF tree from a serializer, writes one back and finds chunks by their four-character
 * ids. WaveFile owns the root and each chunk owns its children, so destroying the root frees the
 * whole tree. The registry decides during a read which bodies are kept in memory and whether sizes
 * are byte-swapped, so it has to be set up beforehand. After a read without errors, cue points and
 * their labels are joined into markers sorted by position.
 */
#include "soundengine/RiffChunk.h"

#include <string.h>

#include <algorithm>
#include <new>

#include "core/Assert.h"
#include "soundengine/Serializer.h"
#include "soundengine/SornMemory.h"

namespace sorn {

namespace {

u32 riffSwap32(u32 v) { return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24); }

u32 riffLoadBE(const u8* p) { return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | p[3]; }

void riffStoreBE(u8* p, u32 v) {
    p[0] = u8(v >> 24);
    p[1] = u8(v >> 16);
    p[2] = u8(v >> 8);
    p[3] = u8(v);
}

// Copies the bytes in the machine's own order, and through memcpy because p may be unaligned. Ids
// are written back with memcpy too, so their four bytes come out as they went in.
u32 riffLoadLE(const u8* p) {
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

} // namespace

// --- registry ---

RiffChunkManager* RiffChunkManager::s_instance = nullptr;

// The flag marks sample data, which is loaded only while m_loadData is set; the other types
// registered here are loaded whenever the registry exists.
RiffChunkManager::RiffChunkManager() {
    addType("data", true);
    addType("fmt ", false);
    addType("dspL", false);
    addType("dspR", false);
    addType("datL", true);
    addType("datR", true);
    addType("datS", true);
}

// A second call changes nothing. If the allocation fails the instance stays null, which the chunk
// code allows for: it then swaps no sizes and loads no bodies.
void RiffChunkManager::createSingleton() {
    if (s_instance)
        return;
    void* p = Memory::malloc(sizeof(RiffChunkManager), Memory::TypeObject);
    if (p)
        s_instance = new (p) RiffChunkManager();
}

void RiffChunkManager::destroySingleton() {
    if (!s_instance)
        return;
    s_instance->~RiffChunkManager();
    Memory::free(s_instance);
    s_instance = nullptr;
}

// Shorter names are filled up with zero bytes, characters after the fourth are ignored, and null
// gives 0. The space in "fmt " therefore counts: "fmt" is a different id.
u32 RiffChunkManager::getTypeIdFromName(const char* name) {
    u8 bytes[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && name && name[i]; ++i)
        bytes[i] = u8(name[i]);
    return riffLoadLE(bytes);
}

bool RiffChunkManager::isRegistered(u32 id) const {
    for (const ChunkType& t : m_types)
        if (t.id == id)
            return true;
    return false;
}

// False for an unknown id as well, so the reader asks isRegistered first.
bool RiffChunkManager::isDataChunk(u32 id) const {
    for (const ChunkType& t : m_types)
        if (t.id == id)
            return t.dataChunk;
    return false;
}

// Duplicates are not checked for. The lookup stops at the first entry, so adding "data" again with
// false would not change how it is treated.
void RiffChunkManager::addType(const char* name, bool isData) { m_types.push_back({getTypeIdFromName(name), isData}); }

// --- chunks ---

RiffChunk::RiffChunk() : m_children(), m_dataOffset(0), m_id(0), m_formType(0), m_data(nullptr), m_size(0) {}

RiffChunk::~RiffChunk() { clear(); }

// Frees the children and the body only; id, form type, size and offset keep their values until
// they are set again.
void RiffChunk::clear() {
    for (RiffChunk* c : m_children)
        destroy(c);
    m_children.clear();
    if (m_data)
        Memory::freeMem2Aligned32(m_data);
    m_data = nullptr;
}

// The memory comes from the sound engine's allocator, so a chunk must be released with destroy(),
// not delete. Null when out of memory.
RiffChunk* RiffChunk::create() {
    void* p = Memory::malloc(sizeof(RiffChunk), Memory::TypeObject);
    return p ? new (p) RiffChunk() : nullptr;
}

void RiffChunk::destroy(RiffChunk* chunk) {
    if (!chunk)
        return;
    chunk->~RiffChunk();
    Memory::free(chunk);
}

bool RiffChunk::isList() const { return m_id == RiffChunkManager::getTypeIdFromName("LIST"); }
bool RiffChunk::isRiff() const { return m_id == RiffChunkManager::getTypeIdFromName("RIFF"); }

// Depth first in file order, first match wins. Only leaves are compared, so asking for "LIST" or
// "RIFF" finds nothing; getRiffOrList finds those by form type.
RiffChunk* RiffChunk::getChunk(const char* name) {
    if (!isListOrRiff())
        return m_id == RiffChunkManager::getTypeIdFromName(name) ? this : nullptr;
    for (RiffChunk* c : m_children)
        if (RiffChunk* found = c->getChunk(name))
            return found;
    return nullptr;
}

RiffChunk* RiffChunk::getRiffOrList(const char* formType) {
    if (!isListOrRiff())
        return nullptr;
    if (m_formType == RiffChunkManager::getTypeIdFromName(formType))
        return this;
    for (RiffChunk* c : m_children)
        if (RiffChunk* found = c->getRiffOrList(formType))
            return found;
    return nullptr;
}

void RiffChunk::serialize(Serializer& serializer) {
    if (serializer.isWriting())
        write(serializer, false);
    else
        read(serializer, 0, serializer.getRemaining());
}

// `room`: the bytes the holder still has for this chunk, header included.
void RiffChunk::read(Serializer& serializer, u32 depth, u64 room) {
    clear();
    // The root's room is the rest of the file; a child's is what its list
    // has left (never more than the file has: the list was checked).
    const SerializerFailure tooBig = depth == 0 ? SerializerFailure::PastEnd : SerializerFailure::PastParent;
    u8 header[8];
    if (room < 8) {
        serializer.setError(depth == 0 ? SerializerFailure::TooShort : SerializerFailure::PastParent);
        return;
    }
    if (!serializer.read(header, 8))
        return;
    // The size is loaded as big-endian and swapped on request. With m_swapOnRead, the bytes 10 00
    // 00 00 load as 0x10000000 and become 16.
    m_id = riffLoadLE(header);
    u32 size = riffLoadBE(header + 4);
    const RiffChunkManager* registry = RiffChunkManager::singleton();
    if (registry && registry->m_swapOnRead)
        size = riffSwap32(size);
    // The body must lie within the holder.
    if (u64(size) > room - 8) {
        serializer.setError(tooBig);
        return;
    }
    // bodySize keeps the size as stored, for the limits and the loop below, while m_size includes
    // the pad byte: a stored 5 gives 5 and 6.
    const u32 bodySize = size;
    // An odd body is followed by a pad byte, counted from now on.
    m_size = (size & 1) ? size + 1 : size;
    if (m_size < size)
        m_size = size; // 0xFFFFFFFF cannot be made even; it never fits anyway
    // Position of the first body byte, recorded even when the body is skipped, so that a caller
    // can find it in the stream later. For a list this is where the form type stands.
    m_dataOffset = u32(serializer.getPosition());
    if (isListOrRiff()) {
        // The root is depth 0. This bounds the recursion, whatever nesting the file claims.
        if (depth >= MaxDepth) {
            serializer.setError(SerializerFailure::TooDeep);
            return;
        }
        // The form type is part of the body; with less than 4 bytes, reading it would run into
        // whatever follows the list.
        if (bodySize < 4) {
            serializer.setError(SerializerFailure::PastParent);
            return;
        }
        u8 form[4];
        if (!serializer.read(form, 4))
            return;
        m_formType = riffLoadLE(form);
        // Starts at 4 for the form type just read.
        u64 consumed = 4;
        while (!serializer.hasError() && consumed < bodySize) {
            RiffChunk* child = create();
            if (!child) {
                serializer.setError(SerializerFailure::OutOfMemory);
                break;
            }
            // The child gets only what is left of this list. If 1 to 7 bytes remain, no header
            // fits and the read ends with PastParent.
            child->read(serializer, depth + 1, bodySize - consumed);
            // m_size is already even, so a child with a 5-byte body counts 6 + 8 = 14 bytes.
            consumed += u64(child->m_size) + 8;
            // A child "LIST" that ended up without children is dropped, as is a child whose read
            // failed. consumed was advanced before that, so the loop still steps past a dropped
            // one.
            const bool keep = !serializer.hasError() && (!child->isList() || !child->m_children.empty());
            if (keep)
                m_children.push_back(child);
            else
                destroy(child);
        }
        // The pad byte of an odd list.
        if (!serializer.hasError() && m_size != bodySize && serializer.getRemaining())
            serializer.seek(1, 1);
        return;
    }
    // A chunk that is not loaded keeps its id, size and offset but has null data. Without a
    // registry that applies to each leaf.
    const bool load =
        registry && registry->isRegistered(m_id) && (!registry->isDataChunk(m_id) || registry->m_loadData);
    if (load && bodySize) {
        // The block holds the even size: the body and a zero pad byte, all
        // that the writer puts out again.
        m_data = Memory::mallocMem2Aligned32(m_size, Memory::TypeSampleData);
        if (!m_data) {
            serializer.setError(SerializerFailure::OutOfMemory);
            return;
        }
        if (m_size != bodySize)
            static_cast<u8*>(m_data)[bodySize] = 0;
        if (!serializer.read(m_data, bodySize))
            return;
    } else if (!serializer.seek(bodySize, 1)) {
        return;
    }
    // The pad byte may be missing at the very end of the file.
    if (m_size != bodySize && serializer.getRemaining())
        serializer.seek(1, 1);
}

// What the writer puts out for this chunk, header and pad byte included; 0
// when it is left out: a list of size 0, a leaf without data (an unknown id,
// a data chunk not loaded, a body of 0 bytes), and a child "LIST" none of
// whose children is written (the reader would drop it). Lists count only
// what is written, so the sizes match the bytes and the reader takes back
// what the writer gives.
u64 RiffChunk::writtenBytes(bool child) const {
    if (!isListOrRiff())
        return m_data ? 8u + u64(m_size) + (m_size & 1u) : 0u;
    if (m_size == 0)
        return 0;
    // The form type's 4 bytes. A root without written children still gives 8 + 4 = 12 bytes.
    u64 body = 4;
    bool any = false;
    for (const RiffChunk* c : m_children) {
        const u64 bytes = c->writtenBytes(true);
        body += bytes;
        any = any || bytes != 0;
    }
    if (child && isList() && !any)
        return 0;
    return 8u + body;
}

void RiffChunk::write(Serializer& serializer, bool child) {
    // Worked out anew from the tree, so computeSizes need not have been called. A size beyond 32
    // bits cannot go into the header, and then nothing is written.
    const u64 bytes = writtenBytes(child);
    if (bytes == 0 || bytes - 8 > 0xFFFFFFFFull)
        return;
    const bool list = isListOrRiff();
    u8 header[8];
    memcpy(header, &m_id, 4);
    const u32 size = list ? u32(bytes - 8) : m_size;
    const RiffChunkManager* registry = RiffChunkManager::singleton();
    // Mirrors the reader: with m_swapOnWrite a size of 16 is stored as 10 00 00 00, without it as
    // 00 00 00 10.
    riffStoreBE(header + 4, registry && registry->m_swapOnWrite ? riffSwap32(size) : size);
    serializer.write(header, 8);
    if (list) {
        serializer.write(&m_formType, 4);
        // Children that writtenBytes(true) counted as 0 write nothing here either, which keeps the
        // list's size equal to its bytes.
        for (RiffChunk* c : m_children)
            c->write(serializer, true);
        return;
    }
    serializer.write(m_data, size);
    // Only leaves made by setLeaf can be odd here; a leaf that was read holds its pad byte within
    // m_size.
    if (size & 1) {
        const u8 pad = 0;
        serializer.write(&pad, 1);
    }
}

// Copies the data, so the caller keeps its own buffer. The size stays as given, odd or not. With
// size 0 there is no block, and the writer leaves the chunk out.
bool RiffChunk::setLeaf(const char* id, const void* data, u32 size) {
    clear();
    m_id = RiffChunkManager::getTypeIdFromName(id);
    m_size = size;
    if (!size)
        return true;
    m_data = Memory::mallocMem2Aligned32(size, Memory::TypeSampleData);
    if (!m_data)
        return false;
    memcpy(m_data, data, size);
    return true;
}

void RiffChunk::setList(const char* id, const char* formType) {
    clear();
    m_id = RiffChunkManager::getTypeIdFromName(id);
    m_formType = RiffChunkManager::getTypeIdFromName(formType);
    // Room for the form type alone. It must not be 0, since writtenBytes leaves out a list of size
    // 0.
    m_size = 4;
}

// Sets the size of each list from the bottom up and returns this chunk's own, without its header.
// Leaves of 16 and 5 bytes give 4 + (8 + 16) + (8 + 5 + 1) = 42.
u32 RiffChunk::computeSizes() {
    if (!isListOrRiff())
        return m_size;
    u32 size = 4;
    for (RiffChunk* c : m_children) {
        const u32 s = c->computeSizes();
        size += 8 + s + (s & 1);
    }
    m_size = size;
    return size;
}

// --- wave files ---

WaveFile::WaveFile() : m_root(nullptr), m_markers() {}

WaveFile::~WaveFile() { clearChunks(); }

void WaveFile::serialize(Serializer& serializer) {
    if (serializer.isWriting())
        write(serializer);
    else
        read(serializer);
}

// Ends with either a whole tree and its markers or nothing at all. The previous content is dropped
// first, even when the serializer arrives with an error.
bool WaveFile::read(Serializer& serializer) {
    clearChunks();
    if (serializer.hasError())
        return false;
    m_root = RiffChunk::create();
    if (!m_root) {
        serializer.setError(SerializerFailure::OutOfMemory);
        return false;
    }
    m_root->serialize(serializer);
    if (serializer.hasError()) {
        clearChunks();
        return false;
    }
    createMarkerMap();
    return true;
}

void WaveFile::write(Serializer& serializer) {
    if (m_root)
        m_root->serialize(serializer);
}

void WaveFile::clearChunks() {
    RiffChunk::destroy(m_root);
    m_root = nullptr;
    m_markers.clear();
}

// Takes ownership. The root must come from RiffChunk::create and must not be the one already held,
// which is destroyed first. No markers are built for it.
void WaveFile::setRoot(RiffChunk* root) {
    clearChunks();
    m_root = root;
}

// The block belongs to the chunk and lives until the tree is cleared. Null also when the chunk
// exists but its body was empty or not loaded.
void* WaveFile::getChunkData(const char* name) const {
    RiffChunk* c = m_root ? m_root->getChunk(name) : nullptr;
    return c ? c->getData() : nullptr;
}

// For a chunk that was read this includes the pad byte, so a 5-byte body reports 6. It is known
// even when the body was not loaded.
u32 WaveFile::getChunkSize(const char* name) const {
    RiffChunk* c = m_root ? m_root->getChunk(name) : nullptr;
    return c ? c->getSize() : 0;
}

u32 WaveFile::getChunkOffsetInStream(const char* name) const {
    RiffChunk* c = m_root ? m_root->getChunk(name) : nullptr;
    return c ? c->getDataOffset() : 0;
}

// Needs the bodies of "cue ", "labl" and "ltxt". The registry's constructor does not add these
// ids, so they must be registered before the read, or no markers result.
void WaveFile::createMarkerMap() {
    m_markers.clear();
    RiffChunk* cue = m_root->getChunk("cue ");
    RiffChunk* adtl = m_root->getRiffOrList("adtl");
    if (!cue || !cue->getData() || !adtl)
        return;
    const u8* body = static_cast<const u8*>(cue->getData());
    const u32 labl = RiffChunkManager::getTypeIdFromName("labl");
    const u32 ltxt = RiffChunkManager::getTypeIdFromName("ltxt");
    // Taken from the chunk's size, not from the count stored in its first 4 bytes. Two points take
    // 4 + 2 * 24 = 52 bytes, and 52 / 24 = 2.
    const u32 points = cue->getSize() / 24;
    for (u32 i = 0; i < points; ++i) {
        const u8* point = body + 4 + i * 24;
        if (point + 8 > body + cue->getSize())
            break;
        const u32 id = riffLoadLE(point);
        const u32 position = riffLoadLE(point + 4);
        const RiffChunk* label = nullptr;
        // A label's body starts with the id of its cue point, followed by the text. The first
        // label with the id is used; a point without one gives no marker.
        for (const RiffChunk* c : adtl->getChildren())
            if (c->getId() == labl && c->getData() && c->getSize() >= 4 &&
                riffLoadLE(static_cast<const u8*>(c->getData())) == id) {
                label = c;
                break;
            }
        if (!label)
            continue;
        // The label text is used as a C string: only when it ends inside
        // its chunk.
        const char* text = static_cast<const char*>(label->getData()) + 4;
        if (!memchr(text, 0, label->getSize() - 4))
            continue;
        // Stays 0 when no "ltxt" entry has the point's id; the length is that entry's second
        // 32-bit word.
        u32 length = 0;
        for (const RiffChunk* c : adtl->getChildren())
            if (c->getId() == ltxt && c->getData() && c->getSize() >= 8 &&
                riffLoadLE(static_cast<const u8*>(c->getData())) == id) {
                length = riffLoadLE(static_cast<const u8*>(c->getData()) + 4);
                break;
            }
        Marker m;
        m.position = position;
        m.info.length = length;
        m.info.label = text;
        // Inserts after markers of the same position, so equal ones keep the order of the cue
        // points: 100, 50, 100 becomes 50, 100, 100 with the earlier 100 first.
        auto at = std::upper_bound(m_markers.begin(), m_markers.end(), position,
                                   [](u32 p, const Marker& e) { return p < e.position; });
        m_markers.insert(at, m);
    }
}

} // namespace sorn
