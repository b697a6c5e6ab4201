#include "game/ai/Bor_AIUtils.h"

#include "engine/actors/Actor.h"
#include "game/Bor_PersistentGameData.h"
#include "game/collectibles/Bor_AIScoreGletBehavior.h"
#include "game/collectibles/Bor_ScoreGletAIComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"

namespace ZOK {

namespace {

// The challenge bits of the level record the slot kinds test.
constexpr u32 ChallengeTimeAttack = 0x1u;
constexpr u32 ChallengeGletFirst = 0x2u;
constexpr u32 ChallengeGletLater = 0x4u;
constexpr u32 ChallengeKind3 = 0x10u;

bool brizzleChallengeWon(const Bor_PersistentGameData_Level& level, u32 bit, u32 excluded) {
    return (level.m_challengeMask & bit) != 0 && (excluded & bit) == 0;
}

Actor* scoreGletActor() { return ActorRef(Bor_AIScoreGletBehavior::m_thisObjectRef).getActor(); }

} // namespace

u32 Bor_AIUtils::computeBrizzleMask(const StringID& mapType, const Bor_PersistentGameData_Level* level, Actor*,
                                    u32 excludedChallenges, int& allWon) {
    allWon = 0;
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    const MissionConfig* mission = config ? config->findMissionConfigByType(mapType, 1) : nullptr;
    if (!mission || !level)
        return 0;
    // WAITS: «Cages and relics» (the cage actor's own index, which its
    // slot never counts); every cage slot counts until cages exist.
    const i32 ownCage = -1;
    u32 mask = 0;
    u32 won = 0;
    u32 bit = 1;
    bool firstGlet = true;
    const u32 brokenCages = level->getBrokenCageMask();
    for (const MedalSlotConfig& slot : mission->m_medalSlots) {
        bool ok = false;
        switch (int(slot.m_kind)) {
        case MedalSlotConfig::Kind_Cage: {
            // Bits past the mask's 32 are never set.
            const u32 cage = u32(slot.m_value1) & 63u;
            ok = slot.m_value1 != ownCage && cage < 32 && ((brokenCages >> cage) & 1u) != 0;
        } break;
        case MedalSlotConfig::Kind_TimeAttack:
            ok = brizzleChallengeWon(*level, ChallengeTimeAttack, excludedChallenges);
            break;
        case MedalSlotConfig::Kind_GletAttack:
            ok = brizzleChallengeWon(*level, firstGlet ? ChallengeGletFirst : ChallengeGletLater, excludedChallenges);
            firstGlet = false;
            break;
        case 3:
            ok = brizzleChallengeWon(*level, ChallengeKind3, excludedChallenges);
            break;
        default:
            break;
        }
        if (ok) {
            mask |= bit;
            ++won;
        }
        bit <<= 1;
    }
    allWon = won == u32(mission->m_medalSlots.size()) ? 1 : 0;
    return mask;
}

Bor_AIScoreGletBehavior* Bor_AIUtils::fetchScoreGletBehavior() {
    Actor* actor = scoreGletActor();
    const AIComponent* ai = actor ? actor->GetComponent<AIComponent>() : nullptr;
    AIBehavior* current = ai ? ai->getCurrentBehavior() : nullptr;
    return current ? DynamicCast<Bor_AIScoreGletBehavior>(current) : nullptr;
}

Bor_ScoreGletAIComponent* Bor_AIUtils::fetchScoreGletComponent() {
    Actor* actor = scoreGletActor();
    return actor ? actor->GetComponent<Bor_ScoreGletAIComponent>() : nullptr;
}

// Until the squash test is built: no squashing polyline.
const PolyLineEdge* Bor_AIUtils::getSquashingPolyline(const Actor*, ObjectRef, const PolyLineEdge*, f32, f32) {
    return nullptr;
}

} // namespace ZOK
