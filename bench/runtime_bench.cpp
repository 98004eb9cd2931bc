// Frames per wall second of the headless runtime on a scene of N objects (100, 1,000 and 30,000),
// each with a sprite and a running endless tween, plus a behaviour with a per-frame step on every
// tenth object. The cost per object should not grow with N.
#include <benchmark/benchmark.h>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/sprite.h"
#include "platform/tween/tween.h"

namespace {

// Keeps x and y and rewrites z from the runtime's clock, so each step both reads and writes a
// transform.
class Wobble : public rt::Cloneable<Wobble, rt::Behaviour> {
  public:
    void update() override {
        rt::Vec3 p = object().localPosition();
        p.z = static_cast<float>(runtime().time().time) * 0.001f;
        object().setLocalPosition(p);
    }
};

// The benchmark argument is the object count. Scene building, the first frame and the tween set-up
// come before the state loop, so only the later ticks are timed.
void BM_HeadlessFrames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *store, 1);
    runtime.registerScene("Bench", [count](rt::Runtime& rt) {
        rt::Object& parent = rt.create("Root");
        for (int i = 0; i < count; ++i) {
            rt::Object& o = rt.create("o" + std::to_string(i), &parent);
            // Rows of 40: object 85 lands at x 5, y 2.
            o.setLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
            o.add<rt::Sprite>("Tile/tile_04", rt::Vec2{1, 1});
            if (i % 10 == 0) o.add<Wobble>();
        }
    });
    runtime.loadScene("Bench");
    // One untimed frame, so whatever the scene does only on its first frame stays out of the
    // figures.
    runtime.tick(1.0 / 60);
    int i = 0;
    for (rt::Object* o : runtime.find("Root")->children()) {
        auto& tw = runtime.tweens();
        // Objects 0, 3, 6 move, 1, 4, 7 scale and 2, 5, 8 fade. The loop count of -1 keeps the
        // load constant however many frames the benchmark chooses to run.
        if (i % 3 == 0)
            tw.move(*o, o->position() + rt::Vec3{1, 0, 0}, 1).setLoops(-1, rt::LoopType::Yoyo);
        else if (i % 3 == 1)
            tw.scale(*o, 1.5f, 0.7f).setLoops(-1, rt::LoopType::Yoyo);
        else
            tw.fade(*o->get<rt::Sprite>(), 0.2f, 0.5f).setLoops(-1, rt::LoopType::Restart);
        ++i;
    }
    for (auto _ : state) runtime.tick(1.0 / 60);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["tweens"] = static_cast<double>(runtime.tweens().activeCount());
    // The inverted rate is time divided by frames times objects: 1,000 frames of 100 objects in
    // 0.01 s come to 100 ns each.
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessFrames)->Arg(100)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
