/*
 * Reads the texts of all languages and one audio table from a single file, then answers lookups by
 * id. load reads the file on its first call only and then chooses the current language among the
 * tables found; init adds the optional step that empties the other tables. One serialize function
 * walks texts, audio entries and folders in that order for both directions. A failed read ends in
 * empty tables, so lookups give their placeholder answers instead of partial data.
 */
#include "engine/ui/LocalisationManager.h"

#include <cstdio>

#include "core/archive/ArchiveMemory.h"
#include "core/file/LoadFailureLog.h"
#include "core/file/ReadWholeFile.h"
#include "core/string/String8.h"
#include "engine/adapters/SystemAdapter.h"

namespace ZOK {

namespace {

LocalisationManager::SystemLanguageFunction s_systemLanguageFunction = nullptr;

} // namespace

// --- LocText --------------------------------------------------------------------

void LocText::serialize(ArchiveMemory& archive) {
    m_text.serialize(archive);
    // On writing, this runs after the text has gone out: a first write stores the backslashes, a
    // second one the slashes.
    m_text.replace('\\', '/');
}

// --- Localisation_Template ------------------------------------------------------

String Localisation_Template::getText(LocalisationId id, ZOK_LANGUAGE language) const {
    String answer;
    const auto table = m_texts.find(language);
    if (table == m_texts.end()) {
        answer.setTextFormat("<MISSING:%d>", i32(id.getId()));
        return answer;
    }
    const auto entry = table->second.find(id);
    if (entry == table->second.end()) {
        answer.setTextFormat("<MISSING:%d>", i32(id.getId()));
        return answer;
    }
    if (!entry->second.m_text.isEmpty())
        return entry->second.getText();
    // Goes one level deep at most, as the second call asks for English. That call can still answer
    // MISSING: id 42, empty in the asked language and absent from English, gives "<MISSING:42>",
    // and so it does once clearMapExceptLanguage has emptied the English table.
    if (language != ZOK_LANGUAGE_ENGLISH)
        return getText(id, ZOK_LANGUAGE_ENGLISH);
    answer.setTextFormat("<EMPTY:%d>", i32(id.getId()));
    return answer;
}

Path Localisation_Template::getAudioPath(LocalisationId id) const {
    const auto entry = m_audio.find(id);
    // The index is checked here because reading stores it unchecked: the folders come after the
    // audio entries in the file.
    if (entry == m_audio.end() || entry->second.m_folderIndex >= m_audioFolders.size())
        return Path::EmptyPath;
    String path(m_audioFolders[entry->second.m_folderIndex]);
    path += "/";
    path += entry->second.m_file;
    return Path(path);
}

f32 Localisation_Template::getAudioVolume(LocalisationId id) const {
    const auto entry = m_audio.find(id);
    return entry == m_audio.end() ? 0.0f : entry->second.m_volume;
}

void Localisation_Template::clearMapExceptLanguage(ZOK_LANGUAGE language) {
    // Only the entries go, not the key, so load still counts the language as present. A caller
    // that means to switch language later must therefore call init with keepOnlyCurrent zero.
    for (auto& table : m_texts)
        if (table.first != language)
            table.second.clear();
}

void Localisation_Template::getLanguages(Vector<ZOK_LANGUAGE>& out) const {
    out.clear();
    for (const auto& table : m_texts)
        out.push_back(table.first);
}

void Localisation_Template::clear() {
    m_texts.clear();
    m_audio.clear();
    m_audioFolders.clear();
}

void Localisation_Template::setText(ZOK_LANGUAGE language, LocalisationId id, const String& text) {
    m_texts[language][id].m_text = text;
}

void Localisation_Template::setAudio(LocalisationId id, u32 folderIndex, const String& file, f32 volume) {
    LocAudio& audio = m_audio[id];
    audio.m_folderIndex = folderIndex;
    audio.m_file = file;
    audio.m_volume = volume;
}

void Localisation_Template::addAudioFolder(const String& folder) { m_audioFolders.push_back(folder); }

void Localisation_Template::serialize(ArchiveMemory& archive) {
    if (!archive.isReading()) {
        archive.writeU32(u32(m_texts.size()));
        for (auto& table : m_texts) {
            archive.writeU32(u32(table.first));
            archive.writeU32(u32(table.second.size()));
            for (auto& entry : table.second) {
                archive.writeU32(entry.first.getId());
                entry.second.serialize(archive);
            }
        }
        archive.writeU32(u32(m_audio.size()));
        for (auto& entry : m_audio) {
            archive.writeU32(entry.first.getId());
            archive.writeU32(entry.second.m_folderIndex);
            static_cast<const String&>(entry.second.m_file).serialize(archive);
            archive.writeF32(entry.second.m_volume);
        }
        archive.writeU32(u32(m_audioFolders.size()));
        for (const String& folder : m_audioFolders)
            folder.serialize(archive);
        return;
    }

    clear();
    // Every count is checked against the smallest entry it could name
    // before anything is stored: a language is its value and a count, a
    // text entry an id and a text count, an audio entry an id, an index, a
    // text count and a volume, a folder a text count.
    const u32 languageCount = archive.readU32();
    // The least sizes count 4 bytes per number: 8 here and for a text entry, 16 for an audio
    // entry, 4 for a folder. With 100 bytes left, 13 languages would need 104 and are refused.
    if (archive.hasRoomFor(languageCount, 8)) {
        for (u32 l = 0; l < languageCount && !archive.hasFailed(); ++l) {
            const ZOK_LANGUAGE language = ZOK_LANGUAGE(i32(archive.readU32()));
            const u32 entryCount = archive.readU32();
            // A refused count leaves the archive failed, so the two sections below are skipped and
            // the final clear runs.
            if (!archive.hasRoomFor(entryCount, 8))
                break;
            // A language or id that occurs twice makes no second entry: the tables merge and the
            // later text wins.
            TextTable& table = m_texts[language];
            for (u32 e = 0; e < entryCount && !archive.hasFailed(); ++e) {
                const LocalisationId id(archive.readU32());
                LocText text;
                text.serialize(archive);
                if (!archive.hasFailed())
                    table[id] = text;
            }
        }
    }
    if (!archive.hasFailed()) {
        const u32 audioCount = archive.readU32();
        if (archive.hasRoomFor(audioCount, 16)) {
            for (u32 a = 0; a < audioCount && !archive.hasFailed(); ++a) {
                const LocalisationId id(archive.readU32());
                LocAudio audio;
                audio.m_folderIndex = archive.readU32();
                audio.m_file.serialize(archive);
                audio.m_volume = archive.readF32();
                if (!archive.hasFailed())
                    m_audio[id] = audio;
            }
        }
    }
    if (!archive.hasFailed()) {
        const u32 folderCount = archive.readU32();
        if (archive.hasRoomFor(folderCount, 4)) {
            for (u32 f = 0; f < folderCount && !archive.hasFailed(); ++f) {
                String folder;
                folder.serialize(archive);
                if (!archive.hasFailed())
                    m_audioFolders.push_back(folder);
            }
        }
    }
    // A file that breaks off gives nothing, never part of its texts.
    if (archive.hasFailed())
        clear();
}

// --- LocalisationManager --------------------------------------------------------

void LocalisationManager::setSystemLanguageFunction(SystemLanguageFunction function) {
    s_systemLanguageFunction = function;
}

ZOK_LANGUAGE LocalisationManager::querySystemLanguage(const ZOK_LANGUAGE* supported, u32 count, ZOK_LANGUAGE fallback) {
    if (s_systemLanguageFunction)
        return s_systemLanguageFunction(supported, count, fallback);
    // Without a source for the console's language it is unknown: the
    // fallback.
    return fallback;
}

void LocalisationManager::init(ZOK_LANGUAGE language, int keepOnlyCurrent) {
    // Runs first because it settles m_currentLanguage, which can differ from the argument. If the
    // asked language is absent and English is chosen, keeping the argument's table instead would
    // empty every text.
    load(language);
    if (keepOnlyCurrent)
        m_template.clearMapExceptLanguage(m_currentLanguage);
}

void LocalisationManager::load(ZOK_LANGUAGE language) {
    if (m_filePath.isEmpty()) {
        // A non-empty path marks the file as tried. It is set before the read, so later calls do
        // not repeat a read that failed.
        m_filePath = DefaultFile;
        m_template.clear();
        ArchiveMemory archive;
        // Starts as the report for a file that cannot be read. A successful read replaces it with
        // the archive's own state, so a parsing failure is logged too.
        ReadFailure failure{ReadFailureCause::CannotOpen, 0, 0};
        if (readWholeFileToArchive(m_filePath, archive)) {
            m_template.serialize(archive);
            failure = archive.getFailure();
        }
        if (failure.isSet()) {
            // Named as the disc names it, its folders separated by "/".
            char name[LoadFailureLog::FileChars];
            // snprintf cuts a long name to the buffer and ends it with a zero, which the loop
            // below relies on.
            std::snprintf(name, sizeof(name), "%s", String8(m_filePath.cStr()).cStr());
            for (char* c = name; *c; ++c)
                if (*c == '\\')
                    *c = '/';
            LoadFailureLog::add(name, "the localisation file", failure, LoadFailureLog::Where::Disc);
        }
    }

    Vector<ZOK_LANGUAGE> present;
    m_template.getLanguages(present);
    // Never a null list: with no language present the answer is English.
    ZOK_LANGUAGE none = ZOK_LANGUAGE_UNKNOWN;
    const ZOK_LANGUAGE* supported = present.empty() ? &none : present.data();
    const u32 count = u32(present.size());
    if (language == ZOK_LANGUAGE_UNKNOWN) {
        // The order matters: this result is the fallback of the next query. With no function
        // installed, both calls return their fallback, so current and wanted are English. An
        // installed function must accept the null list and zero count of that second query.
        m_currentLanguage = querySystemLanguage(supported, count, ZOK_LANGUAGE_ENGLISH);
        // Unfiltered (no list): the console's own language.
        m_wantedLanguage = querySystemLanguage(nullptr, 0, m_currentLanguage);
    } else {
        m_currentLanguage = SystemAdapter::filterSupportedLanguages(language, supported, count, ZOK_LANGUAGE_ENGLISH);
        m_wantedLanguage = language;
    }
}

} // namespace ZOK
