#pragma once
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/text_renderer.h"
#include "platform/ui/ui.h"

// Tests without a display draw offscreen in software and mix sound into a dummy device, even
// when only SDL_VIDEODRIVER=dummy was given; an explicit setting wins.
inline const bool kOffscreenDefaults = [] {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if (video && std::string(video) == "dummy") {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
    }
    return true;
}();

// The fonts the game ships in resources/Fonts.
inline const rt::FontNames kBundledFonts{
    {"Quicksand-Medium.ttf"}, {"MTLmr3m.ttf"}, {"DejaVuSans.ttf"}};

// A resource folder of its own per test, with small pictures and a sound.
class FixtureFolder {
  public:
    FixtureFolder() {
        std::string pattern = ::testing::TempDir() + "korokuji-sdl-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        root_ = pattern;
        // A square: left half red, right half blue, a green band along the top.
        write("Tile/halves.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
              R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/>)"
              R"(<rect x="50" y="0" width="50" height="100" fill="#0000ff"/>)"
              R"(<rect x="0" y="0" width="100" height="20" fill="#00ff00"/></svg>)");
        write("Tile/white.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                                R"(<rect width="64" height="64" fill="#ffffff"/></svg>)");
        write("Tile/red.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                              R"(<rect width="64" height="64" fill="#e02020"/></svg>)");
        writeTone("Sound/beep.wav");
    }
    ~FixtureFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void write(const std::string& name, const std::string& bytes) const {
        const auto p = root_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

  private:
    // 0.3 s of a 440 Hz tone, 16-bit mono PCM.
    void writeTone(const std::string& name) const {
        const uint32_t rate = 22050, samples = rate * 3 / 10;
        std::string data;
        for (uint32_t i = 0; i < samples; ++i) {
            const auto v = static_cast<int16_t>(12000 * std::sin(2 * 3.14159265 * 440 * i / rate));
            data += static_cast<char>(v & 0xff);
            data += static_cast<char>((v >> 8) & 0xff);
        }
        auto u32 = [](uint32_t v) {
            return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                               static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
        };
        auto u16 = [](uint16_t v) {
            return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
        };
        const std::string wav = "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE" +
                                "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) +
                                u16(2) + u16(16) + "data" +
                                u32(static_cast<uint32_t>(data.size())) + data;
        write(name, wav);
    }
    std::filesystem::path root_;
};

// A runtime drawing into an SDL window as large as the canvas (one pixel per logical unit
// unless a size is given), with a main camera at the origin showing 10 units above and below.
struct SdlWorld {
    FixtureFolder folder;
    std::unique_ptr<rt::Settings> settings = rt::makeMemorySettings();
    std::unique_ptr<rt::SdlBackend> backend;
    std::unique_ptr<rt::Runtime> runtime;
    rt::Object* camera = nullptr;
    rt::Object* canvas = nullptr;

    explicit SdlWorld(int windowW = 640, int windowH = 1136,
                      const std::filesystem::path& rasterCache = {}) {
        rt::SdlBackend::Options o;
        o.title = "test";
        o.resourceRoot = folder.root();
        o.windowWidth = windowW;
        o.windowHeight = windowH;
        o.rasterCache = rasterCache.empty() ? folder.root() / "raster-cache" : rasterCache;
        // The game's own fonts, never whatever the machine has installed.
        o.fonts = kBundledFonts;
        o.fontFolder = std::filesystem::path(KOROKUJI_RESOURCE_DIR) / "Fonts";
        o.systemFontFolders = {};
        std::string error;
        backend = rt::SdlBackend::open(o, &error);
        if (!backend) {
            ADD_FAILURE() << error;
            return;
        }
        runtime = std::make_unique<rt::Runtime>(*backend, *settings, 3);
        camera = &runtime->create("Main Camera");
        camera->setTag("MainCamera");
        camera->setLocalPosition({0, 0, -10});
        auto& cam = camera->add<rt::Camera>();
        cam.orthoSize = 10;
        cam.background = {0, 0, 0, 1};
    }
    bool ready() const { return runtime != nullptr; }

    rt::Sprite& sprite(const std::string& picture, rt::Vec3 at, rt::Vec2 size = {2, 2}) {
        rt::Object& o = runtime->create("Sprite");
        o.setLocalPosition(at);
        return o.add<rt::Sprite>(picture, size);
    }
    rt::Object& ui(const std::string& name, rt::Vec2 size, rt::Vec3 at) {
        if (!canvas) {
            canvas = &runtime->create("Canvas");
            canvas->add<rt::Canvas>();
            canvas->add<rt::UiRect>(rt::Vec2{640, 1136});
        }
        rt::Object& o = runtime->create(name, canvas);
        o.add<rt::UiRect>(size);
        o.setLocalPosition(at);
        return o;
    }
    void frame(double dt = 1.0 / 60) { runtime->tick(dt); }

    // Where a world point lands on the canvas (logical units, origin bottom left).
    rt::Vec2 screenOf(rt::Vec3 world) const {
        return camera->get<rt::Camera>()->worldToScreen(world);
    }
    // The canvas as last drawn.
    class Frame {
      public:
        Frame(SDL_Surface* s, float scale, float height) : s_(s), scale_(scale), height_(height) {}
        ~Frame() { SDL_FreeSurface(s_); }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
        bool drawn() const { return s_ != nullptr; }
        // The colour at a canvas point (logical units, origin bottom left).
        SDL_Color at(rt::Vec2 screen) const {
            const int x = static_cast<int>(screen.x * scale_);
            const int y = static_cast<int>((height_ - screen.y) * scale_);
            if (!s_ || x < 0 || y < 0 || x >= s_->w || y >= s_->h) return {0, 0, 0, 0};
            const Uint32 p = static_cast<const Uint32*>(s_->pixels)[y * (s_->pitch / 4) + x];
            return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p),
                    static_cast<Uint8>(p >> 24)};
        }

      private:
        SDL_Surface* s_;
        float scale_;
        float height_;  // of the canvas, in logical units
    };
    Frame capture() const {
        return {backend->captureFrame(), backend->viewport().scale, backend->screen().height};
    }
    SDL_Color pixel(rt::Vec2 screen) const {
        const Frame f = capture();
        if (!f.drawn()) ADD_FAILURE() << "nothing drawn";
        return f.at(screen);
    }
};

// Colour tests with a tolerance for anti-aliasing and rounding.
inline bool near(SDL_Color c, int r, int g, int b, int tolerance = 24) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}
inline std::string show(SDL_Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}
