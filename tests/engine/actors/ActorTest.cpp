/*
 * Drives actors through their whole life and checks the state left behind: identity constants, the
 * binary record, loading against a template, the per-frame lists, component lookup, event
 * listeners, cloning, and the snapshots kept by the actors manager. Most tests take the same path:
 * put a template under a path, build an actor in code or read it from record bytes, call onLoaded,
 * then compare components and placement. Until onLoaded runs, an actor has just its instance data;
 * the template pointer, component attachment and frame lists come from that call. The fixture's
 * template database and actors manager are shared state, so several tests end by unregistering the
 * actor or by closing an inner scope before the final checks.
 */
#include "engine/actors/Actor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/FileManager.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "support/MemoryFileManager.h"

namespace {

using namespace ZOK;
using namespace actortest;
using tpltest::putF32;
using tpltest::putU32;
using tpltest::textOf;

// The largest finite f32. A new actor holds it as initial scale and angle, where it stands for "no
// value yet" until a setter, a record or the template's default replaces it.
constexpr f32 Max = 3.4028235e38f;
// The path is appended directly, so the trailing space is part of the expected text; the tests
// compare the whole string.
constexpr const char* MissingText = "Lua has some error(s) or lua file is missing : ";

// An actor that keeps the texts of its data errors and gives tests the
// protected state they set up.
class TestActor : public Actor {
public:
    void setDataError(const String& text) override {
        // Recorded before forwarding, so the vector counts calls, while the base still sets the
        // state that hasDataError reports. A load that raises the error twice would show as two
        // entries.
        m_errors.push_back(textOf(text));
        Actor::setDataError(text);
    }
    // Writes the flag directly, so a test can mark the update type as the instance's own after a
    // record has been read.
    void setUpdateTypeOverridden(int on) { m_updateTypeOverridden = on; }
    // Goes straight into the vector instead of through addComponent, which lets a test plant a
    // null slot for the load to deal with.
    void pushRawComponent(ActorComponent* c) { m_components.push_back(c); }
    std::vector<std::string> m_errors;
};

// A component class that no factory knows; it has no fields, so the stream
// stays aligned when it is dropped.
class UnregisteredComp : public TestComponentBase {
    // Gives the class a CRC of its own, which the record writer puts in front of the component's
    // fields and the reader then has to look up.
    ZOK_DECLARE_CLASS_CRC(UnregisteredComp, TestComponentBase)
    ZOK_DECLARE_CREATE_NEW(UnregisteredComp, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

// A file manager whose only service is the path translation.
class TranslatingFileManager : public testsupport::MemoryFileManager {
public:
    // Prefixing instead of resolving makes the translation visible in the result:
    // "actor/missing.act" becomes "/disc/actor/missing.act".
    bool TranslatePath(String& out, String const& path, u32 flags) const override {
        m_flags = flags;
        out = String("/disc/");
        out += path;
        return true;
    }
    // Mutable because TranslatePath is const; it keeps the flags of the latest call for the test
    // to check.
    mutable u32 m_flags = 0;
};

class ActorTest : public ActorFixture {
protected:
    // The object comes from the class's own static creator, so it needs no factory and also works
    // for UnregisteredComp. Components made here are mostly handed to an actor or a template and
    // are not deleted by the test.
    template <class T>
    static T* make() {
        return T::CreateNewObjectStatic();
    }
};

// --- identity -----------------------------------------------------------------------

TEST(ActorIdentity, ClassCRCsTypeAndConstructorMarkers) {
    // The CRCs are written as literals rather than compared with another call, because a
    // component's CRC is stored in the record: a changed value would make existing record bytes
    // unreadable.
    EXPECT_EQ(Actor::GetClassCRCStatic(), 0x97CA628Bu);
    EXPECT_EQ(ActorComponent::GetClassCRCStatic(), 0x9F18A5D3u);
    Actor actor;
    EXPECT_EQ(actor.GetObjectClassCRC(), 0x97CA628Bu);
    // The actor answers to its own CRC and to two further ones, but not to the component's CRC
    // tested below. These answers decide which casts and lookups succeed.
    for (u32 crc : {0x97CA628Bu, 0x2371CC09u, 0xBFC64EFBu})
        EXPECT_TRUE(actor.IsClassCRC(crc)) << std::hex << crc;
    EXPECT_FALSE(actor.IsClassCRC(0x9F18A5D3u));
    EXPECT_EQ(actor.getObjectType(), 3u);
    // Scale and angle start at the marker, not at 1 and 0, so that a later load can tell an
    // instance without values from one that was really set to them.
    EXPECT_EQ(actor.getLocalInitialScale(), Vec2d(Max, Max));
    EXPECT_EQ(actor.getLocalInitialRot(), Max);
    EXPECT_EQ(actor.getLastUpdateFrame(), 0xFFFFFFFFu);
    EXPECT_TRUE(actor.needsRegisteringSerializableData());
    EXPECT_EQ(actor.getActorFlags(), 0u);
    EXPECT_EQ(actor.getTemplate(), nullptr);
    EXPECT_EQ(actor.getTemplatePath(), nullptr);
    Pickable* made = actor.CreateNewObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObjectClassCRC(), 0x97CA628Bu);
    // CreateNewObject hands ownership to the caller. The delete goes through a Pickable pointer,
    // so it relies on Pickable having a virtual destructor.
    delete made;

    // A component's class test names its own ancestors only.
    TestCompADerived derived;
    EXPECT_TRUE(derived.IsClassCRC(TestCompA::GetClassCRCStatic()));
    EXPECT_TRUE(derived.IsClassCRC(0x9F18A5D3u));
    EXPECT_FALSE(derived.IsClassCRC(TestCompB::GetClassCRCStatic()));
}

// --- the record ---------------------------------------------------------------------

TEST_F(ActorTest, RecordRoundTripIsByteIdentical) {
    Actor source;
    source.setTemplatePath(Path("actor/hero.act"));
    source.setStartFlipped(1);
    source.setLocalInitialPos(Vec3d(1.f, 2.f, 3.f));
    source.setLocalInitialScale(Vec2d(1.f, 1.f));
    source.setLocalInitialRot(0.25f);
    // The bind's fields are given non-zero values so that a field dropped on either side of the
    // round trip changes the bytes compared at the end.
    ActorBind* bind = ActorBind::CreateNewObjectStatic();
    bind->m_parentPath = ObjectPath("..|parent");
    bind->m_initialPosOffset = Vec3d(4.f, 5.f, 6.f);
    bind->m_initialAngleOffset = 0.5f;
    bind->m_type = ActorBind::BoneIndex;
    bind->m_typeData = 3;
    bind->m_useParentFlip = 1;
    bind->m_destroyWithParent = 1;
    source.setParentBind(bind);
    auto* a = make<TestCompA>();
    a->m_value = 7;
    auto* b = make<TestCompB>();
    b->m_speed = 2.5f;
    auto* c = make<TestCompC>();
    c->m_count = -3;
    source.addComponent(a);
    source.addComponent(b);
    source.addComponent(c);

    // Kept as the reference: the actor read back must later write exactly these bytes.
    const std::vector<u8> bytes = actorRecordBytes(source);
    Actor back;
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    {
        // The serializer lives in its own block and is gone before the archive is inspected. A
        // failed read is sticky state on the serializer, so one check after the whole record is
        // enough.
        CSerializerObjectBinary serializer(&archive);
        back.Serialize(&serializer, ESerializeFlag_DataRead);
        ASSERT_FALSE(serializer.hasFailed());
    }
    // Nothing left over means the reader consumed exactly what the writer produced; a reader that
    // skips a trailing field would pass the value checks but fail here.
    EXPECT_EQ(archive.getBytesLeft(), 0u);
    EXPECT_EQ(back.getTemplatePathRef(), Path("actor/hero.act"));
    EXPECT_EQ(back.getStartFlipped(), 1);
    ASSERT_NE(back.getParentBind(), nullptr);
    EXPECT_EQ(back.getParentBind()->m_typeData, 3u);
    EXPECT_EQ(back.getParentBind()->m_posOffset, Vec3d(4.f, 5.f, 6.f)); // taken from the initial offset
    ASSERT_EQ(back.getComponentCount(), 3u);
    EXPECT_EQ(static_cast<TestCompA*>(back.getComponentAt(0))->m_value, 7);
    EXPECT_EQ(static_cast<TestCompB*>(back.getComponentAt(1))->m_speed, 2.5f);
    EXPECT_EQ(static_cast<TestCompC*>(back.getComponentAt(2))->m_count, -3);
    // Reading a record creates the components but does not attach them; their actor pointer stays
    // null until onLoaded, so code that runs during the read must not rely on it.
    EXPECT_EQ(back.getComponentAt(1)->getActor(), nullptr) << "attached at load";
    // Writing again covers the fields that have no check of their own above.
    EXPECT_EQ(actorRecordBytes(back), bytes);
}

// One record written by hand from the layout: pickable, template path,
// start flip, bind presence, component count, per component its class CRC
// and its fields.
TEST_F(ActorTest, HandWrittenRecordReadsEveryField) {
    // The record is built without the writer, so a mistake made the same way in reader and writer
    // cannot cancel out. With 4-byte words it comes to 118 bytes; inserting or reordering a field
    // in the actor's serialization breaks this test first.
    std::vector<u8> bytes;
    putU32(bytes, 0x01020304u); // object id, high word
    putU32(bytes, 0x05060708u); // low word
    putF32(bytes, 1.f);         // initial position
    putF32(bytes, 2.f);
    putF32(bytes, 3.f);  // initial z
    putF32(bytes, 0.5f); // initial angle
    putF32(bytes, 2.f);  // initial scale
    putF32(bytes, 2.f);
    // A string is its length followed by its characters with no terminator, so "hero" takes 4 + 4
    // = 8 bytes.
    putU32(bytes, 4); // user-friendly name
    for (char ch : std::string("hero"))
        bytes.push_back(u8(ch));
    putU32(bytes, 1);    // update type overridden
    putU32(bytes, 1);    // update type
    putF32(bytes, -1.f); // relative box
    putF32(bytes, -1.f);
    putF32(bytes, 1.f);
    putF32(bytes, 1.f);
    // The path is stored in two parts, directory with its closing slash (6 characters) and file
    // name (8 characters), followed by a string ID. Losing the slash would shift everything after
    // it.
    putU32(bytes, 6); // template path: directory
    for (char ch : std::string("actor/"))
        bytes.push_back(u8(ch));
    putU32(bytes, 8); // file name
    for (char ch : std::string("hero.act"))
        bytes.push_back(u8(ch));
    // Computed from the joined path rather than written as a number, so this test fixes the place
    // of the ID in the record but not the hash itself.
    putU32(bytes, Path("actor/hero.act").getStringID());
    putU32(bytes, 1); // start flipped
    // With a presence word of 0 no bind fields follow, and the component count is the very next
    // word.
    putU32(bytes, 0); // no bind
    putU32(bytes, 2); // two components
    // The CRC comes first because the reader has to know the class before it can make the object
    // that reads the fields: here one integer for the first component and one float for the
    // second.
    putU32(bytes, TestCompA::GetClassCRCStatic());
    putU32(bytes, 42);
    putU32(bytes, TestCompB::GetClassCRCStatic());
    putF32(bytes, 1.5f);

    Actor actor;
    ASSERT_TRUE(readActorRecord(actor, bytes));
    EXPECT_EQ(actor.getObjectId().m_high, 0x01020304u);
    EXPECT_EQ(actor.getObjectId().m_low, 0x05060708u);
    EXPECT_EQ(actor.getLocalInitialPos(), Vec3d(1.f, 2.f, 3.f));
    EXPECT_EQ(actor.getLocalInitialRot(), 0.5f);
    EXPECT_EQ(actor.getLocalInitialScale(), Vec2d(2.f, 2.f));
    EXPECT_STREQ(actor.getUserFriendly().cStr(), "hero");
    EXPECT_EQ(actor.isUpdateTypeOverridden(), 1);
    EXPECT_EQ(actor.getTemplatePathRef(), Path("actor/hero.act"));
    EXPECT_EQ(actor.getStartFlipped(), 1);
    EXPECT_EQ(actor.getParentBind(), nullptr);
    ASSERT_EQ(actor.getComponentCount(), 2u);
    EXPECT_EQ(static_cast<TestCompA*>(actor.getComponentAt(0))->m_value, 42);
    EXPECT_EQ(static_cast<TestCompB*>(actor.getComponentAt(1))->m_speed, 1.5f);
    // The writer gives the same bytes back.
    EXPECT_EQ(actorRecordBytes(actor), bytes);
}

TEST_F(ActorTest, TruncatedAndOversizedRecordsFail) {
    Actor source;
    source.setTemplatePath(Path("actor/hero.act"));
    source.addComponent(make<TestCompA>());
    source.addComponent(make<TestCompB>());
    const std::vector<u8> bytes = actorRecordBytes(source);

    // Tries each length from 0 up to one byte short of the full record, so the cut falls inside
    // words, strings and component entries as well as between them. The full length is left out
    // because it reads successfully.
    for (u32 cut = 0; cut < bytes.size(); ++cut) {
        const std::vector<u8> part(bytes.begin(), bytes.begin() + cut);
        Actor actor;
        EXPECT_FALSE(readActorRecord(actor, part)) << "cut at " << cut;
        for (u32 i = 0; i < actor.getComponentCount(); ++i)
            EXPECT_NE(actor.getComponentAt(i), nullptr) << "no empty slot is left behind";
        // At cut 0 the vector is empty and data() may be null, so the archive must cope with a
        // null pointer of size 0.
        ArchiveMemory archive(part.data(), u32(part.size()));
        // The factory path must give back null instead of a half-read actor; a caller can then
        // treat a non-null result as a complete record.
        EXPECT_EQ(Actor::createFromDataArchive(archive, nullptr, 0, 1), nullptr) << "cut at " << cut;
    }

    // A component count far beyond the bytes left fails at once, with no
    // allocation for it.
    // The record ends with the count and two (class CRC, field) pairs.
    std::vector<u8> huge(bytes.begin(), bytes.end() - 4 * 5);
    // Cutting 4 * 5 = 20 bytes removes the count (4) and the two 8-byte pairs (16). The new count
    // claims 2147483647 components, yet just one 4-byte CRC follows it.
    putU32(huge, 0x7FFFFFFFu);
    putU32(huge, TestCompA::GetClassCRCStatic());
    Actor actor;
    EXPECT_FALSE(readActorRecord(actor, huge));
    // The class CRC after the count is a known one, and still no component may be left in the
    // actor.
    EXPECT_EQ(actor.getComponentCount(), 0u);
}

// The record of a class nobody makes has no size to skip it by: the read
// fails there, keeping the components read before it and no empty slot.
TEST_F(ActorTest, UnknownComponentClassFailsTheRead) {
    Actor source;
    auto* a = make<TestCompA>();
    a->m_value = 5;
    auto* b = make<TestCompB>();
    b->m_speed = 8.f;
    source.addComponent(a);
    // Placed between two known classes: the one before it shows what is kept, the one after it
    // that reading does not go on past the failure.
    source.addComponent(make<UnregisteredComp>());
    source.addComponent(b);
    const std::vector<u8> bytes = actorRecordBytes(source);

    Actor actor;
    EXPECT_FALSE(readActorRecord(actor, bytes));
    // One component, not two or three: the failed entry leaves no null slot, and the last
    // component is not reached although its bytes are intact.
    ASSERT_EQ(actor.getComponentCount(), 1u);
    EXPECT_EQ(static_cast<TestCompA*>(actor.getComponentAt(0))->m_value, 5);
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    EXPECT_EQ(Actor::createFromDataArchive(archive, nullptr, 0, 1), nullptr);
}

TEST_F(ActorTest, CreateFromDataArchiveReadsAndRenewsTheObjectId) {
    Actor source;
    source.setTemplatePath(Path("actor/hero.act"));
    auto* a = make<TestCompA>();
    a->m_value = 9;
    source.addComponent(a);
    // One archive serves for writing and reading, so its position is at the end of the record when
    // createFromDataArchive receives it.
    ArchiveMemory archive;
    {
        CSerializerObjectBinary serializer(&archive);
        source.Serialize(&serializer, ESerializeFlag_DataWrite);
    }
    // A record just written is read from its start.
    Actor* made = Actor::createFromDataArchive(archive, nullptr, 0, 0);
    ASSERT_NE(made, nullptr);
    // The opposite of a freshly constructed actor, for which the identity test expects true.
    EXPECT_FALSE(made->needsRegisteringSerializableData());
    // The record carries the source's ID. Without a renewed one, two actors made from the same
    // bytes would share an identity.
    EXPECT_FALSE(made->getObjectId() == source.getObjectId());
    ASSERT_EQ(made->getComponentCount(), 1u);
    EXPECT_EQ(static_cast<TestCompA*>(made->getComponentAt(0))->m_value, 9);
    EXPECT_EQ(made->getTemplate(), nullptr) << "not loaded";
    // No scene was passed in, so the caller owns the result and has to delete it.
    delete made;
}

// --- loading --------------------------------------------------------------------------

TEST_F(ActorTest, ReconciliationFollowsTheTemplateAndKeepsInstanceValues) {
    // The template order is B, C, A while the instance brings A, B, B. The load should give B (4,
    // the first one), C (new, 0) and A (11), and destroy the B with 9: the template decides order
    // and number, the instance supplies the values.
    putActorTemplate("actor/rec.act",
                     {make<TestCompB_Template>(), make<TestCompC_Template>(), make<TestCompA_Template>()});
    Actor source;
    source.setTemplatePath(Path("actor/rec.act"));
    auto* a = make<TestCompA>();
    a->m_value = 11;
    auto* b1 = make<TestCompB>();
    b1->m_speed = 4.f;
    auto* b2 = make<TestCompB>();
    b2->m_speed = 9.f;
    source.addComponent(a);
    source.addComponent(b1);
    source.addComponent(b2);
    const std::vector<u8> bytes = actorRecordBytes(source);

    {
        // The inner scope ends the actor's life before the client count is checked; its destructor
        // has to take it out of the template's client list.
        Actor actor;
        ASSERT_TRUE(readActorRecord(actor, bytes));
        // The counter is shared by the component objects, so it is reset right before the load and
        // counts just what the load destroys.
        s_destroyedComponents = 0;
        actor.onLoaded(Pickable::HotReload_None);
        EXPECT_EQ(s_destroyedComponents, 1) << "the second B";
        const Actor_Template* tpl = actor.getTemplate();
        ASSERT_NE(tpl, nullptr);
        EXPECT_TRUE(actor.hasActorFlag(Actor::ActorFlag_TemplateClient));
        // The database finds a template by the string ID of its path, which is why the path's ID
        // is wrapped here and not the actor's.
        EXPECT_TRUE(m_db->isTemplateClient(StringID(Path("actor/rec.act").getStringID()), &actor));
        ASSERT_EQ(actor.getComponentCount(), 3u);
        auto* rb = DynamicCast<TestCompB>(actor.getComponentAt(0));
        auto* rc = DynamicCast<TestCompC>(actor.getComponentAt(1));
        auto* ra = DynamicCast<TestCompA>(actor.getComponentAt(2));
        ASSERT_TRUE(rb && rc && ra);
        EXPECT_EQ(rb->m_speed, 4.f);
        EXPECT_EQ(rc->m_count, 0) << "made by its template";
        EXPECT_EQ(ra->m_value, 11);
        // Index by index, component and template component must be partners. The load counter of 1
        // also shows that a reused component and a newly made one are loaded once each.
        for (u32 i = 0; i < 3; ++i) {
            EXPECT_EQ(actor.getComponentAt(i)->getTemplate(), tpl->getComponent(i));
            EXPECT_EQ(actor.getComponentAt(i)->getActor(), &actor);
            EXPECT_EQ(static_cast<TestComponentBase*>(actor.getComponentAt(i))->m_loaded, 1);
        }
        // Compares addresses: a loaded actor returns the template's own path object, so the
        // pointer is good no longer than the template.
        EXPECT_EQ(actor.getTemplatePath(), &tpl->getFile());
    }
    EXPECT_EQ(m_db->getClientCount(StringID(Path("actor/rec.act").getStringID())), 0u)
        << "the destroyed actor left the template's clients";
}

TEST_F(ActorTest, StrayInstanceComponentIsDestroyed) {
    putActorTemplate("actor/a.act", {make<TestCompA_Template>()});
    Actor actor;
    actor.setTemplatePath(Path("actor/a.act"));
    // The template has no C, so the load destroys this object and the pointer must not be used
    // afterwards.
    auto* c = make<TestCompC>();
    actor.addComponent(c);
    auto* a = make<TestCompA>();
    a->m_value = 3;
    actor.addComponent(a);
    s_destroyedComponents = 0;
    actor.onLoaded(Pickable::HotReload_None);
    EXPECT_EQ(s_destroyedComponents, 1);
    ASSERT_EQ(actor.getComponentCount(), 1u);
    // Same address as before the load: a matching component is kept in place and not copied, even
    // though it moved from index 1 to 0.
    EXPECT_EQ(actor.getComponentAt(0), a);
    EXPECT_EQ(a->m_value, 3);
}

TEST_F(ActorTest, MissingTemplateGivesTheDataErrorAndPausesComponents) {
    // The actor is not handed this object; it finds the file manager merely because one exists.
    // Resetting the pointer further down is therefore enough to test the case without one.
    std::unique_ptr<TranslatingFileManager> files(new TranslatingFileManager());
    TestActor actor;
    actor.setTemplatePath(Path("actor/missing.act"));
    auto* a = make<TestCompA>();
    auto* d = make<Test2DComp>();
    actor.addComponent(a);
    actor.addComponent(d);
    actor.onLoaded(Pickable::HotReload_None);

    ASSERT_EQ(actor.m_errors.size(), 1u);
    // Prefix, then "/disc/", then the path as set on the actor: the message names the translated
    // location, not the one in the data.
    EXPECT_EQ(actor.m_errors[0], std::string(MissingText) + "/disc/actor/missing.act");
    EXPECT_EQ(files->m_flags, 2u);
    EXPECT_TRUE(actor.hasDataError());
    EXPECT_EQ(actor.getTemplate(), nullptr);
    EXPECT_TRUE(a->isPaused());
    EXPECT_TRUE(d->isPaused());
    // The components are attached although the load stops early, so they can still reach their
    // actor while paused.
    EXPECT_EQ(a->getActor(), &actor);
    EXPECT_EQ(a->m_loaded, 0) << "loading stops before the components";
    EXPECT_TRUE(actor.getUpdateComponents().empty());
    EXPECT_TRUE(actor.getDrawComponents().empty());
    EXPECT_TRUE(actor.getDraw2DComponents().empty());
    // Test2DComp would make a loaded actor 2D, but the answer follows the frame lists, which stay
    // empty here.
    EXPECT_FALSE(actor.is2D());
    // Widened so that it stays visible.
    EXPECT_EQ(actor.getRelativeAABB().m_min, Vec2d(-1.f, -1.f));
    EXPECT_EQ(actor.getRelativeAABB().m_max, Vec2d(1.f, 1.f));
    // An actor in the error state still receives its frame calls, and they must reach none of its
    // components. The sum below covers both counters with one check.
    actor.update(0.1f);
    actor.draw();
    actor.draw2D();
    EXPECT_EQ(a->m_updates + d->m_draws2D, 0);
    EXPECT_TRUE(actor.updatePhysicalReady());
    // Unpausing is refused while the data error stands.
    actor.unpauseComponent(TestCompA::GetClassCRCStatic());
    EXPECT_TRUE(a->isPaused());
    // A second load reports nothing new.
    actor.onLoaded(Pickable::HotReload_None);
    EXPECT_EQ(actor.m_errors.size(), 1u);

    // Without a file manager the path is given as it is.
    files.reset();
    TestActor other;
    other.setTemplatePath(Path("actor/missing.act"));
    other.onLoaded(Pickable::HotReload_None);
    ASSERT_EQ(other.m_errors.size(), 1u);
    EXPECT_EQ(other.m_errors[0], std::string(MissingText) + "actor/missing.act");
}

TEST_F(ActorTest, NullComponentSetsTheDataErrorAndSkipsTheFrameLists) {
    putActorTemplate("actor/a.act", {make<TestCompA_Template>()});
    TestActor actor;
    actor.setTemplatePath(Path("actor/a.act"));
    auto* a = make<TestCompA>();
    // The null comes first, so the load has to get past it to reach the valid component.
    actor.pushRawComponent(nullptr);
    actor.pushRawComponent(a);
    actor.onLoaded(Pickable::HotReload_None);
    ASSERT_EQ(actor.m_errors.size(), 1u);
    EXPECT_EQ(actor.m_errors[0], "Null component");
    // The null slot is removed and the valid component loaded, unlike with an absent template,
    // where loading stops before the components. Both errors leave the frame lists empty.
    ASSERT_EQ(actor.getComponentCount(), 1u);
    EXPECT_EQ(actor.getComponentAt(0), a);
    EXPECT_EQ(a->m_loaded, 1);
    EXPECT_TRUE(actor.getUpdateComponents().empty());
    EXPECT_EQ(a->m_forceMoves, 1) << "the end of loading still runs";
}

TEST_F(ActorTest, DepthForcingFixedScaleAndScaleLimitsComeFromTheTemplate) {
    tpltest::ActorTemplateWriter w;
    // The first pair is the fixed scale, the other two are the lower and upper limits. Zero means
    // "not set", so this template has a fixed scale and no limits.
    w.setScales(Vec2d(2.f, 3.f), Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
    // 7.5 is the depth to force and the 1 after it turns forcing on.
    w.setRest(0, 0, 0, 7.5f, 1, StringID(), StringID(), 0);
    putFile("actor/fixed.act", tpltest::writeBytes(w));
    tpltest::ActorTemplateWriter limits;
    // Zero works per axis: x has just an upper limit of 2, y just a lower limit of 0.5.
    limits.setScales(Vec2d(0.f, 0.f), Vec2d(0.f, 0.5f), Vec2d(2.f, 0.f));
    putFile("actor/limits.act", tpltest::writeBytes(limits));

    Actor actor;
    actor.setTemplatePath(Path("actor/fixed.act"));
    actor.setLocalInitialPos(Vec3d(1.f, 2.f, -4.f));
    actor.setLocalInitialScale(Vec2d(5.f, 5.f));
    EXPECT_EQ(actor.getLocalInitialZ(), -4.f) << "no template yet";
    EXPECT_FALSE(actor.isZForced());
    actor.onLoaded(Pickable::HotReload_None);
    EXPECT_TRUE(actor.isZForced());
    // Forcing replaces z alone: the instance's (1, 2, -4) becomes (1, 2, 7.5). The instance scale
    // of (5, 5) gives way in the same manner to the fixed (2, 3).
    EXPECT_EQ(actor.getLocalInitialZ(), 7.5f);
    EXPECT_EQ(actor.getLocalInitialScale(), Vec2d(2.f, 3.f));
    EXPECT_EQ(actor.getPos(), Vec3d(1.f, 2.f, 7.5f));
    EXPECT_EQ(actor.getScale(), Vec2d(2.f, 3.f));

    Actor clamped;
    clamped.setTemplatePath(Path("actor/limits.act"));
    clamped.onLoaded(Pickable::HotReload_None);
    // x = 5 is cut to 2 and y = 0.1 is raised to 0.5. In the second call y = 3 passes, because an
    // upper limit of 0 must not be applied as a real limit.
    clamped.setScale(Vec2d(5.f, 0.1f));
    EXPECT_EQ(clamped.getScale(), Vec2d(2.f, 0.5f));
    clamped.setScale(Vec2d(1.f, 3.f));
    EXPECT_EQ(clamped.getScale(), Vec2d(1.f, 3.f));

    Actor free;
    free.setScale(Vec2d(5.f, 0.1f));
    EXPECT_EQ(free.getScale(), Vec2d(5.f, 0.1f)) << "no template, no limits";
}

TEST_F(ActorTest, DefaultScaleAngleAndUpdateTypeFromTheTemplate) {
    tpltest::ActorTemplateWriter w;
    w.setPlacement(0.25f, Vec2d(2.f, 3.f), 1);
    w.setRest(0, 0, 0, 0.f, 0, StringID(), StringID(), 1);
    putFile("actor/defaults.act", tpltest::writeBytes(w));

    // Made by code: no instance values, the template's are taken.
    TestActor byCode;
    byCode.setTemplatePath(Path("actor/defaults.act"));
    byCode.onLoaded(Pickable::HotReload_None);
    EXPECT_EQ(byCode.getLocalInitialScale(), Vec2d(2.f, 3.f));
    EXPECT_EQ(byCode.getLocalInitialRot(), 0.25f);
    EXPECT_EQ(byCode.getScale(), Vec2d(2.f, 3.f));
    EXPECT_EQ(byCode.getAngle(), 0.25f);
    EXPECT_EQ(byCode.getUpdateType(), Pickable::UpdateType_CellEnabled);

    // Read from a record: its own values stay; an overridden update type too.
    TestActor fromRecord;
    Actor writer;
    writer.setTemplatePath(Path("actor/defaults.act"));
    writer.setLocalInitialScale(Vec2d(1.f, 1.f));
    // An angle of 0 is a real value, not "unset"; it has to win over the template's 0.25.
    writer.setLocalInitialRot(0.f);
    ASSERT_TRUE(readActorRecord(fromRecord, actorRecordBytes(writer)));
    // Set after the read, because the record carries this flag too and would overwrite it. With
    // the flag on, the template's update type is not taken over.
    fromRecord.setUpdateTypeOverridden(1);
    fromRecord.onLoaded(Pickable::HotReload_None);
    EXPECT_EQ(fromRecord.getLocalInitialScale(), Vec2d(1.f, 1.f));
    EXPECT_EQ(fromRecord.getLocalInitialRot(), 0.f);
    EXPECT_EQ(fromRecord.getUpdateType(), Pickable::UpdateType_OnScreen);
}

TEST_F(ActorTest, FrameListsTakeEachComponentsAnswersOnce) {
    // The four components cover the possible answers: the first just updates, the second updates
    // and draws, the third draws in 2D, and the last is in no list at all.
    putActorTemplate("actor/lists.act", {make<TestCompA_Template>(), make<TestDrawComp_Template>(),
                                         make<Test2DComp_Template>(), make<TestCompC_Template>()});
    putActorTemplate("actor/world.act", {make<TestCompA_Template>(), make<TestDrawComp_Template>()});

    Actor actor;
    actor.setTemplatePath(Path("actor/lists.act"));
    actor.onLoaded(Pickable::HotReload_None);
    ASSERT_EQ(actor.getComponentCount(), 4u);
    auto* a = static_cast<TestComponentBase*>(actor.getComponentAt(0));
    auto* draw = static_cast<TestComponentBase*>(actor.getComponentAt(1));
    auto* twoD = static_cast<TestComponentBase*>(actor.getComponentAt(2));
    ASSERT_EQ(actor.getUpdateComponents().size(), 2u);
    EXPECT_EQ(actor.getUpdateComponents()[0], a);
    EXPECT_EQ(actor.getUpdateComponents()[1], draw);
    ASSERT_EQ(actor.getDrawComponents().size(), 1u);
    EXPECT_EQ(actor.getDrawComponents()[0], draw);
    ASSERT_EQ(actor.getDraw2DComponents().size(), 1u);
    EXPECT_EQ(actor.getDraw2DComponents()[0], twoD);
    EXPECT_TRUE(actor.is2D());

    // Once per frame, whoever asks.
    actor.update(0.f);
    // The frame has not advanced since the first call, so this one must do nothing; otherwise an
    // actor reached from two places would run at double speed.
    actor.update(0.f);
    EXPECT_EQ(a->m_updates, 1);
    EXPECT_EQ(draw->m_updates, 1);
    actor.draw();
    actor.draw2D();
    EXPECT_EQ(draw->m_draws, 1);
    // This component was drawn by the world pass; a count of 1 here would mean it is drawn twice
    // per frame.
    EXPECT_EQ(draw->m_draws2D, 0);
    EXPECT_EQ(twoD->m_draws2D, 1);

    // Drawing in both passes means the world pass only.
    Actor world;
    world.setTemplatePath(Path("actor/world.act"));
    world.onLoaded(Pickable::HotReload_None);
    EXPECT_FALSE(world.is2D());
    EXPECT_EQ(world.getDrawComponents().size(), 1u);
    EXPECT_TRUE(world.getDraw2DComponents().empty());
}

TEST_F(ActorTest, GetComponentAcceptsDerivedClasses) {
    Actor empty;
    EXPECT_EQ(empty.GetComponent<TestCompA>(), nullptr);
    EXPECT_TRUE(empty.GetComponents<TestComponentBase>().empty());

    Actor actor;
    auto* c = make<TestCompC>();
    auto* derived = make<TestCompADerived>();
    actor.addComponent(c);
    actor.addComponent(derived);
    // The search goes by class test, not by exact class, so asking for the base finds the derived
    // object.
    EXPECT_EQ(actor.GetComponent<TestCompA>(), derived);
    EXPECT_EQ(actor.GetComponent<TestCompADerived>(), derived);
    EXPECT_EQ(actor.GetComponent<TestCompB>(), nullptr);
    // Both components match ActorComponent, so the result is the one added first. Callers that ask
    // for a base class depend on component order.
    EXPECT_EQ(actor.GetComponent<ActorComponent>(), c);
    EXPECT_EQ(actor.getComponentFromStaticClassCRC(TestCompA::GetClassCRCStatic()), derived);
    const auto all = actor.GetComponents<TestComponentBase>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], c);
    EXPECT_EQ(all[1], derived);
}

TEST_F(ActorTest, ClearComponentsNotifiesRemovesListenersAndEmptiesTheLists) {
    ObjectFactory& events = m_actors->getEventsFactory();
    // registerEvent looks the class up by CRC and ignores one it does not find, so the event
    // classes have to be registered before the listeners.
    events.RegisterObject<Event>();
    events.RegisterObject<EventTrigger>();
    events.RegisterObject<EventPause>();
    putActorTemplate("actor/ab.act", {make<TestCompA_Template>(), make<TestCompB_Template>()});
    Actor actor;
    actor.setTemplatePath(Path("actor/ab.act"));
    actor.onLoaded(Pickable::HotReload_None);
    auto* a = static_cast<TestComponentBase*>(actor.getComponentAt(0));
    auto* b = static_cast<TestComponentBase*>(actor.getComponentAt(1));

    actor.registerEvent(EventTrigger::GetClassCRCStatic(), a);
    actor.registerEvent(EventPause::GetClassCRCStatic(), a);
    actor.registerEvent(EventTrigger::GetClassCRCStatic(), b);
    actor.registerEvent(0x12345678u, b); // unknown class: nothing
    // Two entries for three registrations, since listeners of one event class share an entry:
    // trigger holds a and b, pause holds a.
    ASSERT_EQ(actor.getRegisteredEvents().size(), 2u);
    // A base class takes the listener out of the derived registrations,
    // which are erased once empty.
    actor.registerEvent(Event::GetClassCRCStatic(), a);
    // Still two, but different ones: a leaves trigger (b remains), pause becomes empty and is
    // erased, and the base class entry with a is added at the end.
    ASSERT_EQ(actor.getRegisteredEvents().size(), 2u);
    EXPECT_EQ(actor.getRegisteredEvents()[0].m_classInfo->m_crc.getId(), EventTrigger::GetClassCRCStatic());
    EXPECT_EQ(actor.getRegisteredEvents()[0].m_listeners.size(), 1u);
    EXPECT_EQ(actor.getRegisteredEvents()[1].m_classInfo->m_crc.getId(), Event::GetClassCRCStatic());
    // Registering a derived class after its base changes nothing.
    actor.registerEvent(EventPause::GetClassCRCStatic(), a);
    // The base entry already delivers pause events to a; a second registration would make it
    // receive them twice.
    EXPECT_EQ(actor.getRegisteredEvents().size(), 2u);

    EventTrigger trigger;
    trigger.m_activated = 0;
    actor.onEvent(&trigger);
    EXPECT_EQ(a->m_events, 1) << "once, through the base registration";
    EXPECT_EQ(b->m_events, 1);

    // The first argument destroys the components, the second notifies them. Here they are notified
    // and detached but stay alive, so the pointers a and b remain usable.
    actor.ClearComponents(0, 1);
    EXPECT_EQ(a->m_cleared, 1);
    EXPECT_EQ(actor.getComponentCount(), 0u);
    EXPECT_TRUE(actor.getUpdateComponents().empty());
    // Not destroyed: the listeners are still registered.
    EXPECT_EQ(actor.getRegisteredEvents()[1].m_listeners.size(), 1u);
    // Puts the detached components back under the actor, so that the next call has something to
    // destroy.
    actor.addComponent(a);
    actor.addComponent(b);
    s_destroyedComponents = 0;
    actor.ClearComponents(1, 0);
    EXPECT_EQ(s_destroyedComponents, 2);
    ASSERT_EQ(actor.getRegisteredEvents().size(), 2u) << "empty lists stay";
    // Destroying a component has to take it out of the listener lists, or the next event would be
    // sent to a dead object. The entries themselves go away with clear().
    EXPECT_TRUE(actor.getRegisteredEvents()[0].m_listeners.empty());
    EXPECT_TRUE(actor.getRegisteredEvents()[1].m_listeners.empty());
    actor.addComponent(make<TestCompC>());
    actor.clear();
    EXPECT_TRUE(actor.getRegisteredEvents().empty());
    EXPECT_EQ(actor.getComponentCount(), 0u);
}

TEST_F(ActorTest, CloneIntoASceneIsLoadedAtTheSamePlacementWithANewId) {
    putActorTemplate("actor/ab.act", {make<TestCompA_Template>(), make<TestCompB_Template>()});
    {
        // Declared before the source, so the source is destroyed first and the scene, which owns
        // the copy, after it.
        Scene scene;
        Actor source;
        source.setTemplatePath(Path("actor/ab.act"));
        source.setLocalInitialPos(Vec3d(3.f, 4.f, 1.f));
        source.setLocalInitialRot(0.5f);
        source.setLocalInitialScale(Vec2d(2.f, 2.f));
        auto* a = make<TestCompA>();
        a->m_value = 21;
        source.addComponent(a);
        // The source gets its second component from the template here; the copy is expected to
        // have the same two after its own load.
        source.onLoaded(Pickable::HotReload_None);

        Actor* copy = static_cast<Actor*>(source.clone(&scene, 1));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, &source);
        // Reference and object ID both differ from the source's, so lookups by either one cannot
        // mix up the two actors.
        EXPECT_NE(copy->getRef(), source.getRef());
        EXPECT_FALSE(copy->getObjectId() == source.getObjectId());
        EXPECT_EQ(copy->getScene(), &scene);
        ASSERT_EQ(scene.getActors().size(), 1u);
        EXPECT_EQ(scene.getActors()[0], copy);
        EXPECT_EQ(copy->getTemplate(), source.getTemplate()) << "loaded";
        ASSERT_EQ(copy->getComponentCount(), 2u);
        EXPECT_EQ(static_cast<TestCompA*>(copy->getComponentAt(0))->m_value, 21);
        EXPECT_EQ(copy->getWorldInitialPos(), source.getWorldInitialPos());
        EXPECT_EQ(copy->getWorldInitialRot(), source.getWorldInitialRot());
        EXPECT_EQ(copy->getPos(), Vec3d(3.f, 4.f, 1.f));
        EXPECT_EQ(copy->getAngle(), 0.5f);
        EXPECT_EQ(copy->getScale(), Vec2d(2.f, 2.f));
        // The scene registered the copy's snapshot.
        EXPECT_TRUE(m_actors->isActorRegistered(copy));
    } // the scene destroys the copy
}

// --- the actors manager ------------------------------------------------------------------

TEST_F(ActorTest, SnapshotRegistryKeepsTheFirstSnapshotUntilReplaced) {
    Actor actor;
    auto* a = make<TestCompA>();
    a->m_value = 1;
    actor.addComponent(a);
    EXPECT_FALSE(m_actors->isActorRegistered(&actor));
    EXPECT_EQ(m_actors->getSerializeDataActor(&actor), nullptr);

    m_actors->registerSerializeDataActor(&actor);
    ActorsManager::ActorDataContainer* entry = m_actors->getSerializeDataActor(&actor);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->m_reinitData, nullptr);
    EXPECT_EQ(entry->m_reserveData, nullptr);
    EXPECT_EQ(entry->m_checkpointData, nullptr);
    // Copied out of the entry, because the snapshot buffer may be replaced later while these bytes
    // are still needed for comparison.
    const std::vector<u8> first(entry->m_reinitData->getData(),
                                entry->m_reinitData->getData() + entry->m_reinitData->getSize());
    EXPECT_EQ(first, actorRecordBytes(actor));

    a->m_value = 2;
    // A second registration must not refresh the snapshot: it still holds the value 1 although the
    // component now has 2. Replacing it takes the explicit call below.
    m_actors->registerSerializeDataActor(&actor);
    EXPECT_EQ(std::vector<u8>(entry->m_reinitData->getData(),
                              entry->m_reinitData->getData() + entry->m_reinitData->getSize()),
              first);
    actor.replaceReinitDataByCurrent();
    // Looked up again, since replacing the data need not keep the earlier entry pointer valid.
    entry = m_actors->getSerializeDataActor(&actor);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::vector<u8>(entry->m_reinitData->getData(),
                              entry->m_reinitData->getData() + entry->m_reinitData->getSize()),
              actorRecordBytes(actor));

    // Not serialisable: unregistering leaves the entry.
    actor.setSerializable(0);
    m_actors->unregisterSerializeDataActor(&actor);
    EXPECT_TRUE(m_actors->isActorRegistered(&actor));
    actor.setSerializable(1);
    m_actors->unregisterSerializeDataActor(&actor);
    EXPECT_FALSE(m_actors->isActorRegistered(&actor));

    // Not serialisable: nothing is recorded.
    Actor other;
    other.setSerializable(0);
    m_actors->registerSerializeDataActor(&other);
    EXPECT_FALSE(m_actors->isActorRegistered(&other));
    EXPECT_EQ(m_actors->getRegisteredCount(), 0u);
}

TEST_F(ActorTest, CheckpointDataRoundTripsThroughTheManager) {
    putActorTemplate("actor/b.act", {make<TestCompB_Template>()});
    Actor actor;
    actor.setTemplatePath(Path("actor/b.act"));
    actor.onLoaded(Pickable::HotReload_None);
    auto* b = static_cast<TestCompB*>(actor.getComponentAt(0));
    b->m_speed = 3.f;
    // Saving without a registered entry has no effect and creates none; the actor has to be
    // registered first.
    actor.saveCheckpointData();
    EXPECT_EQ(m_actors->getSerializeDataActor(&actor), nullptr) << "no entry, no checkpoint";

    m_actors->registerSerializeDataActor(&actor);
    actor.saveCheckpointData();
    ASSERT_NE(m_actors->getSerializeDataActor(&actor)->m_checkpointData, nullptr);
    b->m_speed = 6.f;
    actor.disable();
    // Restores the 3 saved above over the 6 and enables the actor again. The component object is
    // reused, so pointers to it survive a checkpoint load, unlike a hot reload, after which the
    // test looks them up anew.
    actor.postLoadCheckpointData();
    EXPECT_EQ(actor.getComponentAt(0), b) << "the same component is read into";
    EXPECT_EQ(b->m_speed, 3.f);
    EXPECT_EQ(actor.isEnabled(), 1);
    m_actors->unregisterSerializeDataActor(&actor);
}

TEST_F(ActorTest, TheTemplatesResourceGroupJoinsTheActorsOwn) {
    // Locals are destroyed in reverse order, so the resource manager goes away before the thread
    // manager.
    ZOK_ThreadManager threads;
    ResourceManager rm;
    rm.setImmediateFlushMode(1);
    putActorTemplate("actor/a.act", {make<TestCompA_Template>()});
    {
        // The actor's group refers to the template's group, so the actor ends inside this block,
        // before the database is cleared below.
        Actor actor;
        actor.setTemplatePath(Path("actor/a.act"));
        actor.onLoaded(Pickable::HotReload_None);
        ResourceGroup* own = actor.getResourceGroup();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->getType(), Resource::ResourceType_ResourceGroup);
        EXPECT_EQ(actor.getResourceGroup(), own) << "made once";
        ResourceGroup* shared = actor.getTemplate()->getTemplateResourceGroup();
        ASSERT_NE(shared, nullptr);
        ASSERT_EQ(own->getResources().size(), 1u);
        EXPECT_EQ(own->getResources()[0].getResource(), shared);
        // A reload in place empties the group before adding the template's.
        actor.onLoaded(Pickable::HotReload_Reload);
        ASSERT_EQ(own->getResources().size(), 1u);
        EXPECT_EQ(own->getResources()[0].getResource(), shared);
    }
    m_db->clear(); // the templates give their groups back while the manager runs
}

TEST_F(ActorTest, HotReloadRestoresTheSnapshot) {
    putActorTemplate("actor/ab.act", {make<TestCompA_Template>(), make<TestCompB_Template>()});
    Actor actor;
    actor.setTemplatePath(Path("actor/ab.act"));
    auto* a = make<TestCompA>();
    a->m_value = 4;
    actor.addComponent(a);
    // Registered before the load, so the snapshot holds the value 4 and one component; the B comes
    // from the template at load time.
    m_actors->registerSerializeDataActor(&actor);
    actor.onLoaded(Pickable::HotReload_None);
    // A change made after the snapshot, which the reload is expected to discard.
    static_cast<TestCompA*>(actor.getComponentAt(0))->m_value = 99;

    ActorHotReload data;
    actor.fillHotReloadDataAndHotReload(data, 0, 0);
    EXPECT_EQ(data.m_actor, actor.getRef());
    EXPECT_EQ(data.m_wasEnabled, 1);
    // The snapshot restores just the A, and the reload has to reconcile with the template again to
    // bring the B back.
    ASSERT_EQ(actor.getComponentCount(), 2u);
    // Fetched anew and cast with a check, because the reload may have replaced the component
    // objects.
    auto* back = DynamicCast<TestCompA>(actor.getComponentAt(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_value, 4) << "read back from the snapshot";
    EXPECT_EQ(back->m_loaded, 1);
    EXPECT_EQ(back->m_lastLoadType, int(Pickable::HotReload_End));
    EXPECT_EQ(actor.getTemplate()->getComponent(1), actor.getComponentAt(1)->getTemplate());
    // Done while the actor still exists, because the entry is found through it.
    m_actors->unregisterSerializeDataActor(&actor);
}

} // namespace
