// Link curves on a recording renderer: one strip per linked child actor in
// link order, children collected and erased, alpha 0 skipped, the hidden
// tag, the 32-child bound, no texture no strip, and the owner's box grown
// over its children.
#include "gameplay/links/LinkCurveComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/ResourceManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/Bytes.h"
#include "tests/engine/display/DisplayTestGFX.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace linkcurvetest {

using namespace ZOK;

// Records each strip it draws, then draws it.
class RecordingCurve : public LinkCurveComponent {
public:
    // Notes the child's end and the alpha before handing all arguments on to the base, so the two
    // vectors grow together and index i in both belongs to the same strip, in the order the strips
    // are drawn. The base call still has to run, as it does the real drawing that the tests count
    // in the z list.
    void drawLink(const Vec3d& parentPos, const Vec2d& parentNormal, const Vec3d& childPos, const Vec2d& childNormal,
                  BezierPatch& patch, f32 alpha) override {
        ends.push_back(childPos);
        alphas.push_back(alpha);
        LinkCurveComponent::drawLink(parentPos, parentNormal, childPos, childNormal, patch, alpha);
    }
    std::vector<Vec3d> ends;
    std::vector<f32> alphas;
};

class LinkCurveTest : public linktest::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        m_resources = new ResourceManager();
        m_tpl.m_texture = Path("fx/link.tga");
        // Each child gets its own position, so a recorded end point is enough to tell which child
        // a strip went to.
        m_a->setPos(Vec3d(4.f, 0.f, 0.f));
        m_b->setPos(Vec3d(0.f, 6.f, 0.f));
        m_c->setPos(Vec3d(-3.f, 0.f, 0.f));
    }
    void TearDown() override {
        // The z list is emptied before the base fixture is torn down, so no strip queued by a test
        // is still in it by then. The resource manager goes last, after its pending operations are
        // flushed.
        m_gfx.getMainZList().ZList_reset();
        LinkFixture::TearDown();
        m_resources->flushPendingOps();
        delete m_resources;
    }
    // Makes the link component first, then the curve, whose onActorLoaded runs once both are on
    // the owner. The children are pushed straight into the list instead of through addChild, so
    // nothing is registered and the owner gets no link event. A null template means the fixture's
    // textured one.
    RecordingCurve* curve(std::initializer_list<const char*> children,
                          const LinkCurveComponent_Template* tpl = nullptr) {
        m_link = makeLink(m_owner);
        for (const char* child : children)
            m_link->getChildren().push_back(ChildEntry(ObjectPath(child)));
        auto* c = new RecordingCurve();
        c->setTemplate(tpl ? tpl : &m_tpl);
        m_owner->addComponent(c);
        c->onActorLoaded(Pickable::HotReload_None);
        return c;
    }
    u32 queued() { return m_gfx.getMainZList().getCount(); }
    // Clears the records and the z list first, so the counts read afterwards are those of a single
    // Draw. The curve's child data is left alone and carries over from one draw to the next.
    void draw(RecordingCurve* c) {
        c->ends.clear();
        c->alphas.clear();
        m_gfx.getMainZList().ZList_reset();
        c->Draw();
    }

    DisplayTestGFX m_gfx;
    ResourceManager* m_resources = nullptr;
    LinkCurveComponent_Template m_tpl;
    LinkComponent* m_link = nullptr;
};

TEST_F(LinkCurveTest, EachLinkedChildGetsAStripWithItsAlpha) {
    RecordingCurve* c = curve({"a", "b", "world/level.isc|c", "nobody"});
    ASSERT_EQ(c->getLinkComponent(), m_link);
    ASSERT_TRUE(c->hasTexture());
    draw(c);
    ASSERT_EQ(c->ends.size(), 2u) << "absolute paths and unresolved children give nothing";
    EXPECT_EQ(c->ends[0], m_a->getPos());
    EXPECT_EQ(c->ends[1], m_b->getPos());
    EXPECT_EQ(queued(), 2u);
    EXPECT_EQ(c->getChildData().size(), 2u);

    // Alpha 0: no strip, the data stays.
    c->setAlpha(ActorRef(m_a), 0.f);
    c->setAlpha(ActorRef(m_c), 0.5f); // never drawn: nothing
    draw(c);
    ASSERT_EQ(c->ends.size(), 1u);
    EXPECT_EQ(c->ends[0], m_b->getPos());
    EXPECT_EQ(c->getChildData().size(), 2u);
    EXPECT_EQ(c->getChildData().count(ActorRef(m_c)), 0u);
    // The first child still has alpha 0 from above, so the only alpha recorded is this 0.25.
    c->setAlpha(ActorRef(m_b), 0.25f);
    draw(c);
    ASSERT_EQ(c->alphas.size(), 1u);
    EXPECT_EQ(c->alphas[0], 0.25f);

    // An unlinked child's data goes at the next draw.
    m_link->getChildren().erase(m_link->getChildren().begin());
    // The erased entry was the one for "a". Of the three left only "b" resolves to a drawn child,
    // hence one data entry.
    draw(c);
    EXPECT_EQ(c->getChildData().size(), 1u);
    EXPECT_EQ(c->getChildData().count(ActorRef(m_a)), 0u);
}

TEST_F(LinkCurveTest, TaggedLinksAreHiddenAndAtMost32ChildrenAreDrawn) {
    RecordingCurve* c = curve({"a"});
    m_link->getChildren().push_back(ChildEntry(ObjectPath("b")));
    m_link->getChildren().back().addTag(StringID(0xE9A02DA4u), String8("false"));
    draw(c);
    ASSERT_EQ(c->ends.size(), 1u) << "the tag hides the link whatever its value";
    EXPECT_EQ(c->ends[0], m_a->getPos());

    // x is the index, so an end point names its child. The hidden "b" takes no place in the bound:
    // "a" plus many0 to many30 make 32, and the last strip ends at x = 30.
    for (int i = 0; i < 40; ++i) {
        const std::string name = "many" + std::to_string(i);
        actor(*m_root, name.c_str())->setPos(Vec3d(f32(i), 1.f, 0.f));
        m_link->getChildren().push_back(ChildEntry(ObjectPath(name)));
    }
    draw(c);
    EXPECT_EQ(c->ends.size(), 32u);
    EXPECT_EQ(c->ends[31], Vec3d(30.f, 1.f, 0.f)) << "a first, then the first 31 of the many";
}

TEST_F(LinkCurveTest, WithoutATextureNothingIsDrawn) {
    // The child "a" resolves as in the other tests, so the missing texture is the only reason for
    // drawing nothing. drawLink is not even called.
    LinkCurveComponent_Template bare;
    RecordingCurve* c = curve({"a"}, &bare);
    EXPECT_FALSE(c->hasTexture());
    draw(c);
    EXPECT_TRUE(c->ends.empty());
    EXPECT_EQ(queued(), 0u);
}

TEST_F(LinkCurveTest, TheUpdateGrowsTheOwnersBoxOverItsChildren) {
    RecordingCurve* c = curve({"a", "b"});
    m_owner->setPos(Vec3d(0.f, 0.f, 0.f));
    // Update alone must grow the box, without a Draw. With the owner at the origin and children at
    // (4, 0) and (0, 6), the maximum has to reach at least (4, 6).
    c->Update(1.f / 60.f);
    const AABB box = m_owner->updateAbsoluteAABB();
    EXPECT_GE(box.m_max.x, 4.f);
    EXPECT_GE(box.m_max.y, 6.f);
}

TEST_F(LinkCurveTest, TheRecordIsThePatchCurvesWithNothingAdded) {
    LinkCurveComponent_Template tpl;
    tpl.m_texture = Path("fx/link.tga");
    PatchCurveComponent_Template base;
    base.m_texture = Path("fx/link.tga");
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    EXPECT_EQ(bytes, testsupport::writeRecord(base));
    LinkCurveComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_texture, Path("fx/link.tga"));
    // Cutting three bytes off the end leaves the record incomplete, and the read has to report it.
    EXPECT_TRUE(testsupport::readRecord(back, testsupport::Bytes(bytes.begin(), bytes.end() - 3)).failed);
}

} // namespace linkcurvetest
