#include "tools/demo_data/sections/abyss/DemoAbyssChase.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/swarms/Bor_SwarmChaseAIComponent.h"
#include "game/swarms/Bor_SwarmChaseNodeComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"

namespace ZOK {
namespace demoabyss {
namespace chase {

namespace {

std::vector<u8> swarmBytes() {
    Bor_SwarmChaseAIComponent_Template* t = Bor_SwarmChaseAIComponent_Template::CreateNewObjectStatic();
    t->m_atlasPath = Path(demo::LampTexturePath);
    t->m_objectCount = ObjectCount;
    t->m_objectSize = 0.35f;
    t->m_speedMin = SpeedMin;
    t->m_speedMax = SpeedMax;
    t->m_cameraLeadDistance = LeadDistance;
    return demorecords::templateBytes({t, LinkComponent_Template::CreateNewObjectStatic()});
}

std::vector<u8> nodeBytes() {
    return demorecords::templateBytes({Bor_SwarmChaseNodeComponent_Template::CreateNewObjectStatic(),
                                       LinkComponent_Template::CreateNewObjectStatic()});
}

std::vector<u8> triggerBytes() {
    return demorecords::templateBytes(
        {demoPlayerBox(Vec2d(0.5f, 2.f)), demoChildTrigger(), LinkComponent_Template::CreateNewObjectStatic()});
}

std::vector<u8> doorBytes() {
    return demorecords::templateBytes({demoPlayerBox(Vec2d(0.5f, 1.5f)), demoSelfTrigger()});
}

std::vector<File> rowFiles() {
    return {{SwarmTemplatePath, swarmBytes()},
            {NodeTemplatePath, nodeBytes()},
            {TriggerTemplatePath, triggerBytes()},
            {DoorTemplatePath, doorBytes()}};
}

std::vector<const char*> rowDependencies() {
    return {SwarmTemplatePath, NodeTemplatePath, TriggerTemplatePath, DoorTemplatePath};
}

// One link of a node: the node it goes to and its tags.
struct NodeLink {
    const char* to;
    std::vector<std::pair<const char*, const char*>> tags;
};

LinkComponent* links(std::initializer_list<NodeLink> to) {
    LinkComponent* l = LinkComponent::CreateNewObjectStatic();
    for (const NodeLink& n : to) {
        ChildEntry e{ObjectPath(n.to)};
        for (const auto& [tag, value] : n.tags)
            e.addTag(StringID(tag), String8(value));
        l->getChildren().push_back(e);
    }
    return l;
}

void node(Scene& level, const char* name, const Vec2d& at, f32 width, std::initializer_list<NodeLink> to) {
    Actor* a = demoplace::actor(level, name, NodeTemplatePath, at, {links(to)});
    a->setLocalInitialScale(Vec2d(width, 1.f));
}

void place(Scene& level, f32 x) {
    const f32 y = GroundY + 1.2f;
    // The path: the start behind the trigger, a branch at n1 into an upper
    // and a lower way, a spawn link from n1 to a node above, all meeting
    // again at n3, where the path and the leader's chain end. The leader's
    // link from n1 (to the upper way) is a link of its own, tagged "critic":
    // the pools' graph leaves such links out.
    node(level, "abyss_chase_n0", Vec2d(x + 0.5f, y), 1.f, {{"abyss_chase_n1", {}}});
    node(level, "abyss_chase_n1", Vec2d(x + 9.f, y), 1.2f,
         {{"abyss_chase_n2a", {}},
          {"abyss_chase_n2b", {}},
          {"abyss_chase_t", {{"trigger", "15"}}},
          {"abyss_chase_n2a", {{"critic", "1"}}}});
    node(level, "abyss_chase_n2a", Vec2d(x + 17.f, y + 1.5f), 1.f, {{"abyss_chase_n3", {}}});
    node(level, "abyss_chase_n2b", Vec2d(x + 17.f, y - 0.4f), 0.8f, {{"abyss_chase_n3", {}}});
    node(level, "abyss_chase_t", Vec2d(x + 13.f, y + 4.f), 0.8f, {{"abyss_chase_n3", {}}});
    node(level, "abyss_chase_n3", Vec2d(x + 26.f, y), 1.2f, {});
    demoplace::actor(level, SwarmName, SwarmTemplatePath, Vec2d(x + 0.5f, y), {links({{"abyss_chase_n0", {}}})});
    demoplace::actor(level, TriggerName, TriggerTemplatePath, Vec2d(x + TriggerX, GroundY + 1.f),
                     {links({{SwarmName, {}}})});
    demoplace::actor(level, DoorName, DoorTemplatePath, Vec2d(x + DoorX, GroundY + 1.5f));
}

// Straight through at full speed (the stick held right from before).
const char Script[] = "0 0 stick 1 0\n";

} // namespace

Row row() {
    return {"chase",       Width,
            Floor::Ground, &place,
            &rowFiles,     &rowDependencies,
            Script,        u32(Width / HeroWalkSpeed * 1000.f)};
}

} // namespace chase
} // namespace demoabyss
} // namespace ZOK
