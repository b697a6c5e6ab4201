#pragma once
// The engine's name of a data file. The file name is stored inline, the
// directory text is shared through a global dictionary of interned
// directories (entries are never removed), and the id of the whole text is
// cached, so a path is small, copied as three fields and compared by id.
// Paths are normalised: lower case, forward slashes, no doubled slashes,
// relative to the working depot.
//
// Limits: the name keeps at most 47 characters, the directory at most 255
// bytes and the whole text at most 259 bytes (so it fits a 260-byte buffer).
// A longer name is cut (to 47, or to what the directory leaves of the 259);
// a text whose directory is longer is refused and leaves the path empty.
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;
class String;
class PathDictionary;

// One interned directory: its text, ending with "/".
struct MapEntry {
    String8 m_directory;
};

class Path {
public:
    enum : u32 {
        NameSize = 48, // inline name field, terminator included
        MaxNameLength = 47,
        MaxDirectoryLength = 255,
        MaxTextLength = 259,
        TextBufferSize = 260, // buffer getString(char*) needs
        SetBufferSize = 512   // a text to set is taken in 511 bytes at most
    };

    constexpr Path() : m_name{}, m_directory(nullptr), m_id(InvalidIdValue) {}
    Path(char const* text);
    Path(String const& text);
    Path(Path const& other);
    ~Path() { releaseEntry(); }

    Path& operator=(Path const& other);
    Path& operator=(String const& text);
    Path& operator=(char const* text);

    // Normalises and splits the text (see the limits above).
    void set(String const& text);
    void set(char const* text);

    // Id of directory + name (case ignored), computed on first use.
    u32 getStringID() const;

    // The full text: directory then name.
    void getString(String& out) const;
    void getString(String8& out) const;
    // buffer must hold TextBufferSize (260) bytes.
    void getString(char* buffer) const;
    String getString() const;
    String8 getString8() const;

    // The inline name ("" when none) and the directory text ("" when none).
    char const* getBasename() const { return m_name; }
    char const* getDirectory() const;
    MapEntry const* getDirectoryEntry() const { return m_directory; }

    // The name up to its last "." (all of it when it has none).
    String getBasenameWithoutExtension() const;
    // The text after the name's last ".", or empty.
    String getExtension() const;

    // Removes the name's extension, then appends "." and ext (a leading "."
    // skipped) when ext is not empty and the result fits; the id is
    // invalidated.
    void changeExtension(char const* ext);

    // Forgets the directory and invalidates the id.
    void releaseEntry() {
        m_directory = nullptr;
        m_id = InvalidIdValue;
    }

    bool isEmpty() const { return m_name[0] == 0 && m_directory == nullptr; }

    // Archive form, big-endian: u32 directory length, its bytes, u32 name
    // length, its bytes, the id. A read whose lengths break the limits or
    // pass the bytes left fails the archive and leaves the path empty.
    void serialize(ArchiveMemory& archive);
    void serialize(ArchiveMemory& archive) const;

    bool operator==(Path const& other) const { return getStringID() == other.getStringID(); }
    bool operator!=(Path const& other) const { return !(*this == other); }
    bool operator<(Path const& other) const { return getStringID() < other.getStringID(); }

    // Writes a then b with one terminator into dst; answers the position of
    // the terminator. dst must hold both texts and the terminator.
    static char* concatenateStrings(char* dst, char const* a, char const* b);

    // Dictionary bucket of a directory id.
    static u32 getBucketIndex(u32 directoryId) { return (directoryId + (directoryId >> 8)) & 0xFF; }
    // Interned directories so far (tests and diagnostics).
    static u32 getDictionaryEntryCount();

    static Path const EmptyPath;

private:
    static constexpr u32 InvalidIdValue = 0xFFFFFFFFu;

    void clearAll();
    // Splits an 8-bit text of at most SetBufferSize - 1 bytes.
    void setFromBuffer(char const* text);
    void writeTo(ArchiveMemory& archive) const;
    u32 fullLength() const;

    char m_name[NameSize];
    MapEntry const* m_directory;
    mutable u32 m_id; // read and written with relaxed atomics: a shared const
                      // path may compute its id on several threads at once
};

} // namespace ZOK
