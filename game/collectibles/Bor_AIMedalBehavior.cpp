/*
 * Shows the medal at the screen centre and brings Brizzles onto it one at a time. A
 * Bor_EventShowBrizzleMedal records the wins in the game manager and yields masks of the Brizzles
 * to animate; animation markers arriving in onEvent then step setState from one Brizzle to the
 * next until the end marker. The end state revives dead active players, starts the victory
 * sequence if the event brought one, and hides the medal. From then on update watches that
 * sequence, releases it once stopped and, when the event asked for it, switches to the preloaded
 * end-level map.
 */
#include "game/collectibles/Bor_AIMedalBehavior.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/string/String.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventManager.h"
#include "engine/events/SequenceEvents.h"
#include "engine/managers/RewardManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/collectibles/Bor_CageAIComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {

namespace {

// "e%dPresence", "e%dAppears", "e%dBounces" for Brizzles 1 to 6, made once.
struct MedalInputs {
    StringID presence[Bor_AIMedalBehavior::BrizzleCount];
    StringID appears[Bor_AIMedalBehavior::BrizzleCount];
    StringID bounces[Bor_AIMedalBehavior::BrizzleCount];

    MedalInputs() {
        char name[32];
        // Names count from 1 but bits from 0: index 2, which is mask bit 0x4, drives e3Presence,
        // e3Appears and e3Bounces.
        for (u32 i = 0; i < Bor_AIMedalBehavior::BrizzleCount; ++i) {
            std::snprintf(name, sizeof(name), "e%uPresence", i + 1);
            presence[i] = StringID(name);
            std::snprintf(name, sizeof(name), "e%uAppears", i + 1);
            appears[i] = StringID(name);
            std::snprintf(name, sizeof(name), "e%uBounces", i + 1);
            bounces[i] = StringID(name);
        }
    }
};

// The names are built on the first call and shared by every medal behaviour after that.
const MedalInputs& medalInputs() {
    static const MedalInputs s_inputs;
    return s_inputs;
}

// Separate bits, so one result can hold several wins: 9 is Challenge_Time1 with Challenge_Time8.
// Challenge_Boss goes to the game manager, while BossMaskFlag, the same value, is merged into a
// Brizzle mask.
constexpr u32 Challenge_Time1 = 1;
constexpr u32 Challenge_Glet2 = 2;
constexpr u32 Challenge_Glet4 = 4;
constexpr u32 Challenge_Time8 = 8;
constexpr u32 Challenge_Boss = 16;
constexpr u32 BossMaskFlag = 0x10;
constexpr u32 MessageBoxKind = 3;

// Adding 1 to the complement gives the two's complement negative, which shares just the lowest set
// bit with the mask: 12 gives 4. Zero gives 0, which callers must test for.
u32 medalLowestBit(u32 mask) { return mask & (~mask + 1u); }

u32 medalCountBits(u32 mask) {
    u32 n = 0;
    // Each pass clears the lowest set bit, so 11 (binary 1011) goes to 10, 8, 0 and counts 3.
    for (; mask; mask &= mask - 1u)
        ++n;
    return n;
}

} // namespace

// Static, so one flag serves all medal behaviours; loading a medal actor clears it.
i32 Bor_AIMedalBehavior::m_isSequencePlaying = 0;

// Each accessor builds its StringID on the first call and returns the same object afterwards, so
// the references stay valid for callers to keep.
#define ZOK_MEDAL_NAME(fn, text)                                                                                       \
    const StringID& Bor_AIMedalBehavior::fn() {                                                                        \
        static const StringID s_name(text);                                                                            \
        return s_name;                                                                                                 \
    }
ZOK_MEDAL_NAME(idleAnim, "Medal_Idle")
ZOK_MEDAL_NAME(openingAnim, "Medal_Open")
ZOK_MEDAL_NAME(nextAnim, "Medal_Next")
ZOK_MEDAL_NAME(closingAnim, "Medal_Close")
ZOK_MEDAL_NAME(showingInput, "MedalShowing")
ZOK_MEDAL_NAME(soundInput, "MedalFirstBrizzle")
ZOK_MEDAL_NAME(appearsMarker, "MRK_Brizzle_Appears_Gameplay")
ZOK_MEDAL_NAME(endMarker, "MRK_End_Gameplay")
ZOK_MEDAL_NAME(bounceEndMarker, "MRK_Brizzle_Bounce_End")
ZOK_MEDAL_NAME(arrivalEndMarker, "MRK_Brizzle_Appear_End")
#undef ZOK_MEDAL_NAME

AIBehavior* Bor_AIMedalBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIMedalBehavior();
}

// Leaves the event manager first, then releases the sequence actor even if its sequence is still
// playing.
Bor_AIMedalBehavior::~Bor_AIMedalBehavior() {
    if (m_listening)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), this);
    freeUnusedCineActor(1);
}

void Bor_AIMedalBehavior::onActorLoaded(Pickable::HotReloadType) {
    m_bounce = 0;
    if (!m_actor)
        return;
    // Builds the input names at load, so the first medal shown does not have to.
    medalInputs();
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
    // m_listening keeps a repeated load from registering twice and tells the destructor whether
    // there is anything to undo.
    if (!m_listening)
        if (EventManager* events = EventManager::instance()) {
            events->registerEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), this);
            m_listening = 1;
        }
    if (Bor_GameManager* game = Bor_GameManager::get()) {
        Actor* known = game->getMedalActor();
        // The first medal actor loaded registers itself with the game manager. The same actor
        // loading again passes this test; a different one is a duplicate and does not replace the
        // known one.
        if (known && known != m_actor) {
            SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
            // An adapter without message boxes answers 2: the duplicate stays.
            const i32 answer = system ? system->messageBox(String("CRITICAL ERROR"),
                                                           String("The medal actor is present twice.\nDeleting the "
                                                                  "new actor.\nIf you opened an incorrect scene, you "
                                                                  "should save it again."),
                                                           MessageBoxKind, 1)
                                      : 2;
            if (answer == 0)
                m_actor->requestDestruction();
        } else {
            game->setMedalActor(m_actor);
        }
    }
    // Forgets the last show's flags and sequence actor before hiding, so a reload starts without a
    // running show.
    m_isSequencePlaying = 0;
    m_event.m_boss = 0;
    m_event.m_cage = 0;
    m_event.m_challenge = 0;
    m_cineActor = ObjectRef();
    setState(State_Hidden);
    if (m_animLightComponent)
        m_animLightComponent->m_priority2D = 13;
}

void Bor_AIMedalBehavior::onResourceReady() {
    AIBehavior::onResourceReady();
    setState(State_Hidden);
}

void Bor_AIMedalBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    m_timeInState += dt;
    // Runs before the end-level test, so a sequence found stopped here can lead to the level
    // switch in the same frame.
    freeUnusedCineActor(0);
    if (m_endRequested && !m_endDone)
        processEndLevel();
}

// Does nothing when there is no animated component or it has no input of that name.
void Bor_AIMedalBehavior::setInput(const StringID& name, f32 value) {
    if (!m_animatedComponent)
        return;
    const i32 index = m_animatedComponent->findInputIndex(name);
    if (index >= 0)
        m_animatedComponent->getInputs()[u32(index)].setFromF32(value);
}

void Bor_AIMedalBehavior::playAnim(const StringID& name) {
    if (m_animLightComponent)
        m_animLightComponent->setAnim(name, AnimatedComponent::DefaultBlend);
}

// appearing must be a single bit or 0, as it is compared whole with each Brizzle's bit. With
// m_shownMask 0x7, appearing 0x4 and no bounce, e1 and e2 get presence 1, while e3 gets appears 1
// and presence 0. With appearing 0 the inputs just mirror m_shownMask.
void Bor_AIMedalBehavior::setBrizzleInputs(u32 appearing, i32 bounce) {
    for (u32 i = 0; i < BrizzleCount; ++i) {
        const u32 bit = 1u << i;
        if (bit == appearing) {
            setInput(medalInputs().presence[i], 0.f);
            setInput(medalInputs().bounces[i], bounce ? 1.f : 0.f);
            setInput(medalInputs().appears[i], bounce ? 0.f : 1.f);
        } else {
            setInput(medalInputs().presence[i], (m_shownMask & bit) ? 1.f : 0.f);
            setInput(medalInputs().appears[i], 0.f);
            setInput(medalInputs().bounces[i], 0.f);
        }
    }
}

void Bor_AIMedalBehavior::setState(State_t state) {
    // Entering the current state again keeps its time, yet the entry actions below still run.
    if (state != m_state)
        m_timeInState = 0.f;
    m_state = state;
    // Without an actor only the state and its time change.
    if (!m_actor)
        return;
    if (m_animLightComponent)
        m_animLightComponent->m_drawEnabled = state == State_Hidden ? 0 : 1;
    if (state != State_Hidden) {
        if (const GFXAdapter* gfx = GFXAdapter::instance()) {
            const f32 w = f32(gfx->getScreenWidth());
            const f32 h = f32(gfx->getScreenHeight());
            // Set again on every visible state, so the medal follows a changed screen size. A 1920
            // by 1080 screen puts it at (960, 540), with its scale taken from the shorter side,
            // 1080.
            m_actor->set2DPos(Vec2d(0.5f * w, 0.5f * h));
            const f32 size = ScreenScale * std::min(w, h);
            m_actor->setScale(Vec2d(size, size));
        }
    }
    // The range test relies on the order of the State_t enumerators from State_Shows to
    // State_Next.
    setInput(showingInput(), state >= State_Shows && state <= State_Next ? 1.f : 0.f);
    Bor_GameManager* game = Bor_GameManager::get();
    switch (state) {
    case State_Hidden:
        playAnim(idleAnim());
        break;
    case State_Shows:
        m_animatedCount = 0;
        // Shows the Brizzles already on the medal before the opening animation starts; m_shownMask
        // must be set by then.
        setBrizzleInputs(0, 0);
        if (game)
            game->setMedalStage(1);
        playAnim(openingAnim());
        break;
    case State_OneBrizzle: {
        // The markers may bring the medal here with nothing left to show.
        const u32 b = medalLowestBit(m_toAnimateMask);
        // Goes straight to closing, and returns because the nested call has already done that
        // state's entry work.
        if (!b) {
            setState(State_Done);
            return;
        }
        // Moves one Brizzle from waiting to shown, lowest bit first. With 0x5 waiting, 0x1 is
        // taken and 0x4 remains, so its end marker leads to State_Next and the next appears marker
        // takes 0x4. The inputs are set last because they read the updated masks.
        m_shownMask |= b;
        m_toAnimateMask &= ~b;
        m_bounce = (m_bounceMask & b) ? 1 : 0;
        m_bounceMask &= ~b;
        ++m_animatedCount;
        setBrizzleInputs(b, m_bounce);
    } break;
    case State_Next:
        playAnim(nextAnim());
        // The time is reset after the animation is chosen, so it starts from the beginning even
        // when several Brizzles follow each other.
        if (m_animLightComponent)
            m_animLightComponent->resetCurTime();
        setBrizzleInputs(0, 0);
        break;
    // The closing animation plays on its own; the end marker in onEvent moves the medal on to
    // State_End.
    case State_Done:
        playAnim(closingAnim());
        setBrizzleInputs(0, 0);
        break;
    case State_End: {
        // Clears presence as well, unlike setBrizzleInputs with 0, which would leave the shown
        // Brizzles on.
        for (u32 i = 0; i < BrizzleCount; ++i) {
            setInput(medalInputs().presence[i], 0.f);
            setInput(medalInputs().appears[i], 0.f);
            setInput(medalInputs().bounces[i], 0.f);
        }
        if (game) {
            for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
                Player* player = game->getPlayer(i);
                if (!player || !player->isActive())
                    continue;
                // A dead player is revived before the game mode change below.
                if (player->isDead())
                    if (Bor_Player* bor = static_cast<Bor_Player*>(player))
                        bor->revive();
                game->changePlayerGameMode(player, 0, 1);
            }
        }
        // Comes before the stage change and the event, so m_isSequencePlaying is already settled
        // when the sender hears that the medal has ended. That event goes out whether or not a
        // sequence started; the cinematic one follows when the sequence stops.
        playVictorySequence();
        if (game)
            game->setMedalStage(2);
        Bor_EventMedalNonCinematicEnded ended;
        ended.setSender(m_actor->getRef());
        sendToSender(&ended);
        // Hiding comes last, since this nested call replaces State_End with State_Hidden.
        setState(State_Hidden);
    } break;
    }
}

// The sender is looked up from its reference at each call, so a sender that is gone gets nothing.
void Bor_AIMedalBehavior::sendToSender(Event* event) {
    if (Actor* sender = DynamicCast<Actor>(m_event.getSender().getObject()))
        sender->onEvent(event);
}

// Asks Bor_AIUtils for the current level's mask, then adds the caller's flags, which are counted
// too. Without a game manager or its configuration the result is just those flags. count may be
// null.
u32 Bor_AIMedalBehavior::computeBrizzleMask(Actor* actor, u32 flags, i32* count) const {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    u32 mask = 0;
    if (game && config) {
        int all = 0;
        Bor_GameManager* writable = const_cast<Bor_GameManager*>(game);
        mask = Bor_AIUtils::computeBrizzleMask(config->getMapConfigType(game->getCurrentLevelTag()),
                                               &writable->getCurrentLevelData(), actor, 0, all);
    }
    mask |= flags;
    if (count)
        *count = i32(medalCountBits(mask));
    return mask;
}

void Bor_AIMedalBehavior::processShowMedalEvent(const Bor_EventShowBrizzleMedal* event) {
    Bor_GameManager* game = Bor_GameManager::get();
    // The fields are copied because the show runs on for many frames after this call, and because
    // the challenge update below reads m_event rather than the event.
    m_event.setSender(event->getSender());
    m_event.m_cage = event->m_cage;
    m_event.m_boss = event->m_boss;
    m_event.m_sequence = event->m_sequence;
    m_event.m_sequence2 = event->m_sequence2;
    m_event.m_endLevel = event->m_endLevel;
    m_event.m_challenge = event->m_challenge;
    m_event.m_noTimeAttack = event->m_noTimeAttack;
    m_event.m_noGletAttack2 = event->m_noGletAttack2;
    m_event.m_noGletAttack4 = event->m_noGletAttack4;
    m_event.m_sequenceActor = event->m_sequenceActor;
    if (event->m_endLevel && game) {
        // Loading starts now, so it can go on while the medal and the sequence play;
        // processEndLevel waits for this map.
        game->preloadEndLevelMap();
        m_preloadedMap = game->getPreloadedEndLevelMap();
    }
    Actor* sender = DynamicCast<Actor>(event->getSender().getObject());
    i32 beforeCount = 0;
    // Must be read before the cage, challenges and boss are recorded below, otherwise their
    // Brizzles would already count as owned and nothing would appear.
    const u32 before = computeBrizzleMask(nullptr, 0, &beforeCount);
    // Also taken before anything is recorded: the cage's actor and the event's flags are passed in
    // instead.
    const u32 afterCage = computeBrizzleMask(event->m_cage ? sender : nullptr,
                                             event->m_extraFlags | (event->m_boss ? BossMaskFlag : 0u), nullptr);
    if (event->m_cage && sender && game)
        game->setIsCageBroken(sender, 1);
    if (event->m_challenge)
        updateChallengeBrizzles();
    if (event->m_boss)
        updateBeatenBoss();
    i32 finalCount = 0;
    // Read again after the wins are recorded, so it includes what the calls above changed in the
    // level data.
    const u32 final = computeBrizzleMask(nullptr, 0, &finalCount);
    m_shownMask = before;
    // New Brizzles arrive; those in before but not in afterCage bounce. With before 0x3, afterCage
    // 0x6 and final 0x7, the new part is 0x4 and the bounce part 0x1, so 0x5 is animated and 0x1
    // of it bounces.
    m_toAnimateMask = (final & ~before) | (before & ~afterCage);
    m_bounceMask = before & ~afterCage;
    if (m_toAnimateMask)
        setState(State_Shows);
    // True when the level had no Brizzle before this event and has one now, so the reward action
    // and the sound input belong to the first Brizzle.
    if (finalCount != 0 && beforeCount == 0) {
        if (RewardManager* rewards = RewardManager::instance())
            rewards->Action_New(FirstBrizzleAction, game ? game->getMainIndexPlayer() : 0u, 1.f);
        setInput(soundInput(), 1.f);
    } else {
        setInput(soundInput(), 0.f);
    }
}

// With thresholds 90 and 60, a time of 60.9 truncates to 60 and wins both bits, 75 wins
// Challenge_Time1 alone and 91 wins nothing. Missing the first threshold rules out the second as
// well.
u32 Bor_AIMedalBehavior::timeChallengesWon(f32 levelTime, i32 threshold0, i32 threshold1) {
    // A time that is not a number wins nothing (its truncation would be the
    // most negative integer, below every threshold).
    if (std::isnan(levelTime))
        return 0;
    const f64 whole = std::trunc(f64(levelTime));
    // Clamped by hand because converting a value outside the i32 range is undefined in C++.
    const i32 t = whole < -2147483648.0 ? i32(-2147483647 - 1) : (whole > 2147483647.0 ? 2147483647 : i32(whole));
    // A threshold of -1 stands for none given and takes the default.
    if (threshold0 == -1)
        threshold0 = DefaultTimeThreshold0;
    if (threshold1 == -1)
        threshold1 = DefaultTimeThreshold1;
    if (t > threshold0)
        return 0;
    return t <= threshold1 ? Challenge_Time1 | Challenge_Time8 : Challenge_Time1;
}

// The two wins are independent, and a set exclude flag bars its own. With thresholds 100 and 150,
// a sum of 120 gives 2 and 150 gives 6, or 4 when exclude2 is set.
u32 Bor_AIMedalBehavior::gletChallengesWon(u32 sum, i32 threshold0, i32 threshold1, i32 exclude2, i32 exclude4) {
    u32 won = 0;
    if (exclude2 && exclude4)
        return 0;
    // Both sides are widened to 64 bits, so a sum above 2147483647 does not turn negative and a
    // negative threshold does not turn into a huge unsigned one.
    if (!exclude2 && i64(sum) >= i64(threshold0))
        won |= Challenge_Glet2;
    if (!exclude4 && i64(sum) >= i64(threshold1))
        won |= Challenge_Glet4;
    return won;
}

void Bor_AIMedalBehavior::updateChallengeBrizzles() {
    Bor_GameManager* game = Bor_GameManager::get();
    const WorldManager* worlds = WorldManager::instance();
    const World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    // Needs a current world with a root scene; otherwise no challenge is recorded.
    if (!game || !world || !world->getRootScene() || !m_event.m_challenge)
        return;
    const Bor_GameManagerConfig_Template* config = game->getTemplate();
    const StringID& map = game->getCurrentLevelTag();
    // The time is judged only while a time attack is active and the event does not exclude it.
    if (game->m_timeAttackActive && !m_event.m_noTimeAttack) {
        const i32 t0 = config ? config->getTimeAttackThreshold(map, false) : -1;
        const i32 t1 = config ? config->getTimeAttackThreshold(map, true) : -1;
        const u32 won = timeChallengesWon(game->m_timeAttackTime, t0, t1);
        if (won & Challenge_Time1)
            game->setChallengeWon(Challenge_Time1);
        if (won & Challenge_Time8)
            game->setChallengeWon(Challenge_Time8);
    }
    // Players are judged as a team: active scores of 60 and 70 count as 130. Inactive players add
    // nothing.
    u32 sum = 0;
    if (const RewardManager* rewards = RewardManager::instance()) {
        const RewardManager::GameSession& session = rewards->getCurrentSession();
        for (u32 i = 0; i < Bor_GameManager::MaxPlayers; ++i)
            if (rewards->GetIsPlayerActif(&session, i))
                sum += game->getPlayerLevelScore(i);
    }
    const i32 g0 = config ? config->getGletAttackThreshold(map, 0) : -1;
    const i32 g1 = config ? config->getGletAttackThreshold(map, 1) : -1;
    const u32 won = gletChallengesWon(sum, g0, g1, m_event.m_noGletAttack2, m_event.m_noGletAttack4);
    if (won & Challenge_Glet2)
        game->setChallengeWon(Challenge_Glet2);
    if (won & Challenge_Glet4)
        game->setChallengeWon(Challenge_Glet4);
}

void Bor_AIMedalBehavior::updateBeatenBoss() {
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->setChallengeWon(Challenge_Boss);
}

void Bor_AIMedalBehavior::prepareVictorySequence() {
    struct Entry {
        u32 player;
        i32 score;
    } entries[Bor_GameManager::MaxPlayers];
    const Bor_GameManager* game = Bor_GameManager::get();
    const RewardManager* rewards = RewardManager::instance();
    for (u32 i = 0; i < Bor_GameManager::MaxPlayers; ++i) {
        const bool active = rewards && rewards->GetIsPlayerActif(&rewards->getCurrentSession(), i);
        // Inactive players get -1, which puts them behind an active player with a score of 0.
        entries[i] = {i, active && game ? i32(game->getPlayerLevelScore(i)) : -1};
    }
    // The sort is stable, so equal scores keep player order: scores 30, 50 and 30 for players 0 to
    // 2 give them ranks 1, 0 and 2.
    std::stable_sort(entries, entries + Bor_GameManager::MaxPlayers,
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    if (CinematicManager* cinematics = CinematicManager::instance()) {
        for (u32 rank = 0; rank < Bor_GameManager::MaxPlayers; ++rank)
            cinematics->setPlayerRank(entries[rank].player, rank);
        cinematics->setRanking(1);
    }
}

void Bor_AIMedalBehavior::playVictorySequence() {
    // Needs a sender that still exists and some sign of a sequence in the event: either sequence
    // field or a valid sequence actor.
    if (!m_event.getSender().getObject() ||
        !(m_event.m_sequence || m_event.m_sequence2 || m_event.m_sequenceActor.isValid()))
        return;
    // Releases an earlier sequence actor before m_cineActor is overwritten, as its reference would
    // otherwise be lost.
    freeUnusedCineActor(1);
    Actor* cine = DynamicCast<Actor>(m_event.m_sequenceActor.getObject());
    // Cleared once taken, so the same request cannot start the sequence again.
    m_event.m_sequenceActor = ObjectRef();
    if (!cine)
        return;
    // Ranks are set before the play event, so they are in place when the sequence starts.
    prepareVictorySequence();
    m_cineActor = cine->getRef();
    if (SequencePlayerComponent* player = cine->GetComponent<SequencePlayerComponent>()) {
        EventSequenceControl play;
        play.setSender(m_actor ? m_actor->getRef() : ObjectRef());
        play.m_state = EventSequenceControl::State_Play;
        player->onEvent(&play);
        m_isSequencePlaying = 1;
    } else {
        // An actor without a sequence player cannot be watched for its end, so it is dropped.
        m_cineActor = ObjectRef();
        m_isSequencePlaying = 0;
    }
}

// Called every frame with force 0, which releases the sequence actor only once its sequence has
// stopped. With force set, a playing one is released too, but then no end event is sent and no
// level end requested.
void Bor_AIMedalBehavior::freeUnusedCineActor(int force) {
    if (CinematicManager* cinematics = CinematicManager::instance())
        cinematics->resetPlayersChannels();
    Actor* cine = DynamicCast<Actor>(m_cineActor.getObject());
    SequencePlayerComponent* player = cine ? cine->GetComponent<SequencePlayerComponent>() : nullptr;
    if (!player)
        return;
    // Kept in a local because the player must not be touched after its actor is unregistered
    // below.
    const bool stopped = player->getState() == SequencePlayerComponent::State_Stopped;
    if (!force && !stopped)
        return;
    if (Scene* scene = cine->getScene())
        scene->unregisterPickable(cine, 1);
    m_cineActor = ObjectRef();
    m_isSequencePlaying = 0;
    if (stopped) {
        Bor_EventMedalCinematicEnded ended;
        if (m_actor)
            ended.setSender(m_actor->getRef());
        sendToSender(&ended);
        // Only a request is noted here; update carries it out when the map is ready.
        if (m_event.m_endLevel)
            m_endRequested = 1;
    }
}

void Bor_AIMedalBehavior::processEndLevel() {
    Bor_GameManager* game = Bor_GameManager::get();
    // Tried again on each update until the map has loaded.
    if (!game || !game->isPreloadedMapLoaded(m_preloadedMap))
        return;
    game->endOfLevelReached(1, 1);
    game->switchToPreloadedEndLevelMap();
    // Stops update from ending the level a second time.
    m_endDone = 1;
}

void Bor_AIMedalBehavior::onEvent(Event* event) {
    if (const Bor_EventShowBrizzleMedal* show = DynamicCast<Bor_EventShowBrizzleMedal>(event)) {
        processShowMedalEvent(show);
        // Game-wide: the AI component never passes it on.
        return;
    }
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        const StringID& name = marker->m_name;
        if (name == appearsMarker()) {
            setState(State_OneBrizzle);
        } else if (name == endMarker()) {
            setState(State_End);
        } else if (m_state == State_OneBrizzle && name == (m_bounce ? bounceEndMarker() : arrivalEndMarker())) {
            setState(m_toAnimateMask ? State_Next : State_Done);
        }
    }
    // Markers reach the base behaviour too, after the state change.
    AIBehavior::onEvent(event);
}

} // namespace ZOK
