#pragma once
// Path aliases: engine and game code ask for the path of a short name
// ("gameconfig", "soundconfig", ...) instead of hard-coding it. The aliases
// come from "common.alias", loaded once at start-up; the manager is created
// by the Singletons record and reached as AliasManager::instance().
//
// Alias file (big-endian): version u32 (written 0, ignored when read), count
// u32, then count times the key, the slot's name and its path, each text a
// u32 count of UTF-16 units and the units, no terminator.
//
// Loaded on the main thread at start-up, read from the main thread after.
#include "core/TemplateSingleton.h"
#include "core/archive/ReadFailure.h"
#include "core/container/Map.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"

namespace ZOK {

class ArchiveMemory;

// One alias: `path` is what a lookup answers; `name` is kept with it and not
// read by the program.
struct aliasSlot {
    String name;
    String path;
};

class aliasContainer {
public:
    typedef Map<String, aliasSlot> AliasMap;

    // Replaces the aliases with the file's (opened as given, without the
    // cooked-name translation). A file that is missing, unreadable, bad or
    // truncated leaves no alias at all. Whether the file was read whole;
    // otherwise failure, when given, says why (CannotOpen for a file that
    // does not open or read).
    bool load(const String& path, ReadFailure* failure = nullptr);

    // Reads or writes the file format, by the archive's mode. Reading
    // replaces the aliases; a repeated key keeps its last slot; a count or a
    // text that does not fit in the bytes left fails the archive and leaves
    // the map empty. Writing: 0, the count, the aliases in key order.
    void serialize(ArchiveMemory& archive);

    // The path of the alias named `name` (compared lower-cased, so stored
    // keys must be lower case to be found), or String::emptyString.
    const String& getPath(const String& name) const;

    // Adds or replaces an alias (the writers' and the tests' way to fill a
    // container). The key is stored as given.
    void setAlias(const String& key, const String& name, const String& path);

    const AliasMap& getAliases() const { return m_aliases; }
    void clear() { m_aliases.clear(); }

private:
    AliasMap m_aliases;
};

class AliasManager : public TemplateSingleton<AliasManager> {
public:
    // The file that loadDefault reads.
    static constexpr const char* DefaultFile = "common.alias";

    AliasManager() { setInstance(this); }
    ~AliasManager() { clearInstance(this); }

    AliasManager(const AliasManager&) = delete;
    AliasManager& operator=(const AliasManager&) = delete;

    // Loads "common.alias"; whether it was read whole. A file that does not
    // read goes to the run's failure record.
    bool loadDefault();

    const String& getPath(const String& name) const { return m_container.getPath(name); }

    aliasContainer& getContainer() { return m_container; }
    const aliasContainer& getContainer() const { return m_container; }

    ZOK_ENGINE_ALLOCATION()

private:
    aliasContainer m_container;
};

} // namespace ZOK
