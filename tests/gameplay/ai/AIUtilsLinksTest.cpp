// The AI utilities on an actor's links and bound children: link entries
// resolved relative to the owner, filtered by object type and by tag, and
// the bound children that still resolve.
#include <gtest/gtest.h>

#include "engine/frieze/Frise.h"
#include "gameplay/ai/AIUtils.h"
#include "tests/gameplay/components/LinkTestSupport.h"

namespace aiutilslinkstest {

using namespace ZOK;
using namespace linktest;

class AIUtilsLinksTest : public LinkFixture {};

TEST_F(AIUtilsLinksTest, LinkIteratorsVisitEachEntryOnceByTypeAndTag) {
    Frise* frieze = addTo(*m_root, new Frise());
    frieze->setUserFriendly(String8("ground"));
    LinkComponent* link = makeLink(m_owner);
    const StringID hunt("hunt");
    // a (tagged), a missing name, the frieze, b (tagged), c, inner of the room.
    link->getChildren().push_back(ChildEntry(rel("a")));
    link->getChildren().back().addTag(hunt, String8("1"));
    link->getChildren().push_back(ChildEntry(rel("ghost")));
    link->getChildren().push_back(ChildEntry(rel("ground")));
    link->getChildren().push_back(ChildEntry(rel("b")));
    link->getChildren().back().addTag(hunt, String8("0"));
    link->getChildren().push_back(ChildEntry(rel("c")));
    link->getChildren().push_back(ChildEntry(rel("room|inner")));

    AIUtils::LinkIterator actors(link);
    std::vector<Actor*> seen;
    while (Actor* a = actors.getNextRelativeActor())
        seen.push_back(a);
    EXPECT_EQ(seen, (std::vector<Actor*>{m_a, m_b, m_c, m_inner}));
    EXPECT_EQ(actors.m_index, 6u);
    EXPECT_EQ(actors.getNextRelativeActor(), nullptr) << "stays at the end";

    AIUtils::LinkIterator friezes(link);
    EXPECT_EQ(friezes.getNextRelativeFrise(), frieze);
    EXPECT_EQ(friezes.m_index, 3u) << "moved past the entries it looked at";
    EXPECT_EQ(friezes.getNextRelativeFrise(), nullptr);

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
    ASSERT_EQ(m_owner->getBindHandler().getChildCount(), 2u);
    AIUtils::ActorBindIterator it(m_owner);
    std::vector<BaseObject*> seen;
    while (BaseObject* child = it.getNextChild())
        seen.push_back(child);
    EXPECT_EQ(seen, (std::vector<BaseObject*>{m_a, m_b}));
    EXPECT_EQ(it.m_index, 2u);
    AIUtils::ActorBindIterator none(nullptr);
    EXPECT_EQ(none.getNextChild(), nullptr);
}

} // namespace aiutilslinkstest
