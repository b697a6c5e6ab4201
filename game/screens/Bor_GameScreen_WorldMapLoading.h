#pragma once
// The screen between the world map and a level (and back): it shows a
// loading map with the level's title while the target map preloads, lets
// the players' characters walk on their own until a player touches the
// pad, and then hands the preloaded world to the gameplay or world-map
// screen. Without a loading map the engine's loading screen stands in.
//
// Phases: 0 waiting to switch to a preloaded loading map, 1 waiting for the
// fade-in, 2 the title shown while the target preloads, 3 the target loaded
// and the minimum frame count running out, 4 the title going, then the next
// screen. Main thread only.
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "engine/actors/Actor.h"
#include "engine/input/IInputListener.h"
#include "game/screens/Bor_Pause_MenuItemActionListener.h"
#include "gameplay/gameflow/GameScreenBase.h"

namespace ZOK {

class Bor_GameScreen_WorldMapLoading : public GameScreenBase,
                                       public Bor_Pause_MenuItemActionListener,
                                       public IInputListener {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_WorldMapLoading, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_WorldMapLoading, MemoryId::mId_Factory)

public:
    // What the loading screen starts from: the target map (m_path), the
    // checkpoint the players start at there (m_objectPath), the load option
    // handed on to the gameplay screen (m_value2), the fade-at-start flag
    // (m_value3) and a loading world already preloaded (m_ref); m_value1 and
    // m_secondObjectPath are carried and not read. Clone copies every field.
    class InitializationParameters : public GameScreenBase::InitializationParameters {
    public:
        GameScreenBase::InitializationParameters* clone() const override {
            return new (MemoryId::mId_Gameplay) InitializationParameters(*this);
        }

        Path m_path;
        ObjectPath m_objectPath;
        i32 m_value1 = 0;
        i32 m_value2 = 0;
        i32 m_value3 = 0;
        ObjectRef m_ref;
        ObjectPath m_secondObjectPath;

        ZOK_ENGINE_ALLOCATION()
    };

    enum : i32 { Phase_SwitchPending = 0, Phase_FadeIn = 1, Phase_Title = 2, Phase_Wait = 3, Phase_Leave = 4 };

    // The loading map preloaded for the next loading screen; it outlives
    // the screen.
    static ObjectRef m_worldRef;

    // Input leaves gameplay mode.
    ~Bor_GameScreen_WorldMapLoading() override;

    void init() override;
    void close() override;
    void update() override;
    void onWorldLoaded() override;
    void checkSignInOutChanges() override;
    int isGameplayScreen() override { return 1; }
    int placesPlayersWithoutCheckpoint() override { return 1; }
    int canDisplayTRCMessages() override { return 0; }

    // A loading map preloaded for a later loading screen; a different one
    // preloaded before is deleted.
    void preload(const Path& path);
    // While auto walk is on, every active player's hero walks.
    void updatePlayers();
    // A pad of an active player stops the auto walk.
    void Receive(u32 controller, f32 value, StringID const& action) override;

    i32 getPhase() const { return m_phase; }
    i32 getCountdown() const { return m_countdown; }
    i32 isAutoWalk() const { return m_autoWalk; }
    i32 usesLoadingMap() const { return m_usesLoadingMap; }
    ObjectRef getTargetWorld() const { return m_targetWorld; }
    // The loading map's component that asks for the level (invalid when the
    // screen hands over itself).
    const ActorRef& getSequenceComponentActor() const { return m_sequenceComponent; }
    // The target is the world map.
    bool targetsWorldMap() const;
    // The frames spent in each phase so far.
    u32 getPhaseFrames(i32 phase) const { return phase >= 0 && phase < 5 ? m_phaseFrames[phase] : 0; }

protected:
    // The preloaded target is ready; the resource manager has nothing left
    // to load.
    virtual bool targetLoaded() const;
    virtual bool resourcesIdle() const;

private:
    const InitializationParameters* parameters() const;

    ObjectRef m_targetWorld;
    i32 m_countdown = 0;
    i32 m_usesLoadingMap = 0;
    ActorRef m_titleActor;
    // The loading map's loading-screen component, when it makes the level
    // request in the screen's place.
    ActorRef m_sequenceComponent;
    i32 m_autoWalk = 1;
    i32 m_phase = 0;
    i32 m_listening = 0;
    u32 m_phaseFrames[5] = {};
};

} // namespace ZOK
