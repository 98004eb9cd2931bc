// The services around drawing: sound, screenshots, the desktop share panel, visibility and
// waiting for input.
#include <SDL_image.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "platform/sdl/image_library.h"
#include "platform/sdl/sound_player.h"
#include "platform/sdl/window_phone.h"
#include "tests/sdl/sdl_world.h"

namespace {

// The test thread only sleeps while samples are counted, so the additions come from another thread
// and the counter has to be atomic.
std::atomic<long> loudSamples{0};

// Listener for the mixed sound. `s` holds two interleaved channels, so there are 2 × `frames`
// samples.
void countLoud(void*, const float* s, size_t frames) {
    // Summed in a local first, so that the shared counter is touched once per block. Samples
    // within 0.01 of zero count as silence.
    long loud = 0;
    for (size_t i = 0; i < 2 * frames; ++i) loud += s[i] > 0.01f || s[i] < -0.01f;
    loudSamples += loud;
}

// Loud samples mixed over the next `ms` milliseconds.
long loudOver(int ms) {
    // Forgets what was counted earlier, so that only sound mixed during the sleep is reported.
    loudSamples = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return loudSamples.exchange(0);
}

// Whether the mixer produces loud samples within two seconds.
bool becomesLoud() {
    // Looks every 20 ms, at most 100 times, and stops at the first loud block, so a passing check
    // rarely takes the full two seconds.
    loudSamples = 0;
    for (int i = 0; i < 100 && loudSamples == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return loudSamples.exchange(0) > 0;
}

TEST(Sound, OneShotsAndMusicAreMixedAtTheirVolume) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    ASSERT_TRUE(w.backend->soundAvailable()) << "SDL_AUDIODRIVER=dummy opens a device";
    // The listener is set on the class, not on this world's player, so it has to be taken off
    // again at the end or it would go on counting in later tests.
    rt::SoundPlayer::setListener(countLoud, nullptr);

    w.runtime->audio().setMasterVolume(0);
    w.runtime->audio().playOneShot("Sound/beep");
    EXPECT_EQ(loudOver(400), 0) << "master volume 0 is silent";

    w.runtime->audio().setMasterVolume(1);
    w.runtime->audio().playOneShot("Sound/beep", 0);
    EXPECT_EQ(loudOver(400), 0) << "a clip at volume 0 is silent";
    w.runtime->audio().playOneShot("Sound/beep", 1);
    EXPECT_TRUE(becomesLoud());

    w.runtime->audio().playOneShot("Sound/nowhere");  // logged, nothing else
    loudOver(400);                                    // the beep is over
    w.runtime->audio().playMusic("Sound/beep", true);
    EXPECT_TRUE(becomesLoud());
    // This window is only waited out. The next one then lies past the clip's end, where a clip
    // that did not loop would be silent.
    loudOver(300);
    EXPECT_GT(loudOver(300), 0) << "music loops past the clip's end";
    w.runtime->audio().stopMusic();
    // Gives sound already on its way when the music stopped 100 ms to run out, so it does not
    // count against the silence checked next.
    loudOver(100);
    EXPECT_EQ(loudOver(300), 0) << "stopped";
    rt::SoundPlayer::setListener(nullptr, nullptr);
}

// The device opens after the first frame is on screen; music asked for earlier starts then.
TEST(Sound, MusicAskedForBeforeTheFirstFrameStartsOnceItIsOnScreen) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    w.runtime->audio().setMasterVolume(1);
    w.runtime->audio().playMusic("Sound/beep", true);
    // The music request is kept without opening a device. The two checks of SDL's audio state pin
    // down that it stays closed through the second frame and opens with the third.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing opened before the first frame";
    w.frame();
    w.frame();  // makes what the first frame did not show
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the sound starts with the third frame";
    w.frame();
    ASSERT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    ASSERT_TRUE(w.backend->soundAvailable());
    rt::SoundPlayer::setListener(countLoud, nullptr);
    EXPECT_TRUE(becomesLoud());
    w.runtime->audio().stopMusic();
    loudOver(100);
    EXPECT_EQ(loudOver(300), 0) << "stopped";
    rt::SoundPlayer::setListener(nullptr, nullptr);
}

// The lines `run` prints to stderr, caught in a file in `folder`.
std::vector<std::string> stderrLinesOf(const FixtureFolder& folder,
                                       const std::function<void()>& run) {
    const std::filesystem::path log = folder.root() / "stderr.txt";
    // Writes out what is still buffered, so that earlier output does not end up in the file.
    fflush(stderr);
    // Keeps a second descriptor for the real stderr, to put back afterwards.
    const int saved = dup(2);
    const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Redirects the descriptor itself rather than the C++ stream, so lines written by C libraries
    // are caught as well. `run` has to return normally, because stderr is put back by the lines
    // after it.
    dup2(file, 2);
    run();
    // Has to come before the descriptor is put back, or lines still buffered would go to the real
    // stderr and be missing from the result.
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Sound, WithoutADeviceTheStartSaysSoInOneLine) {
    // ALSA on a card no machine has: the sound library fails as on a machine without sound.
    if (!dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD) && !dlopen("libasound.so.2", RTLD_NOW))
        GTEST_SKIP() << "no ALSA library here";
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::optional<std::string> before =
        driver ? std::optional<std::string>(driver) : std::nullopt;
    // Both variables must be set before the player is built, since it is the start of the player
    // that tries the device.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:97", 1);
    FixtureFolder folder;
    // Starts as true, so the check below passes only if the player itself reported that it has no
    // sound.
    bool available = true;
    const std::vector<std::string> lines = stderrLinesOf(folder, [&] {
        rt::SoundPlayer player(folder.root());
        available = player.available();
        player.play("Sound/beep", 1);  // silently nothing
    });
    // The environment is put back before the checks, because a failing ASSERT leaves the test at
    // once and later tests would inherit the broken driver.
    unsetenv("AUDIODEV");
    if (before)
        setenv("SDL_AUDIODRIVER", before->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    EXPECT_FALSE(available);
    // Stops the test when there is no line, since the check after it reads `lines[0]`.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0] + " ...");
    EXPECT_NE(lines[0].find("playing silently"), std::string::npos) << lines[0];
}

TEST(Sound, WithoutTheSoundLibraryTheGamePlaysSilentlyAndSaysSoInOneLine) {
    FixtureFolder folder;
    bool available = true;
    const std::vector<std::string> lines = stderrLinesOf(folder, [&] {
        // The last argument names the sound library's file. With a name that cannot be loaded, the
        // player has to come up anyway and accept each call below.
        rt::SoundPlayer player(folder.root(), false, "libvorbisfile-that-is-not-installed.so.3");
        available = player.available();
        player.playMusic("Sound/loop", true);  // each silently nothing
        player.play("Sound/beep", 1);
        player.duckMusicUnder("Sound/beep");
        player.setMasterVolume(0.5f);
        player.advanceTo(1);
    });

    EXPECT_FALSE(available);
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0] + " ...");
    EXPECT_NE(lines[0].find("playing silently"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("libvorbisfile-that-is-not-installed.so.3"), std::string::npos)
        << lines[0];
}

TEST(Pictures, WithoutThePictureLibraryKeptPicturesStillDrawAndTheGameSaysWhyTheRestDoNot) {
    FixtureFolder kept;
    const std::filesystem::path cacheDir = kept.root() / "cache";
    {
        // The cache lies in `kept`, outside the world's own folder, so it survives this world,
        // which is gone by the end of the block before the next one opens the same cache.
        SdlWorld w(640, 1136, cacheDir);
        ASSERT_TRUE(w.ready());
        w.sprite("Tile/red", {0, 0, 0}, {8, 8});  // large enough to be kept for the next run
        w.frame();
    }
    const char* missing = "libSDL2_image-that-is-not-installed.so.0";
    // This setting is shared by the whole process. It is changed before the world is built and
    // reset to the default before the checks, so that a failing one cannot leave it behind.
    rt::setImageLibraryFile(missing);
    bool saved = true;
    SDL_Color cached = {}, made = {};
    const std::vector<std::string> lines = stderrLinesOf(kept, [&] {
        SdlWorld w(640, 1136, cacheDir);
        w.sprite("Tile/red", {0, 0, 0}, {8, 8});
        w.sprite("Tile/white", {0, 4, 0}, {8, 2});  // never made before: not drawn
        w.frame();
        // The middle of the 640 × 1136 window, where a sprite at the world's origin is drawn.
        cached = w.pixel({320, 568});
        made = w.pixel(w.screenOf({0, 4, 0}));
        saved = rt::installWindowPhone(*w.runtime, *w.backend)
                    .saveScreenshot(w.folder.root() / "shot.png");
    });
    rt::setImageLibraryFile({});

    EXPECT_TRUE(near(cached, 0xe0, 0x20, 0x20, 4)) << show(cached);
    EXPECT_FALSE(near(made, 255, 255, 255, 4)) << "drawn without a picture library";
    EXPECT_FALSE(saved) << "a screenshot cannot be written without the picture library";
    // Counts lines that carry both the message and the file's name. More than one is allowed, as
    // more than one picture may report it.
    size_t told = 0;
    for (const std::string& line : lines)
        told += line.find("no picture library") != std::string::npos &&
                line.find(missing) != std::string::npos;
    EXPECT_GE(told, 1u) << "the player's log says which library is missing";
    // With the library back, the same start makes every picture again.
    SdlWorld w(640, 1136, cacheDir);
    w.sprite("Tile/white", {0, 4, 0}, {8, 2});
    w.frame();
    EXPECT_TRUE(near(w.pixel(w.screenOf({0, 4, 0})), 255, 255, 255, 4));
}

TEST(Screenshot, WritesThePngOfTheLastFrame) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::Phone& phone = rt::installWindowPhone(*w.runtime, *w.backend);
    // Neither `shots` nor `new` exists yet, so saving has to make the folders too.
    const auto file = w.folder.root() / "shots/new/screenshot.png";
    EXPECT_FALSE(phone.saveScreenshot(file)) << "nothing drawn yet";
    EXPECT_FALSE(std::filesystem::exists(file));

    w.sprite("Tile/red", {0, 3, 0});
    w.frame();
    ASSERT_TRUE(phone.saveScreenshot(file));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 1136);
    // Converted to a known layout, so that each pixel is one 32-bit value with red, green and blue
    // in its low three bytes.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    const rt::Vec2 at = w.screenOf({0, 3, 0});
    // `screenOf` measures height from the bottom while the picture's rows start at the top, so a
    // point at height 700 lies in row 436. The pitch is in bytes and is divided by 4 to count
    // pixels.
    const Uint32 p = static_cast<const Uint32*>(
        argb->pixels)[static_cast<int>(1136 - at.y) * (argb->pitch / 4) + static_cast<int>(at.x)];
    // The mask drops the alpha byte and leaves the colour alone.
    EXPECT_EQ(p & 0xffffff, 0xe02020u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);

    // A folder that cannot be made: false, and nothing half-written left behind.
    w.folder.write("plain-file", "x");
    const auto bad = w.folder.root() / "plain-file/screenshot.png";
    EXPECT_FALSE(phone.saveScreenshot(bad));
    EXPECT_FALSE(std::filesystem::exists(w.folder.root() / "plain-file/screenshot.png.part"));
}

TEST(Share, CopiesTheMessageAsItIsAndHandsTheShareToThePanel) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::WindowPhone& phone = rt::installWindowPhone(*w.runtime, *w.backend);
    const std::filesystem::path shot = w.folder.root() / "screenshot.png";
    const std::string message = "Cleared in 12.34 s!\n#whales\n\n.";
    std::vector<std::string> shown;
    phone.onShare = [&](const std::filesystem::path& image, const std::string& m,
                        const std::string& subject) {
        // Runs within `share` itself: the values are compared below without a frame in between.
        shown = {image.string(), m, subject};
    };
    phone.share(shot, message, "Heading");
    // SDL hands over a copy that the caller has to release with SDL_free.
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, message.c_str()) << "the clipboard gets the message as it is";
    SDL_free(clip);
    EXPECT_EQ(shown, (std::vector<std::string>{shot.string(), message, "Heading"}));
}

TEST(TextEntry, TypingAndBackspaceReachOnlyAFocusedFieldAndTheClipboardTakesText) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::Object& o = w.ui("Field", {200, 60}, {0, 0, 0});
    o.add<rt::Image>();
    rt::InputField& field = o.add<rt::InputField>();
    // Types "42" and erases one character. A focused field ends up with "4", a field without focus
    // stays as it was.
    auto typeAndErase = [&] {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, "42", sizeof e.text.text);
        SDL_PushEvent(&e);
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = SDLK_BACKSPACE;
        k.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
        SDL_PushEvent(&k);
        w.frame();
        w.frame();
    };
    w.frame();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no keyboard while no field has the focus";
    typeAndErase();
    EXPECT_EQ(field.text, "");

    SDL_Event press{};  // a click on the field gives it the focus
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 320;  // the canvas centre, where the field lies
    press.button.y = 568;
    SDL_PushEvent(&press);
    // The press and the release each get a frame of their own, and the focus is checked after
    // both.
    w.frame();
    press.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&press);
    w.frame();
    ASSERT_TRUE(field.focused);
    EXPECT_TRUE(SDL_IsTextInputActive());
    typeAndErase();
    EXPECT_EQ(field.text, "4");
    // Focus taken away in code rather than by a click; the next frame notices it and ends SDL's
    // text input.
    field.focused = false;
    w.frame();
    EXPECT_FALSE(SDL_IsTextInputActive());

    rt::installWindowPhone(*w.runtime, *w.backend).setClipboardText("33111011111");
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "33111011111");
    SDL_free(clip);
}

TEST(Window, HiddenWindowDrawsNothingAndWaitingEndsWithInput) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    w.sprite("Tile/red", {0, 0, 0});
    EXPECT_TRUE(w.backend->visible());
    w.frame();
    SDL_HideWindow(w.backend->window());
    EXPECT_FALSE(w.backend->visible());
    // The world is still stepped, but the count of drawn frames stays at 1 while the window is
    // hidden.
    w.frame();
    EXPECT_EQ(w.backend->framesDrawn(), 1u);
    SDL_ShowWindow(w.backend->window());
    w.frame();
    EXPECT_EQ(w.backend->framesDrawn(), 2u) << "drawn again once shown";

    // Hiding and showing the window queues events of its own, which would end the first wait at
    // once.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Nothing is queued, so the wait runs out after 10 ms and reports false.
    EXPECT_FALSE(w.backend->waitEvents(10));
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    SDL_PushEvent(&e);
    EXPECT_TRUE(w.backend->waitEvents(1000));
}

}  // namespace
