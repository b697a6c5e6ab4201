#pragma once
// The command-line options as key and value pairs: the text holds entries
// separated by ";", each a key, "=" and a value, or a bare value that takes
// the default key. Keys are kept in lower case; a search lower-cases its key
// too and takes the first match, so a later entry never overrides an
// earlier one. On the console the text is empty and every search fails.
//
// Entries and keys may have any length.
#include "core/container/Vector.h"
#include "core/memory/MemoryId.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class CommandArgs {
public:
    struct coupleKeyValue {
        String key;   // lower case
        String value; // as written
    };

    CommandArgs() {}
    CommandArgs(const String& text, const String& defaultKey) : m_text(text), m_defaultKey(defaultKey) {}

    void setText(const String& text) { m_text = text; }
    const String& getText() const { return m_text; }
    void setDefaultKey(const String& key) { m_defaultKey = key; }
    const String& getDefaultKey() const { return m_defaultKey; }

    // Parses the text into the list; appends (the list is not cleared).
    void process();
    // Parses one entry of `length` characters and appends its pair; entries
    // of fewer than 2 characters are ignored.
    void parseValueKey(const char* entry, u32 length);
    void parseValueKey(const char* entry);

    // True, with the value, when the key is present; value unchanged when not.
    bool find(const String& key, String& value) const;
    // The key is present and its value is neither "0" nor empty.
    bool isSet(const String& key) const;

    const Vector<coupleKeyValue, MemoryId::mId_Vector>& getPairs() const { return m_pairs; }

private:
    const coupleKeyValue* findPair(const String& key) const;

    Vector<coupleKeyValue, MemoryId::mId_Vector> m_pairs;
    String m_text;
    String m_defaultKey;
};

} // namespace ZOK
