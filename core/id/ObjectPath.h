#pragma once
// Textual address of an object through the nesting of scenes. Text form:
// every level followed by "|" (a parent level written "..|"), then the id
// text, the user-friendly name of the target. An absolute path starts with
// the file of a world's root scene (a name ending in ".isc"); a relative path
// goes up with parent levels and down with sub-scene actor names.
#include <string>
#include <string_view>

#include "core/container/Vector.h"
#include "core/id/ObjectId.h"
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

class ObjectPath {
public:
    struct Level {
        Level() : m_parent(0) {}
        Level(String8 const& name, i32 parent) : m_name(name), m_parent(parent) {}

        bool operator==(Level const& o) const { return m_parent == o.m_parent && m_name == o.m_name; }
        bool operator!=(Level const& o) const { return !(*this == o); }

        String8 m_name; // empty for a parent level
        i32 m_parent;   // 1: go up one scene
    };
    typedef Vector<Level, MemoryId::mId_Vector> LevelList;

    // Empty, relative, cached id invalid.
    ObjectPath();
    // The path parsed from a text (fromString).
    explicit ObjectPath(std::string_view text);

    // Appends the text form to out (out is not emptied first).
    void toString(std::string& out) const;
    // Replaces the path by the one parsed from the text.
    void fromString(std::string_view text);

    // Same absolute flag; the cached ids when both are valid, else the id
    // texts; the levels, from the last one back, and their count.
    bool operator==(ObjectPath const& other) const;
    bool operator!=(ObjectPath const& other) const { return !(*this == other); }

    // No level, empty id text, invalid cached id, relative.
    void clear();
    // No level and an empty id text: the path names nothing.
    bool isEmpty() const { return m_levels.empty() && m_id.isEmpty(); }

    LevelList const& getLevels() const { return m_levels; }
    LevelList& getLevels() { return m_levels; }
    u32 getLevelCount() const { return u32(m_levels.size()); }
    Level const& getLevel(u32 i) const { return m_levels[i]; }
    void addLevel(String8 const& name) { m_levels.push_back(Level(name, 0)); }
    void addParentLevel() { m_levels.push_back(Level(String8(), 1)); }
    void clearLevels() { m_levels.clear(); }

    String8 const& getIdText() const { return m_id; }
    void setIdText(String8 const& text) { m_id = text; }

    // A cache: it may be stored through a const path.
    ObjectId const& getCachedId() const { return m_cachedId; }
    void setCachedId(ObjectId const& id) const { m_cachedId = id; }

    bool isAbsolute() const { return m_absolute != 0; }
    i32 getAbsolute() const { return m_absolute; }
    void setAbsolute(i32 absolute) { m_absolute = absolute ? 1 : 0; }

private:
    LevelList m_levels;          // outermost first
    String8 m_id;                // the target's user-friendly name
    mutable ObjectId m_cachedId; // remembered once resolved; not in the text form
    i32 m_absolute;
};

} // namespace ZOK
