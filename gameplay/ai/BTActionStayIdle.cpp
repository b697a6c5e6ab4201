/*
 * Sorts the actor into one of three idle states from the regions around it and the edge it sticks
 * to, and switches animation when the result differs from m_idleState. init looks up the
 * components, validate refuses the node without them, onActivate sets the first state and update
 * keeps it current. On a timer, update also calls checkAvoidance, which finds neighbours through
 * the phantom shape and pushes the controller's move input away from them.
 */
#include "gameplay/ai/BTActionStayIdle.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

void BTActionStayIdle_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    // No field names are passed, so the order of these calls is the record layout. Moving one
    // shifts the values read for the others.
    serializer->Serialize(nullptr, m_idleAnim);
    serializer->Serialize(nullptr, m_swimAnim);
    serializer->Serialize(nullptr, m_fallAnim);
    serializer->Serialize(nullptr, m_avoidDistance);
}

BTNode* BTActionStayIdle_Template::createBTNode() const { return new (MemoryId::mId_System) BTActionStayIdle(); }

u32 BTActionStayIdle_Template::getNodeClassCRC() const { return BTActionStayIdle::GetClassCRCStatic(); }

void BTActionStayIdle::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    Actor* actor = getActor();
    // Without an actor the pointers become null, which validate then turns into a refusal.
    m_mover = actor ? actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    m_animComponent = actor ? actor->GetComponent<AnimLightComponent>() : nullptr;
    m_controller = actor ? actor->GetComponent<GroundAIControllerComponent>() : nullptr;
    m_phantom = actor ? actor->GetComponent<PhantomComponent>() : nullptr;
}

bool BTActionStayIdle::validate(Actor*) const { return m_mover && m_animComponent && m_controller && m_phantom; }

// Water is tested before the edge, so an actor stuck to an edge inside a "Swim" region still gets
// 2. The first matching region wins. swim is emptied at the start and filled just for result 2.
int BTActionStayIdle::computeState(ObjectRef& swim) const {
    swim = ObjectRef();
    Actor* actor = getActor();
    if (actor) {
        AIUtils::PolylineRegionList regions;
        AIUtils::getPolylineRegions(DepthRange(actor->getDepth()), actor->get2DPos(), regions);
        static const StringID s_swim("Swim");
        for (u32 i = 0; i < regions.size(); ++i)
            if (regions[i].m_regionType == s_swim) {
                swim = regions[i].m_polyline;
                return 2;
            }
    }
    // A missing mover counts as having no edge and gives 1.
    return m_mover && m_mover->getStickedEdge() ? 0 : 1;
}

void BTActionStayIdle::playStateAnim(int state) {
    const BTActionStayIdle_Template* tpl = DynamicCast<BTActionStayIdle_Template>(m_template);
    if (!tpl || !m_animComponent)
        return;
    // A state other than 2 or 0 takes the fall animation. An invalid id leaves the current
    // animation playing.
    const StringID& anim = state == 2 ? tpl->m_swimAnim : (state == 0 ? tpl->m_idleAnim : tpl->m_fallAnim);
    if (anim.isValid())
        m_animComponent->setAnim(anim, 0xFFFFFFFFu);
}

// Plays the animation without comparing states, since another action may have set a different one
// in the meantime.
void BTActionStayIdle::onActivate() {
    ObjectRef swim;
    m_idleState = computeState(swim);
    playStateAnim(m_idleState);
}

bool BTActionStayIdle::update(float dt) {
    m_avoidTimer -= dt;
    // While m_avoiding is set the check runs at every update, whatever the timer says, so the step
    // aside is renewed or dropped as soon as the neighbour's place changes. The random part of the
    // delay keeps several actors from checking in step.
    if (m_avoidTimer <= 0.f || m_avoiding) {
        m_avoidTimer = 0.5f + 0.3f * Seeder::getSharedSeeder().GetFloat();
        checkAvoidance();
    }
    ObjectRef swim;
    const int state = computeState(swim);
    // Runs just in the update where the state changes, so the animation is not restarted each
    // frame. Entering water also hands the controller the polyline and its surface edge.
    if (state != m_idleState) {
        playStateAnim(state);
        Actor* actor = getActor();
        PolyLine* water = AIUtils::getPolyLine(swim);
        if (state == 2 && water && actor && m_mover && m_controller) {
            u32 surfaceEdge = 0xFFFFFFFFu, closestEdge = 0xFFFFFFFFu;
            f32 surfaceRatio = 0.f, closestRatio = 0.f;
            int nearSurface = 0, inside = 0;
            AIUtils::getSwimingPolylineData(water, actor->getPos(), m_mover->getCurrentGravityDir(), 1.f, surfaceEdge,
                                            surfaceRatio, nearSurface, closestEdge, closestRatio, inside);
            m_controller->setSwimingPolylineData(swim, surfaceEdge, surfaceRatio, nearSurface);
        }
        m_idleState = state;
    }
    return true;
}

void BTActionStayIdle::checkAvoidance() {
    // Cleared first, so the early return below also ends a step aside that was in progress.
    m_avoiding = 0;
    const BTActionStayIdle_Template* tpl = DynamicCast<BTActionStayIdle_Template>(m_template);
    Actor* actor = getActor();
    PhysWorld* world = PhysWorld::instance();
    PhysPhantom* phantom = m_phantom ? m_phantom->getPhantom() : nullptr;
    if (!tpl || !actor || !world || !phantom || !phantom->getShape() || !m_mover || !m_controller)
        return;
    PhysContactsContainer contacts;
    // Start and end position are the same: the shape is tested where it stands, without a sweep.
    world->collidePhantoms(phantom->getPos(), phantom->getPos(), actor->getAngle(), phantom->getShape(),
                           actor->getDepth(), ECollisionFilter(4), contacts);
    const Vec2d g = m_mover->getCurrentGravityDir();
    // Gravity turned by 90 degrees gives the ground direction: gravity (0, -1) gives (1, 0). Dot
    // products with it are positions along the ground, so the test also works under turned
    // gravity.
    const Vec2d ref(-g.y, g.x);
    const f32 m = ref.dot(actor->get2DPos());
    bool ahead = false;
    bool behind = false;
    for (u32 i = 0; i < contacts.size(); ++i) {
        Actor* other = AIUtils::getActor(contacts[i].m_owner);
        if (!other || other == actor)
            continue;
        const f32 o = ref.dot(other->get2DPos());
        // With m_avoidDistance 0.4, an actor at 2.0 and a neighbour at 2.3 are 0.3 apart, so the
        // neighbour counts and is ahead. Height differences play no part.
        if (std::fabs(m - o) > tpl->m_avoidDistance)
            continue;
        // The neighbour fills in the query itself. One that has no stuck edge, or whose speed is
        // not exactly zero, is passed over.
        EventQueryPhysicsData query;
        other->onEvent(&query);
        if (query.getStuckEdgeIndex() == 0xFFFFFFFFu || query.getSpeed().x != 0.f || query.getSpeed().y != 0.f)
            continue;
        (o > m ? ahead : behind) = true;
        // With neighbours on both sides a step would lead into one of them, so the flag set by the
        // first is taken back and no input is sent.
        if (ahead && behind) {
            m_avoiding = 0;
            return;
        }
        m_avoiding = 1;
    }
    if (m_avoiding) {
        // Exactly one of the two flags is set here. A neighbour at the same ground position counts
        // as behind, so the actor moves along ref.
        const Vec2d move = behind ? ref : ref * -1.f;
        m_controller->setMoveInputs(move);
    }
}

} // namespace ZOK
