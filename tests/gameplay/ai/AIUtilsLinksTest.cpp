// The AI utilities on an actor's links and bound children: link entries
// resolved relative to the owner, filtered by object type and by tag, the
// bound children, friezes told of bound actors, alpha through sub-scenes,
// always-active actors and link boxes.
#include <gtest/gtest.h>

#include "engine/display/GraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/frieze/Frise.h"
#include "gameplay/ai/AIUtils.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace aiutilslinkstest {

using namespace ZOK;
using namespace linktest;

class AIUtilsLinksTest : public LinkFixture {};

// An entry is a path resolved from the owner, and one that leads to nothing or to the other kind
// of object is passed over without ending the walk. A null result therefore means that the entries
// have run out.
TEST_F(AIUtilsLinksTest, LinkIteratorsVisitEachEntryOnceByTypeAndTag) {
    Frise* frieze = addTo(*m_root, new Frise());
    // The frieze needs this name, as the "ground" entry below finds it by path.
    frieze->setUserFriendly(String8("ground"));
    LinkComponent* link = makeLink(m_owner);
    const StringID hunt("hunt");
    // a (tagged), a missing name, the frieze, b (tagged), c, inner of the room.
    link->getChildren().push_back(ChildEntry(rel("a")));
    link->getChildren().back().addTag(hunt, String8("1"));
    link->getChildren().push_back(ChildEntry(rel("ghost")));
    link->getChildren().push_back(ChildEntry(rel("ground")));
    link->getChildren().push_back(ChildEntry(rel("b")));
    // The value "0" is deliberate input for the filter: b still counts as tagged, because the
    // tag's presence decides and not its value.
    link->getChildren().back().addTag(hunt, String8("0"));
    link->getChildren().push_back(ChildEntry(rel("c")));
    link->getChildren().push_back(ChildEntry(rel("room|inner")));

    AIUtils::LinkIterator actors(link);
    std::vector<Actor*> seen;
    while (Actor* a = actors.getNextRelativeActor())
        seen.push_back(a);
    EXPECT_EQ(seen, (std::vector<Actor*>{m_a, m_b, m_c, m_inner}));
    // Six entries were looked at for four actors: the index counts entries, not results.
    EXPECT_EQ(actors.m_index, 6u);
    EXPECT_EQ(actors.getNextRelativeActor(), nullptr) << "stays at the end";

    AIUtils::LinkIterator friezes(link);
    EXPECT_EQ(friezes.getNextRelativeFrise(), frieze);
    // The frieze is entry 2, so the index rests at 3; the next call goes on from there through b,
    // c and inner and finds no other frieze.
    EXPECT_EQ(friezes.m_index, 3u) << "moved past the entries it looked at";
    EXPECT_EQ(friezes.getNextRelativeFrise(), nullptr);

    // With exclude 0 the filter keeps the tagged actors, with 1 the untagged ones. The missing
    // name and the frieze turn up in neither list.
    struct Case {
        int exclude;
        std::vector<Actor*> want;
    } cases[] = {{0, {m_a, m_b}}, {1, {m_c, m_inner}}};
    for (const Case& c : cases) {
        AIUtils::LinkIterator it(link);
        std::vector<Actor*> got;
        while (Actor* a = it.getNextRelativeActorTagFilter(hunt, c.exclude))
            got.push_back(a);
        EXPECT_EQ(got, c.want) << "exclude " << c.exclude;
    }
    AIUtils::LinkIterator none(nullptr);
    EXPECT_EQ(none.getNextRelativeActor(), nullptr);
}

TEST_F(AIUtilsLinksTest, BindIteratorVisitsTheBoundChildrenInOrder) {
    m_a->createParentBind(0, m_owner, ActorBind::Root, 0, 0, 0, 0);
    m_b->createParentBind(0, m_owner, ActorBind::Root, 0, 0, 0, 0);
    // Stops here if a bind was refused, since the order checked below would then mean nothing.
    ASSERT_EQ(m_owner->getBindHandler().getChildCount(), 2u);
    AIUtils::ActorBindIterator it(m_owner);
    std::vector<BaseObject*> seen;
    while (BaseObject* child = it.getNextChild())
        seen.push_back(child);
    EXPECT_EQ(seen, (std::vector<BaseObject*>{m_a, m_b}));
    // The loop made three calls for two children; the last one returned null and left the index at
    // the end.
    EXPECT_EQ(it.m_index, 2u);
    AIUtils::ActorBindIterator none(nullptr);
    EXPECT_EQ(none.getNextChild(), nullptr);
}

TEST_F(AIUtilsLinksTest, BoundFriezesListenOnceAndLetGo) {
    Frise* first = addTo(*m_room, new Frise());
    Frise* second = addTo(*m_room, new Frise());
    ASSERT_EQ(m_room->getFriezes().size(), 2u);
    // The friezes are not bound themselves: they are reached through the actor that holds their
    // sub-scene, which is what gets bound to the owner.
    SubSceneActor* holder = m_room->getSubSceneActorHolder();
    holder->createParentBind(0, m_owner, ActorBind::Root, 0, 0, 0, 0);
    m_a->createParentBind(0, m_owner, ActorBind::Root, 0, 0, 0, 0); // no sub-scene: passed over
    const ObjectRef other(0x4242);
    first->getEventListeners().push_back(other);
    AIUtils::addListenersToBoundFrises(m_owner);
    AIUtils::addListenersToBoundFrises(m_owner);
    for (Frise* f : {first, second})
        EXPECT_EQ(f->getEventListeners().find(m_owner->getRef()) >= 0, true);
    EXPECT_EQ(first->getEventListeners().size(), 2u) << "added once";
    EXPECT_EQ(second->getEventListeners().size(), 1u);
    // One removal undoes both calls above, because the second added nothing. It takes out the
    // owner's ref alone, so the other listener stays.
    AIUtils::removeListenersToBoundFrises(m_owner);
    EXPECT_EQ(first->getEventListeners().size(), 1u);
    EXPECT_EQ(first->getEventListeners()[0], other);
    EXPECT_EQ(second->getEventListeners().size(), 0u);
}

// Fading in, alpha is (start - distance / radius) / length, held between 0 and 1; fading out takes
// one minus that. With start 2.5 and length 2 the near frieze at 1 gets 1.5 / 2 = 0.75, and the
// far actor at 3 falls below 0 and gets 0. Of the rows that fade in, the result is 1 only where
// both have reached full alpha.
TEST_F(AIUtilsLinksTest, RadialAlphaThroughASubScene) {
    Frise* near = addTo(*m_room, new Frise());
    near->set2DPos(Vec2d(1, 0));
    Actor* far = m_inner;
    far->set2DPos(Vec2d(3, 0));
    // An actor's alpha is read from its graphic component, a frieze's from the frieze itself.
    GraphicComponent* graphic = new GraphicComponent();
    far->addComponent(graphic);
    SubSceneActor* holder = m_room->getSubSceneActorHolder();
    struct Case {
        f32 radius, start, length;
        int fadeIn;
        i32 want;
        f32 wantNear, wantFar;
        const char* what;
    } cases[] = {
        {1.f, 2.f, 1.f, 1, 0, 1.f, 0.f, "the far actor has not reached 1"},
        {1.f, 2.f, 1.f, 0, 0, 0.f, 1.f, "fading out"},
        {1.f, 4.f, 1.f, 1, 1, 1.f, 1.f, "both inside"},
        {1.f, 2.5f, 2.f, 1, 0, 0.75f, 0.f, "within the band"},
        {1.f, 2.f, 0.f, 1, 0, 1.f, 0.f, "no band: a disc of start x radius"},
        {0.f, 2.f, 1.f, 1, 0, 0.f, 0.f, "no radius: only the centre"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AIUtils::setRadialAlpha(holder, Vec2d(0, 0), c.radius, c.start, c.length, c.fadeIn), c.want)
            << c.what;
        EXPECT_FLOAT_EQ(near->getAlpha(), c.wantNear) << c.what;
        EXPECT_FLOAT_EQ(graphic->getAlpha(), c.wantFar) << c.what;
    }
    // The last row left this actor at alpha 0, so the 1 checked next has to come from this call.
    EXPECT_EQ(AIUtils::setRadialAlpha(far, Vec2d(3, 0), 1.f, 1.f, 1.f, 1), 1) << "at the centre";
    EXPECT_FLOAT_EQ(graphic->getAlpha(), 1.f);
    // With nothing to fade the answer is 1, finished, so a caller that waits for 1 does not hang
    // on such an actor or on null.
    EXPECT_EQ(AIUtils::setRadialAlpha(m_a, Vec2d(0, 0), 1.f, 1.f, 1.f, 1), 1) << "no graphic component";
    EXPECT_EQ(AIUtils::setRadialAlpha(nullptr, Vec2d(0, 0), 1.f, 1.f, 1.f, 1), 1);

    AIUtils::setAlpha(near, 0.25f);
    AIUtils::setAlpha(far, 0.5f);
    EXPECT_FLOAT_EQ(near->getAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(graphic->getAlpha(), 0.5f);
}

TEST_F(AIUtilsLinksTest, AlwaysActiveActorsAndLinkBoxes) {
    Scene* scene = m_a->getScene();
    ASSERT_NE(scene, nullptr);
    AIUtils::setAlwaysActive(m_a, 1);
    // The repeat must not add a second entry: the list stays at one, and a single switch-off is
    // enough to clear it.
    AIUtils::setAlwaysActive(m_a, 1);
    EXPECT_TRUE(scene->isAlwaysActiveActor(m_a));
    EXPECT_EQ(scene->getAlwaysActiveActors().size(), 1u);
    AIUtils::setAlwaysActive(m_a, 0);
    EXPECT_FALSE(scene->isAlwaysActiveActor(m_a));
    AIUtils::setAlwaysActive(nullptr, 1);

    LinkComponent* link = makeLink(m_owner);
    link->getChildren().push_back(ChildEntry(rel("a")));
    link->getChildren().push_back(ChildEntry(rel("ghost")));
    m_a->set2DPos(Vec2d(5, 0));
    // Placed at (5, 0), this box covers (4, -1) to (6, 2) in the world.
    m_a->setRelativeAABB(AABB(Vec2d(-1, -1), Vec2d(1, 2)));
    AIUtils::growAABB(link);
    EXPECT_EQ(m_a->getAABB().m_max, Vec2d(6, 2)) << "the child's box is refreshed";
    // The child's world corners are compared with a box relative to the owner, so these checks
    // count on the owner standing at the origin. The lower x bound of 0 shows that the box grew
    // from there to the child and did not just move onto it.
    const AABB& grown = m_owner->getRelativeAABB();
    EXPECT_LE(grown.m_min.x, 0.f);
    EXPECT_GE(grown.m_max.x, 6.f);
    EXPECT_GE(grown.m_max.y, 2.f);
    EXPECT_LE(grown.m_min.y, -1.f);
}

TEST_F(AIUtilsLinksTest, EventsToBoundChildrenAndCollisionSwitches) {
    m_a->createParentBind(0, m_owner, ActorBind::Root, 0, 0, 0, 0);
    m_b->createParentBind(0, m_owner, ActorBind::Root, 0, 0, 0, 0);
    EventGeneric ping;
    AIUtils::sendEventToBoundChildren(m_owner, &ping);
    for (RecordingActor* r : {m_a, m_b})
        EXPECT_EQ(r->count(EventGeneric::GetClassCRCStatic()), 1);
    EXPECT_EQ(m_c->count(EventGeneric::GetClassCRCStatic()), 0) << "not bound";
    AIUtils::sendEventToBoundChildren(nullptr, &ping);

    struct Seen : IEventListener {
        // The cast is unchecked and holds because this listener is registered for that one event
        // class.
        void onEvent(Event* e) override { disable = static_cast<EventDisableCollision*>(e)->getDisable(); }
        // Starts at -1, so a switch whose event never arrives matches neither 0 nor 1.
        i32 disable = -1;
    } seen;
    m_c->registerEvent(EventDisableCollision::GetClassCRCStatic(), &seen);
    AIUtils::disableCollision(m_c, 0);
    EXPECT_EQ(seen.disable, 0);
    AIUtils::disableCollision(m_c, 1);
    EXPECT_EQ(seen.disable, 1);
    // The listener lives on this function's stack and the actor belongs to the fixture, so it must
    // be taken off before the function returns.
    m_c->unregisterEvent(EventDisableCollision::GetClassCRCStatic(), &seen);
}

} // namespace aiutilslinkstest
