/*
 * Answers which costumes are earned and which comes next by comparing the template's price list
 * with the game's current Brizzle count. Nothing is cached, so each answer follows the count at
 * once. Loading publishes the actor's reference in the game manager, which is how costumes find
 * it, so it must be set before a costume can register. Availability needs the price list alone;
 * the registered actors serve to turn the next costume's id into an actor.
 */
#include "game/hud/Bor_PlayerCostumeManagerComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/hud/Bor_PlayerCostumeComponent.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

// --- template ------------------------------------------------------------------

void Bor_PlayerCostumeManagerComponent_Template::CostumeInfo::Serialize(CSerializerObject* serializer,
                                                                        ESerializeFlags flags) {
    // The group is closed only if it was opened, which keeps the open and close calls paired.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Bor_PlayerCostumeManagerComponent_Template::CostumeInfo::SerializeImpl(CSerializerObject* serializer,
                                                                            ESerializeFlags) {
    serializer->Serialize(nullptr, m_id);
    serializer->Serialize(nullptr, m_price);
}

void Bor_PlayerCostumeManagerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_costumes, flags);
}

ActorComponent* Bor_PlayerCostumeManagerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PlayerCostumeManagerComponent();
}

// Returns the first entry with the id, so a later duplicate has no effect here. The pointer leads
// into m_costumes and holds only while that list is unchanged.
const Bor_PlayerCostumeManagerComponent_Template::CostumeInfo*
Bor_PlayerCostumeManagerComponent_Template::find(const StringID& id) const {
    for (const CostumeInfo& info : m_costumes)
        if (info.m_id == id)
            return &info;
    return nullptr;
}

// --- the component -------------------------------------------------------------

const Bor_PlayerCostumeManagerComponent_Template* Bor_PlayerCostumeManagerComponent::tpl() const {
    return DynamicCast<Bor_PlayerCostumeManagerComponent_Template>(getTemplate());
}

void Bor_PlayerCostumeManagerComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

void Bor_PlayerCostumeManagerComponent::onActorLoaded(Pickable::HotReloadType) {
    if (Bor_GameManager* game = Bor_GameManager::get())
        if (m_actor)
            game->setCostumeManagerActor(m_actor->getRef());
}

void Bor_PlayerCostumeManagerComponent::onActorClearComponents() {
    Bor_GameManager* game = Bor_GameManager::get();
    // A later manager that took the reference keeps it.
    if (game && m_actor && game->getCostumeManagerActor() == m_actor->getRef())
        game->setCostumeManagerActor(ObjectRef());
}

// Keeps each reference at most once, which lets unregisterCostume stop at its first match.
void Bor_PlayerCostumeManagerComponent::registerCostume(ObjectRef costume) {
    for (const ObjectRef& known : m_costumes)
        if (known == costume)
            return;
    m_costumes.push_back(costume);
}

void Bor_PlayerCostumeManagerComponent::unregisterCostume(ObjectRef costume) {
    for (u32 i = 0; i < m_costumes.size(); ++i)
        if (m_costumes[i] == costume) {
            // Erasing shifts the later entries down, so the loop ends here instead of going on
            // with a stale index.
            m_costumes.erase(m_costumes.begin() + i);
            return;
        }
}

// An id missing from the price list is not available, whatever the count. The price itself is
// enough: price 10 is met at a count of 10, and price 0 from the start.
bool Bor_PlayerCostumeManagerComponent::isCostumeAvailable(const StringID& id) const {
    const Bor_PlayerCostumeManagerComponent_Template* t = tpl();
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_PlayerCostumeManagerComponent_Template::CostumeInfo* info = t ? t->find(id) : nullptr;
    return info && game && game->getBrizzlesCount() >= info->m_price;
}

// Example: count 10 and prices 5, 20, 15, 15. The 5 is already earned; 20 sets best to 10 at index
// 1; the first 15 lowers it to 5 at index 2; the second 15 is not nearer, so index 2 stays.
StringID Bor_PlayerCostumeManagerComponent::getIdNextCostumeAvailable(i32& index) const {
    index = -1;
    const Bor_PlayerCostumeManagerComponent_Template* t = tpl();
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!t || !game)
        return StringID();
    const u32 count = game->getBrizzlesCount();
    u32 best = 0;
    for (u32 i = 0; i < t->m_costumes.size(); ++i) {
        const u32 price = t->m_costumes[i].m_price;
        // Besides skipping earned costumes, this keeps the unsigned price - count below from
        // wrapping round to a huge value.
        if (price <= count)
            continue;
        if (index < 0 || price - count < best) {
            best = price - count;
            index = i32(i);
        }
    }
    return index < 0 ? StringID() : t->m_costumes[u32(index)].m_id;
}

bool Bor_PlayerCostumeManagerComponent::isCostumeShown(const StringID& id) const {
    i32 index;
    const StringID next = getIdNextCostumeAvailable(index);
    // The index is tested too, so a costume with an invalid id does not match the invalid id
    // returned when nothing is left to earn.
    return index >= 0 && next == id;
}

// price is written only when an actor is returned, so callers should set it beforehand. References
// that no longer resolve are passed over.
Actor* Bor_PlayerCostumeManagerComponent::getNextCostumeAvailable(u32& price) const {
    i32 index;
    const StringID next = getIdNextCostumeAvailable(index);
    const Bor_PlayerCostumeManagerComponent_Template* t = tpl();
    if (index < 0 || !t)
        return nullptr;
    for (const ObjectRef& ref : m_costumes) {
        Actor* actor = DynamicCast<Actor>(ref.getObject());
        const Bor_PlayerCostumeComponent* costume = actor ? actor->GetComponent<Bor_PlayerCostumeComponent>() : nullptr;
        if (costume && costume->getCostumeId() == next) {
            price = t->m_costumes[u32(index)].m_price;
            return actor;
        }
    }
    return nullptr;
}

// Counts entries of the price list, not registered actors, so it does not depend on which costumes
// are loaded.
u32 Bor_PlayerCostumeManagerComponent::getAvailableCostumeCount() const {
    const Bor_PlayerCostumeManagerComponent_Template* t = tpl();
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!t || !game)
        return 0;
    u32 n = 0;
    for (const Bor_PlayerCostumeManagerComponent_Template::CostumeInfo& info : t->m_costumes)
        n += game->getBrizzlesCount() >= info.m_price ? 1u : 0u;
    return n;
}

} // namespace ZOK
