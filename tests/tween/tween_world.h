#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/tween/tween.h"

// Scene objects from a headless runtime, animated by a tween manager of the test's own so that
// time advances only when a test says so.
struct TweenWorld : ::testing::Test {
    std::unique_ptr<rt::Settings> settings = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *settings, 1};
    rt::TweenManager tweens;

    rt::Object& make(std::string name = "obj") { return runtime.create(std::move(name)); }
    // Updates in steps of `dt` until `seconds` have passed (the last step may be shorter).
    void run(double seconds, double dt = 1.0 / 60) {
        while (seconds > 1e-12) {
            const double step = seconds < dt ? seconds : dt;
            tweens.update(step);
            seconds -= step;
        }
    }
};
