#pragma once
// The game configuration ("gameconfig"): what the game manager loads (menu
// worlds, base map, 2D world, main menu and splash maps, menu sound, loading
// screen, input files), the music themes, the player identities and a few
// tuning values. Positional: the field order below is the file format, and a
// game's derived configuration writes these 31 fields first.
//
// Read once through the template database and shared; constant afterwards.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

// One actor of a player identity in a game screen.
class ActorInfo {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    Path m_path;
    i32 m_alwaysEnabled = 0;
    i32 m_main = 0;
    Vector<u32> m_gameModes; // each element in its own group, tagged "VAL"
};

// The actors of an identity in the screen of one class id.
class GameScreenInfo {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_screenId;
    Vector<ActorInfo> m_actors;
};

// One player identity (the game uses them as costumes).
class PlayerIDInfo {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // The first screen entry with that screen id, or null.
    const GameScreenInfo* getGameScreenInfo(const StringID& screenId) const;

    const String8& getId() const { return m_id; }

    String8 m_id;
    String8 m_secondName;
    Color m_color = Color(0.f, 0.f, 0.f, 1.f);
    Vector<GameScreenInfo> m_screens;

    ZOK_ENGINE_ALLOCATION()
};

class GameManagerConfig_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(GameManagerConfig_Template, TemplateObj, 0x7B54A1F4u)
    ZOK_DECLARE_CREATE_NEW(GameManagerConfig_Template, MemoryId::mId_Factory)

public:
    struct MusicTheme {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_id;
        String m_path; // the theme's music configuration file
    };

    GameManagerConfig_Template();
    explicit GameManagerConfig_Template(const Path& path);
    // Deletes the player identities.
    ~GameManagerConfig_Template() override;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The 31 fields; nothing of the template base is part of the record. A
    // read that fails leaves no identity behind.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // Theme id -> its index, later themes winning; not cleared first.
    void fillMusicMap();

    const Vector<String>& getMenuPaths() const { return m_menus; }
    const Vector<Path>& getInputConfigPaths() const { return m_inputConfigs; }
    const Vector<MusicTheme>& getMusicThemes() const { return m_musicThemes; }
    const Map<StringID, u32>& getMusicMap() const { return m_musicMap; }
    const Path& getBaseMap() const { return m_baseMap; }
    const Path& get2DWorld() const { return m_world2D; }
    const Path& getMainMenuMap() const { return m_mainMenuMap; }
    const Path& getSplashMap() const { return m_splashMap; }
    const Path& getMenuSound() const { return m_menuSound; }
    const Path& getLoadingScreen() const { return m_loadingScreen; }
    i32 getDemoMode() const { return m_demoMode; }
    const Vector<PlayerIDInfo*>& getPlayerIDInfos() const { return m_playerIDInfos; }
    const Vector<String8>& getPlayerIDNames() const { return m_playerIDNames; }
    const Path& getCameraConfig() const { return m_cameraConfig; }
    f32 getScreenTransitionDuration() const { return m_screenTransitionDuration; }
    const Path& getIconTexture1() const { return m_iconTexture1; }
    const Path& getIconTexture2() const { return m_iconTexture2; }

    // The fields are public for the writers of tools and tests.
    Vector<String> m_unread1;              // 1
    Vector<String> m_unread2;              // 2
    Vector<String> m_menus;                // 3
    Vector<Path> m_unread4;                // 4
    Vector<Path> m_inputConfigs;           // 5
    Vector<MusicTheme> m_musicThemes;      // 6
    Path m_baseMap;                        // 7
    Path m_world2D;                        // 8
    String m_unread9;                      // 9
    Path m_unread10;                       // 10
    Path m_mainMenuMap;                    // 11
    Path m_unread12;                       // 12
    Path m_splashMap;                      // 13
    Path m_unread14;                       // 14
    Path m_menuSound;                      // 15
    Path m_loadingScreen;                  // 16
    i32 m_demoMode;                        // 17
    Vector<PlayerIDInfo*> m_playerIDInfos; // 18, owned
    Vector<String8> m_playerIDNames;       // 19
    Path m_cameraConfig;                   // 20
    f32 m_screenTransitionDuration;        // 21
    f32 m_unread22;
    i32 m_unread23;
    f32 m_unread24;
    i32 m_unread25;
    i32 m_unread26;
    f32 m_unread27;
    f32 m_unread28;
    f32 m_unread29;
    Path m_iconTexture1; // 30
    Path m_iconTexture2; // 31

protected:
    // For a derived record whose own fields failed after these read.
    void deletePlayerIDInfos();

private:
    void initDefaults();
    void serializePlayerIDInfos(CSerializerObject* serializer, ESerializeFlags flags);

    Map<StringID, u32> m_musicMap;
};

} // namespace ZOK
