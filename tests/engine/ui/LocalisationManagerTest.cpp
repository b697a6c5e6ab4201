// Localised texts: the file by hand and through the template's own write
// pass, the choice of the language (the console's or the one asked), the
// fallbacks of getText, audio paths and volumes, and files that are
// missing, bad or cut short (no text at all, never part of them).
#include "engine/ui/LocalisationManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/file/LoadFailureLog.h"
#include "core/string/String8.h"
#include "support/Bytes.h"
#include "support/MemoryDisc.h"
#include "tools/writers/BootDataWriter.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;

const char* const LocFile = "localisation\\localisation.loc";

std::string locUtf8(const String& text) { return std::string(String8(text.cStr()).cStr()); }

void locPutText(Bytes& out, const char* text) {
    const u32 n = u32(std::strlen(text));
    testsupport::putBE32(out, n);
    for (u32 i = 0; i < n; ++i) {
        out.push_back(0);
        out.push_back(u8(text[i]));
    }
}

// Console language seen by the manager in the language tests.
ZOK_LANGUAGE g_consoleLanguage = ZOK_LANGUAGE_ENGLISH;
// As the system adapter answers: no list stands for every language.
ZOK_LANGUAGE locConsoleLanguage(const ZOK_LANGUAGE* supported, u32 count, ZOK_LANGUAGE fallback) {
    if (!supported)
        return g_consoleLanguage;
    for (u32 i = 0; i < count; ++i)
        if (supported[i] == g_consoleLanguage)
            return g_consoleLanguage;
    return fallback;
}

// English and French texts, one audio line, two folders.
Bytes locHandFile() {
    Bytes out;
    testsupport::putBE32(out, 2);
    testsupport::putBE32(out, 0); // English
    testsupport::putBE32(out, 3);
    testsupport::putBE32(out, 10);
    locPutText(out, "Hello");
    testsupport::putBE32(out, 11);
    locPutText(out, "");
    testsupport::putBE32(out, 12);
    locPutText(out, "Only English");
    testsupport::putBE32(out, 1); // French
    testsupport::putBE32(out, 3);
    testsupport::putBE32(out, 10);
    locPutText(out, "Bonjour");
    testsupport::putBE32(out, 12);
    locPutText(out, "");
    testsupport::putBE32(out, 13);
    locPutText(out, "a\\b\\c");
    testsupport::putBE32(out, 1); // audio
    testsupport::putBE32(out, 10);
    testsupport::putBE32(out, 0);
    locPutText(out, "x.wav");
    testsupport::putBE32(out, 0x3F000000); // 0.5
    testsupport::putBE32(out, 2);          // folders
    locPutText(out, "a/b");
    locPutText(out, "c");
    return out;
}

class LocalisationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_disc.install();
        LocalisationManager::setSystemLanguageFunction(&locConsoleLanguage);
    }
    void TearDown() override {
        LocalisationManager::setSystemLanguageFunction(nullptr);
        testsupport::MemoryDisc::uninstall();
    }
    testsupport::MemoryDisc m_disc;
};

TEST_F(LocalisationManagerTest, HandWrittenFileTextsAndFallbacks) {
    m_disc.put(LocFile, locHandFile());
    LocalisationManager manager;
    EXPECT_EQ(LocalisationManager::instance(), &manager);
    EXPECT_EQ(manager.getCurrentLanguage(), ZOK_LANGUAGE_UNKNOWN);
    manager.load(ZOK_LANGUAGE_FRENCH);
    EXPECT_EQ(manager.getCurrentLanguage(), ZOK_LANGUAGE_FRENCH);
    EXPECT_TRUE(manager.getFilePath() == LocFile);

    struct Case {
        u32 id;
        ZOK_LANGUAGE language;
        const char* text;
    };
    const Case cases[] = {
        {10, ZOK_LANGUAGE_FRENCH, "Bonjour"},
        {10, ZOK_LANGUAGE_ENGLISH, "Hello"},
        {12, ZOK_LANGUAGE_FRENCH, "Only English"}, // empty: English
        {11, ZOK_LANGUAGE_ENGLISH, "<EMPTY:11>"},  // empty in English itself
        {11, ZOK_LANGUAGE_FRENCH, "<MISSING:11>"}, // absent from French
        {13, ZOK_LANGUAGE_FRENCH, "a/b/c"},        // backslashes become slashes
        {10, ZOK_LANGUAGE_GERMAN, "<MISSING:10>"}, // absent language
        {0xFFFFFFFF, ZOK_LANGUAGE_ENGLISH, "<MISSING:-1>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(locUtf8(manager.getTemplate().getText(LocalisationId(c.id), c.language)), c.text);
    }
    EXPECT_EQ(locUtf8(manager.getText(LocalisationId(10))), "Bonjour");

    // Audio: folder 0 "a/b" and the file; no entry or a bad folder gives
    // the empty path.
    EXPECT_EQ(locUtf8(manager.getAudioPath(LocalisationId(10)).getString()), "a/b/x.wav");
    EXPECT_FLOAT_EQ(manager.getAudioVolume(LocalisationId(10)), 0.5f);
    EXPECT_TRUE(manager.getAudioPath(LocalisationId(11)).isEmpty());
    EXPECT_EQ(manager.getAudioVolume(LocalisationId(11)), 0.0f);
    manager.getTemplate().setAudio(LocalisationId(20), 2, String("y.wav"), 1.0f);
    EXPECT_TRUE(manager.getAudioPath(LocalisationId(20)).isEmpty());
}

TEST_F(LocalisationManagerTest, LanguageChoice) {
    // A file with every language but Dutch.
    Localisation_Template written;
    for (i32 l = ZOK_LANGUAGE_ENGLISH; l < ZOK_LANGUAGE_DUTCH; ++l) {
        String text;
        text.setTextFormat("text %d", l);
        written.setText(ZOK_LANGUAGE(l), LocalisationId(1), text);
    }
    Localisation_Template englishFrench;
    englishFrench.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(1), String("text 0"));
    englishFrench.setText(ZOK_LANGUAGE_FRENCH, LocalisationId(1), String("text 1"));
    const Bytes many = tools::writeLocalisationFile(written);
    const Bytes two = tools::writeLocalisationFile(englishFrench);

    struct Case {
        const char* name;
        const Bytes* file;
        ZOK_LANGUAGE asked;
        ZOK_LANGUAGE console;
        ZOK_LANGUAGE expected;
    };
    std::vector<Case> cases;
    // 13 takes the console's language when the file has it...
    for (i32 l = ZOK_LANGUAGE_ENGLISH; l < ZOK_LANGUAGE_DUTCH; ++l)
        cases.push_back({"console language present", &many, ZOK_LANGUAGE_UNKNOWN, ZOK_LANGUAGE(l), ZOK_LANGUAGE(l)});
    // ...and English when it does not.
    cases.push_back({"console language absent", &many, ZOK_LANGUAGE_UNKNOWN, ZOK_LANGUAGE_DUTCH, ZOK_LANGUAGE_ENGLISH});
    cases.push_back(
        {"console language absent", &two, ZOK_LANGUAGE_UNKNOWN, ZOK_LANGUAGE_ITALIAN, ZOK_LANGUAGE_ENGLISH});
    cases.push_back({"asked and present", &two, ZOK_LANGUAGE_FRENCH, ZOK_LANGUAGE_ITALIAN, ZOK_LANGUAGE_FRENCH});
    cases.push_back({"asked and absent", &two, ZOK_LANGUAGE_ITALIAN, ZOK_LANGUAGE_FRENCH, ZOK_LANGUAGE_ENGLISH});
    cases.push_back({"value past the table", &two, ZOK_LANGUAGE(40), ZOK_LANGUAGE_FRENCH, ZOK_LANGUAGE_ENGLISH});
    cases.push_back({"no file", nullptr, ZOK_LANGUAGE_FRENCH, ZOK_LANGUAGE_FRENCH, ZOK_LANGUAGE_ENGLISH});
    cases.push_back({"no file, console", nullptr, ZOK_LANGUAGE_UNKNOWN, ZOK_LANGUAGE_FRENCH, ZOK_LANGUAGE_ENGLISH});

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.console));
        m_disc.remove(LocFile);
        if (c.file)
            m_disc.put(LocFile, *c.file);
        g_consoleLanguage = c.console;
        LocalisationManager manager;
        manager.init(c.asked, 1);
        EXPECT_EQ(manager.getCurrentLanguage(), c.expected);
        // The language it was after, which the program names when the
        // texts lack it.
        EXPECT_EQ(manager.getWantedLanguage(), c.asked == ZOK_LANGUAGE_UNKNOWN ? c.console : c.asked);
        if (c.file)
            EXPECT_EQ(locUtf8(manager.getText(LocalisationId(1))), "text " + std::to_string(int(c.expected)));
        else
            EXPECT_EQ(locUtf8(manager.getText(LocalisationId(1))), "<MISSING:1>");
    }
}

TEST_F(LocalisationManagerTest, OnlyTheCurrentLanguageKeepsItsTexts) {
    m_disc.put(LocFile, locHandFile());
    LocalisationManager manager;
    manager.init(ZOK_LANGUAGE_FRENCH, 1);
    EXPECT_EQ(manager.getCurrentLanguage(), ZOK_LANGUAGE_FRENCH);
    // English is dropped: the empty French text finds no English one.
    EXPECT_EQ(locUtf8(manager.getText(LocalisationId(12))), "<MISSING:12>");
    EXPECT_EQ(manager.getTemplate().getTexts().size(), 2u);

    // A later load only picks the language again: the file is not read a
    // second time and English stays empty.
    const size_t opens = m_disc.opened().size();
    manager.load(ZOK_LANGUAGE_ENGLISH);
    EXPECT_EQ(m_disc.opened().size(), opens);
    EXPECT_EQ(manager.getCurrentLanguage(), ZOK_LANGUAGE_ENGLISH);
    EXPECT_EQ(locUtf8(manager.getText(LocalisationId(10))), "<MISSING:10>");

    // keepOnlyCurrent 0 keeps every language.
    LocalisationManager all;
    all.init(ZOK_LANGUAGE_FRENCH, 0);
    EXPECT_EQ(locUtf8(all.getText(LocalisationId(12))), "Only English");
}

TEST_F(LocalisationManagerTest, RoundTripThroughTheWritePass) {
    Localisation_Template written;
    written.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(5), String("five"));
    written.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(6), String("path\\to"));
    written.setText(ZOK_LANGUAGE_DUTCH, LocalisationId(5), String("vijf"));
    written.setAudio(LocalisationId(5), 1, String("five.wav"), 0.75f);
    written.addAudioFolder(String("sound/en"));
    written.addAudioFolder(String("sound/nl"));
    const Bytes bytes = tools::writeLocalisationFile(written);
    // Backslashes were turned round by the write too.
    EXPECT_EQ(locUtf8(written.getText(LocalisationId(6), ZOK_LANGUAGE_ENGLISH)), "path/to");
    EXPECT_EQ(testsupport::be32At(bytes, 0), 2u);  // languages
    EXPECT_EQ(testsupport::be32At(bytes, 4), 0u);  // English first
    EXPECT_EQ(testsupport::be32At(bytes, 8), 2u);  // its texts
    EXPECT_EQ(testsupport::be32At(bytes, 12), 5u); // first id

    m_disc.put(LocFile, bytes);
    LocalisationManager manager;
    manager.init(ZOK_LANGUAGE_DUTCH, 0);
    EXPECT_EQ(locUtf8(manager.getText(LocalisationId(5))), "vijf");
    EXPECT_EQ(locUtf8(manager.getText(LocalisationId(6))), "<MISSING:6>");
    EXPECT_EQ(locUtf8(manager.getTemplate().getText(LocalisationId(6), ZOK_LANGUAGE_ENGLISH)), "path/to");
    EXPECT_EQ(locUtf8(manager.getAudioPath(LocalisationId(5)).getString()), "sound/nl/five.wav");
    EXPECT_FLOAT_EQ(manager.getAudioVolume(LocalisationId(5)), 0.75f);
    // The file holds the backslash as written; read back, it is a slash, as
    // in the written template after its write.
    EXPECT_EQ(tools::writeLocalisationFile(manager.getTemplate()), tools::writeLocalisationFile(written));
}

TEST_F(LocalisationManagerTest, BadAndShortFilesGiveNoText) {
    const Bytes good = locHandFile();
    // Every cut of the file, and a short read, loads nothing.
    for (size_t size = 0; size < good.size(); ++size) {
        SCOPED_TRACE(size);
        m_disc.put(LocFile, Bytes(good.begin(), good.begin() + size));
        LocalisationManager manager;
        manager.init(ZOK_LANGUAGE_ENGLISH, 0);
        EXPECT_TRUE(manager.getTemplate().getTexts().empty());
        EXPECT_TRUE(manager.getTemplate().getAudio().empty());
        EXPECT_TRUE(manager.getTemplate().getAudioFolders().empty());
        EXPECT_EQ(manager.getCurrentLanguage(), ZOK_LANGUAGE_ENGLISH);
    }
    struct Case {
        const char* name;
        size_t at; // byte set to 0x7F: the high byte of a count
    };
    const Case cases[] = {{"language count", 0}, {"entry count", 8}, {"text length", 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = good;
        bad[c.at] = 0x7F;
        m_disc.put(LocFile, bad);
        LoadFailureLog::clear();
        LocalisationManager manager;
        manager.init(ZOK_LANGUAGE_ENGLISH, 0);
        EXPECT_TRUE(manager.getTemplate().getTexts().empty());
        EXPECT_EQ(locUtf8(manager.getText(LocalisationId(10))), "<MISSING:10>");
        // Named in the run's failure record as the disc names it, with why.
        ASSERT_EQ(LoadFailureLog::getCount(), 1u);
        LoadFailureLog::Entry e{};
        ASSERT_TRUE(LoadFailureLog::get(0, e));
        EXPECT_STREQ(e.file, "localisation/localisation.loc");
        EXPECT_EQ(e.where, LoadFailureLog::Where::Disc);
        EXPECT_EQ(std::string(e.reason).rfind("damaged: the localisation file does not read (bad count ", 0), 0u)
            << e.reason;
    }
    // A missing file too.
    LoadFailureLog::clear();
    m_disc.remove(LocFile);
    {
        LocalisationManager missing;
        missing.init(ZOK_LANGUAGE_ENGLISH, 0);
    }
    LoadFailureLog::Entry e{};
    ASSERT_TRUE(LoadFailureLog::get(0, e));
    EXPECT_EQ(e.cause, ReadFailureCause::CannotOpen);
    EXPECT_STREQ(e.reason, "Missing file: localisation/localisation.loc");
    LoadFailureLog::clear();
    m_disc.put(LocFile, good, true);
    LocalisationManager shortRead;
    shortRead.init(ZOK_LANGUAGE_ENGLISH, 0);
    EXPECT_TRUE(shortRead.getTemplate().getTexts().empty());
}

} // namespace
