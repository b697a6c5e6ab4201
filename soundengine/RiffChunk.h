#pragma once
// RIFF chunk trees. A chunk is a 4-byte id, a big-endian 32-bit body size
// and the body, followed by one pad byte when the size is odd. "RIFF" and
// "LIST" chunks hold a 4-byte form type and child chunks back to back;
// every other chunk is a leaf. The registry says which leaf ids are known,
// and which of them hold sample data (loaded into memory only while the
// load-data flag is set; otherwise only their place in the file is kept).
//
// Reading outside data: every chunk is checked against the list that holds
// it and against the end of the file before anything is allocated; the
// first fault fails the serializer with its cause.
#include "core/container/Vector.h"
#include "core/types.h"

namespace sorn {

class Serializer;

class RiffChunkManager {
public:
    struct ChunkType {
        u32 id;
        bool dataChunk;
    };

    static void createSingleton();
    static void destroySingleton();
    static RiffChunkManager* singleton() { return s_instance; }

    // The first four bytes of the name, in memory order.
    static u32 getTypeIdFromName(const char* name);
    bool isRegistered(u32 id) const;
    // False for an unregistered id.
    bool isDataChunk(u32 id) const;
    void addType(const char* name, bool isData);

    bool m_loadData = false;    // data chunks load into memory
    bool m_swapOnRead = false;  // sizes are byte-reversed after reading
    bool m_swapOnWrite = false; // and before writing

private:
    RiffChunkManager();
    ZOK::Vector<ChunkType> m_types;
    static RiffChunkManager* s_instance;
};

class RiffChunk {
public:
    enum : u32 { MaxDepth = 32 };

    RiffChunk();
    virtual void serialize(Serializer& serializer);
    // Destroys the children, then frees the body.
    virtual ~RiffChunk();

    // A chunk allocated through the sound engine's memory; destroy gives it
    // back.
    static RiffChunk* create();
    static void destroy(RiffChunk* chunk);

    // The first leaf with that id, depth first, pre-order; null when none.
    RiffChunk* getChunk(const char* name);
    // The first list with that form type, this chunk first; null when none.
    RiffChunk* getRiffOrList(const char* formType);
    u32 getRiffOrListTypeId() const { return m_formType; }
    bool isList() const;
    bool isRiff() const;
    bool isListOrRiff() const { return isList() || isRiff(); }

    u32 getId() const { return m_id; }
    u32 getSize() const { return m_size; }
    u32 getDataOffset() const { return m_dataOffset; }
    void* getData() const { return m_data; }
    const ZOK::Vector<RiffChunk*>& getChildren() const { return m_children; }

    // Writer side: a leaf with a copy of the bytes (in a sample block), or
    // a list of a form type; addChild takes the child. computeSizes sets each
    // list's size from its children. The writer leaves out leaves without
    // data (not loaded, unknown, empty) and lists that would be empty, and
    // writes each list's size as what it holds of what is written.
    bool setLeaf(const char* id, const void* data, u32 size);
    void setList(const char* id, const char* formType);
    void addChild(RiffChunk* child) { m_children.push_back(child); }
    u32 computeSizes();

private:
    void read(Serializer& serializer, u32 depth, u64 room);
    void write(Serializer& serializer, bool child);
    u64 writtenBytes(bool child) const;
    void clear();

    ZOK::Vector<RiffChunk*> m_children; // owned, lists only
    u32 m_dataOffset;
    u32 m_id;
    u32 m_formType;
    void* m_data; // owned sample block, loaded leaves only
    u32 m_size;
};

// A sound or music file: the root chunk and the markers of its cue points.
class WaveFile {
public:
    struct MarkerInfo {
        u32 length;        // samples, 0 when no "ltxt" matches
        const char* label; // inside the loaded "labl" body
    };

    WaveFile();
    // Reads when the stream reads, writes otherwise.
    virtual void serialize(Serializer& serializer);
    virtual ~WaveFile();

    // Reads the whole tree; on any failure nothing stays loaded and the
    // serializer holds the cause. True when the tree was read.
    bool read(Serializer& serializer);
    void write(Serializer& serializer);
    void clearChunks();

    // The loaded body of the named leaf (null when absent or not loaded),
    // its size (0 when absent) and its place in the file (0 when absent).
    void* getChunkData(const char* name) const;
    u32 getChunkSize(const char* name) const;
    u32 getChunkOffsetInStream(const char* name) const;
    RiffChunk* getRoot() const { return m_root; }
    // Writer side: the wave file takes the tree.
    void setRoot(RiffChunk* root);

    struct Marker {
        u32 position;
        MarkerInfo info;
    };
    // Sorted by cue position (several may share one).
    const ZOK::Vector<Marker>& getMarkers() const { return m_markers; }

private:
    void createMarkerMap();

    RiffChunk* m_root; // owned
    ZOK::Vector<Marker> m_markers;
};

} // namespace sorn
