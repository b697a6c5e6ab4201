#pragma once
// One opened bundle on one thread: its own disc file (and optional read-ahead
// cache) over the file table shared by every thread. Files are opened as
// Filepacks; the bundle may be destroyed only once none is open on it (the
// bundle manager parks it in its pending list until then).
#include <sdk/os/OS.h>

#include "core/bundle/BundlePriority.h"
#include "core/container/Vector.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class BundleCache;
class Filepack;
class hwFile;
class SharableBundleHeader;
struct FileHeaderRuntime;
struct FilesPosition;

// Why BundleFile::fileOpen gave no file: the path is not in the table, or it
// is listed and its bytes cannot be had.
enum class FilepackOpenFailure : u8 {
    None,
    NotListed,
    NoCopy,         // listed without a copy
    CopyOutside,    // a copy lies past the end of the bundle file
    ImpossibleSize, // more bytes than its compressed copy can inflate to
    CopyUnreadable, // the compressed copy does not read from the disc
    InflateFailed,  // the copy does not inflate to its size
    OutOfMemory
};
// A short text for the failure ("its copy lies past the end of the bundle").
char const* describeFilepackOpenFailure(FilepackOpenFailure failure);

class BundleFile {
public:
    BundleFile();
    // Closes the disc file. A Filepack still open is cut off from the bundle
    // (its later disc reads fail) rather than left pointing here.
    ~BundleFile();
    BundleFile(BundleFile const&) = delete;
    BundleFile& operator=(BundleFile const&) = delete;

    // Opens the disc file of `name` (translated, flags 2). With loadTable the
    // boot header and the file table are read and parsed, the shared header
    // is built from them when it is still empty, and H is stored in it. False
    // when the file does not open, is shorter than its boot header, has a
    // header size below 48 or beyond the file, or a table that does not
    // parse; nothing is kept open then. The header is not owned.
    bool openBundle(String const& name, SharableBundleHeader* header, bool loadTable, bool useCache);

    bool fileExists(String const& path) const;
    u64 fileGetSize(String const& path) const;
    u64 fileGetLastTimeWriteAccess(String const& path) const;
    // Absolute position of the first copy and its length on the disc; false
    // (record untouched) when the path is absent.
    bool fileGetPosition(String const& path, FilesPosition& out) const;

    // A new Filepack of the copy nearest to the head position, or null when
    // the path is absent, a copy lies outside the bundle file, or a
    // compressed file does not read or inflate to its size; failure (when
    // given) gets which.
    Filepack* fileOpen(String const& path, FilepackOpenFailure* failure = nullptr);

    // Reads n bytes at an absolute position of the bundle file; read gets the
    // bytes delivered. False when the seek or the disc read fails or fewer
    // than n bytes came (n = 0 only moves the head).
    bool fileRead(u64 position, void* buffer, u32 n, u32& read);

    void TrackReference(Filepack* file);
    void UntrackReference(Filepack* file);
    u32 getOpenFileCount() const;

    String const& getName() const { return m_name; }
    SharableBundleHeader* getHeader() const { return m_header; }
    // Points the bundle at the registered copy of its table (same file).
    void setHeader(SharableBundleHeader* header) { m_header = header; }
    u64 getDataBase() const { return m_dataBase; }
    u64 getHeadPosition() const { return m_headPosition; }
    u64 getFileLength() const { return m_fileLength; }
    BundleCache const* getCache() const { return m_cache; }
    BundlePriority getPriority() const { return m_priority; }
    void setPriority(BundlePriority priority) { m_priority = priority; }

    // Chooses among the copies at base + offsets[i] (ascending) the one
    // nearest to head, the later of two at the same distance; answers its
    // absolute position. count must not be 0.
    static u64 chooseCopy(u64 base, u64 const* offsets, u32 count, u64 head);

private:
    bool loadTable(SharableBundleHeader* header);
    bool readDirect(u64 position, void* buffer, u32 n, u32& read);
    bool readCached(u64 position, void* buffer, u32 n, u32& read);
    void closeFile();

    hwFile* m_file;
    u64 m_dataBase;
    u64 m_headPosition;
    String m_name;
    SharableBundleHeader* m_header;
    u64 m_fileLength;
    BundleCache* m_cache;
    BundlePriority m_priority;
    Vector<Filepack*> m_openFiles; // under m_openLock
    mutable OSMutex m_openLock;
};

} // namespace ZOK
