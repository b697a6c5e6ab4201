/*
 * Takes the factory singleton through its life: null before create, the same object on a second
 * create, null after destroy, and null for a class id it cannot make.
 */
#include "engine/object/BaseObjectFactory.h"

#include <gtest/gtest.h>

using namespace ZOK;

TEST(BaseObjectFactory, IsACreatableSingleton) {
    EXPECT_EQ(BaseObjectFactory::instance(), nullptr);
    BaseObjectFactory* f = BaseObjectFactory::create();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(BaseObjectFactory::instance(), f);
    EXPECT_EQ(BaseObjectFactory::create(), f); // one instance
    ObjectFactory* asFactory = f;
    EXPECT_EQ(asFactory->CreateObjectRaw(0x12345678u), nullptr);
    BaseObjectFactory::destroy();
    EXPECT_EQ(BaseObjectFactory::instance(), nullptr);
    BaseObjectFactory::destroy(); // nothing left: no effect
}
