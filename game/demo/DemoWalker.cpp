/*
 * Gives an actor a flat collision polyline to be walked on, and describes walkers as text. The
 * ground is built once when its actor loads, then enters and leaves the physics world as the actor
 * becomes active and inactive. The text functions only read: they ask the walker's mover for its
 * edge and polyline, measure the ground left on it, and append behaviour and animation to one
 * fixed buffer, where text that does not fit is cut off.
 */
#include "game/demo/DemoWalker.h"

#include "game/demo/DemoAI.h"

#include <cstdio>
#include <cstring>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoComponents.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

DemoGroundComponent::~DemoGroundComponent() { delete m_polyline; }

// A repeated load keeps the existing polyline, so a changed half width or actor position is not
// picked up by it.
void DemoGroundComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor || m_polyline)
        return;
    const DemoGroundComponent_Template* tpl = DynamicCast<DemoGroundComponent_Template>(m_template);
    const f32 half = tpl ? tpl->m_halfWidth : 20.f;
    const Vec2d at = m_actor->get2DPos();
    m_polyline = new (MemoryId::mId_Physics) PolyLine();
    // The points are world positions, left to right. With the actor at (5, -1) and a half width of
    // 20 they are (-15, -1), (5, -1) and (25, -1), which makes two edges that meet at the actor.
    m_polyline->addPoint(at + Vec2d(-half, 0.f));
    m_polyline->addPoint(at);
    m_polyline->addPoint(at + Vec2d(half, 0.f));
    m_polyline->setOwnerActor(m_actor);
    m_polyline->forceRecomputeData();
}

void DemoGroundComponent::onBecomeActive() {
    ZOK_ASSERT_MSG(PhysWorld::instance(), "the singletons record makes the physics world");
    if (!m_polyline || !PhysWorld::instance())
        return;
    // Done only while the polyline has no body; a later activation goes straight to registering.
    if (!m_polyline->getPhysBody())
        m_polyline->onAddedToScene(m_actor ? m_actor->getScene() : nullptr);
    m_polyline->registerPhysic();
}

// The polyline itself is kept, ready for the next activation.
void DemoGroundComponent::onBecomeInactive() {
    if (m_polyline)
        m_polyline->unregisterPhysic();
}

// The base's fields go first; the order is part of the data's layout.
void DemoGroundComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_halfWidth);
}

ActorComponent* DemoGroundComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DemoGroundComponent();
}

namespace {

// The animation, its frame and the patches it drew: " walk 12 6 patches".
void appendAnimation(const Actor& walker, char* text, u32 size) {
    // The text must already be terminated, as writing starts at its end. Nothing is added without
    // a mesh scene, a playing animation or frame information; the last check also guards the read
    // of the first frame entry below.
    const AnimLightComponent* anim = walker.GetComponent<AnimLightComponent>();
    const AnimMeshScene* scene = anim ? anim->getMeshScene() : nullptr;
    if (!scene || anim->getSubAnimsToPlayCount() == 0 || scene->m_animation.m_frameInfo.empty())
        return;
    // Identifiers keep no text: the demo's one animation is named here.
    const StringID name = anim->getCurrentAnimName();
    char id[16];
    std::snprintf(id, sizeof(id), "%08x", name.getId());
    const u32 used = u32(std::strlen(text));
    std::snprintf(text + used, size - used, " %s %d %u patches", name == StringID("walk") ? "walk" : id,
                  int(scene->m_animation.m_frameInfo[0].m_frame), scene->m_patches.m_patches.size());
}

// The ground left ahead of the walker in its walking direction (its mover's,
// else its look) along its edge and the edges after it, up to a drop.
f32 groundAhead(const Actor& walker, const StickToPolylinePhysComponent& mover, PolyLine* polyline) {
    // Without an edge or a polyline there is nothing to measure and the answer is 0.
    const PolyLineEdge* edge = mover.getStickedEdge();
    if (!polyline || !edge)
        return 0.f;
    const DemoMoverComponent* walk = walker.GetComponent<DemoMoverComponent>();
    const f32 heading = walk ? f32(walk->getDirection()) : AIUtils::getLookDir(&walker).x;
    // An edge may run against the walk: with an edge direction of x 1 and a heading of -1 the
    // product is -1, so the distance is measured backward. With both at -1 it is 1, so forward.
    const int backward = edge->getDirection().x * heading < 0.f ? 1 : 0;
    Vec2d gravity = mover.getCurrentGravityDir();
    // A zero gravity has no direction to measure with, so straight down stands in for it.
    if (gravity.sqrnorm() == 0.f)
        gravity = Vec2d(0.f, -1.f);
    return AIUtils::getRemainingDistanceOnEdge(walker.get2DPos(), gravity, polyline, mover.getStickedEdgeIndex(),
                                               backward, 0.f, 0.f);
}

} // namespace

String8 demoWalkerFrameText(const Actor& walker) {
    char text[128];
    const Vec3d& p = walker.getPos();
    const StickToPolylinePhysComponent* mover = walker.GetComponent<StickToPolylinePhysComponent>();
    if (!mover)
        std::snprintf(text, sizeof(text), "walker %.2f %.2f no mover", p.x, p.y);
    else if (mover->getStickedEdge()) {
        // A frieze's collision polyline is named after its frieze.
        PolyLine* polyline = mover->getStickedPolyline();
        // A polyline without a frieze, such as the ground component's, has its edge shown without
        // a name.
        const Frise* frieze = polyline ? polyline->getOwnerFrise() : nullptr;
        if (frieze)
            std::snprintf(text, sizeof(text), "walker %.2f %.2f on edge %u of %s", p.x, p.y,
                          mover->getStickedEdgeIndex(), frieze->getUserFriendly().cStr());
        else
            std::snprintf(text, sizeof(text), "walker %.2f %.2f on edge %u", p.x, p.y, mover->getStickedEdgeIndex());
        // Added after either form of the edge text, so both end with the distance and the
        // behaviour.
        const u32 used = u32(std::strlen(text));
        std::snprintf(text + used, sizeof(text) - used, ", %.2f ahead%s", groundAhead(walker, *mover, polyline),
                      demoAIBehaviorText(walker).cStr());
    } else
        std::snprintf(text, sizeof(text), "walker %.2f %.2f in the air", p.x, p.y);
    // Runs for all three cases, so a walker in the air or without a mover still shows its
    // animation.
    appendAnimation(walker, text, sizeof(text));
    return String8(text);
}

// Walkers are recognised by their template path, not by name or component. A null scene gives
// "walkers on screen 0 of 0".
String8 demoWalkersOnScreenText(const Scene* scene) {
    u32 walkers = 0, onScreen = 0;
    if (scene) {
        const Path walkerPath(demo::WalkerTemplatePath);
        for (const Actor* actor : scene->getActors()) {
            if (!actor || actor->getTemplatePathRef() != walkerPath)
                continue;
            ++walkers;
            // A walker without a camera subject still counts in the total, but not as on screen.
            const CameraSubjectComponent* subject = actor->GetComponent<CameraSubjectComponent>();
            if (subject && subject->isSubjectOnScreen(0))
                ++onScreen;
        }
    }
    char text[48];
    std::snprintf(text, sizeof(text), "walkers on screen %u of %u", onScreen, walkers);
    return String8(text);
}

} // namespace ZOK
