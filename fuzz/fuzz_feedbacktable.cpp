// Fuzzes the feedback table reader: the input is a cooked table, read the
// way the template database reads it (the binary serializer, the
// persistent-data pass), then read a second time into the same template.
//
// A table that fails keeps nothing. A table that reads fills a manager
// (every lookup stays in bounds), is written, read back whole and written
// again: both writes must be the same bytes.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/display/FxDescriptor.h"
#include "engine/feedback/FeedbackFXManager.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/GameDataWriter.h"

using namespace ZOK;

namespace {

// Success is the serializer's failure flag alone; the bytes left in the archive are not counted
// here. The cast to u32 loses nothing for fuzz input, which the entry point caps first.
bool readFeedbackRecord(FeedbackFXManager_Template& tpl, const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

// Names the containers that a failed read must leave empty. A container added to the template
// needs a term here too, or leftovers in it would pass unnoticed.
bool feedbackTableIsEmpty(const FeedbackFXManager_Template& tpl) {
    return tpl.m_feedbackTable.empty() && tpl.m_buses.empty() && tpl.m_soundDescriptors.empty() &&
           tpl.m_fxDescriptors.empty();
}

// The sound goes in twice, as the single m_sound and as the one entry of m_sounds, while the
// effect is only a list entry. The caller stores the returned raw pointer in a table; nothing here
// frees it.
FXControl* feedbackSeedControl(const char* name, const char* owner, const char* sound, const char* fx) {
    FXControl* c = new FXControl();
    c->m_name = StringID(name);
    c->m_owner = StringID(owner);
    c->m_sound = StringID(sound);
    c->m_sounds.push_back(StringID(sound));
    c->m_fxs.push_back(StringID(fx));
    c->m_fxPlayOption1 = 3;
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // 0x100000 is 1,048,576 bytes; an input of exactly that size still runs.
    if (size > 0x100000)
        return 0;
    FeedbackFXManager_Template tpl;
    if (!readFeedbackRecord(tpl, data, size)) {
        zokfuzz::check(feedbackTableIsEmpty(tpl), "a failed read keeps no table");
        return 0;
    }
    {
        // The manager lives in its own block because it is given a pointer to tpl: it is gone
        // before tpl is read a second time below.
        FeedbackFXManager manager;
        manager.initFromTemplate(&tpl);
        // The names asked for come from the table itself, so each lookup starts from an entry that
        // exists. Nesting is actor, target, action, but the call takes the action before the
        // target: hero / ice / land asks for hero twice, the default actor, land, ice twice, then
        // the default material.
        for (const auto& actor : tpl.m_feedbackTable)
            for (const auto& target : actor.second.m_actions)
                for (const auto& action : target.second.m_controls)
                    manager.getFeedback(actor.first, actor.first, manager.getDefaultActor(), action.first, target.first,
                                        target.first, manager.getDefaultMaterial());
        // Comes after the lookups, so none of them sees this owner.
        manager.addOwner(StringID("a"), StringID("b"), nullptr);
    }
    // These bytes, not the fuzz input, are the reference for both comparisons below, since an
    // input that reads need not be laid out as the writer would do it.
    const std::vector<u8> once = tools::writeFeedbackTableFile(tpl);
    FeedbackFXManager_Template back;
    zokfuzz::check(readFeedbackRecord(back, once.data(), once.size()), "a written table reads back whole");
    zokfuzz::checkSame(tools::writeFeedbackTableFile(back), once, "a table writes the same bytes twice");
    // Here tpl is still full from the first read. A reader that appended instead of replacing
    // would turn one bus into two, and the next write would differ from the reference.
    zokfuzz::check(readFeedbackRecord(tpl, once.data(), once.size()), "a re-read of the same bytes succeeds");
    zokfuzz::checkSame(tools::writeFeedbackTableFile(tpl), once, "a re-read table writes the same bytes");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    // The two failures count separately: a seed that does not read back is still written to the
    // directory, and can add two to the total.
    auto put = [&](const char* name, FeedbackFXManager_Template& tpl) {
        const std::vector<u8> bytes = tools::writeFeedbackTableFile(tpl);
        FeedbackFXManager_Template back;
        if (!readFeedbackRecord(back, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        FeedbackFXManager_Template tpl;
        put("empty", tpl);
    }
    {
        FeedbackFXManager_Template tpl;
        // Indexing creates the missing levels, so the second assignment adds a target to the same
        // hero entry. The result is two actors and three controls, with "land" held under both of
        // hero's targets.
        tpl.m_feedbackTable[StringID("hero")].m_actions[StringID("ice")].m_controls[StringID("land")] =
            feedbackSeedControl("land_ice", "ice", "snd_land", "fx_land");
        tpl.m_feedbackTable[StringID("hero")].m_actions[StringID("DefaultMaterial")].m_controls[StringID("land")] =
            feedbackSeedControl("land", "hero", "snd_step", "fx_dust");
        tpl.m_feedbackTable[StringID("DefaultActor")]
            .m_actions[StringID("DefaultMaterial")]
            .m_controls[StringID("hit")] = feedbackSeedControl("hit", "DefaultActor", "snd_hit", "fx_hit");
        tpl.m_buses.push_back({StringID("hero"), StringID("bus_hero")});
        put("table", tpl);
    }
    {
        // Effect descriptors beside a control that names one.
        FeedbackFXManager_Template tpl;
        // Only fx_dust is named by the control below; fx_hit is a descriptor that no control
        // refers to.
        for (const char* name : {"fx_dust", "fx_hit"}) {
            FxDescriptor_Template* d = new FxDescriptor_Template(StringID(name));
            d->m_texturePath = Path("world/fx/dust.tga");
            d->m_delayMax = 0.25f;
            d->m_frequencyInput.m_inputName = StringID("speed");
            d->m_generatorTemplate.m_params.setNumberPhase(2);
            tpl.m_fxDescriptors.push_back(d);
        }
        tpl.m_feedbackTable[StringID("hero")].m_actions[StringID("DefaultMaterial")].m_controls[StringID("land")] =
            feedbackSeedControl("land", "hero", "snd_step", "fx_dust");
        put("table_fx_descriptors", tpl);
    }
    return failures;
}
