/*
 * Each frame this walks the game's player slots and lists in m_actorsInside those whose collision
 * shape touches the detector's shape. A player passes through slot, state, distance, depth, box
 * and exact collision tests in that order, and the first failure drops him. The base Update runs
 * beforehand, and its shape and position are what the tests use.
 */
#include "gameplay/triggers/PlayerDetectorComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/world/DepthRange.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/player/PlayerControllerComponent.h"

namespace ZOK {

void PlayerDetectorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ShapeDetectorComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_playerIndex);
    serializer->Serialize(nullptr, m_includeDead);
    serializer->Serialize(nullptr, m_firstPlayerOnly);
    serializer->Serialize(nullptr, m_gameMode);
    serializer->Serialize(nullptr, m_radius);
}

ActorComponent* PlayerDetectorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PlayerDetectorComponent();
}

u32 PlayerDetectorComponent_Template::getComponentClassCRC() const {
    return PlayerDetectorComponent::GetClassCRCStatic();
}

void PlayerDetectorComponent::Update(f32 dt) {
    ShapeDetectorComponent::Update(dt);
    // Cleared ahead of every early return, so a failed condition leaves an empty list and not last
    // frame's players.
    m_actorsInside.clear();
    const PlayerDetectorComponent_Template* tpl = static_cast<const PlayerDetectorComponent_Template*>(m_template);
    GameManager* game = GameManager::instance();
    if (!tpl || !m_actor || !game)
        return;
    f32 limit = 1e30f;
    if (tpl->m_radius > 0.f) {
        const Vec2d& scale = m_actor->getScale();
        const f32 m = scale.x >= scale.y ? scale.x : scale.y;
        // The limit is squared because it is compared with a squared distance. The larger scale
        // axis counts: radius 2 at scale (1, 3) gives m = 3 and a limit of 36. A radius of zero or
        // less keeps 1e30, in practice no limit.
        limit = (tpl->m_radius * m) * (tpl->m_radius * m);
    }
    if (m_disabled || !m_currentShape)
        return;
    // 0xFFFFFFFF means any game mode; otherwise a single active player in another mode empties the
    // result.
    if (tpl->m_gameMode != 0xFFFFFFFFu && !game->areAllActivePlayersInGameMode(tpl->m_gameMode))
        return;
    const u32 n = game->getMaxPlayerCount();
    // Lowest slot whose player is active and, unless includeDead is set, alive. It stays -1 when
    // the rule is off or no one qualifies.
    i32 first = -1;
    if (tpl->m_firstPlayerOnly)
        for (u32 i = 0; i < n && first < 0; ++i) {
            Player* p = game->getPlayer(i);
            if (p && p->isActive() && (tpl->m_includeDead || !p->isDead()))
                first = i32(i);
        }
    const DepthRange layer(m_actor->getDepth());
    bool ownComputed = false;
    AABB ownBox;
    PhysSweepInfo ownSweep;
    for (u32 i = 0; i < n; ++i) {
        // A negative playerIndex accepts every slot.
        if (tpl->m_playerIndex >= 0 && i32(i) != tpl->m_playerIndex)
            continue;
        Player* player = game->getPlayer(i);
        if (!player || !player->isActive() || (!tpl->m_includeDead && player->isDead()))
            continue;
        Actor* actor = player->getCurrentActorObject();
        if (!actor)
            continue;
        const Vec2d pos = actor->get2DPos();
        if ((pos - m_shapePos).sqrnorm() > limit)
            continue;
        if (DepthRange(actor->getDepth()) != layer)
            continue;
        // Done when the first player gets this far, so a frame with no one near pays nothing for
        // the detector's own box and sweep.
        if (!ownComputed) {
            m_currentShape->calculateAABB(m_shapePos, m_shapePos, m_actor->getAngle(), ownBox);
            PhysCollisionSolver::calculateSweepInfo(m_shapePos, m_shapePos, m_actor->getAngle(), m_currentShape,
                                                    ownSweep);
            ownComputed = true;
        }
        const PlayerControllerComponent* controller = actor->GetComponent<PlayerControllerComponent>();
        if (!controller)
            continue;
        const PhysPhantom* phantom = controller->getPhantom();
        // A controller without a phantom still offers a shape to test with.
        const PhysShape* shape = phantom ? phantom->getShape() : controller->getPhantomShape();
        if (!shape)
            continue;
        AABB box;
        shape->calculateAABB(pos, pos, actor->getAngle(), box);
        // The box test spares the exact solver for players who are plainly apart.
        if (!box.checkOverlap(ownBox))
            continue;
        PhysSweepInfo sweep;
        PhysCollisionSolver::calculateSweepInfo(pos, pos, actor->getAngle(), shape, sweep);
        PhysContactsContainer contacts;
        if (!PhysCollisionSolver::collide(sweep, ownSweep, contacts) || contacts.empty())
            continue;
        if (!controller->isDetectable(ActorRef(m_actor)))
            continue;
        // Slots run upwards, so nothing after this one can be the first player either. With first
        // = 0, a touching player in slot 1 ends the loop unlisted.
        if (first != -1 && i32(i) > first)
            break;
        m_actorsInside.push_back(ActorRef(actor));
    }
}

} // namespace ZOK
