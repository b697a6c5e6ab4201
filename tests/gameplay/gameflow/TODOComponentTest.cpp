// The to-do note: its defaults and placed record, colour packing, the text
// box it fills, enabling by the box being on screen against a known
// projection, and EventActivate freezing and resuming it.
#include "gameplay/gameflow/TODOComponent.h"

#include <gtest/gtest.h>

#include "../../support/Bytes.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/events/EventActivate.h"
#include "gameplay/ui/UITextBox.h"
#include "support/ComponentLoading.h"

namespace todocomponenttest {

using namespace ZOK;

// A renderer whose view and projection are the identity: a world point
// (x, y) lands at ((1 + x) W / 2, (1 - y) H / 2) on a W x H screen.
class IdentityGFX : public GFXAdapter {
public:
    IdentityGFX() {
        m_viewProj.setIdentity();
        setResolution(640, 480);
    }
};

class TODOComponentTest : public ::testing::Test {
protected:
    TODOComponent* note() {
        TODOComponent* n = zoktest::addLoadedComponent<TODOComponent>(m_actor, m_tpl);
        m_text.setRelativeAABB(AABB(Vec2d(-100.f, -50.f), Vec2d(100.f, 50.f)));
        m_box = UITextBox::CreateNewObjectStatic();
        m_text.addComponent(m_box);
        n->setTextActor(ActorRef(&m_text));
        return n;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    IdentityGFX m_gfx;
    Actor m_actor;
    Actor m_text;
    UITextBox* m_box = nullptr;
    TODOComponent_Template m_tpl;
};

TEST_F(TODOComponentTest, DefaultsAndPlacedRecord) {
    TODOComponent n;
    EXPECT_EQ(n.m_visible, 1);
    EXPECT_EQ(n.m_width, 200.f);
    EXPECT_EQ(n.m_height, 100.f);
    EXPECT_EQ(n.m_textSize, 25.f);
    EXPECT_EQ(n.m_centered, 1);
    EXPECT_EQ(TODOComponent::packColor(n.m_textColorA, n.m_textColorR, n.m_textColorG, n.m_textColorB), 0x000000FFu);
    EXPECT_EQ(TODOComponent::packColor(n.m_bgColorA, n.m_bgColorR, n.m_bgColorG, n.m_bgColorB), 0xFFFFFF00u);
    n.m_text = String("fix me");
    n.m_visible = 0;
    n.m_bgColorG = 0.5f;
    n.m_centered = 0;
    const testsupport::Bytes bytes = testsupport::writeRecord(n);
    TODOComponent back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_TRUE(back.m_text == String("fix me"));
    EXPECT_EQ(back.m_visible, 0);
    EXPECT_EQ(back.m_bgColorG, 0.5f);
    EXPECT_EQ(back.m_centered, 0);
    // Nothing of the note with checkpoints.
    TODOComponent bare;
    EXPECT_LT(testsupport::writeRecord(n, ESerializeFlag_CheckpointWrite).size(), bytes.size());
    EXPECT_EQ(testsupport::writeRecord(n, ESerializeFlag_CheckpointWrite),
              testsupport::writeRecord(bare, ESerializeFlag_CheckpointWrite));
    // A cut record fails.
    TODOComponent cut;
    EXPECT_TRUE(testsupport::readRecord(cut, bytes.data(), bytes.size() - 2).failed);

    m_tpl.m_textActorPath = Path("actor/note.act");
    TODOComponent_Template tplBack;
    ASSERT_FALSE(testsupport::readRecord(tplBack, testsupport::writeRecord(m_tpl)).failed);
    EXPECT_TRUE(tplBack.m_textActorPath == Path("actor/note.act"));
}

TEST_F(TODOComponentTest, ColourChannelsAreClampedBeforePacking) {
    struct Case {
        f32 a, r, g, b;
        u32 packed;
    } cases[] = {
        {1.f, 0.f, 0.f, 0.f, 0x000000FFu},
        {2.f, -1.f, 0.5f, 1.f, 0x007FFFFFu},
        {0.f, 3.f, 1.f, -0.5f, 0xFFFF0000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TODOComponent::packColor(c.a, c.r, c.g, c.b), c.packed);
}

TEST_F(TODOComponentTest, FillsTheBoxAndFollowsTheScreen) {
    TODOComponent* n = note();
    n->m_text = String("a note");
    m_actor.setPos(Vec3d(0.f, 0.f, 0.f));
    n->Update(0.016f);
    EXPECT_EQ(m_text.getPos(), Vec3d(320.f, 240.f, 0.f));
    ASSERT_EQ(m_box->getSourceTexts().size(), 1u);
    EXPECT_TRUE(m_box->getSourceTexts()[0].m_text == String("a note"));
    EXPECT_EQ(m_box->getSourceTexts()[0].m_color, 0x000000FFu);
    EXPECT_EQ(m_box->getSourceTexts()[0].m_size, 25.f);
    EXPECT_EQ(m_box->getBoxWidth(), 200.f);
    EXPECT_EQ(m_box->getBoxHeight(), 100.f);
    EXPECT_EQ(m_box->getBoxPosition(), u32(UITextBox::BoxPosition_Center));
    EXPECT_TRUE(m_text.isEnabled());

    struct Case {
        const char* what;
        Vec2d actor;
        bool enabled;
    } cases[] = {
        // x = 3: the note at 1280, its box from 1180: off screen.
        {"far right", Vec2d(3.f, 0.f), false},
        // x = 2.3: at 1056, its box from 956: still off.
        {"just off", Vec2d(2.3f, 0.f), false},
        // x = 1.3125: at 740, its box touching the right edge at 640.
        {"touching", Vec2d(1.3125f, 0.f), true},
        {"back in the middle", Vec2d(0.f, 0.5f), true},
        // y = -1.5: at 600, its box from 550: below the screen.
        {"below", Vec2d(0.f, -1.5f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_actor.setPos(Vec3d(c.actor.x, c.actor.y, 0.f));
        n->Update(0.016f);
        EXPECT_EQ(m_text.isEnabled(), c.enabled);
    }

    // Not centred: the box position 0.
    n->m_centered = 0;
    n->Update(0.016f);
    EXPECT_EQ(m_box->getBoxPosition(), u32(UITextBox::BoxPosition_TopLeft));
    m_actor.ClearComponents(1, 0);
    m_text.ClearComponents(1, 0);
}

TEST_F(TODOComponentTest, ActivationFreezesAndResumes) {
    TODOComponent* n = note();
    m_actor.setPos(Vec3d(0.f, 0.f, 0.f));
    n->Update(0.016f);
    EventActivate off;
    off.setActivate(0);
    n->onEvent(&off);
    EXPECT_EQ(n->isNoteActive(), 0);
    m_actor.setPos(Vec3d(3.f, 0.f, 0.f));
    n->Update(0.016f);
    EXPECT_EQ(m_text.getPos(), Vec3d(320.f, 240.f, 0.f)) << "frozen where it was";
    EXPECT_TRUE(m_text.isEnabled());
    EventActivate on;
    on.setActivate(1);
    n->onEvent(&on);
    n->Update(0.016f);
    EXPECT_EQ(m_text.getPos().x, 1280.f);
    EXPECT_FALSE(m_text.isEnabled());
    // The actor becoming active or inactive enables or disables the text.
    n->onBecomeActive();
    EXPECT_TRUE(m_text.isEnabled());
    n->onBecomeInactive();
    EXPECT_FALSE(m_text.isEnabled());
    // Hidden: no more updates.
    n->m_visible = 0;
    m_actor.setPos(Vec3d(0.f, 0.f, 0.f));
    n->Update(0.016f);
    EXPECT_EQ(m_text.getPos().x, 1280.f);
    m_actor.ClearComponents(1, 0);
    m_text.ClearComponents(1, 0);
}

TEST_F(TODOComponentTest, WithoutATextActorNothingHappens) {
    TODOComponent* n = zoktest::addLoadedComponent<TODOComponent>(m_actor, m_tpl);
    EXPECT_EQ(n->getTextActor(), nullptr) << "no template path";
    n->Update(0.016f);
    n->onBecomeActive();
    n->onActorClearComponents();
    // A text actor without a text box.
    n->setTextActor(ActorRef(&m_text));
    m_text.setPos(Vec3d(5.f, 5.f, 0.f));
    n->Update(0.016f);
    EXPECT_EQ(m_text.getPos(), Vec3d(5.f, 5.f, 0.f));
    m_actor.ClearComponents(1, 0);
}

} // namespace todocomponenttest
