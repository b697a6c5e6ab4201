#pragma once
// Localised texts: every text the game shows and every spoken line is named
// by a LocalisationId; the manager answers the text of the current language
// and the path and volume of its audio file. All languages come from one
// file, "localisation\localisation.loc", read once at start-up; after that
// only the chosen language keeps its texts. Created by the Singletons
// record, reached as LocalisationManager::instance().
//
// Localisation file (big-endian u32 integers; a text is a u32 count and that
// many UTF-16 units): languageCount, then per language its value and its
// text table (entryCount, entryCount x (id, text)); audioCount x (id,
// folderIndex, file text, volume as its 32-bit pattern); folderCount x text.
// Backslashes in the texts become slashes when read (and once written).
//
// Loaded on the main thread at start-up, read-only afterwards.
#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/language/Language.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"

namespace ZOK {

class ArchiveMemory;

// One text.
struct LocText {
    String m_text;

    String getText() const { return m_text; }
    // Reads or writes the text; backslashes become slashes after either.
    void serialize(ArchiveMemory& archive);
};

// One spoken line: a file in one of the audio folders and its volume.
struct LocAudio {
    u32 m_folderIndex = 0;
    String m_file;
    f32 m_volume = 0.0f;
};

class Localisation_Template {
public:
    typedef Map<LocalisationId, LocText> TextTable;
    typedef Map<ZOK_LANGUAGE, TextTable> TextsByLanguage;
    typedef Map<LocalisationId, LocAudio> AudioTable;
    typedef Vector<String, MemoryId::mId_ArrayString> FolderList;

    // The text of `id` in `language`: "<MISSING:%d>" when the language or
    // the id is absent; an empty text falls back to English, and answers
    // "<EMPTY:%d>" when English is the language asked.
    String getText(LocalisationId id, ZOK_LANGUAGE language) const;
    // "<folder>/<file>" of the id's audio entry; the empty path when there
    // is none or its folder index is out of range.
    Path getAudioPath(LocalisationId id) const;
    // The entry's volume, 0 when there is none.
    f32 getAudioVolume(LocalisationId id) const;

    // Empties the text table of every language but `language` (they stay
    // listed).
    void clearMapExceptLanguage(ZOK_LANGUAGE language);

    // Reads or writes the file format, by the archive's mode. A count that
    // the bytes left cannot hold, or data that break off, fail the archive
    // and leave no text, audio entry or folder at all.
    void serialize(ArchiveMemory& archive);

    // The languages that have a table, in ascending order.
    void getLanguages(Vector<ZOK_LANGUAGE>& out) const;
    void clear();

    // Filling by the writers and the tests.
    void setText(ZOK_LANGUAGE language, LocalisationId id, const String& text);
    void setAudio(LocalisationId id, u32 folderIndex, const String& file, f32 volume);
    void addAudioFolder(const String& folder);

    const TextsByLanguage& getTexts() const { return m_texts; }
    const AudioTable& getAudio() const { return m_audio; }
    const FolderList& getAudioFolders() const { return m_audioFolders; }

private:
    TextsByLanguage m_texts;
    AudioTable m_audio;
    FolderList m_audioFolders;
};

class LocalisationManager : public TemplateSingleton<LocalisationManager> {
public:
    // The file that load reads.
    static constexpr const char* DefaultFile = "localisation\\localisation.loc";

    // The console's language among the supported ones, `fallback` when it
    // is not there: the system adapter's answer.
    typedef ZOK_LANGUAGE (*SystemLanguageFunction)(const ZOK_LANGUAGE* supported, u32 count, ZOK_LANGUAGE fallback);

    // Language 13 (none chosen yet), no texts.
    LocalisationManager() : m_currentLanguage(ZOK_LANGUAGE_UNKNOWN), m_wantedLanguage(ZOK_LANGUAGE_UNKNOWN) {
        setInstance(this);
    }
    ~LocalisationManager() { clearInstance(this); }

    LocalisationManager(const LocalisationManager&) = delete;
    LocalisationManager& operator=(const LocalisationManager&) = delete;

    // load(language), then, when keepOnlyCurrent is non-zero, only the
    // current language keeps its texts.
    void init(ZOK_LANGUAGE language, int keepOnlyCurrent);
    // Reads the file the first time; then picks the current language among
    // those present: for 13 the console's language, otherwise `language`;
    // English (0) when the one wanted is absent.
    void load(ZOK_LANGUAGE language);

    String getText(LocalisationId id) const { return m_template.getText(id, m_currentLanguage); }
    Path getAudioPath(LocalisationId id) const { return m_template.getAudioPath(id); }
    f32 getAudioVolume(LocalisationId id) const { return m_template.getAudioVolume(id); }

    ZOK_LANGUAGE getCurrentLanguage() const { return m_currentLanguage; }
    // The language load was after (the one asked for, or the console's),
    // whether or not the texts have it: when it differs from the current
    // one, the texts lack it and the current language is the fallback.
    ZOK_LANGUAGE getWantedLanguage() const { return m_wantedLanguage; }
    // Tests and tools that fill the template themselves pick the language.
    void setCurrentLanguage(ZOK_LANGUAGE language) { m_currentLanguage = language; }
    const String& getFilePath() const { return m_filePath; }
    Localisation_Template& getTemplate() { return m_template; }
    const Localisation_Template& getTemplate() const { return m_template; }

    // Where the console's language comes from. Null (the default) asks the
    // system adapter; tests install their own.
    static void setSystemLanguageFunction(SystemLanguageFunction function);

    ZOK_ENGINE_ALLOCATION()

private:
    static ZOK_LANGUAGE querySystemLanguage(const ZOK_LANGUAGE* supported, u32 count, ZOK_LANGUAGE fallback);

    ZOK_LANGUAGE m_currentLanguage;
    ZOK_LANGUAGE m_wantedLanguage;
    Localisation_Template m_template;
    String m_filePath;
};

} // namespace ZOK
