/*
 * Lets a mover test put game materials on its polylines: SetUp opens a file server and a template
 * database over the in-memory disc, and material() writes a record there, loads it back and
 * returns the id to set on a point list.
 */
#pragma once
// The mover fixture with game materials read through the template database
// from a disc in memory.
#include <string>

#include "core/file/FileServer.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/World.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"
#include "tools/writers/GameDataWriter.h"

namespace movertest {

class MaterialMoverFixture : public MoverFixture {
protected:
    void SetUp() override {
        MoverFixture::SetUp();
        FileOpenServices::install(&m_disc);
        m_fileServer = new FileServer();
        m_fileServer->rebuildCookDepot(String("WII"));
        m_adapter = new tpltest::RecordingSystemAdapter();
        m_db = TemplateDatabase::create();
        m_db->setCookedData(1);
    }
    // Undoes SetUp from the users down: mover and polylines, then the material templates while
    // their database still exists, then the file server, and the disc last.
    void TearDown() override {
        MoverFixture::TearDown();
        World::getMaterialClients().freeUsedTemplates();
        TemplateDatabase::destroy();
        delete m_adapter;
        delete m_fileServer;
        FileOpenServices::install(nullptr);
    }
    // Loads the material (of class Material) under path; its id for the edges.
    template <class Material>
    StringID material(const char* path, Material& fields) {
        // The file is stored under its cooked name because SetUp switched the database to cooked
        // data.
        const std::string cooked = tpltest::textOf(m_fileServer->getCookedName(Path(path).getString(), 1));
        m_disc.put(cooked, tools::writeGameMaterialFile(fields));
        const Material* loaded = m_db->getTemplate<Material>(this, Path(path));
        EXPECT_NE(loaded, nullptr) << path;
        return Path(path).getStringID();
    }

    tpltest::FakeDisc m_disc;
    FileServer* m_fileServer = nullptr;
    tpltest::RecordingSystemAdapter* m_adapter = nullptr;
    TemplateDatabase* m_db = nullptr;
};

} // namespace movertest
