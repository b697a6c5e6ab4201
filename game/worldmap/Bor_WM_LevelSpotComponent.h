#pragma once
// The entrance of a level on the world map: the spot's state follows the
// level's progress and its Brizzle and tooth requirements, its text lines
// show the level's title, best Glet-attack score and best time, and the
// lead's action on it starts the level through the loading screen.
//
// Template record: the spot's fields, then two reserved ids, the score line
// id and the time line id (StringID each). Instance record: the spot's.
// Main thread only.
#include "core/id/ObjectPath.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"

namespace ZOK {

class Bor_WM_LevelSpotComponent_Template : public Bor_WM_SpotComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_LevelSpotComponent_Template, Bor_WM_SpotComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_LevelSpotComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_reservedId0;
    StringID m_reservedId1;
    StringID m_scoreLineId;
    StringID m_timeLineId;
};

class Bor_WM_LevelSpotComponent : public Bor_WM_SpotComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_LevelSpotComponent, Bor_WM_SpotComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_LevelSpotComponent, MemoryId::mId_Factory)

public:
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onSceneActive() override;
    void onEnter(int playMusic) override;
    void onAction() override;
    void onConnection() override;
    void writeInfo() override;

    // The saved state applied: closed becomes the configured default, a
    // locked spot whose requirements are met opens.
    void updateState();
    // The tag's minimum Brizzle and tooth counts are reached.
    bool canEnter() const;

    // "--:--" for no time, "99:99" past 99 minutes, else "mm:ss".
    static String8 formatBestTime(u32 seconds);

    i32 isShowingBestTime() const { return m_showBestTime; }
    i32 isShowingBestScore() const { return m_showBestScore; }

protected:
    i32 m_showBestTime = 0;
    i32 m_showBestScore = 0;

private:
    // The spot actor's absolute path, made at its first arrival and kept:
    // an arrival hands it to the game manager as the current level, whose
    // copy then reuses its room (an arrival allocates nothing once warm).
    ObjectPath m_absolutePath;
};

} // namespace ZOK
