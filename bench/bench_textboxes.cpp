// Text boxes: 100 visible 2D boxes of two texts each, warm frames of their
// Update then Draw2D (one styled-text request each), against the bare
// submission of the same 100 requests; the renderer's 2D pass empties its
// queue every frame (the font is not loaded, so nothing is laid out: what is
// measured is the boxes' own work and the queueing). Allocations are
// counted per warm frame; the renderer's queued copies are what the bare
// submission allocates. Then the substitution of text variables in a long
// text, and a box fed that text unchanged every frame, beside a plain copy
// of the text. Last, a speech bubble of 8 sentences (its warm frame: each
// sentence's box enabled or disabled and the current one moved to the
// anchor, the camera zoom, the size spring) beside the bare moves of its 8
// text-box actors.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/ui/UITextManager.h"
#include "game/friends/Bor_TalkingBubbleComponent.h"
#include "gameplay/ui/UITextBox.h"
#include "support/AllocationCounter.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;
using namespace benchsupport;

constexpr int BenchBoxCount = 100;

class BenchBoxSystem : public testsupport::StillSystemAdapter {
public:
    int getWindowSize(int& w, int& h) override {
        w = 812;
        h = 456;
        return 1;
    }
};

struct BenchBoxes {
    BenchBoxes() {
        gfx.setResolution(812, 456);
        gfx.getFonts().push_back(ResourceID());
        tpl.m_boxWidth = 400.f;
        tpl.m_boxHeight = 60.f;
        for (int i = 0; i < BenchBoxCount; ++i) {
            actors.push_back(std::make_unique<Actor>());
            Actor& a = *actors.back();
            a.setPos(Vec3d(f32(8 * (i % 10)), f32(40 * (i / 10)), 0.f));
            UITextBox* box = static_cast<UITextBox*>(tpl.createComponent());
            box->setTemplate(&tpl);
            a.addComponent(box);
            box->onActorLoaded(Pickable::HotReloadType(0));
            TextInfo first;
            first.m_text = String("Score [var:score]");
            box->setData(a.getPos(), 16.f, first, 0.f, 0.f, 2, Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), 0u, 0,
                         UITextBox::BoxPosition_TopLeft, Vec2d(2.f, 2.f), 0x000000FFu, 1.f, ResourceID(), 0, 1, 0);
            TextInfo second;
            second.m_text = String("Second line of the box");
            box->addTextFromStr(second);
            box->Update(1.f / 60.f); // the display list, once
            boxes.push_back(box);
            calls.push_back(box->getLastCall());
        }
        for (UITextBox* box : boxes)
            box->Draw2D();
        for (u32 i = 0; i < boxes.size(); ++i)
            calls[i] = boxes[i]->getLastCall();
        gfx.render2D();
    }
    BenchBoxSystem system;
    testsupport::StartupManagers managers{testsupport::StartupManagers::Ids};
    ObjectIdServer objectIds;
    GFXAdapter gfx;
    UITextManager texts;
    UITextBox_Template tpl;
    std::vector<std::unique_ptr<Actor>> actors;
    std::vector<UITextBox*> boxes;
    std::vector<FontCall> calls;
};

void BM_TextBoxesUpdateAndDraw(benchmark::State& state) {
    installCountingHooks();
    BenchBoxes b;
    b.texts.addVariable(StringID("score"), String8("1200"));
    for (int warm = 0; warm < 3; ++warm) {
        for (UITextBox* box : b.boxes) {
            box->Update(1.f / 60.f);
            box->Draw2D();
        }
        b.gfx.render2D();
    }
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        for (UITextBox* box : b.boxes) {
            box->Update(1.f / 60.f);
            box->Draw2D();
        }
        b.gfx.render2D();
    }
    s_counting = false;
    state.counters["allocations_per_frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_TextBoxesUpdateAndDraw)->Unit(benchmark::kMicrosecond);

void BM_TextBoxesBareSubmission(benchmark::State& state) {
    installCountingHooks();
    BenchBoxes b;
    for (int warm = 0; warm < 3; ++warm) {
        for (const FontCall& call : b.calls)
            b.gfx.drawTextWithStyle(&call, 2);
        b.gfx.render2D();
    }
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        for (const FontCall& call : b.calls)
            b.gfx.drawTextWithStyle(&call, 2);
        b.gfx.render2D();
    }
    s_counting = false;
    state.counters["allocations_per_frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_TextBoxesBareSubmission)->Unit(benchmark::kMicrosecond);

// Text variables: a text of 10 KB (10,240 units) holding 300 "[var:]" tags
// of two names, substituted in one call, beside a plain copy of the same
// units into a new text (what a rebuild that substitutes nothing would cost
// at the least).
String benchVariablesText() {
    std::string text;
    int tags = 0;
    while (text.size() < 10240) {
        if (tags < 300 && text.size() % 34 == 0) {
            text += tags % 2 ? "[var:score]" : "[var:name]";
            ++tags;
        } else {
            text += char('a' + text.size() % 26);
        }
    }
    text.resize(10240);
    return String(text.c_str());
}

void BM_TextVariables10KB300Tags(benchmark::State& state) {
    testsupport::StartupManagers managers{testsupport::StartupManagers::Ids};
    UITextManager texts;
    texts.addVariable(StringID("score"), String8("1200"));
    texts.addVariable(StringID("name"), String8("Borlak"));
    const String source = benchVariablesText();
    u64 units = 0;
    for (auto _ : state) {
        String shown = UITextBox::parseVariableTag(source);
        units += shown.getLen();
        benchmark::DoNotOptimize(shown.cStr());
    }
    state.counters["units_out"] = double(units) / double(state.iterations());
}
BENCHMARK(BM_TextVariables10KB300Tags)->Unit(benchmark::kMicrosecond);

// The same text fed to a visible box every frame (as the text boxes
// component feeds its fields), text and variables unchanged: setTextAt,
// then Update, which builds nothing.
void BM_TextBoxFed10KBUnchanged(benchmark::State& state) {
    installCountingHooks();
    BenchBoxes b;
    b.texts.addVariable(StringID("score"), String8("1200"));
    b.texts.addVariable(StringID("name"), String8("Borlak"));
    UITextBox* box = b.boxes[0];
    TextInfo fed;
    fed.m_text = benchVariablesText();
    box->setTextAt(fed, 0);
    box->Update(1.f / 60.f);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        box->setTextAt(fed, 0);
        box->Update(1.f / 60.f);
    }
    s_counting = false;
    state.counters["allocations_per_frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_TextBoxFed10KBUnchanged)->Unit(benchmark::kMicrosecond);

void BM_TextPlainCopy10KB(benchmark::State& state) {
    const String source = benchVariablesText();
    u64 units = 0;
    for (auto _ : state) {
        String copy;
        copy.setText(source.cStr(), source.getLen());
        units += copy.getLen();
        benchmark::DoNotOptimize(copy.cStr());
    }
    state.counters["units_out"] = double(units) / double(state.iterations());
}
BENCHMARK(BM_TextPlainCopy10KB)->Unit(benchmark::kMicrosecond);

// The bubble's text boxes made ahead, handed out in turn instead of the
// spawner's.
class BenchBubble : public Bor_TalkingBubbleComponent {
public:
    std::vector<Actor*> made;
    u32 next = 0;

protected:
    Actor* spawnTextActor() override { return next < made.size() ? made[next++] : nullptr; }
};

constexpr int BenchSentenceCount = 8;

struct BenchTalk {
    BenchTalk() {
        boxTpl.m_is2D = 0;
        for (int i = 0; i < BenchSentenceCount; ++i) {
            texts.push_back(std::make_unique<Actor>());
            Actor& a = *texts.back();
            UITextBox* box = static_cast<UITextBox*>(boxTpl.createComponent());
            box->setTemplate(&boxTpl);
            a.addComponent(box);
            box->onActorLoaded(Pickable::HotReloadType(0));
            bubble->made.push_back(&a);
        }
        // No path: nothing is declared to the spawner, the boxes are ours.
        bubble->setTemplate(&bubbleTpl);
        owner.addComponent(bubble);
        bubble->onActorLoaded(Pickable::HotReloadType(0));
        Vector<TextInfo> lines;
        for (int i = 0; i < BenchSentenceCount; ++i) {
            TextInfo t;
            t.m_text = String(std::string(size_t(10 + 12 * i), 'a').c_str());
            lines.push_back(t);
        }
        bubble->setSentencesStr(lines);
        bubble->setAppear();
        cameras.setCameraDepth(16.f);
    }
    testsupport::StartupManagers managers{testsupport::StartupManagers::Ids};
    ObjectIdServer objectIds;
    CameraControllerManager cameras;
    UITextBox_Template boxTpl;
    Bor_TalkingBubbleComponent_Template bubbleTpl;
    std::vector<std::unique_ptr<Actor>> texts;
    Actor owner;
    BenchBubble* bubble = new BenchBubble(); // the owner's
};

void BM_TalkingBubble8Sentences(benchmark::State& state) {
    installCountingHooks();
    BenchTalk t;
    for (int warm = 0; warm < 3; ++warm)
        t.bubble->Update(1.f / 60.f);
    u32 step = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        // A step to the next sentence now and then, as an owner asks.
        if ((++step & 63) == 0)
            t.bubble->showNextSentence();
        t.bubble->Update(1.f / 60.f);
    }
    s_counting = false;
    state.counters["allocations_per_frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_TalkingBubble8Sentences)->Unit(benchmark::kNanosecond);

void BM_TextBoxActors8BareMoves(benchmark::State& state) {
    installCountingHooks();
    BenchTalk t;
    f32 x = 0.f;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        x += 0.01f;
        for (const std::unique_ptr<Actor>& a : t.texts)
            a->setPos(Vec3d(x, 1.f, 0.05f));
    }
    s_counting = false;
    state.counters["allocations_per_frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_TextBoxActors8BareMoves)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
