#include "game/bosses/Bor_ShooterGardianMorayBodyPart.h"

#include <cmath>

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

typedef Bor_ShooterGardianMorayBodyPart GardianPart;

namespace {

const CSerializerObject::EnumValue TobbonHitTypes[] = {
    {-1, "-1"}, {0, "0"},   {1, "1"},   {2, "2"},   {3, "3"},   {4, "4"},   {5, "5"},   {6, "6"},
    {7, "7"},   {8, "8"},   {9, "9"},   {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"},
    {15, "15"}, {16, "16"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"},
};

const CSerializerObject::EnumValue TobbonPunchTypes[] = {
    {-1, "-1"}, {0, "0"}, {1, "1"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
};

template <u32 N>
bool inList(i32 value, const CSerializerObject::EnumValue (&values)[N]) {
    for (const CSerializerObject::EnumValue& v : values)
        if (v.value == value)
            return true;
    return false;
}

} // namespace

Bor_ShooterGardianMorayBodyPart_Template::~Bor_ShooterGardianMorayBodyPart_Template() { delete m_rewardEvent; }

void Bor_ShooterGardianMorayBodyPart_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BodyPart_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_firstTobbonBone);
    serializer->Serialize(nullptr, m_secondTobbonBone);
    serializer->Serialize(nullptr, m_tobbonRadius);
    serializer->Serialize(nullptr, m_rewardPath);
    serializer->Serialize(nullptr, m_tobbonHealth);
    serializer->Serialize(nullptr, m_rewardsPerTobbon);
    serializer->Serialize(nullptr, m_tailRewards);
    Bor_AIComponent_Template::serializeRewardEvent(serializer, m_rewardEvent, flags);
    serializer->SerializeEnum(nullptr, m_hitType, TobbonHitTypes,
                              u32(sizeof(TobbonHitTypes) / sizeof(TobbonHitTypes[0])));
    if (serializer->isReading() && !serializer->hasFailed() && !inList(m_hitType, TobbonHitTypes))
        serializer->failRead(ReadFailureCause::BadValue, u32(m_hitType), 4);
    serializer->SerializeEnum(nullptr, m_punchType, TobbonPunchTypes,
                              u32(sizeof(TobbonPunchTypes) / sizeof(TobbonPunchTypes[0])));
    if (serializer->isReading() && !serializer->hasFailed() && !inList(m_punchType, TobbonPunchTypes))
        serializer->failRead(ReadFailureCause::BadValue, u32(m_punchType), 4);
    serializer->Serialize(nullptr, m_hitLevel);
    serializer->Serialize(nullptr, m_tailPath);
    serializer->Serialize(nullptr, m_transformAnim);
    serializer->Serialize(nullptr, m_healthPerPlayer);
}

BodyPartBase* Bor_ShooterGardianMorayBodyPart_Template::createBodyPart() const {
    return new (MemoryId::mId_System) GardianPart();
}

GardianPart::~Bor_ShooterGardianMorayBodyPart() { delete m_rewardEvent; }

const Bor_ShooterGardianMorayBodyPart_Template* GardianPart::getGardianPartTemplate() const {
    return DynamicCast<Bor_ShooterGardianMorayBodyPart_Template>(m_template);
}

void GardianPart::onInit() {
    BodyPart::onInit();
    const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
    if (!tpl)
        return;
    m_firstTobbon.m_health = tpl->m_tobbonHealth;
    m_secondTobbon.m_health = tpl->m_tobbonHealth;
    m_firstTobbon.m_bone = tpl->m_firstTobbonBone;
    m_secondTobbon.m_bone = tpl->m_secondTobbonBone;
    m_firstTobbon.m_input = StringID(0xDE9DD4E1u);
    m_secondTobbon.m_input = StringID(0xD25DC319u);
    if (!m_rewardEvent && tpl->m_rewardEvent) {
        IRTTIObject* made = tpl->m_rewardEvent->CreateNewObject();
        m_rewardEvent = DynamicCast<Bor_EventSpawnReward>(made);
        if (m_rewardEvent)
            BinaryClone(tpl->m_rewardEvent, m_rewardEvent);
        else
            delete made;
    }
    m_maxHealth = tpl->m_health;
    updateMultiPlayerHealth();
    m_tailRewardSent = 0;
}

void GardianPart::updateMultiPlayerHealth() {
    const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
    if (!tpl)
        return;
    const i32 base = tpl->m_health;
    const GameManager* manager = GameManager::instance();
    const i32 players = manager ? i32(manager->getNumActivePlayers()) : 1;
    const i32 extra = players - 1 > 0 ? players - 1 : 0;
    const i32 newMax = base + i32(f32(extra) * f32(base) * tpl->m_healthPerPlayer);
    // A divisor of 0 (a multiplier of 0 applied before, or no health to
    // scale from) keeps the health as it was before the multiplier step.
    if (m_prevHealthMultiplier != 0.f && m_maxHealth != 0) {
        const f32 unscaled = std::floor(f32(m_health) / m_prevHealthMultiplier + 0.5f);
        m_health = i32(f32(newMax) * unscaled / f32(m_maxHealth));
    }
    m_health = i32(std::floor(f32(m_health) * m_healthMultiplier + 0.5f));
    m_maxHealth = newMax;
}

void GardianPart::update(f32 dt) {
    BodyPart::update(dt);
    updateTobbon(m_firstTobbon);
    updateTobbon(m_secondTobbon);
}

void GardianPart::updateTobbon(Tobbon& tobbon) {
    if (!tobbon.m_forced && tobbon.m_requestedState != tobbon.m_state)
        changeTobbonState(tobbon, tobbon.m_requestedState);
    tobbon.m_forced = 0;
}

void GardianPart::changeTobbonState(Tobbon& tobbon, TobbonState state) {
    tobbon.m_requestedState = state;
    if (state == Tobbon_Hit && tobbon.m_state == Tobbon_Hit) {
        // Hit again during the reaction: idle for this frame, the reaction
        // restarts at the next update.
        tobbon.m_forced = 1;
        tobbon.m_state = Tobbon_Idle;
    } else {
        tobbon.m_state = state;
    }
}

void GardianPart::onTobbonStateFinished(Tobbon& tobbon) {
    const TobbonState next = tobbon.m_state == Tobbon_Dying ? Tobbon_Dead : Tobbon_Idle;
    tobbon.m_requestedState = next;
    tobbon.m_state = next;
}

bool GardianPart::receiveTobbonHit(Tobbon& tobbon, HitStim* stim) {
    const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
    if (!tpl || !stim || stim->getLevel() >= tpl->m_damages.size() || tobbon.m_health == 0)
        return false;
    const i32 damage = i32(tpl->m_damages[stim->getLevel()]);
    tobbon.m_health = tobbon.m_health - damage > 0 ? tobbon.m_health - damage : 0;
    if (tobbon.m_health != 0) {
        changeTobbonState(tobbon, Tobbon_Hit);
        return true;
    }
    if (tpl->m_rewardPath.isEmpty())
        sendGletsReward(tpl->m_rewardsPerTobbon, stim);
    changeTobbonState(tobbon, Tobbon_Dying);
    return true;
}

bool GardianPart::receiveHit(HitStim* stim, int otherSide) {
    if (!isTail())
        return false;
    const BodyPart_Template* base = getPartTemplate();
    const bool wasHit =
        base && m_currentAnim.isValid() && (m_currentAnim == base->m_hitAnim || m_currentAnim == base->m_backHitAnim);
    const bool result = BodyPart::receiveHit(stim, otherSide);
    if (result && wasHit) {
        for (Tobbon* tobbon : {&m_firstTobbon, &m_secondTobbon})
            if (tobbon->m_state == Tobbon_Dying)
                tobbon->m_state = tobbon->m_requestedState = Tobbon_Dead;
    }
    const bool dying = m_health == 0;
    if (dying && !m_tailRewardSent) {
        m_tailRewardSent = 1;
        const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
        sendGletsReward(tpl ? tpl->m_tailRewards : 0, stim);
    }
    return result;
}

void GardianPart::sendGletsReward(u32 count, HitStim* stim) {
    if (!m_rewardEvent || !m_ownerActor)
        return;
    m_rewardEvent->m_spawnedRewards.clear();
    m_rewardEvent->m_earner = ObjectRef();
    m_rewardEvent->m_scene = m_ownerActor->getScene();
    m_rewardEvent->m_spawnPos = m_renderer ? m_renderer->getPos() : m_ownerActor->getPos();
    if (stim)
        m_rewardEvent->m_earner = stim->getInstigator().isValid() ? stim->getInstigator() : stim->getSender();
    m_rewardEvent->m_numRewards = count;
    if (GameManager* manager = GameManager::instance())
        manager->onEvent(m_rewardEvent);
}

void GardianPart::onEvent(Event* event) {
    BodyPart::onEvent(event);
    if (!event)
        return;
    const Bor_ShooterGardianMorayBodyPart_Template* tpl = getGardianPartTemplate();
    if (Bor_EventQueryGletCount* query = DynamicCast<Bor_EventQueryGletCount>(event)) {
        if (tpl)
            query->m_firstCount += tpl->m_tailRewards + 2 * tpl->m_rewardsPerTobbon;
    } else if (DynamicCast<EventPlayerActivationChanged>(event)) {
        updateMultiPlayerHealth();
    }
    const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    if (!marker)
        return;
    const u32 live = m_ownerComponent ? m_ownerComponent->getLivePartCount() : 0;
    if (marker->m_name == StringID(TailDying) && live >= 2 && m_index == live - 2) {
        m_transforming = 1;
        return;
    }
    const Actor* own = m_actorRenderer.getActor();
    if (!own || marker->getSender() != own->getRef())
        return;
    if (marker->m_name == StringID(FirstTobbonFinished))
        onTobbonStateFinished(m_firstTobbon);
    else if (marker->m_name == StringID(SecondTobbonFinished))
        onTobbonStateFinished(m_secondTobbon);
}

} // namespace ZOK
