// Fuzzes the game material reader: the input is a cooked "gmt" record of
// the game's material class (the engine's fields, then the game's), read
// the way the template database reads it (the binary serializer, the
// persistent-data pass), then read a second time into the same material.
//
// A record that reads is written, read back whole and written again: both
// writes must be the same bytes. A record that fails keeps no half-read kit.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "fuzz/FuzzSupport.h"
#include "game/Bor_GameMaterial_Template.h"
#include "tools/writers/GameDataWriter.h"

using namespace ZOK;

namespace {

bool readMaterialRecord(GameMaterial_Template& material, const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    material.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

bool kitIsEmpty(const GameMaterial_Template& material) {
    const FxKit* kit = material.getFxKit();
    return !kit || (kit->getFxList().empty() && kit->getTargets().empty() && kit->getFxMap().empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    Bor_GameMaterial_Template material;
    if (!readMaterialRecord(material, data, size)) {
        zokfuzz::check(kitIsEmpty(material), "a failed read keeps no kit contents");
        return 0;
    }
    const std::vector<u8> once = tools::writeGameMaterialFile(material);
    Bor_GameMaterial_Template back;
    zokfuzz::check(readMaterialRecord(back, once.data(), once.size()), "a written material reads back whole");
    zokfuzz::checkSame(tools::writeGameMaterialFile(back), once, "a material writes the same bytes twice");
    zokfuzz::check(readMaterialRecord(material, once.data(), once.size()), "a re-read of the same bytes succeeds");
    zokfuzz::checkSame(tools::writeGameMaterialFile(material), once, "a re-read material writes the same bytes");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, Bor_GameMaterial_Template& material) {
        const std::vector<u8> bytes = tools::writeGameMaterialFile(material);
        Bor_GameMaterial_Template back;
        if (!readMaterialRecord(back, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        Bor_GameMaterial_Template material;
        put("defaults", material);
    }
    {
        Bor_GameMaterial_Template material;
        material.m_fxOwner = StringID("ice");
        material.m_fxOwnerFallback = StringID("DefaultMaterial");
        material.m_noStick = 1;
        material.m_friction = 0.1f;
        material.m_conveyorSpeed = 2.f;
        material.m_userWord = 7;
        material.m_fxKit = new FxKit();
        material.m_fxKit->m_fxList.push_back({StringID("land"), StringID("fx_land_ice")});
        material.m_fxKit->m_fxList.push_back({StringID("land"), StringID("fx_land_ice2")});
        material.m_fxKit->m_defaultFx = StringID("fx_default");
        FXControl* control = new FXControl();
        control->m_name = StringID("slide");
        control->m_sounds.push_back(StringID("snd_slide"));
        control->m_fxs.push_back(StringID("fx_slide"));
        control->m_owner = StringID("ice");
        material.m_fxKit->m_targets[StringID("hero")]
            .m_actions[StringID("DefaultMaterial")]
            .m_controls[StringID("slide")] = control;
        put("kit", material);
    }
    {
        Bor_GameMaterial_Template material;
        material.m_bouncingEdge = 1;
        material.m_bounceType = Bor_GameMaterial_Template::BounceType_4;
        material.m_hangable = 0;
        material.m_lianaSlide = 1;
        material.m_hurtLevel = 2;
        material.m_pushAngle = 0.75f;
        material.m_guardianHit = 0;
        material.m_drumParam = 3.f;
        put("game_fields", material);
    }
    {
        // A climbable liana's flags: climbable, the slide, the vertical
        // climb and the climbing jump's side impulse, hangable too.
        Bor_GameMaterial_Template material;
        material.m_solid = 0;
        material.m_hangable = 1;
        material.m_climbFromPoint = 1;
        material.m_lianaSlide = 1;
        material.m_reserved1 = 1;
        material.m_reserved3 = 1;
        material.m_noHangClimbCollision = 1;
        put("climb_flags", material);
    }
    return failures;
}
