/*
 * Implements a two-level tree of owned save records, universe to levels to scenes, plus the
 * durable key of a placed actor. Lookups that may create go through virtual factory methods, so
 * derived classes decide the concrete record type, while reading a save creates records through
 * the game's factory instead. Each Serialize opens a group and delegates to the virtual
 * SerializeImpl, which keeps the fields a derived record appends inside the same group. Destroying
 * a record tears down everything below it.
 */
#include "gameplay/gameflow/PersistentGameData.h"

#include "core/file/Path.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/boot/GameInterface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"

namespace ZOK {

// --- PackedObjectPath ----------------------------------------------------------

void PackedObjectPath::buildScenePathText(const Actor* actor, String8& out) {
    // The limit counts the separator too: with 200 characters written, a name of 54 gives exactly
    // 255 and fits, while one of 55 ends the walk.
    static constexpr u32 MaxLength = 255;
    out = String8();
    const Scene* scene = actor ? actor->getScene() : nullptr;
    // Climbs from the actor's scene to the scene of the sub-scene actor holding it, until a scene
    // has no holder. An actor in a sub-scene held by "door", itself inside one held by "house",
    // gives "|door|house". Changing the order or the separator would change the hash and no longer
    // match saved ids.
    while (scene) {
        const SubSceneActor* holder = scene->getSubSceneActorHolder();
        if (!holder)
            break;
        const String8& name = holder->getUserFriendly();
        if (out.getLen() + 1 + name.getLen() > MaxLength)
            break;
        out += "|";
        out += name.cStr();
        scene = holder->getScene();
    }
}

// A null actor leaves the scene id invalid and the object id as default-constructed.
PackedObjectPath::PackedObjectPath(const Actor* actor) : m_sceneId(StringID::InvalidId) {
    if (!actor)
        return;
    m_id = actor->getObjectId();
    String8 text;
    buildScenePathText(actor, text);
    m_sceneId = StrToCRC(text.cStr());
}

void PackedObjectPath::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void PackedObjectPath::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_id);
    serializer->Serialize(nullptr, m_sceneId);
}

// Looked up at each call rather than cached, so it follows whichever game interface exists at that
// moment.
ObjectFactory* persistentDataFactory() {
    GameInterface* game = GameInterface::instance();
    return game ? &game->getPersistentDataFactory() : nullptr;
}

// --- PersistentGameData_ISD ----------------------------------------------------

void PersistentGameData_ISD::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// --- PersistentGameData_Level --------------------------------------------------

PersistentGameData_Level::~PersistentGameData_Level() { destroyContent(); }

void PersistentGameData_Level::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// The map reader creates each record as a PersistentGameData_ISD (a record
// of another class is refused and fails the read, as an unregistered one
// does: its bytes cannot be skipped) and checks the count against the bytes
// left first.
void PersistentGameData_Level::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_isds, persistentDataFactory(), flags);
}

// The map owns its records, so they are deleted before the entries go. Null entries need no test,
// as deleting null does nothing. The map stays usable afterwards.
void PersistentGameData_Level::destroyContent() {
    for (auto& entry : m_isds) {
        delete entry.second;
        entry.second = nullptr;
    }
    m_isds.clear();
}

void PersistentGameData_Level::copyFrom_Base(const PersistentGameData_Level* other) {
    // Copying from itself has to stop here, because destroyContent would empty the source before
    // it was read.
    if (!other || other == this)
        return;
    destroyContent();
    for (const auto& entry : other->m_isds) {
        PersistentGameData_ISD* copy = entry.second ? createNewISD() : nullptr;
        if (copy)
            copy->copyFrom_Base(entry.second);
        // The key is kept even without a record: a source of {A: record, B: null} gives {A: new
        // copy, B: null}.
        m_isds[entry.first] = copy;
    }
}

// Only the file name counts, so scene files of the same name in different folders share one
// record.
StringID PersistentGameData_Level::sceneKey(const Path& sceneFile) {
    return StringID(StrToCRC(sceneFile.getBasename()));
}

PersistentGameData_ISD* PersistentGameData_Level::getISD(const Path& sceneFile) {
    const StringID key = sceneKey(sceneFile);
    auto it = m_isds.find(key);
    // A key present with a null record returns null and creation is not tried again, so callers
    // must handle null. The level keeps ownership, and the returned pointer dies with
    // destroyContent or a copyFrom_Base into this level.
    if (it != m_isds.end())
        return it->second;
    PersistentGameData_ISD* record = createNewISD();
    m_isds[key] = record;
    return record;
}

const PersistentGameData_ISD* PersistentGameData_Level::getISDConst(const Path& sceneFile) const {
    auto it = m_isds.find(sceneKey(sceneFile));
    // Null covers both an absent key and an entry without a record.
    return it == m_isds.end() ? nullptr : it->second;
}

// --- PersistentGameData_Universe -----------------------------------------------

PersistentGameData_Universe::~PersistentGameData_Universe() { destroyContent(); }

void PersistentGameData_Universe::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void PersistentGameData_Universe::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The levels must stay ahead of the reward session, since reading relies on this order.
    serializer->Serialize(nullptr, m_levels, persistentDataFactory(), flags);
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_rewardSession.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// Deleting a level also frees its scene records through its destructor. Only the level map is
// emptied; the reward session is left as it is.
void PersistentGameData_Universe::destroyContent() {
    for (auto& entry : m_levels) {
        delete entry.second;
        entry.second = nullptr;
    }
    m_levels.clear();
}

// The name is used as the key directly. As with scenes, a null result of createNewLevel is stored,
// and later calls return that null.
PersistentGameData_Level* PersistentGameData_Universe::getLevel(const StringID& levelName) {
    auto it = m_levels.find(levelName);
    if (it != m_levels.end())
        return it->second;
    PersistentGameData_Level* level = createNewLevel();
    m_levels[levelName] = level;
    return level;
}

} // namespace ZOK
