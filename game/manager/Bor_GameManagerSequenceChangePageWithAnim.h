#pragma once
// Every player through a page door that plays an animation: each walks in
// along a short path (where it stands, a step along its speed, the door's
// target point) while playing the door's animation; once all have arrived
// the screen fades to black, the destination's area loads (through its
// prefetch actor linked from the door, or a view of the sequence's own),
// the players are placed at the destination door's exit with their eject
// forces and the camera follows; after the fade back each player walks out
// and the checkpoint, when there is one, is reached.
//
// States: 0 enter, 1 fade to black, 2 fade to game. A member of
// Bor_GameManager, started by triggerChangePageWithAnim. Per frame it does
// O(travellers) work and allocates nothing (the paths are built at start).
// Main thread only.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Spline.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_GameManagerSequence.h"

namespace ZOK {

class Bor_Player;

class Bor_GameManagerSequenceChangePageWithAnim : public Bor_GameManagerSequenceBase {
public:
    enum State : i32 { State_Enter = 0, State_FadeBlack = 1, State_FadeToGame = 2 };
    enum : u32 { MaxTravellers = 4 };
    static constexpr f32 TargetTime = 2.5f;        // seconds along the path to the target
    static constexpr f32 SpeedMax = 5.f;           // the step's speed at most
    static constexpr f32 StepLengthMax = 2.f;      // the step's length at most
    static constexpr f32 PrefetchHalfExtent = 5.f; // the view's box around the destination
    static constexpr f32 StopPointSpacing = 0.5f;  // between the travellers' stop points

    struct PlayerTravelInfo {
        ObjectRef m_actor;
        Spline m_path;
        f32 m_time = 0.f;
        Vec3d m_lastDir;
        i32 m_arrived = 0;
        Vec2d m_ejectForce = Vec2d(0.f, 0.f);
        i32 m_done = 0;
        i32 m_deadAtStart = 0;
        u32 m_playerIndex = 0xFFFFFFFFu;
    };

    ~Bor_GameManagerSequenceChangePageWithAnim() override;

    void start(ActorRef door, ActorRef destinationDoor, ActorRef checkpoint, const StringID& anim,
               const Vec3d& targetPos);
    void update(f32 dt) override;
    // While black the fade is cleared at once; the prefetch is released.
    void stop() override;
    bool isPlayerInSequence(ObjectRef) const override { return true; }
    void clearPrefetch() { m_prefetch.release(); }

    i32 getState() const { return m_state; }
    u32 getTravellerCount() const { return m_travellerCount; }
    const PlayerTravelInfo& getTraveller(u32 i) const { return m_travellers[i]; }
    ObjectRef getPrefetchActor() const { return m_prefetch.getActor(); }
    const View* getPrefetchView() const { return m_prefetch.getView(); }
    static const char* stateName(i32 state);

    ActorRef m_door;
    ActorRef m_destinationDoor;
    ActorRef m_checkpoint;
    Vec3d m_targetPos;
    StringID m_anim;
    // The destination area loaded ahead, released here at the latest.
    Bor_SequencePrefetch m_prefetch;

private:
    void setupPlayer(Bor_Player& player);
    static void initPlayerTravel(Bor_Player& player, Actor& actor, const Vec3d& targetPos, PlayerTravelInfo& info);
    static void updatePlayerTravel(f32 dt, PlayerTravelInfo& info);
    void updateEnter(f32 dt);
    void updateFadeBlack(f32 dt);
    void updateFadeGame(f32 dt);
    void setFinalMove();
    void setPrefetch();
    bool isAreaReady() const;

    i32 m_state = State_Enter;
    PlayerTravelInfo m_travellers[MaxTravellers];
    u32 m_travellerCount = 0;
};

} // namespace ZOK
