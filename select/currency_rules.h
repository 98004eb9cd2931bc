// The arithmetic of crystals, diamonds and the mode meter, apart from the scene: burst sizes,
// slot targets, time accrual and the readings of stored counts that may be out of range.
#pragma once
#include <cstdint>

namespace rt {
class Random;
}

namespace selection::currency {

inline constexpr int kMaxHeldDiamonds = 99;
inline constexpr int kInitHaveDiamond = 15;
inline constexpr int kInitMaxDiamond = 15;
inline constexpr int kDiamondRespawnSeconds = 300;
inline constexpr int kRewardDiamonds = 5;

// Crystals popping out of a melted button. Draws r in 0..99 first (always), then 6..10 when r
// is at most 9, then a fresh 6..10 for the middle button (b = 7); a button that completes its
// page gives 20 whatever was drawn.
int burstSize(rt::Random& random, int buttonOnPage, bool completesPage);

// The slot crystal i of a burst aims at: the burst continues the row where it stands and wraps.
int crystalSlot(int i, int baseCrystal, int slots);

// Whole accrual periods in an elapsed time of UTC ticks; a negative time (the clock set back)
// holds none. Worked out by division, so a reference moment of year 1 costs nothing.
int64_t wholePeriods(int64_t elapsedTicks);

// Diamonds the clock makes now: the periods, but only up to the cap.
int diamondsDue(int64_t periods, int held, int cap);

// Stored values as the screen uses them. A held count outside 0..99 is brought into it; a
// crystal count below 0 reads as 0 and one above 2N - 1 as 2N - 1 (a row and a surplus can be
// stored when the app ends between a landing and the display catching up, more cannot); a cap
// outside 1..15 reads as 15, so a stored cap can only lower what the clock gives.
int heldDiamondsFromStore(int stored);
int crystalsFromStore(int stored, int slots);
int capFromStore(int stored);

// One reading of the mode meter after a page unlock.
struct MeterPlan {
    bool toEnd = false;  // the end-of-mode meter rather than the next-mode one
    float from = 0, to = 0;
    float windowTime = 5;  // seconds the window stays before fading
    bool finale = false;   // new-mode message (mode meter) or mode-clear picture (end meter)
};
// u: highest unlocked page, L: the page at which the next mode opens, P: pages of the screen.
MeterPlan meterPlan(int u, int limit, int pages);

// How long the message window takes to fade out after staying `time` seconds.
inline float windowFadeOut(float time) {
    return time < 4 ? 0.5f : 2.0f;
}

}  // namespace selection::currency
