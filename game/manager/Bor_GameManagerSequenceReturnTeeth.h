#pragma once
// The teeth a player collected handed back to the character that receives
// them. The camera frames the receiver while the players stand still; at
// the receiver's throw the returning player is put on the ground in front
// of it, facing it, and every player plays its stage of the throw; at the
// end (or when the run is stopped early) the teeth count as returned and
// the game is saved. The receiver's animation calls the game manager's
// returnTeethThrowStart and returnTeethThrowFinished.
//
// A member of Bor_GameManager, started by triggerReturnTeeth. Main thread
// only, inside the game manager's update and event delivery.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_GameManagerSequence.h"

namespace ZOK {

class Player;

class Bor_GameManagerSequenceReturnTeeth : public Bor_GameManagerSequenceBase {
public:
    enum Stage : i32 {
        Stage_Start = 0,      // to the receiver at the start
        Stage_Throw = 1,      // to the returning player at the throw
        Stage_ThrowOther = 2, // to every other player at the throw
        Stage_End = 3,        // to every player when the throw ends
        Stage_Stopped = 4     // to the receiver when the run is stopped
    };
    static constexpr f32 LandingRayLength = 5.f;
    static constexpr u32 NoPlayer = 0xFFFFFFFFu;

    // The teeth taken since the last return counted (never below 0), the
    // receiver told, the players held for the sequence and the camera
    // sequence started on the receiver.
    void start(Player* player, Actor* receiver, const Vec3d& cameraOffset, const Vec3d& throwCameraOffset,
               const Vec2d& landingOffset);
    void startThrow();
    void throwFinished();
    // The players released, the receiver told (stage 4), the camera back;
    // the teeth count as returned and the game is saved.
    void stop() override;
    // The camera sequence follows the receiver.
    void update(f32 dt) override;
    bool isPlayerInSequence(ObjectRef) const override { return true; }

    // The receiver's position plus the offset of the current stage; zero
    // once the receiver is gone.
    Vec3d getCameraPos() const;

    ActorRef m_receiver;
    u32 m_playerIndex = NoPlayer;
    u32 m_teethCount = 0;
    Vec3d m_cameraOffset;
    Vec3d m_throwCameraOffset;
    Vec2d m_landingOffset;
    i32 m_throwStarted = 0;

private:
    // Where the returning player lands: the ground under the receiver's
    // landing point (the first contact that is not the player's own), or
    // the point itself.
    Vec2d landingPoint(const Actor& receiver, const Actor& player) const;
    void returnAndSave() const;
};

} // namespace ZOK
