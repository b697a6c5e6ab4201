/*
 * Carries a bubble's prizes from loading to the pop: init gives each prize a record of its own,
 * update moves the current index along, and pop hands out the prize at that index. The records run
 * parallel to the template's prize list, and changes made at run time go into them, so the
 * template stays as it was read. Call init first: without a template nothing cycles or shows, and
 * a pop is just a burst. Red mode is looked up whenever a kind is needed, so the prize shown and
 * the prize popped follow the same rule.
 */
#include "game/collectibles/Bor_BubblePrize.h"

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/Event.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/collectibles/Bor_AIScoreGletBehavior.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

u32 Bor_BubblePrize::s_poppedTotal = 0;
u32 Bor_BubblePrize::s_popRecordCount = 0;
Bor_BubblePrize::PopRecord Bor_BubblePrize::s_popRecords[Bor_BubblePrize::MaxPopRecords] = {};

// --- the prizes' data ---

BubblePrizeContent_Template::~BubblePrizeContent_Template() { delete m_event; }

// The event changes owner, so the source must end up with null: otherwise both destructors would
// delete the same event.
BubblePrizeContent_Template::BubblePrizeContent_Template(BubblePrizeContent_Template&& o) noexcept
    : m_event(o.m_event), m_spawnPath(o.m_spawnPath), m_displayState(o.m_displayState),
      m_rewardNumberFlag(o.m_rewardNumberFlag) {
    o.m_event = nullptr;
}

BubblePrizeContent_Template& BubblePrizeContent_Template::operator=(BubblePrizeContent_Template&& o) noexcept {
    // Without this test a self-assignment would delete the event and then keep the dangling
    // pointer.
    if (this != &o) {
        delete m_event;
        m_event = o.m_event;
        o.m_event = nullptr;
        m_spawnPath = o.m_spawnPath;
        m_displayState = o.m_displayState;
        m_rewardNumberFlag = o.m_rewardNumberFlag;
    }
    return *this;
}

// The fields carry no names, so the order of the calls is the record's layout. If the group does
// not open, the prize keeps the values it had.
void BubblePrizeContent_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    ActorsManager* actors = ActorsManager::instance();
    serializer->SerializeObject(nullptr, m_event, actors ? actors->getEventsFactoryPtr() : nullptr, flags);
    serializer->Serialize(nullptr, m_spawnPath);
    serializer->Serialize(nullptr, m_displayState);
    serializer->Serialize(nullptr, m_rewardNumberFlag);
    serializer->CloseObjectGroup();
}

void Bor_BubblePrize_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_prizes, flags);
    serializer->Serialize(nullptr, m_cyclePeriod);
    serializer->Serialize(nullptr, m_noCycling);
    serializer->Serialize(nullptr, m_handOver);
}

// --- the prize logic ---

Bor_BubblePrize::~Bor_BubblePrize() {
    // These are the private copies; the events they were cloned from belong to the template's
    // prizes.
    for (Record& record : m_records)
        delete record.event;
}

// May be called again: the old copies go and the cycle restarts at the first prize. The template
// is kept by pointer, so it must outlive this object or the next init.
void Bor_BubblePrize::init(Actor* actor, const Bor_BubblePrize_Template* tpl) {
    m_actor = actor ? actor->getRef() : ObjectRef();
    m_template = tpl;
    m_index = 0;
    m_timer = 0.f;
    // A record does not free its event itself, so the copies have to be deleted before the list is
    // cleared.
    for (Record& record : m_records)
        delete record.event;
    m_records.clear();
    if (!tpl)
        return;
    // Sized once: a record owns its event, so the list never grows after.
    m_records.resize(tpl->m_prizes.size());
    for (u32 i = 0; i < tpl->m_prizes.size(); ++i) {
        const BubblePrizeContent_Template& prize = tpl->m_prizes[i];
        if (prize.m_event) {
            IRTTIObject* made = prize.m_event->CreateNewObject();
            // The new object is blank until BinaryClone fills it. One that is no Event is deleted,
            // and the record keeps its null event, so that prize's pop sends none.
            if (Event* clone = DynamicCast<Event>(made)) {
                BinaryClone(prize.m_event, clone);
                m_records[i].event = clone;
            } else {
                delete made;
            }
        }
        if (!prize.m_spawnPath.isEmpty() && actor) {
            Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
            if (spawner)
                spawner->declareNeedsSpawnee(actor, &m_records[i].generator, prize.m_spawnPath);
        }
    }
}

// Moves at most one prize per call. The period is subtracted, not zeroed, so the surplus counts
// towards the next prize: with a period of 0.5, a timer at 0.4 and a dt of 0.25 give 0.65, the
// index moves and 0.15 remains.
void Bor_BubblePrize::update(f32 dt) {
    if (!m_template || m_template->m_noCycling || m_records.size() <= 1)
        return;
    m_timer += dt;
    if (m_timer > m_template->m_cyclePeriod) {
        m_index = (m_index + 1) % u32(m_records.size());
        m_timer -= m_template->m_cyclePeriod;
    }
}

// Kind 5 has no red counterpart, so pop still recognises a handed-over prize in red mode.
i32 Bor_BubblePrize::shownKind(i32 kind, bool redMode) {
    if (!redMode)
        return kind;
    switch (kind) {
    case 4:
        return 9;
    case 10:
        return 11;
    case 12:
        return 13;
    default:
        return kind;
    }
}

bool Bor_BubblePrize::isRedMode() {
    // Read at each query: red mode starts and ends with the score Glet's
    // combo, and a level without a score Glet is never red.
    const Bor_AIScoreGletBehavior* score = Bor_AIUtils::fetchScoreGletBehavior();
    return score && score->getComboState() == Bor_AIScoreGletBehavior::ComboState_Red;
}

u32 Bor_BubblePrize::getBankState() const {
    // No prize: nothing shown (the list may be empty in data).
    if (!m_template || m_index >= m_template->m_prizes.size())
        return 0;
    return u32(shownKind(m_template->m_prizes[m_index].m_displayState, isRedMode()));
}

// Does not mark the prize as taken: every call with a live bubble hands out the current prize
// again, so call it once per burst.
void Bor_BubblePrize::pop(const ObjectRef& popper) {
    Actor* bubble = DynamicCast<Actor>(m_actor.getObject());
    if (!bubble)
        return;
    // Counted before the prize checks and regardless of the log's limit: after 20 pops the total
    // is 20 while the log holds the first 16.
    ++s_poppedTotal;
    PopRecord record{-1, 0, 0, 0, popper, ObjectRef()};
    // No prize: the bubble just bursts.
    if (!m_template || m_index >= m_template->m_prizes.size() || m_index >= m_records.size()) {
        if (s_popRecordCount < MaxPopRecords)
            s_popRecords[s_popRecordCount++] = record;
        return;
    }
    const BubblePrizeContent_Template& prize = m_template->m_prizes[m_index];
    // Worked out once, so the log and the hand-over test below agree.
    const i32 kind = shownKind(prize.m_displayState, isRedMode());
    record.kind = kind;
    // 1. The event: a reward spawn through the game manager, a power-up to
    // the popper; other events are not sent.
    if (Event* event = m_records[m_index].event) {
        record.eventClass = event->GetObjectClassCRC();
        // This is the record's copy, so the sender and the fields filled in below never reach the
        // template.
        event->setSender(bubble->getRef());
        if (Bor_EventSpawnReward* reward = DynamicCast<Bor_EventSpawnReward>(event)) {
            record.rewardNumber = reward->m_numRewards;
            // The copy lives as long as its record, so whatever the list held before must not
            // travel with this pop.
            reward->m_spawnedRewards.clear();
            reward->m_scene = bubble->getScene();
            reward->m_spawnPos = bubble->getPos();
            reward->m_earner = popper;
            ZOK_ASSERT_MSG(Bor_GameManager::get(), "the game's hook object makes the game manager");
            if (Bor_GameManager* game = Bor_GameManager::get())
                game->onEvent(reward);
        } else if (const Bor_EventPowerUp* powerUp = DynamicCast<Bor_EventPowerUp>(event)) {
            // Logged before the popper is looked up: the log names the power-up even when no actor
            // is there to receive it.
            record.powerUp = powerUp->m_powerUp.getId();
            if (Actor* target = DynamicCast<Actor>(popper.getObject()))
                target->onEvent(event);
        }
    }
    // 2. The spawned actor, taken by the popper at once for kind 5 or with
    // the hand-over flag.
    if (!prize.m_spawnPath.isEmpty()) {
        if (Actor* spawned =
                m_records[m_index].generator.getSpawnee(bubble->getScene(), bubble->getPos(), bubble->getAngle())) {
            record.spawned = spawned->getRef();
            // Tests the kind after the red-mode replacement. A kind 4 prize, which is 9 in red
            // mode, is handed over only through the template's flag. The event is a local, so the
            // receiver may use it only during the call.
            if (kind == BubblePrizeContent_Template::KindGletsHandedOver || m_template->m_handOver) {
                Bor_EventRewardPickedUp picked;
                picked.setSender(popper);
                picked.m_activator = popper;
                // No circle; the final int, force-yellow, is the hand-over flag.
                picked.m_forceYellow = m_template->m_handOver ? 1 : 0;
                spawned->onEvent(&picked);
            }
        }
    }
    if (s_popRecordCount < MaxPopRecords)
        s_popRecords[s_popRecordCount++] = record;
}

// Adds to the query without resetting it, so one query can sum several bubbles. It counts the
// whole list by the raw display state, whatever is current and whether or not red mode is on:
// prizes 4, 4 and 5 add 2 and 1.
void Bor_BubblePrize::processQueryGletCount(Bor_EventQueryGletCount* query) const {
    if (!query || !m_template)
        return;
    for (const BubblePrizeContent_Template& prize : m_template->m_prizes) {
        if (prize.m_displayState == BubblePrizeContent_Template::KindGlets)
            ++query->m_firstCount;
        else if (prize.m_displayState == BubblePrizeContent_Template::KindGletsHandedOver)
            ++query->m_secondCount;
    }
}

// Affects only the prize current at this moment, and only if its flag allows it. The number goes
// into the record's copy, so it holds until the next init and leaves other bubbles with the same
// template alone.
void Bor_BubblePrize::changeRewardNumber(const Bor_EventSetBubblePrizeRewardNumber* event) {
    if (!event || !m_template || m_index >= m_template->m_prizes.size() || m_index >= m_records.size())
        return;
    if (!m_template->m_prizes[m_index].m_rewardNumberFlag)
        return;
    if (Bor_EventSpawnReward* reward = DynamicCast<Bor_EventSpawnReward>(m_records[m_index].event))
        reward->m_numRewards = u32(event->m_number);
}

} // namespace ZOK
