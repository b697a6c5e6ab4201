#pragma once
// The game's actor templates as the game loads them: through the template
// database, with the game's component templates in its factory. A helper
// checks that a bad file fails its load, named in the load-failure log
// with a cause (the given one, unless it is None: any cause).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/file/LoadFailureLog.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/types.h"
#include "engine/actors/Actor_Template.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/registration/Bor_Registration.h"
#include "support/Bytes.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tests/game/GameTemplateRead.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace gametemplates {

class GameTemplateDatabaseFixture : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        ZOK::ObjectFactory& components = m_db->getComponentTemplateFactory();
        ZOK::registerTemplatesFactory_Template_1(components);
        ZOK::registerTemplatesFactory_Template_2(components);
        ZOK::registerTemplatesFactory_Misc(components);
        ZOK::LoadFailureLog::clear();
    }
    void TearDown() override {
        ZOK::LoadFailureLog::clear();
        TemplateFixture::TearDown();
    }
    // The file loaded through the database, when it holds exactly one
    // component template, of class T (else null).
    template <class T>
    const T* load(const char* file, const std::vector<u8>& bytes) {
        putFile(file, bytes);
        const ZOK::Actor_Template* actor = m_db->getTemplate<ZOK::Actor_Template>(this, ZOK::Path(file));
        if (!actor || actor->getComponentCount() != 1)
            return nullptr;
        return ZOK::DynamicCast<T>(actor->getComponent(0));
    }
    // The file does not load; the log names it with its cause and the
    // damaged-template reason.
    void expectLoadFails(const char* file, const std::vector<u8>& bytes, ZOK::ReadFailureCause cause) {
        using namespace ZOK;
        SCOPED_TRACE(file);
        putFile(file, bytes);
        EXPECT_EQ(m_db->getTemplate<Actor_Template>(this, Path(file)), nullptr);
        EXPECT_FALSE(m_db->hasTemplate(Path(file)));
        ASSERT_TRUE(LoadFailureLog::hasFile(file));
        for (u32 i = 0; i < LoadFailureLog::getCount(); ++i) {
            LoadFailureLog::Entry entry;
            ASSERT_TRUE(LoadFailureLog::get(i, entry));
            if (std::string(entry.file) != file)
                continue;
            EXPECT_NE(entry.cause, ReadFailureCause::None) << entry.reason;
            if (cause != ReadFailureCause::None) {
                EXPECT_EQ(entry.cause, cause) << entry.reason;
            }
            EXPECT_EQ(std::string(entry.reason).rfind("damaged: the template does not read (", 0), 0u) << entry.reason;
        }
    }
};

} // namespace gametemplates
