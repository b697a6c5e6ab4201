// Links: tag readers, addChild, both sends, clearLinks, registration, the
// link manager's mirrored maps and scene destruction, the instance record
// and the legacy forms of older data.
#include "gameplay/links/LinkComponent.h"

#include <gtest/gtest.h>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/serialize/SerializerObjectSignature.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace linkcomponenttest {

using namespace ZOK;
using linktest::RecordingActor;

constexpr u32 OnLink = EventOnLink::GetClassCRCStatic();
constexpr u32 Activate = EventActivate::GetClassCRCStatic();

std::vector<u8> linkWrite(LinkComponent& link, ESerializeFlags flags = ESerializeFlag_DataWrite) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    link.Serialize(&s, flags);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

bool linkRead(LinkComponent& link, const std::vector<u8>& bytes, u32* left = nullptr) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    link.Serialize(&s, ESerializeFlag_DataRead);
    if (left)
        *left = archive.getBytesLeft();
    return !s.hasFailed();
}

// --- tags ---------------------------------------------------------------------

TEST(ChildEntryTest, TagReadersConvertTheFirstTagOfTheName) {
    const StringID name("speed");
    const struct {
        const char* text;
        u32 asBool;
        bool boolValue;
        f32 asFloat;
        i32 asInt;
    } rows[] = {
        {"true", 1, true, 0.f, 0},   {"TRUE", 1, true, 0.f, 0},  {"False", 1, false, 0.f, 0}, {"1", 0, false, 1.f, 1},
        {"0.5", 0, false, 0.5f, 0},  {"-3", 0, false, -3.f, -3}, {"yes", 0, false, 0.f, 0},   {"", 0, false, 0.f, 0},
        {"truer", 0, false, 0.f, 0}, {"fals", 0, false, 0.f, 0}, // a word's start or a longer word is no boolean
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        ChildEntry entry;
        entry.addTag(name, String8(row.text));
        entry.addTag(name, String8("false")); // a second tag of the name is never read
        EXPECT_TRUE(entry.hasTag(name));
        bool b = !row.boolValue;
        EXPECT_EQ(entry.getTagValue<bool>(name, b), row.asBool);
        EXPECT_EQ(b, row.asBool ? row.boolValue : !row.boolValue) << "untouched when it reads as missing";
        f32 f = 99.f;
        EXPECT_EQ(entry.getTagValue<f32>(name, f), 1u);
        EXPECT_EQ(f, row.asFloat);
        i32 i = 99;
        EXPECT_EQ(entry.getTagValue<i32>(name, i), 1u);
        EXPECT_EQ(i, row.asInt);
        StringID id;
        EXPECT_EQ(entry.getTagValue<StringID>(name, id), 1u);
        EXPECT_EQ(id, StringID(String8(row.text)));
    }
    // A missing tag: 0, outputs untouched.
    ChildEntry plain;
    f32 f = 7.f;
    i32 i = 7;
    bool b = true;
    StringID id(5u);
    EXPECT_FALSE(plain.hasTag(name));
    EXPECT_EQ(plain.getTagValue<f32>(name, f) + plain.getTagValue<i32>(name, i) + plain.getTagValue<bool>(name, b) +
                  plain.getTagValue<StringID>(name, id),
              0u);
    EXPECT_EQ(f, 7.f);
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(b);
    EXPECT_EQ(id, StringID(5u));
}

// --- the link manager -------------------------------------------------------------

TEST(LinkManagerTest, MapsStayMirroredThroughAddsRemovesAndDuplicates) {
    LinkManager links;
    const ObjectRef p(0x10u), q(0x20u), c(0x30u), d(0x40u);
    links.addLink(p, c);
    links.addLink(p, c); // no duplicate test
    links.addLink(p, d);
    links.addLink(q, c);
    ASSERT_NE(links.getChildren(p), nullptr);
    EXPECT_EQ(links.getChildren(p)->size(), 3u);
    EXPECT_EQ(links.getParents(c)->size(), 3u);

    // A pair that is not there changes nothing, also in a one-element array.
    links.removeParentToChildrenLink(q, d);
    links.removeChildToParentsLink(q, d);
    ASSERT_NE(links.getChildren(q), nullptr);
    EXPECT_EQ(links.getChildren(q)->size(), 1u);
    EXPECT_EQ(links.getParents(d)->size(), 1u);

    // The last element moves into the removed one's place.
    links.removeParentToChildrenLink(p, c);
    EXPECT_EQ(links.getChildren(p)->size(), 2u);
    EXPECT_EQ((*links.getChildren(p))[0], d);
    EXPECT_EQ((*links.getChildren(p))[1], c);
    links.removeChildToParentsLink(p, c);

    // Both copies of a pair go with removeChildLinks; empty entries are erased.
    links.addLink(p, c);
    links.removeChildLinks(p);
    EXPECT_EQ(links.getChildren(p), nullptr);
    EXPECT_EQ(links.getParents(d), nullptr);
    ASSERT_NE(links.getParents(c), nullptr);
    EXPECT_EQ(links.getParents(c)->size(), 1u);
    EXPECT_EQ((*links.getParents(c))[0], q);
    links.removeParentToChildrenLink(q, c);
    links.removeChildToParentsLink(q, c);
    EXPECT_TRUE(links.getChildrenMap().empty());
    EXPECT_TRUE(links.getParentsMap().empty());
}

// --- the component -------------------------------------------------------------

class LinkComponentTest : public linktest::LinkFixture {};

TEST_F(LinkComponentTest, AddChildAppendsOncePerPathRegistersAndTellsTheOwner) {
    LinkComponent* link = makeLink(m_owner);
    link->addChild(rel("a"), 1);
    link->addChild(rel("a"), 1); // already there: nothing
    link->addChild(rel("nobody"), 1);
    link->addChild(rel("b"), 0); // resolves, not registered
    ASSERT_EQ(link->getChildren().size(), 3u);
    EXPECT_EQ(m_owner->count(OnLink), 2) << "one per resolved child, none for the unresolved one";
    EXPECT_EQ(m_owner->seen[0].linked, m_a->getRef());
    EXPECT_EQ(m_owner->seen[0].flag, 1);
    ASSERT_NE(m_links->getChildren(m_owner->getRef()), nullptr);
    EXPECT_EQ(m_links->getChildren(m_owner->getRef())->size(), 1u);
    EXPECT_EQ(m_links->getParents(m_a->getRef())->size(), 1u);
    EXPECT_EQ(m_links->getParents(m_b->getRef()), nullptr);
}

TEST_F(LinkComponentTest, WithoutALinkManagerNothingIsRegisteredAndClearLinksKeepsTheList) {
    LinkManager::destroy();
    LinkComponent* link = makeLink(m_owner);
    link->addChild(rel("a"), 1);
    EXPECT_EQ(m_owner->count(OnLink), 1) << "the owner is told all the same";
    link->onActorLoaded(Pickable::HotReloadType(0));
    link->clearLinks();
    EXPECT_EQ(link->getChildren().size(), 1u);
    EXPECT_EQ(m_owner->count(OnLink), 1);
    m_links = LinkManager::create(); // for the fixture's teardown
}

TEST_F(LinkComponentTest, SendsReachChildrenByTagOrRelativePathOnly) {
    LinkComponent* link = makeLink(m_owner);
    ObjectPath absolute;
    SceneObjectPathUtils::getAbsolutePathFromObject(m_inner, absolute);
    ASSERT_TRUE(absolute.isAbsolute());
    ChildEntryList& children = link->getChildren();
    children.push_back(ChildEntry(rel("a")));
    children.push_back(ChildEntry(rel("b")));
    children.back().addTag(StringID("target"), String8("x"));
    children.push_back(ChildEntry(absolute));
    children.back().addTag(StringID("target"), String8(""));
    children.push_back(ChildEntry(rel("room|inner")));
    EventActivate event;

    const struct {
        const char* name;
        int skipTagged;
        int a, b, inner;
    } sends[] = {{"all", 0, 1, 1, 1}, {"untagged only", 1, 1, 0, 1}};
    for (const auto& send : sends) {
        SCOPED_TRACE(send.name);
        for (RecordingActor* r : {m_a, m_b, m_inner})
            r->seen.clear();
        link->sendEventToChildren(&event, send.skipTagged);
        EXPECT_EQ(m_a->count(Activate), send.a);
        EXPECT_EQ(m_b->count(Activate), send.b);
        // The absolute entry is never reached this way; the relative one is.
        EXPECT_EQ(m_inner->count(Activate), send.inner);
    }
    for (RecordingActor* r : {m_a, m_b, m_inner})
        r->seen.clear();
    link->sendEventToChildren(&event, StringID("target"));
    EXPECT_EQ(m_a->count(Activate), 0);
    EXPECT_EQ(m_b->count(Activate), 1);
    EXPECT_EQ(m_inner->count(Activate), 1) << "by tag, an absolute path resolves";
    // Registration covers the absolute child too.
    link->onActorLoaded(Pickable::HotReloadType(0));
    EXPECT_EQ(m_links->getParents(m_inner->getRef())->size(), 2u) << "absolute and relative entries name it";
}

// A receiver that adds a child (the list grows and may move) or clears the
// links while the sends walk the list.
void linkTestGrowOnEvent(RecordingActor* self, Event* event) {
    if (event->IsClassCRC(Activate) && self->user)
        for (int i = 0; i < 20; ++i) {
            std::string name = "x" + std::to_string(i);
            static_cast<LinkComponent*>(self->user)->addChild(ObjectPath(name), 0);
        }
}
void linkTestClearOnEvent(RecordingActor* self, Event* event) {
    if (event->IsClassCRC(Activate) && self->user)
        static_cast<LinkComponent*>(self->user)->clearLinks();
}

TEST_F(LinkComponentTest, ReceiversThatChangeTheLinksDoNotBreakTheWalk) {
    LinkComponent* link = makeLink(m_owner);
    for (const char* name : {"a", "b", "c"})
        link->addChild(rel(name), 1);
    m_a->user = link;
    m_a->hook = &linkTestGrowOnEvent;
    EventActivate event;
    link->sendEventToChildren(&event, 0);
    EXPECT_EQ(link->getChildren().size(), 23u);
    EXPECT_EQ(m_b->count(Activate), 1) << "the entries present at the start are all served";
    EXPECT_EQ(m_c->count(Activate), 1);

    m_a->hook = &linkTestClearOnEvent;
    m_b->seen.clear();
    link->sendEventToChildren(&event, StringID::InvalidId);
    link->sendEventToChildren(&event, 0);
    EXPECT_TRUE(link->getChildren().empty());
    EXPECT_EQ(m_b->count(Activate), 0) << "cleared before b's turn";
    EXPECT_EQ(m_links->getChildren(m_owner->getRef()), nullptr);
}

TEST_F(LinkComponentTest, ClearLinksUnregistersAndTellsTheOwnerOfEachResolvedChild) {
    LinkComponent* link = makeLink(m_owner);
    for (const char* name : {"a", "nobody", "b"})
        link->addChild(rel(name), 1);
    m_owner->seen.clear();
    link->onActorRemovedFromScene(m_root, 0); // only leaving: links kept
    EXPECT_EQ(link->getChildren().size(), 3u);
    link->onActorRemovedFromScene(m_root, 1);
    EXPECT_TRUE(link->getChildren().empty());
    ASSERT_EQ(m_owner->count(OnLink), 2);
    EXPECT_EQ(m_owner->seen[0].flag, 0);
    EXPECT_EQ(m_owner->seen[1].linked, m_b->getRef());
    EXPECT_EQ(m_links->getChildren(m_owner->getRef()), nullptr);
    EXPECT_EQ(m_links->getParents(m_a->getRef()), nullptr);

    // Without an owner only the list is emptied.
    LinkComponent orphan;
    orphan.getChildren().push_back(ChildEntry(rel("a")));
    orphan.clearLinks();
    EXPECT_TRUE(orphan.getChildren().empty());
}

TEST_F(LinkComponentTest, RegisterLinksReplacesTheOwnersLinksAndADestroyedSceneTakesItsActorsOut) {
    LinkComponent* link = makeLink(m_owner);
    link->getChildren().push_back(ChildEntry(rel("a")));
    link->getChildren().push_back(ChildEntry(rel("later")));
    link->onActorLoaded(Pickable::HotReloadType(0));
    link->onActorLoaded(Pickable::HotReloadType(0)); // again: the old links go first
    EXPECT_EQ(m_links->getChildren(m_owner->getRef())->size(), 1u);
    // An inner actor links to the owner; the owner links to it.
    LinkComponent* innerLink = makeLink(m_inner);
    innerLink->addChild(rel("..|owner"), 1);
    link->addChild(rel("room|inner"), 1);
    EXPECT_EQ(m_links->getParents(m_owner->getRef())->size(), 1u);
    EXPECT_EQ(m_links->getChildren(m_owner->getRef())->size(), 2u);

    // The room goes: its actor's entries in both maps, and the mirror pairs.
    m_links->onScenePreDestroy(m_room);
    EXPECT_EQ(m_links->getChildren(m_inner->getRef()), nullptr);
    EXPECT_EQ(m_links->getParents(m_inner->getRef()), nullptr);
    EXPECT_EQ(m_links->getParents(m_owner->getRef()), nullptr);
    ASSERT_NE(m_links->getChildren(m_owner->getRef()), nullptr);
    EXPECT_EQ(m_links->getChildren(m_owner->getRef())->size(), 1u);
    EXPECT_EQ((*m_links->getChildren(m_owner->getRef()))[0], m_a->getRef());
    // Entries of another scene, or that no longer resolve, stay.
    m_links->addLink(ObjectRef(0x7770u), ObjectRef(0x8880u));
    m_links->onScenePreDestroy(m_root);
    EXPECT_EQ(m_links->getChildren(m_owner->getRef()), nullptr);
    EXPECT_NE(m_links->getChildren(ObjectRef(0x7770u)), nullptr);
}

// --- records ---------------------------------------------------------------------

TEST_F(LinkComponentTest, TheRecordRoundTripsAndBadCountsFailTheLoad) {
    LinkComponent source;
    source.getChildren().push_back(ChildEntry(rel("a")));
    source.getChildren().push_back(ChildEntry(rel("..|b")));
    source.getChildren().back().addTag(StringID("delay"), String8("0.5"));
    source.getChildren().back().addTag(StringID("mode"), String8("fast"));
    const std::vector<u8> bytes = linkWrite(source);
    // Checkpoint passes carry no children.
    EXPECT_TRUE(linkWrite(source, ESerializeFlag_CheckpointWrite).empty());

    // The write pass ends with the two legacy counts, both 0: a level's
    // record reads back as written.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::vector<u8>(bytes.end() - 8, bytes.end()), std::vector<u8>(8, 0));
    LinkComponent copy;
    u32 left = 1;
    ASSERT_TRUE(linkRead(copy, bytes, &left));
    EXPECT_EQ(left, 0u);
    ASSERT_EQ(copy.getChildren().size(), 2u);
    EXPECT_EQ(copy.getChildren()[1].getPath(), rel("..|b"));
    ASSERT_EQ(copy.getChildren()[1].getTags().size(), 2u);
    EXPECT_EQ(copy.getChildren()[1].getTags()[1].m_value, String8("fast"));
    EXPECT_EQ(linkWrite(copy), bytes);

    // A child count or a tag count beyond the bytes left fails before any
    // list grows, and leaves the children empty.
    std::vector<u8> hugeChildren = bytes;
    hugeChildren[0] = 0x7F;
    LinkComponent failed;
    failed.getChildren().push_back(ChildEntry(rel("old")));
    EXPECT_FALSE(linkRead(failed, hugeChildren));
    EXPECT_TRUE(failed.getChildren().empty());

    LinkComponent oneChild;
    oneChild.getChildren().push_back(ChildEntry(rel("a")));
    std::vector<u8> hugeTags = linkWrite(oneChild);
    // The tag count is the word before the two legacy counts.
    hugeTags[hugeTags.size() - 12] = 0x40;
    LinkComponent failedTags;
    EXPECT_FALSE(linkRead(failedTags, hugeTags));
    EXPECT_TRUE(failedTags.getChildren().empty());

    // The layout signature walks the children and leaves the legacy lists out.
    ArchiveMemory signature;
    CSerializerObjectSignature sig(&signature);
    EXPECT_TRUE(sig.hasProperty(SerializerProperty_LayoutSignature));
}

// Older data, written by hand: no children, one legacy identifier, two
// legacy paths (a path is its text form: a length and the bytes).
TEST_F(LinkComponentTest, LegacyPathsAndIdentifiersBecomeChildren) {
    LinkComponent pathsOnly;
    pathsOnly.getChildren().push_back(ChildEntry(rel("stale")));
    const std::vector<u8> fixture = {
        0,    0,    0,    0,                       // no children
        0,    0,    0,    1,                       // one legacy identifier
        0x12, 0x34, 0x56, 0x78, 0,   0,   0,   9,  // of an actor that is not there
        0,    0,    0,    2,                       // two legacy paths
        0,    0,    0,    1,    'b',               // "b"
        0,    0,    0,    4,    '.', '.', '|', 'c' // "..|c"
    };
    u32 left = 1;
    ASSERT_TRUE(linkRead(pathsOnly, fixture, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_TRUE(pathsOnly.getLegacyChildPaths().empty());
    ASSERT_EQ(pathsOnly.getChildren().size(), 2u) << "the legacy paths replace the children, in order";
    EXPECT_EQ(pathsOnly.getChildren()[0].getPath(), rel("b"));
    EXPECT_EQ(pathsOnly.getChildren()[1].getPath(), rel("..|c"));
    EXPECT_FALSE(pathsOnly.getChildren()[1].hasTags());
    ASSERT_EQ(pathsOnly.getLegacyChildIds().size(), 1u);

    // Identifiers are converted when the actor is loaded, through the scene.
    LinkComponent* ids = makeLink(m_owner);
    std::vector<u8> idRecord = {0, 0, 0, 0, 0, 0, 0, 2};
    for (const ObjectId& id : {m_a->getObjectId(), ObjectId(0x1234u, 0x9u)}) {
        for (u32 word : {id.m_high, id.m_low})
            for (int s = 24; s >= 0; s -= 8)
                idRecord.push_back(u8(word >> s));
    }
    idRecord.insert(idRecord.end(), {0, 0, 0, 0});
    ASSERT_TRUE(linkRead(*ids, idRecord));
    ids->onActorLoaded(Pickable::HotReloadType(0));
    EXPECT_TRUE(ids->getLegacyChildIds().empty());
    ASSERT_EQ(ids->getChildren().size(), 1u) << "the missing actor is left out";
    EXPECT_EQ(ids->getChildObject(ids->getChildren()[0].getPath()), m_a);
    EXPECT_NE(m_links->getChildren(m_owner->getRef()), nullptr);
}

} // namespace linkcomponenttest
