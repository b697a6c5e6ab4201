/*
 * Holds one spawned flock in reserve for a spawner and gives it to a player who comes near.
 * Loading declares the krill path to the engine's Spawner; Update then fetches a flock into
 * m_waitingKrill, collects the live players and runs handOver, which empties the slot again. Apart
 * from that cycle, activation and deactivation maintain the shared list ms_spawners, which the
 * static getSpawnerInRange searches. The declaration has to come before the first Update, because
 * getSpawnee draws on the generator it was made with.
 */
#include "game/swarms/Bor_FireFlyKrillSpawnerComponent.h"

#include "core/serialize/SerializerObject.h"
#include "game/manager/Bor_GameManager.h"
#include "game/swarms/Bor_FireFlyKrillAIComponent.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

SafeArray<ActorRef> Bor_FireFlyKrillSpawnerComponent::ms_spawners;

void Bor_FireFlyKrillSpawnerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_krillPath);
    serializer->Serialize(nullptr, m_detectionRange);
}

ActorComponent* Bor_FireFlyKrillSpawnerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_FireFlyKrillSpawnerComponent();
}

u32 Bor_FireFlyKrillSpawnerComponent_Template::getComponentClassCRC() const {
    return Bor_FireFlyKrillSpawnerComponent::GetClassCRCStatic();
}

Bor_FireFlyKrillSpawnerComponent::~Bor_FireFlyKrillSpawnerComponent() {
    // A destroyed spawner left listed would be found by a later actor that
    // takes its handle's place.
    unregisterSpawner();
}

const Bor_FireFlyKrillSpawnerComponent_Template* Bor_FireFlyKrillSpawnerComponent::tpl() const {
    // Only its own template makes this component.
    return static_cast<const Bor_FireFlyKrillSpawnerComponent_Template*>(m_template);
}

void Bor_FireFlyKrillSpawnerComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

void Bor_FireFlyKrillSpawnerComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_FireFlyKrillSpawnerComponent_Template* t = tpl();
    if (!t || !m_actor || t->m_krillPath.isEmpty())
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (spawner)
        spawner->declareNeedsSpawnee(m_actor, &m_spawneeGenerator, t->m_krillPath);
}

void Bor_FireFlyKrillSpawnerComponent::onBecomeActive() {
    ActorComponent::onBecomeActive();
    registerSpawner();
}

void Bor_FireFlyKrillSpawnerComponent::onBecomeInactive() {
    ActorComponent::onBecomeInactive();
    unregisterSpawner();
}

void Bor_FireFlyKrillSpawnerComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    unregisterSpawner();
}

void Bor_FireFlyKrillSpawnerComponent::registerSpawner() {
    if (m_registered || !m_actor)
        return;
    m_selfRef = ActorRef(m_actor);
    // If the list cannot take the entry the flag stays false, so unregisterSpawner has nothing to
    // search for and the next activation tries again.
    if (ms_spawners.push_back(m_selfRef))
        m_registered = true;
}

void Bor_FireFlyKrillSpawnerComponent::unregisterSpawner() {
    if (!m_registered)
        return;
    // Deactivation, component clearing and destruction all come here; the cleared flag makes the
    // later calls return at once.
    m_registered = false;
    const ActorRef self = m_selfRef;
    for (u32 i = 0; i < ms_spawners.size(); ++i)
        if (ms_spawners[i] == self) {
            ms_spawners.removeAtUnordered(i);
            return;
        }
}

bool Bor_FireFlyKrillSpawnerComponent::getSpawnerInRange(const Vec2d& pos, f32 radius, Vec2d& outPos) {
    for (u32 i = 0; i < ms_spawners.size(); ++i) {
        const Actor* spawner = ms_spawners[i].getActor();
        if (!spawner)
            continue;
        const Vec2d at = spawner->get2DPos();
        // Squared lengths spare a root, and the test is strict: with radius 5, a spawner 3 and 4
        // away gives 25 < 25 and is passed over. outPos is written only on a hit.
        if ((at - pos).sqrnorm() < radius * radius) {
            outPos = at;
            return true;
        }
    }
    return false;
}

void Bor_FireFlyKrillSpawnerComponent::Update(f32) {
    if (!m_actor)
        return;
    // When the scene or the generator gives nothing the slot stays empty, and the next update asks
    // again.
    if (!m_waitingKrill.isValid())
        if (Scene* scene = m_actor->getScene())
            if (Actor* krill = m_spawneeGenerator.getSpawnee(scene, m_actor->getPos(), 0.f))
                m_waitingKrill = ActorRef(krill);
    updateDetection();
}

void Bor_FireFlyKrillSpawnerComponent::updateDetection() {
    // Appends: the list keeps its room from frame to frame.
    m_players.clear();
    AIUtils::getLivePlayers(m_players);
    handOver(m_players);
}

void Bor_FireFlyKrillSpawnerComponent::handOver(const SafeArray<Actor*>& players) {
    const Bor_FireFlyKrillSpawnerComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    const Bor_GameManager* game = Bor_GameManager::get();
    // A result of 0 already means the page change is playing. Without a game manager this check
    // and the per-player sequence check are both skipped.
    if (game && game->isPlayingSeq(&game->m_seqChangePage) >= 0)
        return;
    const Vec2d here = m_actor->get2DPos();
    const f32 range2 = t->m_detectionRange * t->m_detectionRange;
    for (u32 i = 0; i < players.size(); ++i) {
        Actor* player = players[i];
        const ActorRef ref(player);
        // The slot is tested again for each player because a hand-over empties it, so one call
        // serves at most one player. Range 10 gives range2 100: a player 6 and 8 away is exactly
        // on it and is refused.
        if (!m_waitingKrill.isValid() || Bor_FireFlyKrillAIComponent::isPlayerMatched(ref) ||
            (game && game->isPlayerInSequence(ref.getObjectRef())) || !((player->get2DPos() - here).sqrnorm() < range2))
            continue;
        if (Actor* krill = m_waitingKrill.getActor())
            if (Bor_FireFlyKrillAIComponent* flock = krill->GetComponent<Bor_FireFlyKrillAIComponent>())
                flock->setTarget(ref);
        m_waitingKrill = ActorRef();
        ++m_handOvers;
    }
}

} // namespace ZOK
