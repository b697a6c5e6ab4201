#pragma once
// The world map's screen: it loads the world map (or adopts one preloaded
// behind the loading screen and switches to it once the fade-out has
// finished), puts every player in the world-map game mode when the map's
// world is ready, shows the context icons for the spot the lead stands on,
// offers the world-map pause pages and lets inactive pads join.
// findSpot is the path search the world-map abilities use.
//
// Main thread only.
#include "core/container/FixedArray.h"
#include "core/id/ObjectRef.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "game/screens/Bor_Pause_MenuItemActionListener.h"
#include "gameplay/gameflow/GameScreenBase.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"

namespace ZOK {

class Bor_GameScreen_WorldMap : public GameScreenBase, public Bor_Pause_MenuItemActionListener {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_WorldMap, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_WorldMap, MemoryId::mId_Factory)

public:
    // The world map already preloaded (invalid: the screen loads it).
    class InitializationParameters : public GameScreenBase::InitializationParameters {
    public:
        GameScreenBase::InitializationParameters* clone() const override {
            return new (MemoryId::mId_Gameplay) InitializationParameters(*this);
        }

        ObjectRef m_world;

        ZOK_ENGINE_ALLOCATION()
    };

    // The context icons' numbers in the icon set.
    enum : i32 { Icon_None = -1, Icon_Back = 1, Icon_Enter = 2, Icon_Map = 4, Icon_Menu = 7 };

    typedef FixedArray<TrajectoryNodeComponent*, TrajectoryNodeComponent::MaxNodes> NodeList;

    // Input leaves gameplay mode.
    ~Bor_GameScreen_WorldMap() override;

    void init() override;
    void close() override;
    void update() override;
    void onWorldLoaded() override;
    int canPause() override;
    void showPauseMenu(int show) override;
    void setPreLoadedMap(ObjectRef map) override { m_preloadedMap = map; }
    ObjectRef getPreLoadedMap() const override { return m_preloadedMap; }
    void checkSignInOutChanges() override;
    int isGameplayScreen() override { return 1; }
    int placesPlayersWithoutCheckpoint() override { return 1; }

    // The save adapter's save-system switch: the world-map page's save item.
    static void saveSystemEnableStatutCallback(int enabled);

    // A depth-first search from the node to the nearest node whose actor
    // carries a spot: path gets the nodes from the first step to the spot.
    // Visited nodes are never entered again; a full visited list ends the
    // search (false), as does a depth of 16.
    static bool findSpot(TrajectoryNodeComponent* node, NodeList& path, NodeList& visited, u32 depth);

    // The icons the world map shows for the main player's situation, as
    // show(left, right, top-left, top-right) takes them; all -1 means hidden.
    struct Icons {
        i32 left = Icon_None, right = Icon_None, topLeft = Icon_None, topRight = Icon_None;
        bool hidden = false;
    };
    static Icons chooseIcons(bool mainInHome, bool unlockPlaying, bool levelSpotSet, bool moving, bool enterable);
    void updateContextIcons();

    const StringID& getPausePage() const { return m_pausePage; }
    i32 isMusicApplied() const { return m_musicApplied; }
    // The player who joined in the last update, or -1.
    i32 getLastJoined() const { return m_lastJoined; }

private:
    const InitializationParameters* parameters() const;

    i32 m_skipIconsOnce = 1;
    ObjectRef m_preloadedMap;
    i32 m_musicApplied = 0;
    StringID m_pausePage;
    i32 m_lastJoined = -1;
};

} // namespace ZOK
