// Animation tracks: the first use of a compressed track through the
// animation manager (inflate into a new buffer, byte swap, cache entry)
// beside the checked LZO inflate alone on the same image; a warm use (a
// cache hit, which must not allocate); and sampling a bone over successive
// frames with its cuts beside the same bone sampled with its cuts emptied
// each call (a search and a decode every time). And the frame of many
// actors (BM_AnimFrame): play lists of three weighted tracks evaluated into
// world poses and their patch points placed, beside the same arithmetic as
// one straight loop over pre-decoded keys and the memory traffic of the
// bytes it reads and writes.
#include <benchmark/benchmark.h>

#include <lzo/lzo1x.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchPeers.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTrackExt.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/animation/AnimTreeNodes.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/resources/ResourceManager.h"
#include "support/AllocationCounter.h"
#include "tests/engine/adapters/RecordingGFXAdapter.h"
#include "tools/writers/AnimationWriter.h"

namespace {

using namespace ZOK;
using namespace benchsupport;

constexpr u32 Bones = 40;
constexpr u32 Frames = 120; // one key per bone and frame: 4800 keys, 57,600 bytes

// 40 bones of 120 keys that move smoothly, as cooked animation does (and
// so compress).
struct CompressedTrack {
    CompressedTrack() {
        std::vector<AnimTrackBonePAS> keys;
        for (u32 bone = 0; bone < Bones; ++bone) {
            for (u32 f = 0; f < Frames; ++f) {
                AnimTrackBonePAS k;
                k.m_frame = u16(f);
                k.m_angle = i16((f * 97 + bone * 13) % 2000);
                k.m_posX = i16(f * 10 + bone);
                k.m_posY = i16(bone * 3);
                k.m_scaleX = k.m_scaleY = 8192;
                keys.push_back(k);
            }
            AnimTrackBonesList list;
            list.m_pasFirst = u16(bone * Frames);
            list.m_pasCount = u16(Frames);
            track.m_bones.push_back(list);
        }
        image = tools::compressTrackKeys(keys.data(), u32(keys.size()));
        track.m_angleRange = 3.14159f;
        track.m_posRange = 64.f;
        track.m_scaleRange = 4.f;
        track.setCompressedImage(image.data(), u32(image.size()), u32(keys.size()) * AnimTrack::PASKeyBytes);
    }
    std::vector<u8> image;
    AnimTrack track;
};

AnimManager& manager() {
    static AnimManager* m = new AnimManager();
    return *m;
}

void BM_UseTrackFirstUse(benchmark::State& state) {
    AnimManager& m = manager();
    CompressedTrack c;
    for (auto _ : state) {
        m.UseTrack(&c.track);
        benchmark::DoNotOptimize(c.track.getPASKeys());
        // Freed as the synchronisation after a frame without use frees it.
        m.forgetTrack(&c.track);
        c.track.setInflatedKeys(nullptr, 0);
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(c.track.getUncompressedSize()));
    state.counters["image_bytes"] = double(c.image.size());
}
BENCHMARK(BM_UseTrackFirstUse)->Unit(benchmark::kMicrosecond);

void BM_LzoDecompressSafeAlone(benchmark::State& state) {
    CompressedTrack c;
    std::vector<u8> out(c.track.getUncompressedSize());
    for (auto _ : state) {
        lzo_uint size = out.size();
        lzo1x_decompress_safe(c.image.data(), c.image.size(), out.data(), &size, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(out.size()));
}
BENCHMARK(BM_LzoDecompressSafeAlone)->Unit(benchmark::kMicrosecond);

void BM_UseTrackWarm(benchmark::State& state) {
    installCountingHooks();
    AnimManager& m = manager();
    CompressedTrack c;
    m.UseTrack(&c.track);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.UseTrack(&c.track));
    s_counting = false;
    state.counters["allocations_warm"] = double(s_allocations);
    m.forgetTrack(&c.track);
}
BENCHMARK(BM_UseTrackWarm);

template <bool Cuts>
void sampleFrames(benchmark::State& state) {
    AnimManager& m = manager();
    CompressedTrack c;
    m.UseTrack(&c.track);
    const AnimTrackBonesList& bone = c.track.m_bones[7];
    AnimTrackBonePASCut cuts[3];
    AnimTrackBone out;
    f32 frame = 0.f;
    for (auto _ : state) {
        // Emptied as a fresh set is (no frame, no key index to start the
        // search from): the key is searched for and decoded every call.
        if (!Cuts)
            cuts[0] = cuts[1] = cuts[2] = AnimTrackBonePASCut();
        c.track.fillTrackAtIndex(out, cuts, bone, frame);
        benchmark::DoNotOptimize(out);
        frame += 0.25f; // a 60 Hz track on a 240 Hz sampling
        if (frame >= f32(Frames))
            frame = 0.f;
    }
    m.forgetTrack(&c.track);
}

void BM_FillTrackSuccessiveFrames(benchmark::State& state) { sampleFrames<true>(state); }
BENCHMARK(BM_FillTrackSuccessiveFrames);

void BM_FillTrackCutsEmptied(benchmark::State& state) { sampleFrames<false>(state); }
BENCHMARK(BM_FillTrackCutsEmptied);

// --- the frame of many actors ------------------------------------------------------

constexpr u32 Actors = 200;
constexpr u32 ActorBones = 40;
constexpr u32 PlayedTracks = 3;
constexpr u32 PatchesPerActor = 60;
constexpr f32 Weights[PlayedTracks] = {0.5f, 0.3f, 0.2f};

// A bank "body" of one template on bones bones (named and parented by
// bone(b, name, parent)) with patches four-point patches spread over them,
// registered physically loaded at path.
template <class BoneOf>
ResourceID newBodyBank(ResourceManager& resources, const char* path, u32 bones, u32 patches, BoneOf bone) {
    const ResourceID bankId = resources.newResourceIDFromFile(Resource::ResourceType_AnimPatchBank, Path(path));
    AnimPatchBank* bank = new AnimPatchBank();
    const u32 at = bank->addTemplate(StringID("body"));
    AnimTemplate* t = bank->getTemplateAt(at);
    for (u32 b = 0; b < bones; ++b) {
        StringID name;
        i32 parent = -1;
        bone(b, name, parent);
        t->getRestBone(u32(t->addBone(name, parent))).m_length = 1.f;
    }
    for (u32 p = 0; p < patches; ++p) {
        u32 points[4];
        for (u32 k = 0; k < 4; ++k)
            points[k] = t->addPatchPoint(i32(p % bones), Vec2d(f32(k >> 1), (k & 1) ? -0.3f : 0.3f), Vec2d(1.f, 0.f),
                                         Vec2d(f32(k & 1), f32(k >> 1)), Vec2d(1.f, 0.f));
        t->addPatch(bank, at, points, 4);
    }
    auto* bankResource = static_cast<AnimPatchBankResource*>(bankId.getResource());
    bankResource->setPatchBank(bank);
    bankResource->setPhysicallyLoadedFlag(1);
    return bankId;
}

// A track of two inline keys a bone (frames 0 and 60) over skeleton, the
// first key set by first(key, bone), drawing bank's "body" template (with a
// patch frame when asked).
template <class FirstKey>
AnimTrack* newBodyTrack(u32 bones, AnimSkeleton* skeleton, const ResourceID& bankId, bool patchFrame, FirstKey first) {
    std::vector<AnimTrackBonePAS> pas;
    AnimTrack* track = new AnimTrack();
    for (u32 b = 0; b < bones; ++b) {
        AnimTrackBonePAS a, z;
        a.m_frame = 0;
        z.m_frame = 60;
        first(a, b);
        z.m_angle = i16(-300 + 50 * b);
        z.m_posY = i16(20 + b);
        a.m_scaleX = a.m_scaleY = z.m_scaleX = z.m_scaleY = 8192;
        AnimTrackBonesList list;
        list.m_pasFirst = u16(pas.size());
        list.m_pasCount = 2;
        pas.push_back(a);
        pas.push_back(z);
        track->m_bones.push_back(list);
    }
    track->m_angleRange = 3.14159f;
    track->m_posRange = 1.f;
    track->m_scaleRange = 4.f;
    track->m_lastFrame = 60.f;
    track->m_flags = 2;
    track->setPASKeys(pas.data(), u32(pas.size()));
    track->m_ownSkeleton = skeleton;
    track->m_banks.add(StringID("body").getId(), 0);
    track->m_bankResources.push_back(bankId);
    track->m_bankTextures.push_back(ResourceID());
    if (patchFrame) {
        AnimTrackBML frame;
        frame.m_templates.push_back(TemplateRef_{StringID("body"), StringID("body")});
        track->m_patchFrames.push_back(frame);
    }
    return track;
}

// One skeleton (a chain of 40 bones), three tracks of two keys a bone
// (inline keys: nothing to inflate), one bank of one template on every bone
// with 60 four-point patches; 200 actors each playing the three tracks.
struct Crowd {
    Crowd() {
        resources.setImmediateFlushMode(1);
        for (u32 b = 0; b < ActorBones; ++b) {
            char name[8] = {'b', char('0' + b / 10), char('0' + b % 10), 0};
            skeleton.addBone(StringID(name), i32(b) - 1);
            skeleton.getRestBone(b).m_length = 1.f;
        }
        skeleton.getRestBone(0).m_posLocal = Vec2d(0.f, 1.f);
        const ResourceID bankId = newBodyBank(resources, "bench/body.pbk", ActorBones, PatchesPerActor,
                                              [](u32 b, StringID& name, i32& parent) {
                                                  char text[8] = {'b', char('0' + b / 10), char('0' + b % 10), 0};
                                                  name = StringID(text);
                                                  parent = i32(b) - 1;
                                              });
        ids.push_back(bankId);
        for (u32 k = 0; k < PlayedTracks; ++k) {
            AnimTrack* track = newBodyTrack(ActorBones, &skeleton, bankId, k == 0, [k](AnimTrackBonePAS& a, u32) {
                a.m_angle = i16(100 * (k + 1));
                a.m_posX = i16(10 * k);
            });
            char path[16] = {'b', 'e', 'n', 'c', 'h', '/', char('0' + k), '.', 'a', 'n', 'm', 0};
            const ResourceID id = resources.newResourceIDFromFile(Resource::ResourceType_AnimTrack, Path(path));
            static_cast<AnimTrackResource*>(id.getResource())->setTrack(track);
            ids.push_back(id);
            exts[k].m_trackResource = id;
            decoded[k] = track;
        }
        for (u32 i = 0; i < Actors; ++i) {
            scenes.emplace_back(new AnimMeshScene());
            AnimInfo& a = scenes.back()->m_animation;
            a.m_frameInfo.resize(PlayedTracks);
            for (u32 k = 0; k < PlayedTracks; ++k) {
                a.m_frameInfo[k].m_track = &exts[k];
                a.m_frameInfo[k].m_weight = Weights[k];
            }
            a.m_flipped = 1;
            a.m_position = Vec2d(f32(i), 0.f);
        }
    }
    ~Crowd() {
        scenes.clear();
        for (const ResourceID& id : ids)
            resources.removeUserToResourceLogicalData(id);
    }
    // One frame of every actor at time t.
    void frame(f32 t) {
        for (std::unique_ptr<AnimMeshScene>& s : scenes) {
            for (AnimFrameInfo& e : s->m_animation.m_frameInfo)
                e.m_frame = t;
            s->m_animation.SetFrame();
            s->m_patches.processPatchs(s.get(), 0);
        }
    }

    AnimManager animations;
    ResourceManager resources;
    AnimSkeleton skeleton;
    AnimTrackExt exts[PlayedTracks];
    AnimTrack* decoded[PlayedTracks] = {};
    std::vector<ResourceID> ids;
    std::vector<std::unique_ptr<AnimMeshScene>> scenes;
};

void BM_AnimFrame(benchmark::State& state) {
    installCountingHooks();
    Crowd crowd;
    f32 t = 0.f;
    crowd.frame(t); // warm: caches, buffers, matrices
    crowd.frame(0.5f);
    s_allocations = 0;
    s_counting = true;
    const bench::LoopClock clock;
    for (auto _ : state) {
        t = t >= 59.f ? 0.f : t + 0.5f;
        crowd.frame(t);
    }
    s_counting = false;
    // Goal: within 2x of the plain loop (which runs first).
    bench::printRatio(state, "plain crowd frame", clock.perIteration(state));
    state.counters["allocations_per_frame"] = double(s_allocations) / double(state.iterations());
    state.counters["us_per_actor"] = benchmark::Counter(double(state.iterations()) * Actors,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["patches"] = double(crowd.scenes[0]->m_patches.m_patches.size());
}

// The same sampling (two keys a bone, linear), weighted sum, parent chain to
// world and patch-point placement, as one straight loop over float keys.
struct PlainKey {
    f32 frame, angle, x, y, sx, sy;
};
struct PlainCrowd {
    PlainCrowd() {
        for (u32 k = 0; k < PlayedTracks; ++k)
            for (u32 b = 0; b < ActorBones; ++b) {
                keys[k][b][0] = PlainKey{0.f, 0.01f * f32(k + 1), f32(k) / 3276.8f, 0.f, 1.f, 1.f};
                keys[k][b][1] = PlainKey{60.f, 0.001f * f32(b), 0.f, f32(20 + b) / 32768.f, 1.f, 1.f};
            }
        for (u32 p = 0; p < PatchesPerActor * 4; ++p)
            local[p] = Vec2d(f32((p & 3) >> 1), (p & 1) ? -0.3f : 0.3f);
    }
    void frame(f32 t) {
        for (u32 i = 0; i < Actors; ++i) {
            for (u32 b = 0; b < ActorBones; ++b) {
                f32 angle = 0.f, x = 0.f, y = 0.f, sx = 1.f, sy = 1.f;
                for (u32 k = 0; k < PlayedTracks; ++k) {
                    const PlainKey& a = keys[k][b][0];
                    const PlainKey& z = keys[k][b][1];
                    const f32 u = (t - a.frame) / (z.frame - a.frame);
                    const f32 w = Weights[k];
                    angle += w * (a.angle + (z.angle - a.angle) * u);
                    x += w * (a.x + (z.x - a.x) * u);
                    y += w * (a.y + (z.y - a.y) * u);
                    sx *= std::pow(a.sx + (z.sx - a.sx) * u, w);
                    sy *= std::pow(a.sy + (z.sy - a.sy) * u, w);
                }
                const Vec2d parent = b ? end[b - 1] : Vec2d(f32(i), 0.f);
                const f32 parentAngle = b ? world[b - 1] : 0.f;
                world[b] = parentAngle + angle;
                const f32 c = std::cos(world[b]), s = std::sin(world[b]);
                origin[b] = parent + Vec2d(c * x - s * y, s * x + c * y);
                end[b] = origin[b] + Vec2d(c * sx, s * sx);
                axis[b] = Vec2d(c, s) * sx;
                (void)sy;
            }
            for (u32 p = 0; p < PatchesPerActor * 4; ++p) {
                const u32 b = (p / 4) % ActorBones;
                placed[p] = origin[b] + axis[b] * local[p].x + Vec2d(-axis[b].y, axis[b].x) * local[p].y;
            }
            benchmark::DoNotOptimize(placed);
        }
    }
    PlainKey keys[PlayedTracks][ActorBones][2];
    Vec2d local[PatchesPerActor * 4];
    f32 world[ActorBones];
    Vec2d origin[ActorBones], end[ActorBones], axis[ActorBones];
    Vec2d placed[PatchesPerActor * 4];
};

void BM_AnimFramePlainLoop(benchmark::State& state) {
    std::unique_ptr<PlainCrowd> crowd(new PlainCrowd());
    f32 t = 0.f;
    const bench::LoopClock clock;
    for (auto _ : state) {
        t = t >= 59.f ? 0.f : t + 0.5f;
        crowd->frame(t);
    }
    bench::storePeerTime("plain crowd frame", clock.perIteration(state));
    state.counters["us_per_actor"] = benchmark::Counter(double(state.iterations()) * Actors,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimFramePlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimFrame)->Unit(benchmark::kMicrosecond);

// The floor: the bytes one frame of the crowd reads and writes, copied.
// Per actor: the keys sampled (3 tracks x 40 bones x 2 keys), the cuts
// (3 x 40 x 3), the pose records (read and written) and the placed points.
constexpr size_t FrameBytesPerActor = PlayedTracks * ActorBones * 2 * sizeof(AnimTrackBonePAS) +
                                      PlayedTracks * ActorBones * 3 * sizeof(AnimTrackBonePASCut) +
                                      2 * ActorBones * sizeof(AnimBoneDyn) +
                                      PatchesPerActor * 4 * sizeof(AnimPatchPointDyn);

void BM_AnimFrameMemoryFloor(benchmark::State& state) {
    std::vector<u8> from(FrameBytesPerActor * Actors, 1), to(FrameBytesPerActor * Actors);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes_per_frame"] = double(from.size());
}
BENCHMARK(BM_AnimFrameMemoryFloor)->Unit(benchmark::kMicrosecond);

// --- animated components driven by their trees ---------------------------------
//
// 200 actors with an animated component on the crowd's skeleton and tracks,
// each with a 12-node tree: a choose-branch over two blend-branches nodes
// (4 and 3 play children) and a play node, a second state, and one
// transition with its node. Each frame the inputs move (a speed sweeping
// the blend spaces, a state changed every 40 frames so that the choice
// cross-fades) and the components run their whole Update (tree, play list,
// evaluation). Beside it, the tree update with its play-list commit alone
// (updateAnimTime) and the same actors' SetFrame alone.

constexpr u32 AnimatedActors = 200;

struct AnimatedCrowd {
    typedef BlendTreeNodeChooseBranch_Template<AnimTreeResult> Choose;
    typedef BlendTreeNodeBlendBranches_Template<AnimTreeResult> Branches;

    AnimatedCrowd() {
        ids.reset(new IdServer());
        objectIds.reset(new ObjectIdServer());
        objectIds->setTimeFunction(&getConsoleTime);
        actors = ActorsManager::create();
        ObjectFactory& nodes = actors->getAnimTreeNodesFactory();
        nodes.RegisterObject<AnimTreeNodePlayAnim_Template>();
        nodes.RegisterObject<Choose>();
        nodes.RegisterObject<Branches>();
        tpl.m_tree.setNodeFactory(&nodes);
        tpl.m_animPath = Path("bench/");
        for (u32 i = 0; i < 9; ++i) {
            SubAnim_Template sub;
            char name[3] = {'a', char('0' + i), 0};
            char path[6] = {char('0' + i % PlayedTracks), '.', 'a', 'n', 'm', 0};
            sub.m_name = StringID(name);
            sub.m_trackPath = Path(path);
            sub.m_loop = i < 8 ? 1 : 0; // a8 ends: the transition's
            tpl.m_subAnimSet.m_subAnims.push_back(sub);
        }
        // As a cooked read leaves it (before the resource manager exists:
        // no dependency file to look up).
        tpl.m_subAnimSet.postSerialize(String(""));
        crowd.reset(new Crowd());
        tpl.m_inputs.push_back(InputDesc(StringID("speed"), InputType_F32));
        tpl.m_inputs.push_back(InputDesc(StringID("state"), InputType_U32));

        Choose* move = Choose::CreateNewObjectStatic();
        move->m_name = StringID("move");
        move->m_blendTime = 0.2f;
        u32 anim = 0;
        for (u32 count : {4u, 3u}) {
            Branches* b = Branches::CreateNewObjectStatic();
            b->m_input = StringID("speed");
            for (u32 k = 0; k < count; ++k) {
                Branches::BlendLeaf leaf;
                leaf.m_position = f32(k);
                b->m_leaves.push_back(leaf);
                b->m_children.push_back(playNode(nullptr, anim++ % 8));
            }
            move->m_children.push_back(b);
        }
        move->m_children.push_back(playNode(nullptr, 7));
        for (u32 state = 0; state < 3; ++state) {
            Choose::BlendLeaf leaf;
            CriteriaDesc c;
            c.m_inputName = StringID("state");
            c.m_operator = StringID(Criteria::OperatorIds[Criteria::Code_Equal]);
            c.m_value = f32(state);
            leaf.m_criteria.push_back(c);
            move->m_leaves.push_back(leaf);
        }
        tpl.m_tree.m_nodes.push_back(move);
        tpl.m_tree.m_nodes.push_back(playNode("rest", 0));
        auto* t = BlendTreeTransition_Template<AnimTreeResult>::CreateNewObjectStatic();
        t->m_from.push_back(StringID("rest"));
        t->m_to.push_back(StringID("move"));
        t->m_node = playNode(nullptr, 8);
        t->m_blend = 6;
        tpl.m_tree.m_transitions.push_back(t);

        for (u32 i = 0; i < AnimatedActors; ++i) {
            Actor* actor = Actor::CreateNewObjectStatic();
            actor->setFlag(Pickable::Flag_PhysicalReady, true);
            actor->forceMove(Vec3d(f32(i), 0.f, 0.f));
            AnimatedComponent* c = static_cast<AnimatedComponent*>(tpl.createComponent());
            c->setTemplate(&tpl);
            actor->addComponent(c);
            c->onActorLoaded(Pickable::HotReloadType(0));
            c->onResourceLoaded();
            c->setAnim(StringID("rest"), 0);
            owners.emplace_back(actor);
            components.push_back(c);
        }
    }
    ~AnimatedCrowd() {
        owners.clear();
        ActorsManager::destroy();
        AnimTreeNodePlayAnim::resetScratchLeaf();
        AnimDependenciesMapResource::terminate();
        crowd.reset();
    }
    static AnimTreeNodePlayAnim_Template* playNode(const char* name, u32 anim) {
        auto* p = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
        p->m_name = name ? StringID(name) : StringID();
        char animName[3] = {'a', char('0' + anim), 0};
        p->m_animationName = StringID(animName);
        return p;
    }
    // The inputs of frame n: the speed sweeps 0 to 3 and back, the state
    // changes every 40 frames.
    void setInputs(u32 n) {
        const f32 speed = 1.5f + 1.5f * std::sin(0.05f * f32(n));
        const u32 state = (n / 40) % 3;
        for (AnimatedComponent* c : components) {
            c->getInputs()[0].setValue(speed);
            c->getInputs()[1].setValue(state);
        }
    }

    RecordingGFXAdapter gfx;
    std::unique_ptr<Crowd> crowd; // the skeleton, bank and tracks (bench/0.anm to bench/2.anm)
    std::unique_ptr<IdServer> ids;
    std::unique_ptr<ObjectIdServer> objectIds;
    ActorsManager* actors = nullptr;
    AnimatedComponent_Template tpl;
    std::vector<std::unique_ptr<Actor>> owners;
    std::vector<AnimatedComponent*> components;
};

// Warm frames: the rest state, the transition to the moving state (one
// second), then each state's fade once.
void warmAnimated(AnimatedCrowd& c, u32& n) {
    for (; n < 260; ++n) {
        if (n == 5)
            for (AnimatedComponent* a : c.components)
                a->setAnim(StringID("move"), 0);
        c.setInputs(n);
        for (AnimatedComponent* a : c.components)
            a->Update(1.f / 60.f);
    }
}

// A warmed crowd's frames, each new inputs then step(component) on every
// component, counting the allocations made; the crowd is kept for more
// counters.
template <class Step>
std::unique_ptr<AnimatedCrowd> animatedFrames(benchmark::State& state, Step step) {
    installCountingHooks();
    std::unique_ptr<AnimatedCrowd> c(new AnimatedCrowd());
    u32 n = 0;
    warmAnimated(*c, n);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        c->setInputs(n++);
        for (AnimatedComponent* a : c->components)
            step(a);
    }
    s_counting = false;
    state.counters["allocations_per_frame"] = double(s_allocations) / double(state.iterations());
    return c;
}

void BM_AnimatedComponentUpdate(benchmark::State& state) {
    std::unique_ptr<AnimatedCrowd> c = animatedFrames(state, [](AnimatedComponent* a) { a->Update(1.f / 60.f); });
    u32 entries = 0;
    for (AnimatedComponent* a : c->components)
        entries += a->getSubAnimsToPlayCount();
    state.counters["entries_per_actor"] = double(entries) / AnimatedActors;
    u32 moving = 0;
    for (AnimatedComponent* a : c->components)
        moving += a->getTree().getCurrentNode() && a->getTree().getCurrentNode()->getName() == StringID("move");
    state.counters["moving"] = double(moving) / AnimatedActors;
    state.counters["us_per_actor"] = benchmark::Counter(double(state.iterations()) * AnimatedActors,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatedComponentUpdate)->Unit(benchmark::kMicrosecond);

void BM_AnimatedTreeAndPlayList(benchmark::State& state) {
    animatedFrames(state, [](AnimatedComponent* a) { a->updateAnimTime(1.f / 60.f); });
}
BENCHMARK(BM_AnimatedTreeAndPlayList)->Unit(benchmark::kMicrosecond);

void BM_AnimatedSetFrame(benchmark::State& state) {
    std::unique_ptr<AnimatedCrowd> c(new AnimatedCrowd());
    u32 n = 0;
    warmAnimated(*c, n);
    for (auto _ : state)
        for (AnimatedComponent* a : c->components)
            a->getAnimInfo()->SetFrame();
}
BENCHMARK(BM_AnimatedSetFrame)->Unit(benchmark::kMicrosecond);

} // namespace

// --- the anim light component's frame -------------------------------------------
// 200 actors, each with an anim light component playing a looping 40-bone
// walk, through Update and Draw with the camera on them, beside the same
// 200 with the camera turned away: hidden actors evaluate only the minimal
// bones (the root and the chain of five that carries the feet's polyline,
// 6 of 40). Warm frames must not allocate.

#include <cstdio>

#include "engine/adapters/GFXAdapter.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/world/Scheduler.h"

namespace {

using namespace ZOK;
using namespace benchsupport;

constexpr u32 WalkerActors = 200;
constexpr u32 WalkerBones = 40;
constexpr u32 WalkerChain = 5; // under the root, carrying the feet's polyline
constexpr u32 WalkerPatches = 60;

class WalkerRenderer : public GFXAdapter {};

struct WalkerCrowd {
    WalkerCrowd() {
        resources.setImmediateFlushMode(1);
        Scheduler::initSingleton();
        // Skeleton: the root, a chain of five, and 34 leaves under the root.
        builder = std::make_unique<tools::SkeletonBuilder>();
        tools::SkeletonBuilder& sb = *builder;
        const i32 root = sb.bone("root");
        i32 parent = root;
        char name[8];
        for (u32 b = 1; b < WalkerBones; ++b) {
            std::snprintf(name, sizeof(name), "b%02u", b);
            const i32 bone = sb.bone(name, b <= WalkerChain ? parent : root);
            sb.rest(bone).m_length = 1.f;
            if (b <= WalkerChain)
                parent = bone;
        }
        const u32 feet = sb.polyline("feet");
        sb.point(feet, parent, Vec2d(0.f, 0.f));
        sb.point(feet, parent, Vec2d(1.f, 0.f));
        skeleton = &sb.skeleton();

        const ResourceID bankId =
            newBodyBank(resources, "walkers/body.pbk", WalkerBones, WalkerPatches,
                        [this](u32 b, StringID& name, i32&) { name = skeleton->getBoneAt(i32(b))->m_name; });
        ids.push_back(bankId);

        AnimTrack* track = newBodyTrack(WalkerBones, skeleton, bankId, true,
                                        [](AnimTrackBonePAS& a, u32 b) { a.m_angle = i16(100 + b); });
        const ResourceID trackId =
            resources.newResourceIDFromFile(Resource::ResourceType_AnimTrack, Path("walkers/walk.anm"));
        static_cast<AnimTrackResource*>(trackId.getResource())->setTrack(track);
        ids.push_back(trackId);

        tpl.m_animPath = Path("walkers/");
        SubAnim_Template walk;
        walk.m_name = StringID("walk");
        walk.m_trackPath = Path("walk.anm");
        walk.m_loop = 1;
        tpl.m_subAnimSet.m_subAnims.push_back(walk);
        tpl.m_subAnimSet.postSerialize(String(""));

        view = View::createView("main", 1, 0);
        view->createCamera();
        for (u32 i = 0; i < WalkerActors; ++i) {
            Actor* actor = Actor::CreateNewObjectStatic();
            actor->setFlag(Pickable::Flag_PhysicalReady, true);
            actor->set2DPos(Vec2d(0.05f * f32(i), 0.f));
            AnimLightComponent* c = static_cast<AnimLightComponent*>(tpl.createComponent());
            c->setTemplate(&tpl);
            actor->addComponent(c);
            c->onActorLoaded(Pickable::HotReloadType(0));
            c->onResourceLoaded();
            actors.emplace_back(actor);
            components.push_back(c);
        }
    }
    ~WalkerCrowd() {
        components.clear();
        actors.clear();
        View::deleteAll();
        // The dependency maps' global group goes with this resource manager.
        AnimDependenciesMapResource::terminate();
        for (const ResourceID& id : ids)
            resources.removeUserToResourceLogicalData(id);
        Scheduler::destroySingleton();
    }
    // The camera on the crowd, or far away from it.
    void look(bool onCrowd) {
        Camera* camera = view->getCamera();
        camera->update(0.f);
        camera->forcePosition(onCrowd ? Vec3d(5.f, 0.f, 30.f) : Vec3d(5000.f, 5000.f, 30.f));
        camera->startFrame();
    }
    void frame() {
        for (AnimLightComponent* c : components) {
            c->Update(1.f / 60.f);
            c->Draw();
        }
        // The frame's end: the pending evaluations and the depth lists emptied.
        animations.synchronize();
        gfx.getMainZList().ZList_reset();
        gfx.getInternalZList().ZList_reset();
    }
    u32 visibleCount() const {
        u32 n = 0;
        for (const AnimLightComponent* c : components)
            n += c->m_visible ? 1u : 0u;
        return n;
    }

    IdServer idServer;
    ObjectIdServer objectIds;
    ActorsManager actorsManager;
    WalkerRenderer gfx;
    AnimManager animations;
    ResourceManager resources;
    std::unique_ptr<tools::SkeletonBuilder> builder;
    AnimSkeleton* skeleton = nullptr;
    AnimLightComponent_Template tpl;
    View* view = nullptr;
    std::vector<ResourceID> ids;
    std::vector<std::unique_ptr<Actor>> actors;
    std::vector<AnimLightComponent*> components;
};

void walkerFrames(benchmark::State& state, bool onCrowd) {
    installCountingHooks();
    WalkerCrowd crowd;
    crowd.look(onCrowd);
    for (int i = 0; i < 4; ++i) // warm: job, play list, frame list, buffers
        crowd.frame();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        crowd.frame();
    s_counting = false;
    state.counters["allocations_per_frame"] = double(s_allocations) / double(state.iterations());
    state.counters["us_per_actor"] = benchmark::Counter(double(state.iterations()) * WalkerActors,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["visible"] = double(crowd.visibleCount());
    state.counters["minimal_bones"] = double(crowd.skeleton->getMinimalList().size());
    state.counters["patches"] = double(crowd.components[0]->getMeshScene()->m_patches.m_patches.size());
}

void BM_AnimLightComponentOnScreen(benchmark::State& state) { walkerFrames(state, true); }
BENCHMARK(BM_AnimLightComponentOnScreen)->Unit(benchmark::kMicrosecond);

void BM_AnimLightComponentTurnedAway(benchmark::State& state) { walkerFrames(state, false); }
BENCHMARK(BM_AnimLightComponentTurnedAway)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
