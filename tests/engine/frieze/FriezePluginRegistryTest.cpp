// The frieze plugin registry: names to creation functions, the last
// registration of a name winning, both arrays growing together.
#include <gtest/gtest.h>

#include "core/id/StringID.h"
#include "engine/frieze/FriezePlugin.h"

namespace {

using namespace ZOK;

FriezePlugin* makeNone(Frise*) { return nullptr; }
FriezePlugin* makeOther(Frise*) { return nullptr; }

TEST(FriezePluginRegistryTest, LookupsFindTheLastRegistrationOfANameAndNothingForOthers) {
    FriezePluginRegistry registry;
    EXPECT_EQ(registry.find(StringID("djembe")), nullptr) << "an empty registry knows no name";
    registry.registerPlugin(StringID("djembe"), &makeNone);
    registry.registerPlugin(StringID("bell"), &makeOther);
    EXPECT_EQ(registry.find(StringID("djembe")), &makeNone);
    registry.registerPlugin(StringID("djembe"), &makeOther);
    EXPECT_EQ(registry.find(StringID("djembe")), &makeOther) << "a second registration replaces the function";
    EXPECT_EQ(registry.getCount(), 2u);
    EXPECT_EQ(registry.find(StringID("gong")), nullptr);
    EXPECT_EQ(registry.create(StringID("gong"), nullptr), nullptr);
}

TEST(FriezePluginRegistryTest, TheArraysStartAtEightAndDoubleWhenFull) {
    FriezePluginRegistry registry;
    EXPECT_EQ(registry.getCapacity(), 0u);
    const char* names[] = {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"};
    for (u32 i = 0; i < 8; ++i) {
        registry.registerPlugin(StringID(names[i]), &makeNone);
        EXPECT_EQ(registry.getCapacity(), 8u) << "after " << i + 1;
    }
    registry.registerPlugin(StringID(names[8]), &makeOther);
    EXPECT_EQ(registry.getCapacity(), 16u);
    EXPECT_EQ(registry.getCount(), 9u);
    for (u32 i = 0; i < 8; ++i)
        EXPECT_EQ(registry.find(StringID(names[i])), &makeNone) << names[i];
    EXPECT_EQ(registry.find(StringID(names[8])), &makeOther);
}

} // namespace
