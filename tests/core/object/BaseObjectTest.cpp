/*
 * Checks BaseObject through a small class tree: identity by CRC, creation of new objects, handles
 * and ids, the serialised bytes and cloning through them. Handles and ids depend on two servers
 * that are global to the process. One test creates both and deletes them after its objects are
 * gone, which leaves the other tests to run without servers. Bulky serves the cloning tests by
 * recording which pass reached it and by holding one field that takes part only in checkpoint
 * passes.
 */
#include "core/object/BaseObject.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/container/Vector.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/id/StringID.h"
#include "core/object/BinaryClone.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/system/Time.h"

using namespace ZOK;

namespace objtest {

// The engine's pickable chain, reduced to identity.
class Pickable : public BaseObject {
    // Identity only: the create macro is left to the classes below.
    ZOK_DECLARE_CLASS_CRC(Pickable, BaseObject)
};
class Actor : public Pickable {
    ZOK_DECLARE_CLASS_CRC(Actor, Pickable)
    ZOK_DECLARE_CREATE_NEW(Actor, MemoryId::mId_Actor)
};
class SubSceneActor : public Actor {
    ZOK_DECLARE_CLASS_CRC(SubSceneActor, Actor)
    ZOK_DECLARE_CREATE_NEW(SubSceneActor, MemoryId::mId_Actor)
};
class Frise : public Pickable {
    ZOK_DECLARE_CLASS_CRC(Frise, Pickable)
    ZOK_DECLARE_CREATE_NEW(Frise, MemoryId::mId_Frieze)
};
// An identity the data fixes, not the hash of the name.
class FixedIdActor : public Actor {
    ZOK_DECLARE_CLASS_CRC(FixedIdActor, Actor, 0x3CB045D4u)
    ZOK_DECLARE_CREATE_NEW(FixedIdActor, MemoryId::mId_Actor)
};

// A record whose serialised form is far larger than the object itself, and
// which remembers the flags of its last pass.
class Bulky : public BaseObject {
    ZOK_DECLARE_CLASS_CRC(Bulky, BaseObject)
    ZOK_DECLARE_CREATE_NEW(Bulky, MemoryId::mId_Factory)
public:
    // Writing and reading run through this same function, so the order of the calls is the layout
    // of the stream, with the base class's id first.
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        BaseObject::SerializeImpl(s, flags);
        lastFlags = flags;
        s->Serialize(nullptr, values, flags);
        s->Serialize(nullptr, name);
        // Writer and reader must agree on this bit. If only the reader had it set, it would ask
        // for an int that was never written.
        if (flags & ESerializeFlag_Checkpoint)
            s->Serialize(nullptr, checkpointOnly);
    }
    Vector<int> values;
    String name;
    int checkpointOnly = 0;
    u32 lastFlags = 0;
};

} // namespace objtest

using namespace objtest;

TEST(ClassCRC, CompileTimeHashIsTheStringID) {
    // Holds names that differ only in case, and bytes above 0x7F, which are negative where char is
    // signed; both hashes have to widen those alike.
    const char* names[] = {"BaseObject",
                           "Pickable",
                           "Actor",
                           "actor",
                           "SubSceneActor",
                           "Frise",
                           "PolyLine",
                           "World",
                           "Scene",
                           "abcdefghijklm",
                           "a",
                           "exactly12chr",
                           "AnimatedComponent_Template",
                           "\xE9",
                           "\xC9 accented \xFF",
                           "Bor_PlayerControllerComponent"};
    for (const char* n : names)
        EXPECT_EQ(ClassCRC::hash(n), StringID(n).getId()) << n;
    EXPECT_EQ(ClassCRC::hash(""), 0xFFFFFFFFu);
    EXPECT_EQ(ClassCRC::hash(nullptr), 0xFFFFFFFFu);
    // Checked while compiling, so a change to the hash that alters these identities stops the
    // build.
    static_assert(ClassCRC::hash("BaseObject") == 0xBFC64EFBu);
    static_assert(ClassCRC::hash("Actor") == 0x97CA628Bu);
}

TEST(BaseObject, ClassIdentityWalksTheAncestors) {
    EXPECT_EQ(BaseObject::GetClassCRCStatic(), 0xBFC64EFBu);
    EXPECT_EQ(Pickable::GetClassCRCStatic(), 0x2371CC09u);
    EXPECT_EQ(Actor::GetClassCRCStatic(), 0x97CA628Bu);
    EXPECT_EQ(SubSceneActor::GetClassCRCStatic(), 0x4FA40F09u);
    EXPECT_EQ(Frise::GetClassCRCStatic(), 0x99BA2AA8u);

    SubSceneActor sub;
    // Going through the root type makes the calls below virtual, so they must answer for
    // SubSceneActor and not for the type of the reference.
    const IRTTIObject& o = sub;
    EXPECT_EQ(o.GetObjectClassCRC(), 0x4FA40F09u);
    for (u32 crc : {0x4FA40F09u, 0x97CA628Bu, 0x2371CC09u, 0xBFC64EFBu})
        EXPECT_TRUE(o.IsClassCRC(crc)) << std::hex << crc;
    EXPECT_FALSE(o.IsClassCRC(0x99BA2AA8u)); // Frise
    // This is the value the hash gives for a null name; it must not match any class in the chain.
    EXPECT_FALSE(o.IsClassCRC(0xFFFFFFFFu));
    EXPECT_TRUE(SubSceneActor::IsClassCRCStatic(0x97CA628Bu));
    EXPECT_FALSE(Actor::IsClassCRCStatic(0x4FA40F09u)); // not the other way

    EXPECT_EQ(DynamicCast<Actor>(&sub), &sub);
    // Frise and SubSceneActor share only Pickable and BaseObject, so a cast across the branches
    // gives null.
    EXPECT_EQ(DynamicCast<Frise>(static_cast<BaseObject*>(&sub)), nullptr);
}

TEST(BaseObject, AGivenClassCRCReplacesTheHashOfTheName) {
    static_assert(FixedIdActor::GetClassCRCStatic() == 0x3CB045D4u);
    EXPECT_NE(ClassCRC::hash("FixedIdActor"), 0x3CB045D4u);
    FixedIdActor fixed;
    const IRTTIObject& o = fixed;
    EXPECT_EQ(o.GetObjectClassCRC(), 0x3CB045D4u);
    // The given CRC replaces the hash of the name and does not stand beside it. The ancestors keep
    // their own CRCs and still match.
    EXPECT_FALSE(o.IsClassCRC(ClassCRC::hash("FixedIdActor")));
    for (u32 crc : {0x3CB045D4u, 0x97CA628Bu, 0x2371CC09u, 0xBFC64EFBu})
        EXPECT_TRUE(o.IsClassCRC(crc)) << std::hex << crc;
    IRTTIObject* made = o.CreateNewObject();
    EXPECT_EQ(made->GetObjectClassCRC(), 0x3CB045D4u);
    delete made;
}

TEST(BaseObject, CreateNewObjectMakesTheSameClass) {
    SubSceneActor sub;
    // Called through the root type, yet the result is a SubSceneActor. The caller owns it and
    // deletes it through that same root pointer.
    IRTTIObject* made = static_cast<IRTTIObject&>(sub).CreateNewObject();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, &sub);
    EXPECT_EQ(made->GetObjectClassCRC(), SubSceneActor::GetClassCRCStatic());
    delete made;
    BaseObject* base = BaseObject::CreateNewObjectStatic();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetObjectClassCRC(), 0xBFC64EFBu);
    delete base;
}

TEST(BaseObject, WithoutServersItHasNoHandleAndNoId) {
    // Objects take their handle and id from the servers, so a server left over from another test
    // would make the checks below fail.
    ASSERT_EQ(IdServer::instance(), nullptr);
    BaseObject o;
    EXPECT_FALSE(o.getRef().isValid());
    EXPECT_FALSE(o.getObjectId().isValid());
    EXPECT_EQ(o.getObjectType(), 8u);
}

TEST(BaseObject, TakesAHandleAndAnIdFromTheServers) {
    // The servers come before the actors and go after them: the inner scopes end first, so every
    // object and handle is gone by the time the servers are deleted.
    IdServer* server = new IdServer();
    ObjectIdServer* ids = new ObjectIdServer();
    ids->setTimeFunction(&getConsoleTime); // stands in for the system adapter's clock
    {
        ObjectRef ref;
        {
            Actor a;
            Actor b;
            // The handle is kept past the life of a, to show that it then resolves to null and not
            // to a stale address.
            ref = a.getRef();
            ASSERT_TRUE(ref.isValid());
            EXPECT_EQ(ref.getObject(), &a);
            EXPECT_NE(a.getRef(), b.getRef());
            EXPECT_TRUE(a.getObjectId().isValid());
            EXPECT_NE(a.getObjectId(), b.getObjectId());
            const ObjectId before = a.getObjectId();
            a.regenerateObjectId();
            EXPECT_NE(a.getObjectId(), before);
        }
        EXPECT_EQ(ref.getObject(), nullptr); // destroyed: the handle is dead
    }
    delete ids;
    delete server;
}

TEST(BaseObject, SerializeImplIsTheObjectIdAlone) {
    BaseObject o;
    // The two halves are written one after the other, high byte first: 0x11223344 becomes 11 22 33
    // 44, whatever the byte order of the host.
    o.setObjectId(ObjectId(0x11223344u, 0x55667788u));
    ArchiveMemory out;
    CSerializerObjectBinary w(&out);
    o.Serialize(&w, ESerializeFlag_DataWrite);
    ASSERT_EQ(out.getSize(), 8u);
    const u8 expected[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    EXPECT_EQ(0, memcmp(out.getData(), expected, 8));

    // Read back in a checkpoint pass too: the id takes part in every pass.
    BaseObject p;
    // The same serializer now reads what it wrote, so it has to go back to the start of the
    // archive first.
    w.rewindForReading();
    p.Serialize(&w, ESerializeFlag_CheckpointRead);
    EXPECT_EQ(p.getObjectId(), o.getObjectId());
}

TEST(BaseObject, CellObjectTypes) {
    BaseObject o;
    for (u32 type = 0; type < 10; ++type) {
        // Types 2, 3 and 7 count as cell objects. The default type 8 does not.
        o.setObjectType(type);
        EXPECT_EQ(o.isCellObjectType(), type == 2 || type == 3 || type == 7) << type;
    }
}

TEST(BinaryClone, CopiesEveryFieldEvenBeyondTheObjectSize) {
    Bulky source;
    // 500 ints take 2000 bytes when serialised, far more than the object itself, so a buffer sized
    // from the class would be too small.
    for (int i = 0; i < 500; ++i)
        source.values.push_back(i * 3);
    source.name = "a name long enough to need its own storage";
    source.checkpointOnly = 5;
    source.setObjectId(ObjectId(1u, 2u));
    Bulky target;
    // Differs from the source's 5, so the first clone would betray itself if it touched this
    // field.
    target.checkpointOnly = 9;

    EXPECT_TRUE(BinaryClone(&source, &target));
    // Without explicit flags the clone writes the source in a data pass and reads the target in
    // another; each object recorded its own half.
    EXPECT_EQ(target.lastFlags, u32(ESerializeFlag_DataRead));
    EXPECT_EQ(source.lastFlags, u32(ESerializeFlag_DataWrite));
    ASSERT_EQ(target.values.size(), 500u);
    EXPECT_EQ(target.values[499], 499 * 3);
    EXPECT_TRUE(target.name == source.name);
    EXPECT_EQ(target.getObjectId(), source.getObjectId());
    EXPECT_EQ(target.checkpointOnly, 9); // outside the data passes

    // With the checkpoint pair of flags both halves pass the extra field, so the 5 now replaces
    // the 9.
    EXPECT_TRUE(BinaryClone(&source, &target, ESerializeFlag_CheckpointWrite, ESerializeFlag_CheckpointRead));
    EXPECT_EQ(target.checkpointOnly, 5);
}
