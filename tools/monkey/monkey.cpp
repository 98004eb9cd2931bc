// The monkey soak: random presses, drags, back keys, scene loads and waits over every scene
// the game registers, in every play mode and with every simulated advert viewer, checking
// what must hold on screen after every burst (see invariants.h).
//
//   korokuji_monkey [--seed N] [--bursts N] [--scenes A,B,...]
//
// --bursts is per scene, mode and viewer (default 40); the legacy menu's numbered level scenes
// count as one scene, "levels", of which each run plays one drawn at random. Exit status 0 when
// every invariant held, 1 naming the first broken one with what reproduces it, 2 for bad options.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/automation.h"
#include "platform/headless/headless_backend.h"
#include "tools/monkey/invariants.h"

namespace {

constexpr double kFrame = 1.0 / 60;
const char* const kViewers[] = {"person", "watch", "skip"};
// Stage numbers drawn for "STAGENO": the listed ones and a few beyond the end of the list.
uint64_t stagesTried() {
    std::ifstream in(gameResourceRoot() / "StageData", std::ios::binary);
    const auto lines = std::count(std::istreambuf_iterator<char>(in), {}, '\n');
    return static_cast<uint64_t>(lines) + 3;
}
const uint64_t kStagesTried = stagesTried();

struct Config {
    std::string scene;
    int mode = 0;
    std::string viewer;
};

std::string describe(const Config& c) {
    return "scene " + c.scene + ", mode " + std::to_string(c.mode) + ", viewer " + c.viewer;
}

// One game, headless on a memory store, as a player would start it in this configuration.
struct World {
    std::unique_ptr<rt::Settings> store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    std::unique_ptr<rt::Runtime> runtime;

    World(const Config& config, uint64_t seed) {
        runtime = std::make_unique<rt::Runtime>(backend, *store, seed);
        Options options;
        options.headless = true;
        options.seedGiven = true;
        options.seed = seed;
        options.language = seed % 2 ? "ja" : "en";
        options.adsViewer = config.viewer;
        options.scene = config.scene;
        store->setInt("GAMEMODE", config.mode);
        store->setInt("STAGENO", static_cast<int32_t>(seed % kStagesTried));
        setUpGame(*runtime, options, std::filesystem::temp_directory_path());
        runtime->tick(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n && !runtime->quitRequested(); ++i) runtime->tick(kFrame);
    }
};

// Scenes grouped by kind: the legacy menu's level scenes, named by their number, are one kind
// ("levels"; each run plays one of them, drawn at random); every other scene is its own.
struct SceneFamily {
    std::string name;
    std::vector<std::string> members;
};

std::vector<SceneFamily> familiesOf(const std::vector<std::string>& scenes) {
    std::vector<SceneFamily> families;
    SceneFamily levels{"levels", {}};
    for (const std::string& scene : scenes) {
        const bool numbered = !scene.empty() && std::all_of(scene.begin(), scene.end(), [](char c) {
            return c >= '0' && c <= '9';
        });
        if (numbered) {
            levels.members.push_back(scene);
        } else {
            families.push_back({scene, {scene}});
        }
    }
    if (!levels.members.empty()) families.push_back(std::move(levels));
    return families;
}

const std::string& drawScene(const std::vector<SceneFamily>& families, std::mt19937_64& rng) {
    const SceneFamily& family = families[rng() % families.size()];
    return family.members[rng() % family.members.size()];
}

// Plays one burst of random input; returns a short log of what it did.
std::string burst(World& w, const std::vector<SceneFamily>& scenes, std::mt19937_64& rng) {
    std::ostringstream log;
    const rt::ScreenInfo screen = w.runtime->screen();
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    auto anywhere = [&] {
        return rt::Vec2{static_cast<float>(uniform(0, screen.width)),
                        static_cast<float>(uniform(0, screen.height))};
    };
    const int actions = std::uniform_int_distribution<int>(5, 30)(rng);
    for (int a = 0; a < actions && !w.runtime->quitRequested(); ++a) {
        const int pick = std::uniform_int_distribution<int>(0, 99)(rng);
        if (pick < 55) {
            const rt::Vec2 at = anywhere();
            w.backend.pointerDown(at);
            w.frames(std::uniform_int_distribution<int>(1, 4)(rng));
            w.backend.pointerUp(at);
            w.frames(1);
            log << " tap(" << at.x << "," << at.y << ")";
        } else if (pick < 80) {
            rt::Vec2 at = anywhere();
            w.backend.pointerDown(at);
            w.frames(1);
            log << " drag(" << at.x << "," << at.y;
            const int moves = std::uniform_int_distribution<int>(1, 6)(rng);
            for (int m = 0; m < moves; ++m) {
                at = rng() % 3 ? anywhere()
                               : rt::Vec2{at.x + static_cast<float>(uniform(-40, 40)),
                                          at.y + static_cast<float>(uniform(-40, 40))};
                w.backend.pointerMove(at);
                w.frames(std::uniform_int_distribution<int>(1, 3)(rng));
            }
            w.backend.pointerUp(at);
            w.frames(1);
            log << "->" << at.x << "," << at.y << ")";
        } else if (pick < 86) {
            w.backend.backKey();
            w.frames(1);
            log << " back";
        } else if (pick < 89) {
            const std::string& next = drawScene(scenes, rng);
            // As a player picking another mode and stage.
            w.store->setInt("GAMEMODE", static_cast<int32_t>(rng() % 3));
            w.store->setInt("STAGENO", static_cast<int32_t>(rng() % kStagesTried));
            w.runtime->loadScene(next);
            w.frames(1);
            log << " scene(" << next << ")";
        } else {
            const double seconds = rng() % 10 ? uniform(0.05, 3) : uniform(3, 12);
            w.frames(static_cast<int>(seconds / kFrame));
            log << " wait(" << seconds << ")";
        }
    }
    return log.str();
}

// Where every tile stands and how it is turned.
std::vector<float> tilePoses(rt::Runtime& runtime) {
    std::vector<float> poses;
    runtime.forEach([&](rt::Object& o) {
        if (o.tag() != "tile") return;
        const rt::Vec3 p = o.position();
        poses.insert(poses.end(), {p.x, p.y, o.eulerAngles().z});
    });
    return poses;
}

// Lets play settle: the pointer is up; then frames run until no tile has moved for a quarter
// of a second (a hint's video and motion take seconds), for at most 12 seconds.
void settle(World& w) {
    w.frames(30);
    for (int i = 0; i < 48 && !w.runtime->quitRequested(); ++i) {
        const std::vector<float> before = tilePoses(*w.runtime);
        w.frames(15);
        if (tilePoses(*w.runtime) == before) return;
    }
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

int usage(const char* problem) {
    std::fprintf(stderr,
                 "korokuji_monkey: %s\nusage: korokuji_monkey [--seed N] [--bursts N] "
                 "[--scenes A,B,...]\n",
                 problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = 1;
    long bursts = 40;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage(("a value must follow " + arg).c_str());
        const std::string value = argv[++i];
        char* end = nullptr;
        if (arg == "--seed") {
            seed = std::strtoull(value.c_str(), &end, 10);
        } else if (arg == "--bursts") {
            bursts = std::strtol(value.c_str(), &end, 10);
            if (bursts < 1) return usage("--bursts must be at least 1");
        } else if (arg == "--scenes") {
            only = splitList(value);
            end = nullptr;
        } else {
            return usage(("unknown option " + arg).c_str());
        }
        if (end && *end) return usage(("not a number: " + value).c_str());
    }

    // Every scene the game registers, so that scenes added later are covered without edits.
    std::vector<SceneFamily> scenes;
    {
        World probe({"", 0, "watch"}, seed);
        scenes = familiesOf(probe.runtime->sceneNames());
    }
    if (!only.empty()) {
        std::vector<SceneFamily> chosen;
        for (const std::string& name : only) {
            const auto found = std::find_if(scenes.begin(), scenes.end(),
                                            [&](const SceneFamily& f) { return f.name == name; });
            if (found == scenes.end()) return usage(("no scene named " + name).c_str());
            chosen.push_back(*found);
        }
        scenes = chosen;
    }

    long inputs = 0, checks = 0;
    for (const SceneFamily& family : scenes) {
        for (int mode = 0; mode < 3; ++mode) {
            for (const char* viewer : kViewers) {
                std::mt19937_64 rng(seed ^ std::hash<std::string>{}(family.name + viewer) ^
                                    static_cast<uint64_t>(mode));
                const Config config{family.members[rng() % family.members.size()], mode, viewer};
                auto world = std::make_unique<World>(config, rng());
                for (long b = 0; b < bursts; ++b) {
                    const std::string did = burst(*world, scenes, rng);
                    inputs += static_cast<long>(std::count(did.begin(), did.end(), ' '));
                    settle(*world);
                    (void)rt::dumpJson(*world->runtime);
                    const std::vector<std::string> broken =
                        monkey::brokenInvariants(*world->runtime);
                    ++checks;
                    if (!broken.empty()) {
                        std::fprintf(stderr,
                                     "korokuji_monkey: %s\n  in %s, burst %ld (--seed %llu), "
                                     "now in %s\n  the burst:%s\n",
                                     broken.front().c_str(), describe(config).c_str(), b,
                                     static_cast<unsigned long long>(seed),
                                     world->runtime->activeScene().c_str(), did.c_str());
                        return 1;
                    }
                    // The quit dialog's yes ends the game: start it again, as a player would.
                    if (world->runtime->quitRequested())
                        world = std::make_unique<World>(config, rng());
                }
            }
        }
    }
    std::printf(
        "korokuji_monkey: %zu kinds of scene x 3 modes x 3 viewers, %ld bursts each: %ld random "
        "inputs, %ld checks, every invariant held\n",
        scenes.size(), bursts, inputs, checks);
    return 0;
}
