#pragma once
#include <memory>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"

// A runtime on the headless backend with an in-memory store, stepping at 60 frames per second.
struct TestWorld {
    std::unique_ptr<rt::Settings> settings = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *settings, 7};

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) runtime.tick(dt);
    }
    // Runs frames until `seconds` of simulated time have passed since now.
    void run(double seconds, double dt = 1.0 / 60) {
        const double end = runtime.time().time + seconds - 1e-9;
        while (runtime.time().time < end) runtime.tick(dt);
    }
};
