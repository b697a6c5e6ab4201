/*
 * Registers small classes with an ObjectFactory and checks what it makes and answers for a CRC.
 * Each entry pairs a creating function with a class test, and the tests mix the two on purpose to
 * show which one decides. Created objects belong to the caller, who deletes them.
 */
#include "core/object/ObjectFactory.h"

#include <gtest/gtest.h>

#include "core/object/IRTTIObject.h"

using namespace ZOK;

namespace factorytest {

class Animal : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Animal, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(Animal, MemoryId::mId_Factory)
};
class Dog : public Animal {
    ZOK_DECLARE_CLASS_CRC(Dog, Animal)
    ZOK_DECLARE_CREATE_NEW(Dog, MemoryId::mId_Factory)
};
// Shares only the root type with Animal, which makes it the wrong class wherever an Animal is
// asked for.
class Stone : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Stone, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(Stone, MemoryId::mId_Factory)
};

int s_made = 0;
// The counter tells which of two functions registered under one CRC was really called.
IRTTIObject* makeCountedDog() {
    ++s_made;
    return Dog::CreateNewObjectStatic();
}

} // namespace factorytest

using namespace factorytest;

TEST(ObjectFactory, CreatesRegisteredClassesByCRC) {
    ObjectFactory f;
    f.RegisterObject<Animal>();
    f.RegisterObject<Dog>();
    EXPECT_EQ(f.getClassCount(), 2u);

    Animal* dog = f.CreateObject<Animal>(Dog::GetClassCRCStatic());
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->GetObjectClassCRC(), ClassCRC::hash("Dog"));
    delete dog;

    const ObjectFactory::ClassInfo* info = f.GetClassInfo(Dog::GetClassCRCStatic());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_crc.getId(), Dog::GetClassCRCStatic());
    // The entry's class test accepts ancestors as well as the class itself, so Dog's test says yes
    // to Animal.
    EXPECT_TRUE(info->m_isClass(Animal::GetClassCRCStatic()));
}

TEST(ObjectFactory, UnknownCRCGivesNullAndAbsence) {
    ObjectFactory f;
    f.RegisterObject<Dog>();
    EXPECT_EQ(f.CreateObject<Animal>(0x12345678u), nullptr);
    EXPECT_EQ(f.CreateObjectRaw(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(f.GetClassInfo(0x12345678u), nullptr);
    // Registering Dog does not register its base class, though Dog's class test accepts the CRC of
    // Animal.
    EXPECT_FALSE(f.IsRegistered(Animal::GetClassCRCStatic()));
    EXPECT_FALSE(f.IsClassCRC(0x12345678u, Animal::GetClassCRCStatic()));
}

TEST(ObjectFactory, ClassTestDecidesAncestryWithoutAnInstance) {
    ObjectFactory f;
    f.RegisterObject<Dog>();
    f.RegisterObject<Stone>();
    // A class counts as its own ancestor. The question is answered from the stored class test, so
    // no object is made.
    EXPECT_TRUE(f.IsClassCRC(Dog::GetClassCRCStatic(), Dog::GetClassCRCStatic()));
    EXPECT_TRUE(f.IsClassCRC(Dog::GetClassCRCStatic(), Animal::GetClassCRCStatic()));
    EXPECT_FALSE(f.IsClassCRC(Dog::GetClassCRCStatic(), Stone::GetClassCRCStatic()));
    EXPECT_FALSE(f.IsClassCRC(Stone::GetClassCRCStatic(), Animal::GetClassCRCStatic()));
}

TEST(ObjectFactory, CreateObjectRefusesAnObjectOfTheWrongClass) {
    ObjectFactory f;
    f.RegisterObject<Stone>();
    // A CRC whose class is not an Animal: no Animal pointer to a Stone.
    EXPECT_EQ(f.CreateObject<Animal>(Stone::GetClassCRCStatic()), nullptr);
    // An entry registered under one CRC but making another class.
    f.RegisterObject(ClassCRC::hash("Cat"), &ObjectFactory::CreateInstance<Stone>, &Animal::IsClassCRCStatic);
    // The class test of this entry says Animal, but its function makes a Stone. Trusting the entry
    // alone would return a Stone as an Animal, so the made object has to be checked too.
    EXPECT_EQ(f.CreateObject<Animal>(ClassCRC::hash("Cat")), nullptr);
    IRTTIObject* any = f.CreateObject<IRTTIObject>(ClassCRC::hash("Cat"));
    ASSERT_NE(any, nullptr); // the root type takes anything
    delete any;
}

TEST(ObjectFactory, RegisteringAgainReplacesTheEntry) {
    ObjectFactory f;
    f.RegisterObject(ClassCRC::hash("Pet"), &ObjectFactory::CreateInstance<Stone>, &Stone::IsClassCRCStatic);
    f.RegisterObject(ClassCRC::hash("Pet"), &makeCountedDog, &Dog::IsClassCRCStatic);
    EXPECT_EQ(f.getClassCount(), 1u);
    // The counter is shared by the whole file, so it is cleared just before the one creation it
    // measures.
    s_made = 0;
    Animal* a = f.CreateObject<Animal>(ClassCRC::hash("Pet"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(s_made, 1);
    EXPECT_EQ(a->GetObjectClassCRC(), Dog::GetClassCRCStatic());
    // The class test was replaced along with the creating function: the one from Stone would have
    // answered no.
    EXPECT_TRUE(f.IsClassCRC(ClassCRC::hash("Pet"), Animal::GetClassCRCStatic()));
    delete a;
}
