#pragma once
// The ability of every world-map character that does not belong to the
// main player: it reads no stick but replays, with its slot's delay, the
// move records the leader's ability writes (position, state, run flag), so
// that the party walks in single file and gathers at the spots. Releasing
// button 6 drops the player out of the game.
//
// Template record: none of its own (an object group in the controller's).
// Main thread only.
#include "engine/actors/Actor.h"
#include "game/worldmap/Bor_WM_BaseAbility.h"

namespace ZOK {

class Bor_WM_LeadAbility;

namespace wmfollow {
// The pad button that drops a follower out.
constexpr u32 DropOutButton = 6;
} // namespace wmfollow

class Bor_WM_FollowAbility_Template : public Bor_WM_BaseAbility_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_FollowAbility_Template, Bor_WM_BaseAbility_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_FollowAbility_Template, MemoryId::mId_Factory)
};

class Bor_WM_FollowAbility : public Bor_WM_BaseAbility {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_FollowAbility, Bor_WM_BaseAbility)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_FollowAbility, MemoryId::mId_Gameplay)

public:
    void onBecomeActive(u32 playerIndex) override;
    void onBecomeInactive() override;
    void onPlayerIndexChange(u32 playerIndex) override;
    void update(f32 dt) override;

    // The lead ability in the controller of the actor, or null.
    static Bor_WM_LeadAbility* getLeadAbility(const ActorRef& ref);
    bool findLead();
    const ActorRef& getLead() const { return m_lead; }

private:
    void applyInput();
    void updateMove();

    ActorRef m_lead;
};

} // namespace ZOK
