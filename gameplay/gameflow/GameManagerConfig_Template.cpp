/*
 * Reads and writes the game configuration as a positional record: fields go through the serializer
 * without names, so their order alone identifies them. Each nested type pairs a Serialize that
 * opens and closes an object group with a SerializeImpl that lists the fields. Reading and writing
 * share that list, which keeps both directions in step. The player identities are the exception,
 * being owned pointers with separate read and write paths, and a failed read deletes them. Reading
 * can also build the map from music theme id to position in the theme list.
 */
#include "gameplay/gameflow/GameManagerConfig_Template.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

// Stops the build if the CRC declared in the header is changed, since the class is identified by
// that number.
static_assert(GameManagerConfig_Template::GetClassCRCStatic() == 0x7B54A1F4u, "class CRC of the configuration");

void ActorInfo::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // If the group does not open, the fields keep their values and no close is made; a close
    // belongs only to a successful open.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void ActorInfo::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // Swapping, adding or removing a line here changes the format, and existing records would then
    // be read into the wrong fields.
    serializer->Serialize(nullptr, m_path);
    serializer->Serialize(nullptr, m_alwaysEnabled);
    serializer->Serialize(nullptr, m_main);
    serializer->Serialize(nullptr, m_gameModes, flags);
}

void GameScreenInfo::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void GameScreenInfo::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_screenId);
    serializer->Serialize(nullptr, m_actors, flags);
}

void PlayerIDInfo::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void PlayerIDInfo::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_id);
    serializer->Serialize(nullptr, m_secondName);
    serializer->Serialize(nullptr, m_color);
    serializer->Serialize(nullptr, m_screens, flags);
}

const GameScreenInfo* PlayerIDInfo::getGameScreenInfo(const StringID& screenId) const {
    // A linear search in which the first of several equal ids wins. The pointer leads into
    // m_screens and is valid only until that vector changes.
    for (const GameScreenInfo& info : m_screens)
        if (info.m_screenId == screenId)
            return &info;
    return nullptr;
}

void GameManagerConfig_Template::MusicTheme::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void GameManagerConfig_Template::MusicTheme::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_id);
    serializer->Serialize(nullptr, m_path);
}

GameManagerConfig_Template::GameManagerConfig_Template() { initDefaults(); }

GameManagerConfig_Template::GameManagerConfig_Template(const Path& path) : TemplateObj(path) { initDefaults(); }

// Both constructors come through here because these members have no initializers in the class. The
// values hold until a read replaces them; the containers and paths start out through their own
// constructors.
void GameManagerConfig_Template::initDefaults() {
    m_demoMode = 0;
    m_screenTransitionDuration = 2.f;
    m_unread22 = 2.f;
    m_unread23 = 0;
    m_unread24 = 0.2f;
    m_unread25 = 0;
    m_unread26 = 0;
    m_unread27 = 1.f;
    m_unread28 = 0.9f;
    m_unread29 = 0.f;
}

GameManagerConfig_Template::~GameManagerConfig_Template() { deletePlayerIDInfos(); }

void GameManagerConfig_Template::deletePlayerIDInfos() {
    for (PlayerIDInfo*& info : m_playerIDInfos) {
        // The vector holds raw pointers, so clearing it alone would leak the identities. Null
        // entries are harmless to delete.
        delete info;
        info = nullptr;
    }
    m_playerIDInfos.clear();
}

void GameManagerConfig_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void GameManagerConfig_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_unread1, flags);
    serializer->Serialize(nullptr, m_unread2, flags);
    serializer->Serialize(nullptr, m_menus, flags);
    serializer->Serialize(nullptr, m_unread4, flags);
    serializer->Serialize(nullptr, m_inputConfigs, flags);
    serializer->Serialize(nullptr, m_musicThemes, flags);
    serializer->Serialize(nullptr, m_baseMap);
    serializer->Serialize(nullptr, m_world2D);
    serializer->Serialize(nullptr, m_unread9);
    serializer->Serialize(nullptr, m_unread10);
    serializer->Serialize(nullptr, m_mainMenuMap);
    serializer->Serialize(nullptr, m_unread12);
    serializer->Serialize(nullptr, m_splashMap);
    serializer->Serialize(nullptr, m_unread14);
    serializer->Serialize(nullptr, m_menuSound);
    serializer->Serialize(nullptr, m_loadingScreen);
    serializer->Serialize(nullptr, m_demoMode);
    serializePlayerIDInfos(serializer, flags);
    serializer->Serialize(nullptr, m_playerIDNames, flags);
    serializer->Serialize(nullptr, m_cameraConfig);
    serializer->Serialize(nullptr, m_screenTransitionDuration);
    // Placed in mid-record, this needs only the music themes, which have been read by now. Writing
    // skips it, as does a serializer with the no-fixups property.
    if ((flags & ESerializeFlag_DataRead) && !serializer->hasProperty(SerializerProperty_NoLoadFixups))
        fillMusicMap();
    serializer->Serialize(nullptr, m_unread22);
    serializer->Serialize(nullptr, m_unread23);
    serializer->Serialize(nullptr, m_unread24);
    serializer->Serialize(nullptr, m_unread25);
    serializer->Serialize(nullptr, m_unread26);
    serializer->Serialize(nullptr, m_unread27);
    serializer->Serialize(nullptr, m_unread28);
    serializer->Serialize(nullptr, m_unread29);
    serializer->Serialize(nullptr, m_iconTexture1);
    serializer->Serialize(nullptr, m_iconTexture2);
    // A record that failed anywhere keeps no identity list half read.
    if (serializer->isReading() && serializer->hasFailed())
        deletePlayerIDInfos();
}

// The identities are owned pointers: a second read updates the existing
// objects in place, deletes the surplus and allocates only the new tail.
void GameManagerConfig_Template::serializePlayerIDInfos(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->isReading()) {
        const u32 n = u32(m_playerIDInfos.size());
        serializer->WriteArrayCount(nullptr, n);
        for (u32 i = 0; i < n; ++i) {
            if (serializer->OpenObjectGroup(nullptr, i)) {
                // An identity sits in two nested groups: the array element's, opened here, and the
                // one its own Serialize opens. The reading side opens the same two.
                if (m_playerIDInfos[i])
                    m_playerIDInfos[i]->Serialize(serializer, flags);
                else {
                    // A null entry is written as a default identity, because the count already
                    // includes it and the reader expects that many elements. It comes back as a
                    // real object, not as null.
                    PlayerIDInfo empty;
                    empty.Serialize(serializer, flags);
                }
                serializer->CloseObjectGroup();
            }
        }
        return;
    }
    u32 count = 0;
    if (!serializer->ReadArrayCount(nullptr, count))
        return;
    // An identity takes at least its two text lengths, its colour and its
    // screen count: 4 + 4 + 16 + 4 bytes.
    constexpr u32 MinIdentityBytes = 28;
    // The count is checked before the resize, so a damaged record cannot demand a huge list. On
    // failure the identities of an earlier read go too.
    if (count > serializer->getReadRoom(MinIdentityBytes)) {
        serializer->failRead(ReadFailureCause::BadCount, count, 4);
        deletePlayerIDInfos();
        return;
    }
    const u32 oldSize = u32(m_playerIDInfos.size());
    // The surplus has to be deleted before the resize drops its pointers. Going from 3 identities
    // to 2 deletes index 2 and reuses 0 and 1; going from 2 to 4 deletes nothing and adds two null
    // slots.
    for (u32 i = count; i < oldSize; ++i) {
        delete m_playerIDInfos[i];
        m_playerIDInfos[i] = nullptr;
    }
    m_playerIDInfos.resize(count, nullptr);
    for (u32 i = 0; i < count; ++i) {
        // An element whose group does not open is left as it was: the old identity, or null in a
        // new slot. Users of the list must therefore expect null.
        if (!serializer->OpenObjectGroup(nullptr, i))
            continue;
        // Allocates for new slots and for old ones that were null; the other identities keep their
        // address across a second read.
        if (i >= oldSize || !m_playerIDInfos[i])
            m_playerIDInfos[i] = new (MemoryId::mId_Factory) PlayerIDInfo();
        if (m_playerIDInfos[i])
            m_playerIDInfos[i]->Serialize(serializer, flags);
        serializer->CloseObjectGroup();
        // Stops at the first failure. SerializeImpl then finds the serializer failed and deletes
        // the whole list, including the elements read so far.
        if (serializer->hasFailed())
            break;
    }
}

void GameManagerConfig_Template::fillMusicMap() {
    // Assignment overwrites an earlier entry: if themes 0 and 2 share an id, the map gives 2. The
    // values are positions in m_musicThemes, so the map must be filled again when that list
    // changes.
    for (u32 i = 0; i < u32(m_musicThemes.size()); ++i)
        m_musicMap[m_musicThemes[i].m_id] = i;
}

} // namespace ZOK
