#include "tools/demo_data/sections/friends/DemoFriendsPedestal.h"

#include "core/file/Path.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/demo/DemoFriend.h"
#include "game/demo/DemoFriendsSection.h"
#include "game/friends/Bor_FriendlyBTAIComponent.h"
#include "game/friends/nodes/Bor_BTActionPerformPedestal.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace demofriends {
namespace pedestal {

namespace {

// When the hero, walking from where he punched, jumps toward the top.
constexpr u32 PedestalJumpMs = 500;

// The walker's look as an AnimatedComponent (the node asks for one),
// standing in its idle.
AnimatedComponent_Template* look() { return demowalker::friendLook(demo::FriendIdleAnim); }

// Its tree: the pedestal, its top the walker's "body" bone.
Bor_FriendlyBTAIComponent_Template* mind() {
    Bor_FriendlyBTAIComponent_Template* t = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
    Bor_BTActionPerformPedestal_Template* node = Bor_BTActionPerformPedestal_Template::CreateNewObjectStatic();
    node->m_pedestalAnim = StringID(demo::FriendIdleAnim);
    node->m_jumpAnim = StringID(demowalker::WalkName);
    node->m_pedestalBone = StringID("body");
    node->m_detectionRadius = 0.8f;
    node->m_supportDistance = 1.2f;
    // Under a decider, which activates it (and lets it go when it ends).
    BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
    BTNodeTemplate_Ref ref;
    ref.m_node = node;
    root->m_childRefs.push_back(std::move(ref));
    BTNodeTemplate_Ref top;
    top.m_node = root;
    t->m_behaviorTree.m_root = std::move(top);
    return t;
}

std::vector<u8> templateBytes() {
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    mover->m_radius = 0.5f;
    tpl.add(mover);
    tpl.add(look());
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.5f));
    body->m_collisionFilter = 4;
    tpl.add(body);
    GroundAIControllerComponent_Template* legs = Bor_GroundAIControllerComponent_Template::CreateNewObjectStatic();
    legs->m_walkForce = 8000.f;
    legs->m_walkMaxSpeed = 4.f;
    tpl.add(legs);
    tpl.add(mind());
    return tpl.bytes();
}

std::vector<File> files() { return {{demo::PedestalFriendTemplatePath, templateBytes()}}; }

void place(Scene& level) {
    demoplace::actor(level, demo::PedestalFriendName, demo::PedestalFriendTemplatePath,
                     Vec2d(demo::PedestalFriendX, demo::PedestalFriendY), {AnimatedComponent::CreateNewObjectStatic()});
    level.getDependencyPaths().push_back(Path(demo::PedestalFriendTemplatePath));
}

// Right toward the friend, a jump that comes down on its top, a pause on
// it, then a jump off to the right.
std::string script(u32 startMs) {
    auto at = [&](u32 ms, const char* line) { return std::to_string(startMs + ms) + " 0 " + line + "\n"; };
    return at(0, "stick 1 0") + at(PedestalJumpMs, "buttons 0x0800") + at(PedestalJumpMs + 300, "buttons 0") +
           at(PedestalJumpMs + 500, "stick 0 0") + at(1500, "buttons 0x0800") + at(1600, "stick 1 0") +
           at(1800, "buttons 0") + at(2100, "stick 0 0");
}

} // namespace

Row row() { return {"the pedestal friend", files, place, script, 2200}; }

} // namespace pedestal
} // namespace demofriends
} // namespace ZOK
