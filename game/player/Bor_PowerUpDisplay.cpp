/*
 * Lets a display read and change the one power-up named by its template. Each query or change goes
 * through powerUps() for the manager and the id, then takes the global or the per-player form by
 * the id's kind. Nothing is cached, so every answer is the manager's present state. init() has to
 * run first: with no template the power-up reads as off and setters do nothing.
 */
#include "game/player/Bor_PowerUpDisplay.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

void Bor_PowerUpDisplay_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // SerializeImpl is virtual, so a derived record's fields land inside this same group. The
    // group is closed only if it opened.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Bor_PowerUpDisplay_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_powerUpId);
}

void Bor_PowerUpDisplay::init(Actor* actor, u32 playerIndex, const Bor_PowerUpDisplay_Template* tpl) {
    m_actor = actor;
    m_playerIndex = playerIndex;
    m_template = tpl;
}

namespace {

// The game manager's power-up manager and the display's id; null without
// either.
Bor_PowerUpManager* powerUps(const Bor_PowerUpDisplay_Template* tpl, StringID& id) {
    if (!tpl)
        return nullptr;
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return nullptr;
    // The id is written only on the path that returns a manager, so callers test the pointer
    // before they use the id.
    id = tpl->m_powerUpId;
    return &game->getPowerUpManager();
}

} // namespace

i32 Bor_PowerUpDisplay::isEnabled() const {
    StringID id;
    const Bor_PowerUpManager* manager = powerUps(m_template, id);
    if (!manager)
        return 0;
    if (manager->isGlobal(id))
        return manager->isEnabled(id) ? 1 : 0;
    if (manager->isPerPlayer(id))
        return manager->isEnabled(id, m_playerIndex) ? 1 : 0;
    return 0;
}

void Bor_PowerUpDisplay::setEnabled(int enabled) const {
    StringID id;
    Bor_PowerUpManager* manager = powerUps(m_template, id);
    if (!manager)
        return;
    if (manager->isGlobal(id))
        manager->setEnabled(id, enabled);
    else if (manager->isPerPlayer(id))
        manager->setEnabled(id, m_playerIndex, enabled);
}

u32 Bor_PowerUpDisplay::getAmmo() const {
    StringID id;
    const Bor_PowerUpManager* manager = powerUps(m_template, id);
    if (!manager || !manager->isPerPlayer(id))
        return 0xFFFFFFFFu;
    return u32(manager->getAmmo(id, m_playerIndex));
}

void Bor_PowerUpDisplay::useAmmo() const {
    StringID id;
    Bor_PowerUpManager* manager = powerUps(m_template, id);
    if (manager && manager->isPerPlayer(id))
        manager->useAmmo(id, m_playerIndex);
}

Scene* Bor_PowerUpDisplay::currentRootScene() {
    WorldManager* worlds = WorldManager::instance();
    ZOK_ASSERT_MSG(worlds, "the singletons record makes the world manager");
    World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    return world ? world->getRootScene() : nullptr;
}

Vec3d Bor_PowerUpDisplay::offsetFromHero(const Vec2d& offset) const {
    // Needs a non-null m_actor; the callers test it. Example: hero at (10, 3) facing left, scale
    // (2, 2), offset (0.5, 1): x becomes -0.5 and the result is (9, 5).
    const Vec3d& pos = m_actor->getPos();
    const Vec2d& scale = m_actor->getScale();
    const f32 x = AIUtils::getFlipped(m_actor) ? -offset.x : offset.x;
    return Vec3d(pos.x + x * scale.x, pos.y + offset.y * scale.y, pos.z);
}

} // namespace ZOK
