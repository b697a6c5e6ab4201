#pragma once
// The check of one registration table against its rows, for the generic
// tables and the game's: a row names a class and the ancestors its is-class
// answers accept.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/id/StringID.h"
#include "core/object/IRTTIObject.h"
#include "core/object/ObjectFactory.h"
#include "core/types.h"

namespace testsupport {

struct ClassRow {
    const char* name;
    std::vector<const char*> accepts; // the ancestors, nearest first
};

// The factory holds exactly the rows' classes, each key the id of the
// class (the registration hashes nothing: the key is the class's
// constant, compared here with the name's hash), each entry's CRC its key;
// each entry makes an object of its class; each is-class function, and the
// object's, accepts the class and the ancestors of its row and none of the
// other `names`. crcOf gives a class's id from its name (the hash, but for
// a class whose id the data fixes).
inline void expectClassTable(const ZOK::ObjectFactory& factory, const std::vector<ClassRow>& rows,
                             const std::set<std::string>& names, u32 (*crcOf)(const char*), const char* what) {
    using ZOK::StringID;
    std::set<u32> expected;
    for (const ClassRow& row : rows)
        EXPECT_TRUE(expected.insert(crcOf(row.name)).second) << what << ": " << row.name << " listed twice";
    EXPECT_EQ(factory.getClassCount(), rows.size()) << what;
    std::vector<u32> keys;
    factory.getClassCRCs(keys);
    EXPECT_EQ(std::set<u32>(keys.begin(), keys.end()), expected) << what;
    for (const ClassRow& row : rows) {
        const u32 crc = crcOf(row.name);
        const ZOK::ObjectFactory::ClassInfo* info = factory.GetClassInfo(crc);
        ASSERT_NE(info, nullptr) << what << ": " << row.name;
        EXPECT_EQ(info->m_crc.getId(), crc) << row.name;
        std::unique_ptr<ZOK::IRTTIObject> made(info->m_create());
        ASSERT_NE(made, nullptr) << row.name;
        EXPECT_EQ(made->GetObjectClassCRC(), crc) << row.name;
        std::set<std::string> accepted(row.accepts.begin(), row.accepts.end());
        accepted.insert(row.name);
        for (const std::string& name : names) {
            const bool expect = accepted.count(name) != 0;
            EXPECT_EQ(info->m_isClass(crcOf(name.c_str())), expect) << row.name << " against " << name;
            EXPECT_EQ(made->IsClassCRC(crcOf(name.c_str())), expect) << row.name << " against " << name;
        }
        EXPECT_FALSE(info->m_isClass(StringID::InvalidId)) << row.name;
    }
}

} // namespace testsupport
