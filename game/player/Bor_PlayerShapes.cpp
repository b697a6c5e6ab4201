// The hero's shapes and his holds on the polyline world: the stand shape
// scaled to the actor, the test boxes following the actor's scale, being
// blocked by a polyline, and letting go of one polyline or of everything.
#include "core/Assert.h"
#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// Fills the hero's own scaled copy of the template's stand shape. The source is the template shape
// each time, so repeated scale changes do not add up. The hero owns the copy: it is deleted here
// when the template has no stand shape or one of another class, and the pointer is nulled at once
// because making the new one may fail.
void Bor_PlayerControllerComponent::resetStandPhantomShapeScaled() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const PhysShape* stand = tpl ? tpl->m_phantomShape : nullptr;
    // 1.
    if (!stand) {
        delete m_scaledStandShape;
        m_scaledStandShape = nullptr;
        return;
    }
    // 2. A shape of the stand shape's class; none when the factory does not
    // make that class.
    if (!m_scaledStandShape || m_scaledStandShape->GetObjectClassCRC() != stand->GetObjectClassCRC()) {
        delete m_scaledStandShape;
        m_scaledStandShape = nullptr;
        ObjectFactory* factory = PlayerControllerComponent_Template::getShapeFactory();
        m_scaledStandShape = factory ? factory->CreateObject<PhysShape>(stand->GetObjectClassCRC()) : nullptr;
        if (!m_scaledStandShape)
            return;
    }
    // 3.
    PhysShape::CopyShapeScaled(stand, m_scaledStandShape, m_actor ? m_actor->getScale() : Vec2d(1.f, 1.f));
}

void Bor_PlayerControllerComponent::processScaleChanged() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!m_actor)
        return;
    const f32 s = m_actor->getScale().y;
    // 1.
    if (tpl) {
        // The extents start from the template's values, not from the current ones, so calling this
        // again with the same scale changes nothing.
        m_hangCheckBoxA.setExtent(tpl->m_hangCheckBoxExtentA * s);
        m_hangCheckBoxB.setExtent(tpl->m_hangCheckBoxExtentB * s);
        m_climbCheckBox.setExtent(tpl->m_climbCheckBoxExtent * s);
    }
    // 2.
    setPhantomShape();
    resetStandPhantomShapeScaled();
    // 3. The players' shared scale; a world initial scale of no height
    // leaves it as it is.
    const f32 initial = m_actor->getWorldInitialScale().y;
    // The shared scale is relative to the initial one: a height scale of 0.6 on an initial 1.2
    // gives 0.5. A hero with no player index does not touch it.
    if (getPlayerIndex() != NoPlayer && initial != 0.f) {
        ZOK_ASSERT_MSG(Bor_GameManager::get(), "the game's hook object makes the game manager");
        if (Bor_GameManager* game = Bor_GameManager::get())
            game->setPlayersScale(s / initial);
    }
}

void Bor_PlayerControllerComponent::processBlockedByPolylineEvent(EventBlockedByPolyline* event) {
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // 1.
    const bool bouncePending = m_bounceDir.x != 0.f || m_bounceDir.y != 0.f;
    // A bounce already pending keeps its data, so a second polyline cannot replace it in the
    // meantime. The polyline held in m_blockedThisFrame is skipped too.
    if (!bouncePending && event->getPolyline() != m_blockedThisFrame) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(event->getPolyline(), event->getEdgeIndex(), polyline, edge);
        if (polyline && edge) {
            const Bor_GameMaterial_Template* material =
                DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(edge->getGameMaterial()));
            if (material && material->isBouncingEdge()) {
                setBounceEdgeCheck(edge->getDirection(), material->getHurtLevel(), event->getPolyline(),
                                   event->getEdgeIndex(), event->getMovement(), edge->getGameMaterial());
            } else if ((getCurrentState() == &m_stateJump || getCurrentState() == &m_stateFalling) && mover) {
                // An edge that does not bounce matters only in a jump or a fall, where the speed
                // of this moment is kept in m_blockedSpeed.
                m_blockedSpeed = mover->getSpeed();
            }
        }
    }
    // 2. A wall run ends on a wall or ceiling.
    if (mover && mover->isWallRunAllowed() && mover->isStuck()) {
        const PolyLineEdge* stuckEdge = mover->getStickedEdge();
        // An edge of type 0 does not end the wall run. For the other types the sprint and the
        // run's mover settings are undone together, and the hero is unstuck.
        if (stuckEdge && mover->getEdgeOrientationType(stuckEdge->getDirection()) != 0) {
            setSprinting(0);
            mover->setWallRunAllowed(0);
            mover->setWallGravity(1);
            mover->setDetachAtFallingWallCorners(1);
            m_wallRunTimer = 0.f;
            mover->unstick(1);
        }
    }
}

void Bor_PlayerControllerComponent::processDetachEvent(EventDetach* event) {
    const ObjectRef polyline = event->getPolyline();
    const u32 edge = event->getEdgeIndex();
    // 1.
    if (!polyline.isValid()) {
        detachFromEverything();
        return;
    }
    // The all-ones index stands for the whole polyline; another index must match the held edge
    // exactly.
    const bool anyEdge = edge == 0xFFFFFFFFu;
    // 2, 3. A hold or a climb is the only thing tested while it lasts.
    if (m_hangPolyline.isValid() || m_hangCharacter.isValid()) {
        if (m_hangPolyline == polyline && (anyEdge || edge == m_hangEdgeIndex))
            clearHanging();
        return;
    }
    if (m_climbPolyline.isValid()) {
        if (m_climbPolyline == polyline && (anyEdge || edge == m_climbEdgeIndex))
            clearClimbing();
        return;
    }
    // 4.
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // He is unstuck only from the polyline and edge named by the event, so one about ground he has
    // already left does nothing.
    if (mover && mover->isStuck() && mover->getStickedPolylineRef() == polyline &&
        (anyEdge || edge == mover->getStickedEdgeIndex()))
        mover->unstick(1);
}

void Bor_PlayerControllerComponent::detachFromEverything() {
    clearHanging();
    clearClimbing();
    clearSwing();
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        mover->unstick(1);
}

void Bor_PlayerControllerComponent::processSwingLatchEvent(Bor_EventSwingLatch* event) {
    // A rope of no length (or less) would divide the pendulum by zero: no
    // swing is kept.
    if (!event || !(event->m_swingParam > 0.f))
        return;
    // The sender becomes the held swing, and clearSwing takes a valid reference here as the sign
    // that a swing is active. A rejected event leaves a current swing as it was.
    m_swingLatchActor = event->getSender();
    m_swingLength = event->m_swingParam;
    m_swingMaxAngle = event->m_swingAngle.ToRadians();
    m_swingGravityFactor = event->m_swingFactor;
}

void Bor_PlayerControllerComponent::clearSwing() {
    // Without a swing nothing is touched, so an animation lock or a disabled mover set for another
    // reason stays as it is.
    if (!m_swingLatchActor.isValid())
        return;
    if (AnimatedComponent* anim = getAnimComponent())
        anim->setAnimLock(0);
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        if (mover->isDisabled())
            mover->setDisabled(0);
    // The swing's actor may no longer be found; then no event is sent, but the hero is freed all
    // the same.
    if (Actor* swing = AIUtils::getActor(m_swingLatchActor)) {
        Bor_EventSwingDetach detach;
        if (m_actor)
            detach.setSender(m_actor->getRef());
        swing->onEvent(&detach);
    }
    // Cleared last, because the actor to be told about the detach is found through it.
    m_swingLatchActor = ObjectRef();
}

} // namespace ZOK
