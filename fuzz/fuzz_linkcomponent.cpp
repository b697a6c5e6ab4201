// Fuzzes the link component's instance record as scene data holds it: the
// children (each a path and its tags), then the legacy child identifiers and
// paths of older data, which the read turns into children.
//
// A record that reads must round-trip: written (the children, then the two
// legacy lists, empty once read), read back taking every byte, written again
// to the same bytes. Every count beyond the bytes left fails the read.
//
// An input that starts with "GRPH" is a graph of path nodes for the chase
// swarm instead: a big-endian count of nodes (at most MaxGraphNodes), then
// that many link records; node i is named "n<i>" and carries the i-th links;
// the swarm links to n0 and builds its graph and its critic chain (shared
// children, cycles, self-links, long chains), which must free every node.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "game/swarms/Bor_SwarmChaseAIComponent.h"
#include "game/swarms/Bor_SwarmChaseNodeComponent.h"
#include "gameplay/links/LinkComponent.h"

using namespace ZOK;

namespace {

std::vector<u8> writeLinks(LinkComponent& link) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    link.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a link record writes");
    return zokfuzz::bytesOf(archive);
}

bool readLinks(LinkComponent& link, const u8* data, size_t size, bool whole) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    link.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

constexpr u32 MaxGraphNodes = 12000;
const u8 GraphMagic[4] = {'G', 'R', 'P', 'H'};

void graphServices() {
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!IdServer::instance())
        new IdServer();
    if (!ObjectIdServer::instance())
        new ObjectIdServer();
}

// The graph input's node records after the magic and the count; false when
// they do not read.
bool readGraph(const u8* data, size_t size, std::vector<LinkComponent*>& out) {
    if (size < 8)
        return false;
    const u32 count = u32(data[4]) << 24 | u32(data[5]) << 16 | u32(data[6]) << 8 | u32(data[7]);
    if (count == 0 || count > MaxGraphNodes)
        return false;
    ArchiveMemory archive(data + 8, u32(size - 8));
    CSerializerObjectBinary s(&archive);
    for (u32 i = 0; i < count && !s.hasFailed(); ++i) {
        LinkComponent* l = new LinkComponent();
        l->Serialize(&s, ESerializeFlag_DataRead);
        out.push_back(l);
    }
    return !s.hasFailed();
}

void runGraph(const u8* data, size_t size) {
    graphServices();
    std::vector<LinkComponent*> links;
    if (!readGraph(data, size, links)) {
        for (LinkComponent* l : links)
            delete l;
        return;
    }
    const u32 before = Bor_SwarmChaseAIComponent::Node::liveCount();
    Scene* scene = Scene::CreateNewObjectStatic();
    for (size_t i = 0; i < links.size(); ++i) {
        Actor* a = Actor::CreateNewObjectStatic();
        char name[16];
        std::snprintf(name, sizeof(name), "n%u", unsigned(i));
        a->setUserFriendly(String8(name));
        // Ids of their own: made ones repeat past 4096 in a second.
        a->setObjectId(ObjectId(0x5C5C0000u, u32(i) + 1));
        a->addComponent(new Bor_SwarmChaseNodeComponent());
        a->addComponent(links[i]);
        scene->registerPickable(a);
    }
    Actor* swarmActor = Actor::CreateNewObjectStatic();
    swarmActor->setUserFriendly(String8("swarm"));
    swarmActor->setObjectId(ObjectId(0x5C5C0001u, 1));
    LinkComponent* start = new LinkComponent();
    start->getChildren().push_back(ChildEntry(ObjectPath("n0")));
    swarmActor->addComponent(start);
    Bor_SwarmChaseAIComponent* swarm = new Bor_SwarmChaseAIComponent();
    swarmActor->addComponent(swarm);
    scene->registerPickable(swarmActor);
    scene->flushPending(0);
    swarm->createNodeTree();
    zokfuzz::check(swarm->getRoot() != nullptr, "a graph with a start node has a root");
    zokfuzz::check(swarm->getExtraObjectCount() >= 0, "trigger values count at least 0");
    u32 chain = 0;
    for (const Bor_SwarmChaseAIComponent::Node* n = swarm->getCriticRoot(); n;
         n = n->children.empty() ? nullptr : n->children[0])
        ++chain;
    zokfuzz::check(chain <= links.size() + 1, "the critic chain ends at its first repeated node");
    delete scene;
    zokfuzz::check(Bor_SwarmChaseAIComponent::Node::liveCount() == before, "the swarm frees every node");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 4 && std::memcmp(data, GraphMagic, 4) == 0) {
        runGraph(data, size);
        return 0;
    }
    LinkComponent link;
    if (!readLinks(link, data, size, false))
        return 0;
    zokfuzz::check(link.getLegacyChildPaths().empty(), "legacy paths become children");
    for (const ChildEntry& entry : link.getChildren()) {
        f32 f = 0.f;
        bool b = false;
        for (const TagValue& tag : entry.getTags()) {
            entry.getTagValue<f32>(tag.m_tag, f);
            entry.getTagValue<bool>(tag.m_tag, b);
        }
    }
    const std::vector<u8> first = writeLinks(link);
    LinkComponent back;
    zokfuzz::check(readLinks(back, first.data(), first.size(), true), "a written record reads back whole");
    zokfuzz::checkSame(first, writeLinks(back), "a link record round-trips");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes) {
        LinkComponent back;
        if (!readLinks(back, bytes.data(), bytes.size(), true)) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    LinkComponent empty;
    put("empty", writeLinks(empty));
    LinkComponent tagged;
    tagged.getChildren().push_back(ChildEntry(ObjectPath("a")));
    tagged.getChildren().push_back(ChildEntry(ObjectPath("..|room|b")));
    tagged.getChildren().back().addTag(StringID("delay"), String8("0.5"));
    tagged.getChildren().back().addTag(StringID("mode"), String8("TRUE"));
    put("tagged", writeLinks(tagged));
    // Older data: no children, one identifier, two paths.
    put("legacy", {0, 0, 0, 0, 0, 0, 0, 1,   0x12, 0x34, 0x56, 0x78, 0,   0,   0,   9,  0,
                   0, 0, 2, 0, 0, 0, 1, 'b', 0,    0,    0,    4,    '.', '.', '|', 'c'});
    // The chase swarm's path graphs: node i's links by the nodes they go to
    // (with their tags).
    struct To {
        u32 node;
        std::vector<std::pair<const char*, const char*>> tags;
    };
    auto graph = [&](const char* name, const std::vector<std::vector<To>>& nodes) {
        std::vector<u8> bytes(GraphMagic, GraphMagic + 4);
        const u32 n = u32(nodes.size());
        for (u32 shift : {24u, 16u, 8u, 0u})
            bytes.push_back(u8(n >> shift));
        for (const std::vector<To>& links : nodes) {
            LinkComponent l;
            for (const To& t : links) {
                char path[16];
                std::snprintf(path, sizeof(path), "n%u", t.node);
                l.getChildren().push_back(ChildEntry(ObjectPath(path)));
                for (const auto& [tag, value] : t.tags)
                    l.getChildren().back().addTag(StringID(tag), String8(value));
            }
            const std::vector<u8> record = writeLinks(l);
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    // n0 to n1 and n2, both to n3: one node with two parents.
    graph("chase_graph_shared_child", {{{1, {}}, {2, {{"critic", "1"}}}, {2, {}}}, {{3, {}}}, {{3, {}}}, {}});
    // The critic chain going round n0, n1, n2, with a trigger on the way
    // (and a negative one).
    graph("chase_graph_critic_cycle",
          {{{1, {{"trigger", "20"}}}}, {{2, {{"trigger", "-5"}}}}, {{0, {{"critic", "1"}, {"speedMin", "9"}}}}});
    graph("chase_graph_self_link", {{{0, {}}}});
    std::vector<std::vector<To>> chain(10000);
    for (u32 i = 0; i + 1 < chain.size(); ++i)
        chain[i].push_back({i + 1, {}});
    graph("chase_graph_chain_10000", chain);
    return failures;
}
