/*
 * Checks the registry that keeps menu pages and interactive menu elements as lists of actor
 * handles. The tests build small actors, pass their handles in directly or let the component
 * callbacks do so, then read the lists back. Those that use actors create the id server first and
 * the registry next, so handles resolve and both objects still exist when the actors declared
 * after them are destroyed. The last test needs no registry and pins the byte layout of a page
 * component's record.
 */
#include "engine/ui/MenuManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/id/IdServer.h"
#include "engine/actors/Actor.h"
#include "engine/ui/UIComponent.h"
#include "support/Bytes.h"

namespace {

using namespace ZOK;

// An actor with a page component, an item component, or neither.
enum class MenuRegistryKind { Page, Item, Bare };

// The actor takes over the raw component pointer and destroys the component with itself; the
// scope-exit checks further down depend on that.
std::unique_ptr<Actor> menuRegistryActor(MenuRegistryKind kind) {
    auto actor = std::make_unique<Actor>();
    if (kind == MenuRegistryKind::Page)
        actor->addComponent(UIMenuPageComponent::CreateNewObjectStatic());
    else if (kind == MenuRegistryKind::Item)
        actor->addComponent(UIMenuItemComponent::CreateNewObjectStatic());
    return actor;
}

TEST(MenuManagerTest, ClassIdentifiersAndReservedRoom) {
    EXPECT_EQ(UIMenuPageComponent::GetClassCRCStatic(), 0x5E3B408Bu);
    EXPECT_EQ(UIMenuItemComponent::GetClassCRCStatic(), 0xEEC78C58u);
    MenuManager registry;
    // Constructing a MenuManager makes it the current instance, so components can reach it without
    // being handed a pointer.
    EXPECT_EQ(MenuManager::instance(), &registry);
    EXPECT_EQ(registry.getPages().capacity(), 8u);
    EXPECT_EQ(registry.getInteractiveElems().capacity(), 16u);
}

TEST(MenuManagerTest, PagesByHandleWithSwapRemoval) {
    IdServer ids;
    MenuManager registry;
    auto a = menuRegistryActor(MenuRegistryKind::Page);
    auto b = menuRegistryActor(MenuRegistryKind::Page);
    auto c = menuRegistryActor(MenuRegistryKind::Page);
    auto item = menuRegistryActor(MenuRegistryKind::Item);
    auto bare = menuRegistryActor(MenuRegistryKind::Bare);

    registry.registerPage(a->getRef());
    registry.registerPage(a->getRef()); // twice: one entry
    registry.registerPage(b->getRef());
    registry.registerPage(c->getRef());
    // None of the remaining calls adds an entry: a handle must resolve to an actor that carries a
    // page component. Eight calls therefore leave three entries: a, b and c.
    registry.registerPage(item->getRef());     // no page component
    registry.registerPage(bare->getRef());     // no component at all
    registry.registerPage(ObjectRef());        // handle 0
    registry.registerPage(ObjectRef(0x7777u)); // resolves to nothing
    ASSERT_EQ(registry.getPages().size(), 3u);

    // The first of three leaves: the third takes its slot.
    registry.unregisterPage(a->getRef());
    ASSERT_EQ(registry.getPages().size(), 2u);
    // [a, b, c] has become [c, b]. Removal does not keep the order, so an index read before an
    // unregister may name another page afterwards.
    EXPECT_EQ(registry.getPages()[0], c->getRef());
    EXPECT_EQ(registry.getPages()[1], b->getRef());
    registry.unregisterPage(a->getRef()); // not listed: nothing
    EXPECT_EQ(registry.getPages().size(), 2u);

    // Past the reserved room the list grows.
    std::vector<std::unique_ptr<Actor>> many;
    // Two pages are still listed, so twelve more make 14, past the 8 reserved at construction.
    for (int i = 0; i < 12; ++i) {
        many.push_back(menuRegistryActor(MenuRegistryKind::Page));
        registry.registerPage(many.back()->getRef());
    }
    EXPECT_EQ(registry.getPages().size(), 14u);
    EXPECT_GE(registry.getPages().capacity(), 14u);
}

TEST(MenuManagerTest, ComponentsRegisterTheirActors) {
    IdServer ids;
    MenuManager registry;
    ObjectRef pageRef;
    {
        auto page = menuRegistryActor(MenuRegistryKind::Page);
        pageRef = page->getRef();
        // A page joins the list when its actor is loaded, whereas an item joins when it becomes
        // active. Neither is registered by hand here.
        page->getComponentAt(0)->onActorLoaded(Pickable::HotReloadType(0));
        ASSERT_EQ(registry.getPages().size(), 1u);
        EXPECT_EQ(registry.getPages()[0], pageRef);

        auto item = menuRegistryActor(MenuRegistryKind::Item);
        item->getComponentAt(0)->onBecomeActive();
        item->getComponentAt(0)->onBecomeActive(); // again: still one entry
        ASSERT_EQ(registry.getInteractiveElems().size(), 1u);
        EXPECT_EQ(registry.getInteractiveElems()[0], item->getRef());
        registry.registerInteractiveElem(page->getRef()); // a page is no item
        EXPECT_EQ(registry.getInteractiveElems().size(), 1u);
        // Inactive, the item leaves; active again, it comes back.
        item->getComponentAt(0)->onBecomeInactive();
        EXPECT_TRUE(registry.getInteractiveElems().empty());
        item->getComponentAt(0)->onBecomeActive();
        ASSERT_EQ(registry.getInteractiveElems().size(), 1u);
    }
    // Both components unregister when they go.
    EXPECT_TRUE(registry.getPages().empty());
    // The registry lives outside the block, so it is still there when the actors' destructors run:
    // first the item, declared last, then the page.
    EXPECT_TRUE(registry.getInteractiveElems().empty());
}

TEST(MenuManagerTest, TheLastItemTakesTheRemovedOnesPlace) {
    IdServer ids;
    MenuManager registry;
    auto a = menuRegistryActor(MenuRegistryKind::Item);
    auto b = menuRegistryActor(MenuRegistryKind::Item);
    auto c = menuRegistryActor(MenuRegistryKind::Item);
    for (auto* item : {a.get(), b.get(), c.get()})
        registry.registerInteractiveElem(item->getRef());
    // Same removal rule as for pages: with a, b and c at 0, 1 and 2, c moves to 0 and b stays at
    // 1.
    registry.unregisterInteractiveElem(a->getRef());
    ASSERT_EQ(registry.getInteractiveElems().size(), 2u);
    EXPECT_EQ(registry.getInteractiveElems()[0], c->getRef());
    EXPECT_EQ(registry.getInteractiveElems()[1], b->getRef());
    registry.unregisterInteractiveElem(a->getRef()); // not listed: nothing
    EXPECT_EQ(registry.getInteractiveElems().size(), 2u);
}

} // namespace

namespace {

using namespace ZOK;

TEST(MenuManagerTest, APageRecordIsItsWordThenItsOffsetInSceneDataOnly) {
    UIMenuPageComponent written;
    written.m_userWord = 7;
    written.m_offset = Vec3d(1.f, -2.f, 10.f);
    const testsupport::Bytes bytes = testsupport::writeRecord(written);
    // Sixteen bytes in big-endian order: the word 7, then x, y and z as 32-bit floats, with 1 as
    // 3F800000, -2 as C0000000 and 10 as 41200000.
    const testsupport::Bytes expected = {0, 0, 0, 7, 0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0, 0x41, 0x20, 0, 0};
    EXPECT_EQ(bytes, expected);
    UIMenuPageComponent back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_userWord, 7u);
    EXPECT_EQ(back.m_offset, Vec3d(1.f, -2.f, 10.f));
    // Under the checkpoint flag not even the word is written, so the record is empty rather than
    // shortened.
    EXPECT_TRUE(testsupport::writeRecord(written, ESerializeFlag_CheckpointWrite).empty());
}

} // namespace
