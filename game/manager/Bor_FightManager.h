#pragma once
// Lets at most one attacker strike each victim at a time. Every frame each
// attacker that wants to strike a victim files a request; the manager's
// update, once per frame after the world update, offers the attack to the
// victim's requesters, the one granted most often on that victim first,
// and the first that accepts attacks. After a grant the victim gets no
// other for s_minTimeBetweenAttacks. The requests of the previous frame
// stay readable for a school that counts its members' requests.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_GameSingleton.h"

namespace ZOK {

class Bor_FightManager : public Bor_GameSingleton<Bor_FightManager> {
public:
    static constexpr f32 s_minTimeBetweenAttacks = 0.5f;

    struct AttackRequest {
        ActorRef attacker;
        u32 attackCount = 0; // grants of this attacker on this victim
        ObjectRef requester; // passed along by the requesting code
    };
    using RequestList = SafeArray<AttackRequest, 8, MemoryId::mId_Gameplay>;

    struct VictimData {
        ActorRef victim;
        RequestList requests;          // filed since the last update
        RequestList attackHistory;     // one entry per attacker ever granted
        RequestList lastFrameRequests; // the previous frame's requests
        f32 timeSinceGrant = s_minTimeBetweenAttacks;

        // Counts time and grants at most one request (see the file's head);
        // true when it granted one.
        bool update(f32 dt);
    };

    ~Bor_FightManager() override = default;

    virtual void init() {}
    // Each record in creation order: its update, then its requests become
    // the previous frame's (the list's capacity kept) and are emptied.
    virtual void update(f32 dt);

    // Appends {attacker, 0, requester} to the victim's requests, making the
    // victim's record on its first request.
    void requestAttack(ActorRef attacker, ActorRef victim, ObjectRef requester);
    // The previous frame's requests on the victim with this requester.
    u32 getLastFrameRequestedAttackersCount(ActorRef victim, ObjectRef requester) const;
    // Removes the attacker's first previous-frame request on the victim
    // (the later ones move up); false when there is none.
    bool removeFromLastFrameRequestedAttackers(ActorRef attacker, ActorRef victim);

    const Vector<VictimData, MemoryId::mId_Gameplay>& getVictims() const { return m_victims; }
    const VictimData* findVictim(ActorRef victim) const;
    // Grants made since the manager was made, over every victim.
    u32 getGrantCount() const { return m_grantCount; }

private:
    VictimData* findVictimData(ActorRef victim);

    Vector<VictimData, MemoryId::mId_Gameplay> m_victims;
    u32 m_grantCount = 0;
};

} // namespace ZOK
