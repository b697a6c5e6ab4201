#pragma once
// Shared by the trajectory tests: node actors in the link tests' world,
// each with a link component and a node component, linked by tagged
// entries that the link manager indexes.
#include <cstdio>
#include <string>

#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/sequence/TrajectorySegment.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace trajtest {

using namespace ZOK;

class TrajectoryFixture : public linktest::LinkFixture {
protected:
    // A loaded node at pos whose x scale (its corner radius) is radius.
    TrajectoryNodeComponent* node(const char* name, Vec3d pos, f32 radius = 1.f,
                                  const TrajectoryNodeComponent_Template* tpl = nullptr) {
        Actor* a = actor(*m_root, name);
        a->setPos(pos);
        a->setScale(Vec2d(radius, radius));
        LinkComponent* link = makeLink(a);
        TrajectoryNodeComponent* n = new TrajectoryNodeComponent();
        n->setTemplate(tpl ? tpl : &m_nodeTpl);
        a->addComponent(n);
        link->onActorLoaded(Pickable::HotReload_None);
        n->onActorLoaded(Pickable::HotReload_None);
        return n;
    }
    // An entry from one node to the other, indexed by the link manager.
    ChildEntry& link(TrajectoryNodeComponent* from, TrajectoryNodeComponent* to) {
        ChildEntryList& children = from->getLinkComponent()->getChildren();
        children.push_back(ChildEntry(ObjectPath(to->getActor()->getUserFriendly().cStr())));
        m_links->addLink(from->getActor()->getRef(), to->getActor()->getRef());
        return children.back();
    }
    static ChildEntry& tag(ChildEntry& entry, u32 name, const char* value) {
        entry.addTag(StringID(name), String8(value));
        return entry;
    }
    static std::string typeText(u32 type) {
        char text[16];
        std::snprintf(text, sizeof(text), "0x%08X", type);
        return text;
    }

    TrajectoryNodeComponent_Template m_nodeTpl;
};

} // namespace trajtest
