/*
 * Lets tests drive the file server and the template database on bytes they build themselves. A
 * test makes cooked bytes with the writer or the put helpers and stores them under their cooked
 * name. When the database loads that path, the open hook finds the same name in the map and hands
 * back a memory file. Component classes count their loads and destructions in process-wide
 * counters, which the fixture zeroes before each test. On the way out the fixture destroys the
 * database before it compares the disc's opens with its closes.
 */
#pragma once
// Shared by the template tests: a disc of files held in memory (reached
// through the core's file-open hooks), a system adapter that records its
// message boxes, two component template classes, a writer that fills an
// actor template and writes its cooked bytes, and a fixture that sets up the
// file server and the template database.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/file/File.h"
#include "core/file/FileOpen.h"
#include "core/file/FileServer.h"
#include "core/file/Path.h"
#include "core/serialize/SerializerObject.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/system/Time.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/templates/TemplateDatabase.h"
#include "support/MemoryFile.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace tpltest {

using namespace ZOK;

// The std::string is built while the temporary String8 still lives, so the result owns its
// characters.
inline std::string textOf(const String& s) { return String8(s.cStr()).cStr(); }

// --- the disc ---------------------------------------------------------------

// Files in memory by name, opened through the core's file-open services;
// counts the opens and closes.
struct FakeDisc : public FileOpenServices {
    // Guards the maps and both counters, as files may be opened from more than one thread.
    std::mutex mutex;
    std::map<std::string, std::vector<u8>> files;
    // Failed opens count here too, unlike in opens: asking twice for a missing file gives 2 reads
    // and 0 opens.
    std::map<std::string, int> reads; // opens per name
    int opens = 0;
    int closes = 0;

    void put(const std::string& name, const std::vector<u8>& bytes) {
        std::lock_guard<std::mutex> lock(mutex);
        files[name] = bytes;
    }
    void remove(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex);
        files.erase(name);
    }
    // A name never asked for gives 0, and operator[] then adds it to the map, so the method cannot
    // be const.
    int readsOf(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex);
        return reads[name];
    }

    // The mode is ignored, and the name must match the stored one exactly.
    File* openFile(const String& name, u32 mode) override {
        std::lock_guard<std::mutex> lock(mutex);
        const std::string key = textOf(name);
        ++reads[key];
        auto it = files.find(key);
        if (it == files.end())
            return nullptr;
        // Counted only once the file is found, since a null result has nothing to close and would
        // upset the balance checked in TearDown.
        ++opens;
        return new testsupport::MemoryFile(it->second);
    }
    // A null file is accepted but not counted, so closes only grows for files that openFile could
    // have given out.
    int closeFile(File* file) override {
        if (file) {
            std::lock_guard<std::mutex> lock(mutex);
            ++closes;
        }
        delete file;
        return 0;
    }
};

// --- system adapter -----------------------------------------------------------

class RecordingSystemAdapter : public SystemAdapter {
public:
    f64 getTime() override { return 0.0; }
    void getTime(Time&) const override {}
    String userName() const override { return String("user"); }
    // Answers 2 at once instead of waiting for a user. The four lists grow together under the
    // lock, so index i describes the same box in each of them.
    i32 messageBox(String const& title, String const& text, u32 type, i32 last) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_titles.push_back(textOf(title));
        m_texts.push_back(textOf(text));
        m_types.push_back(type);
        m_lasts.push_back(last);
        return 2;
    }
    std::mutex m_mutex;
    std::vector<std::string> m_titles;
    std::vector<std::string> m_texts;
    std::vector<u32> m_types;
    std::vector<i32> m_lasts;
};

// --- component templates --------------------------------------------------------

inline std::atomic<int> s_componentsLoaded{0};
// Counts every destruction of either class, whoever owned the object, so components made only to
// write bytes count as well. The unknown class adds one through its parent's destructor.
inline std::atomic<int> s_componentsDestroyed{0};

// One int field.
class TestAnimComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TestAnimComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TestAnimComponent_Template, MemoryId::mId_Factory)

public:
    ~TestAnimComponent_Template() override { ++s_componentsDestroyed; }
    // The same code writes and reads, so the order of the calls is the byte layout: the base's
    // data first, then the value.
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        TemplateActorComponent::SerializeImpl(s, flags);
        s->Serialize(nullptr, m_value);
    }
    ActorComponent* createComponent() const override { return nullptr; }
    u32 getComponentClassCRC() const override { return ClassCRC::hash("TestAnimComponent"); }
    // The counter tells how many components were loaded, m_loaded which ones.
    void onTemplateLoaded() override {
        ++s_componentsLoaded;
        m_loaded = 1;
    }
    int m_value = 0;
    int m_loaded = 0;
};

// A float and an id.
class TestSoundComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TestSoundComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TestSoundComponent_Template, MemoryId::mId_Factory)

public:
    ~TestSoundComponent_Template() override { ++s_componentsDestroyed; }
    // Layout: the base's data, the volume, then the bus id. Swapping the two calls would still
    // round-trip but would no longer match bytes written by hand.
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        TemplateActorComponent::SerializeImpl(s, flags);
        s->Serialize(nullptr, m_volume);
        s->Serialize(nullptr, m_bus);
    }
    ActorComponent* createComponent() const override { return nullptr; }
    u32 getComponentClassCRC() const override { return ClassCRC::hash("TestSoundComponent"); }
    void onTemplateLoaded() override { ++s_componentsLoaded; }
    float m_volume = 1.f;
    StringID m_bus;
};

// A class that no factory knows: written, never read back.
class TestUnknownComponent_Template : public TestAnimComponent_Template {
    ZOK_DECLARE_CLASS_CRC(TestUnknownComponent_Template, TestAnimComponent_Template)
    ZOK_DECLARE_CREATE_NEW(TestUnknownComponent_Template, MemoryId::mId_Factory)

public:
    // Without this override the class would answer with the anim component's CRC. SetUp registers
    // only the anim and sound classes.
    u32 getComponentClassCRC() const override { return ClassCRC::hash("TestUnknownComponent"); }
};

// --- writer ---------------------------------------------------------------------

using ZOK::tools::ActorTemplateWriter;

// The bytes are copied out because the archive that holds them ends with this call.
inline std::vector<u8> writeBytes(Actor_Template& tpl, ESerializeFlags flags = ESerializeFlag_DataWrite) {
    ArchiveMemory archive;
    CSerializerObjectBinary serializer(&archive);
    tpl.Serialize(&serializer, flags);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// High byte first: 0x12345678 is stored as 12 34 56 78.
inline void putU32(std::vector<u8>& out, u32 v) {
    out.push_back(u8(v >> 24));
    out.push_back(u8(v >> 16));
    out.push_back(u8(v >> 8));
    out.push_back(u8(v));
}
// Copies the bit pattern rather than converting the value: 0.5f is 0x3F000000, so the bytes are 3F
// 00 00 00.
inline void putF32(std::vector<u8>& out, f32 f) {
    u32 v;
    std::memcpy(&v, &f, 4);
    putU32(out, v);
}

// --- fixture --------------------------------------------------------------------

class TemplateFixture : public ::testing::Test {
protected:
    // The disc is installed first, so that any file the server or the database opens is looked up
    // in it.
    void SetUp() override {
        FileOpenServices::install(&m_disc);
        m_fileServer = new FileServer();
        m_fileServer->rebuildCookDepot(String("WII"));
        m_adapter = new RecordingSystemAdapter();
        m_db = TemplateDatabase::create();
        // A failure here leaves SetUp and skips the test body, but GoogleTest still runs TearDown.
        ASSERT_NE(m_db, nullptr);
        m_db->setCookedData(1);
        // The factories belong to this database, which TearDown destroys, so the classes are
        // registered again for each test and before any load.
        ObjectFactory& components = m_db->getComponentTemplateFactory();
        components.RegisterObject<TestAnimComponent_Template>();
        components.RegisterObject<TestSoundComponent_Template>();
        m_db->getClassTemplateFactory().RegisterObject<Actor_Template>();
        s_componentsLoaded = 0;
        s_componentsDestroyed = 0;
    }
    // The database goes first, while the file server, the adapter and the disc it may use still
    // exist. Comparing the counters last takes in files closed during that destruction.
    void TearDown() override {
        TemplateDatabase::destroy();
        EXPECT_EQ(TemplateDatabase::instance(), nullptr);
        delete m_adapter;
        delete m_fileServer;
        FileOpenServices::install(nullptr);
        EXPECT_EQ(m_disc.opens, m_disc.closes) << "every opened file is given back";
    }

    // putFile and readsOf both name files through here, so they agree on the key. It needs the
    // file server, so it works only after SetUp.
    std::string cookedName(const char* path) { return textOf(m_fileServer->getCookedName(Path(path).getString(), 1)); }
    void putFile(const char* path, const std::vector<u8>& bytes) { m_disc.put(cookedName(path), bytes); }
    int readsOf(const char* path) { return m_disc.readsOf(cookedName(path)); }

    // A small actor template: an anim component (value) then a sound one.
    std::vector<u8> twoComponentBytes(int animValue = 7) {
        // Components are written in the order they are added, and the values differ from the class
        // defaults (0 and 1.0), so a field that was not read back shows.
        ActorTemplateWriter w;
        auto* anim = TestAnimComponent_Template::CreateNewObjectStatic();
        anim->m_value = animValue;
        w.add(anim);
        auto* sound = TestSoundComponent_Template::CreateNewObjectStatic();
        sound->m_volume = 0.5f;
        sound->m_bus = StringID(0x1234u);
        w.add(sound);
        return writeBytes(w);
    }

    // Held by value, so each test starts with an empty disc and zero counts, and the disc outlives
    // TearDown.
    FakeDisc m_disc;
    FileServer* m_fileServer = nullptr;
    RecordingSystemAdapter* m_adapter = nullptr;
    TemplateDatabase* m_db = nullptr;
};

} // namespace tpltest
