// Image effects: the meshes of shatter, disintegrate and shine, and how each effect changes the
// drawn picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdl/painter.h"
#include "tests/sdl/sdl_world.h"

namespace {

// A corner and the two edges leading from it. The second edge points towards smaller y, so the
// quad covers x from 100 to 300 and y from 200 to 300.
const rt::Quad kQuad{{100, 300}, {200, 0}, {0, -100}};  // 200 × 100 pixels

// Takes each three vertices as a triangle and adds half the absolute cross product of two of its
// sides. Overlaps count twice and gaps not at all, so a mesh covering the quad once gives 20000.
float area(const std::vector<rt::EffectVertex>& mesh) {
    float sum = 0;
    // Written as `i + 2 < size` because `size - 2` would wrap around for an empty mesh.
    for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
        const SDL_FPoint a = mesh[i].position, b = mesh[i + 1].position, c = mesh[i + 2].position;
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

// Compares exactly, without a tolerance: the same seed and progress must give the very same mesh.
bool samePositions(const std::vector<rt::EffectVertex>& a, const std::vector<rt::EffectVertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y) return false;
    return true;
}

TEST(EffectMesh, BreakingUpStartsWholeEndsEmptyAndFollowsTheSeed) {
    using Mesh = std::vector<rt::EffectVertex> (*)(const rt::Quad&, float, uint32_t);
    // Both effects share one signature (quad, progress, seed) and have to keep the same rules.
    for (Mesh mesh : {&rt::shatterMesh, &rt::disintegrateMesh}) {
        const auto whole = mesh(kQuad, 0, 11);
        EXPECT_NEAR(area(whole), 200 * 100, 200) << "whole at 0: covers the picture once";
        for (const auto& v : whole) {
            EXPECT_FLOAT_EQ(v.alpha, 1);
            EXPECT_GE(v.u, 0);
            EXPECT_LE(v.u, 1);
        }
        EXPECT_TRUE(mesh(kQuad, 1, 11).empty()) << "gone at 1";
        EXPECT_TRUE(mesh(kQuad, 2, 11).empty()) << "progress beyond 1 stays gone";
        EXPECT_TRUE(samePositions(mesh(kQuad, 0.5f, 11), mesh(kQuad, 0.5f, 11)));
        // The seed alone differs here, so the pieces must have moved differently.
        EXPECT_FALSE(samePositions(mesh(kQuad, 0.5f, 11), mesh(kQuad, 0.5f, 12)));
        const auto half = mesh(kQuad, 0.5f, 11);
        ASSERT_FALSE(half.empty());
        EXPECT_LT(std::min_element(half.begin(), half.end(),
                                   [](auto& a, auto& b) { return a.alpha < b.alpha; })
                      ->alpha,
                  1)
            << "fading on the way";
    }
}

TEST(EffectMesh, DustBlowsAwayFromTheLeftFirst) {
    const auto mesh = rt::disintegrateMesh(kQuad, 0.6f, 3);
    // Each starts at the opposite end of its range, so the first vertex replaces it. With an empty
    // mesh `rightmost` would stay 0 and the check on it would fail.
    float leftmost = 1, rightmost = 0;
    for (const auto& v : mesh) {
        leftmost = std::min(leftmost, v.u);
        rightmost = std::max(rightmost, v.u);
    }
    EXPECT_GT(leftmost, 0.1f) << "the leftmost grains are gone";
    EXPECT_EQ(rightmost, 1) << "the rightmost are still there";
    // Fewer vertices at 0.6 than at 0.3: grains that are gone leave the mesh instead of staying in
    // it invisibly.
    EXPECT_LT(mesh.size(), rt::disintegrateMesh(kQuad, 0.3f, 3).size());
}

TEST(EffectMesh, ShineBandCrossesThePictureAndStaysInsideIt) {
    EXPECT_LT(area(rt::shineMesh(kQuad, 0)), 1e-3) << "starts off the left edge";
    EXPECT_LT(area(rt::shineMesh(kQuad, 1)), 1e-3) << "ends off the right edge";
    // Below the possible range of `u`, so the first phase passes the comparison and sets the mark
    // for the next.
    float brightest = 0, previousCentre = -1;
    for (float phase : {0.25f, 0.5f, 0.75f}) {
        const auto mesh = rt::shineMesh(kQuad, phase);
        ASSERT_FALSE(mesh.empty()) << phase;
        float centre = 0;
        for (const auto& v : mesh) {
            // The band has to be clipped to the quad's edges. The small margins allow for float
            // rounding.
            EXPECT_GE(v.position.x, 100 - 1e-3);
            EXPECT_LE(v.position.x, 300 + 1e-3);
            EXPECT_GE(v.position.y, 200 - 1e-3);
            EXPECT_LE(v.position.y, 300 + 1e-3);
            EXPECT_GE(v.alpha, -1e-5);
            EXPECT_LE(v.alpha, 1 + 1e-5);
            brightest = std::max(brightest, v.alpha);
            // Adds up to the mean `u` of the vertices, which serves as the band's position across
            // the picture.
            centre += v.u / static_cast<float>(mesh.size());
        }
        EXPECT_GT(centre, previousCentre) << "moves left to right";
        previousCentre = centre;
    }
    // The peak over the three phases: somewhere the band reaches full strength.
    EXPECT_NEAR(brightest, 1, 1e-4);
}

// A picture whose stone or grey look hides its colour whole (a page not yet cleared) is drawn
// from its grey copy alone, and looks as it does with its colour copy beside it.
TEST(GreyLook, AWholeGreyOrStonePictureKeepsOnlyItsGreyCopyAndLooksTheSame) {
    // The plus turns each lambda into a plain function pointer. Without it the two would have
    // different types and could not stand in one list.
    for (auto set : {+[](rt::ImageEffect&e, float v) { e.greyStone = v; },
                     +[](rt::ImageEffect&e, float v) { e.greyScale = v; }}) {
        // Draws one frame in a fresh world, so the texture count covers this picture alone. The
        // returned surface outlives the world and is freed by the caller.
        auto shot = [&](float amount, size_t* textures) {
            SdlWorld w;
            // The cast gives both returns the same type, which the lambda needs to deduce its own.
            if (!w.ready()) return static_cast<SDL_Surface*>(nullptr);
            set(w.sprite("Tile/halves", {-2, 0, 0}, {5, 5}).effect, amount);
            w.frame();
            *textures = w.backend->pictures().textures();
            return w.backend->captureFrame();
        };
        size_t whole = 0, nearly = 0;
        SDL_Surface* a = shot(1, &whole);
        // So nearly whole that the colour layer rounds to nothing, but both copies are made.
        SDL_Surface* b = shot(0.9999f, &nearly);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(whole, 1u) << "the grey copy alone";
        EXPECT_EQ(nearly, 2u) << "the colour and the grey copy";
        // With equal sizes the loop below may read both buffers up to the same end.
        ASSERT_EQ(a->h * a->pitch, b->h * b->pitch);
        int worst = 0;
        for (int i = 0; i < a->h * a->pitch; ++i)
            worst = std::max(worst, std::abs(static_cast<const Uint8*>(a->pixels)[i] -
                                             static_cast<const Uint8*>(b->pixels)[i]));
        // One level out of 255 is left for rounding, since the second picture is blended from two
        // layers.
        EXPECT_LE(worst, 1) << "the same look";
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
}

// The centre of a red picture under each effect.
struct Look {
    const char* name;
    rt::ImageEffect effect;
    // A plain function pointer, so the lambdas given for it must not capture anything.
    bool (*check)(SDL_Color);
};

// Starts from the default effect and changes what `set` touches, so a table row states just its
// own setting.
rt::ImageEffect with(void (*set)(rt::ImageEffect&)) {
    rt::ImageEffect e;
    set(e);
    return e;
}

class EffectLook : public ::testing::TestWithParam<Look> {};

TEST_P(EffectLook, ChangesThePictureAsItSays) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    // Black behind the pictures, so one that has vanished reads as exactly 0, 0, 0 and a faint one
    // as a dark colour.
    w.camera->get<rt::Camera>()->background = {0, 0, 0, 1};
    // The same look on a world sprite and on a UI image.
    w.sprite("Tile/red", {-2, 0, 0}).effect = GetParam().effect;
    w.ui("Image", {100, 100}, {100, 0, 0}).add<rt::Image>("Tile/red").effect = GetParam().effect;
    w.frame(0.25);
    w.frame(0.25);  // drawn at time 0.5: a shine of one pass a second is halfway across
    const SdlWorld::Frame f = w.capture();
    // The UI image sits 100 to the right of the canvas centre at (320, 568), hence (420, 568).
    for (rt::Vec2 at : {w.screenOf({-2, 0, 0}), rt::Vec2{420, 568}}) {
        const SDL_Color c = f.at(at);
        EXPECT_TRUE(GetParam().check(c)) << GetParam().name << ": " << show(c);
    }
}

// The red is (224, 32, 32). With the usual brightness weights its grey is 0.299 × 224 + 0.587 × 32
// + 0.114 × 32, about 89, which fits the 90 ± 10 asked for. Halfway there lies roughly (157, 61,
// 61), inside the half-grey limits.
INSTANTIATE_TEST_SUITE_P(
    Effects, EffectLook,
    ::testing::Values(
        Look{"none", {}, [](SDL_Color c) { return near(c, 0xe0, 0x20, 0x20, 8); }},
        Look{"grey", with([](rt::ImageEffect& e) { e.greyScale = 1; }),
             [](SDL_Color c) { return near(c, 90, 90, 90, 10); }},
        Look{"half grey", with([](rt::ImageEffect& e) { e.greyScale = 0.5f; }),
             [](SDL_Color c) { return c.r > 120 && c.r < 200 && c.g > 40 && c.g < 80; }},
        Look{"stone", with([](rt::ImageEffect& e) { e.greyStone = 1; }),
             [](SDL_Color c) { return c.r >= c.g && c.g >= c.b && c.r - c.b < 20 && c.r > 50; }},
        Look{"stone, faint picture", with([](rt::ImageEffect& e) {
                 // Full stone at a quarter of the opacity over the black background: darker than
                 // the plain stone look, whose red is above 50, but not gone.
                 e.greyStone = 1;
                 e.greyStoneOpacity = 0.25f;
             }),
             [](SDL_Color c) { return c.r > 5 && c.r < 40; }},
        Look{"shine", with([](rt::ImageEffect& e) { e.shine = true; }),
             [](SDL_Color c) { return c.r > 240 && c.g > 150 && c.b > 150; }},
        Look{"shattered", with([](rt::ImageEffect& e) { e.shatter = 1; }),
             [](SDL_Color c) { return near(c, 0, 0, 0, 0); }},
        Look{"dust", with([](rt::ImageEffect& e) { e.disintegrate = 1; }),
             [](SDL_Color c) { return near(c, 0, 0, 0, 0); }}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "half grey" becomes
        // "half_grey". Names must still differ from each other after this.
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

}  // namespace
