#pragma once
// The faction manager: who is friend or foe of whom. Made by the game's hook
// object with the managers every game needs; init loads the faction table
// from the template named by the alias "factionconfig" (none: a table of no
// factions, where every relation answers 0).
//
// Entry b of row a is the set of interactions of faction a toward faction
// b. The cooked table is an array of rows, each an array of uint; a table
// that is not square is kept as it is, and an entry a row lacks answers 0.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializerObject.h"
#include "engine/events/IEventListener.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

enum Interaction : u32 {
    Interaction_Target = 1, // a takes b as a target (chases, attacks)
    Interaction_Enemy = 2,  // b is an enemy of a
    Interaction_Damage = 4, // hits of a damage b
};

// One row of the table: the interactions of one faction toward each other.
struct FactionRelationContainer {
    // As an object holding the counted array of values.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    Vector<u32, MemoryId::mId_Vector> m_relations;
};

// A row takes at least its count word: a row count read from the data is
// checked against the bytes left before the table grows.
namespace SerializerDetail {
template <>
struct MinBytes<FactionRelationContainer> {
    static constexpr u32 value = 4;
};
} // namespace SerializerDetail

class FactionManager_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(FactionManager_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(FactionManager_Template, MemoryId::mId_Factory)

public:
    FactionManager_Template() {}
    explicit FactionManager_Template(const Path& path) : TemplateObj(path) {}
    ~FactionManager_Template() override {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The rows; a failed read leaves the table empty.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Vector<FactionRelationContainer, MemoryId::mId_Vector> m_relations;
};

class FactionManager : public TemplateSingleton<FactionManager>, public IEventListener {
public:
    // Publishes the instance; no faction until init.
    FactionManager() { setInstance(this); }
    // Gives back the template client registration.
    virtual ~FactionManager();

    FactionManager(const FactionManager&) = delete;
    FactionManager& operator=(const FactionManager&) = delete;

    // Nothing is done with events.
    void onEvent(Event* event) override {}

    // Resolves "factionconfig" and copies the table found there (an empty
    // table without the alias, the database or the template).
    void init();

    // The table given row by row (tools and tests that build it by hand);
    // the faction count is the row count.
    void setRelations(const Vector<FactionRelationContainer, MemoryId::mId_Vector>& rows) {
        m_relations = rows;
        m_factionCount = u32(rows.size());
    }

    // Entry b of row a; 0 when a or b is not below the faction count or the
    // row has no entry b. (Inline: the AI queries ask it per candidate.)
    u32 getInteractions(u32 a, u32 b) const {
        if (a >= m_factionCount || b >= m_factionCount)
            return 0;
        const Vector<u32, MemoryId::mId_Vector>& row = m_relations[a].m_relations;
        return b < u32(row.size()) ? row[b] : 0u;
    }
    // Row a for many look-ups: how many of its entries count (the entries
    // b getInteractions reads), row set to them; 0 when a is not below the
    // faction count.
    u32 getInteractionRow(u32 a, const u32*& row) const {
        row = nullptr;
        if (a >= m_factionCount)
            return 0;
        const Vector<u32, MemoryId::mId_Vector>& entries = m_relations[a].m_relations;
        row = entries.data();
        return u32(entries.size()) < m_factionCount ? u32(entries.size()) : m_factionCount;
    }
    // 1 when that entry has the bit, else 0.
    int hasInteraction(u32 a, u32 b, Interaction bit) const { return (getInteractions(a, b) & u32(bit)) != 0 ? 1 : 0; }

    u32 getFactionCount() const { return m_factionCount; }
    const Path& getConfigPath() const { return m_configPath; }
    bool isInitialised() const { return m_initialised; }

    ZOK_ENGINE_ALLOCATION()

private:
    void releaseTemplate();

    Vector<FactionRelationContainer, MemoryId::mId_Vector> m_relations;
    u32 m_factionCount = 0;
    Path m_configPath;
    StringID m_configId;
    bool m_initialised = false;
};

} // namespace ZOK
