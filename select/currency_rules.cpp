/*
 * Stateless arithmetic: results depend on the arguments alone, apart from the random draws of a
 * burst, so the scene code keeps and saves all counts itself.
 */
#include "select/currency_rules.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/base/random.h"

namespace selection::currency {

int burstSize(rt::Random& random, int buttonOnPage, bool completesPage) {
    const int r = random.range(0, 100);
    // Of the 100 values of r, 0 to 9 give a large burst, 10 to 89 give two crystals and 90 to 99
    // give one.
    int amount = r <= 9 ? random.range(6, 11) : r <= 89 ? 2 : 1;
    // Drawn afresh even after a large first draw; changing the number of draws would shift
    // everything later taken from the same generator.
    if (buttonOnPage == 7) amount = random.range(6, 11);
    if (completesPage) amount = 20;
    return amount;
}

int crystalSlot(int i, int baseCrystal, int slots) {
    if (slots < 1) return 0;
    const int k = (i + baseCrystal) % slots;
    // A negative sum is folded back into the row: -3 with 10 slots gives 7.
    return k < 0 ? k + slots : k;
}

int64_t wholePeriods(int64_t elapsedTicks) {
    constexpr int64_t period = int64_t{kDiamondRespawnSeconds} * rt::kTicksPerSecond;
    return elapsedTicks < period ? 0 : elapsedTicks / period;
}

int diamondsDue(int64_t periods, int held, int cap) {
    if (held >= cap || periods <= 0) return 0;
    // The minimum is taken in 64 bits, so a huge number of periods is cut to the free room before
    // it is narrowed to int.
    return static_cast<int>(std::min<int64_t>(periods, cap - held));
}

int heldDiamondsFromStore(int stored) {
    return std::clamp(stored, 0, kMaxHeldDiamonds);
}

int crystalsFromStore(int stored, int slots) {
    // Ten slots allow 0 to 19. With no slots the limit would be -1, below the lower bound, which
    // std::clamp doesn't allow, so it is raised to 0.
    return std::clamp(stored, 0, std::max(2 * slots - 1, 0));
}

int capFromStore(int stored) {
    return stored >= 1 && stored <= kInitMaxDiamond ? stored : kInitMaxDiamond;
}

MeterPlan meterPlan(int u, int limit, int pages) {
    MeterPlan plan;
    // Past the limit the meter counts towards the end: u = 3, limit = 2 and 5 pages run from 3/6 -
    // 0.05 = 0.45 to 4/6. Otherwise u = 2 and limit = 4 run from 0.25 to 0.5.
    if (limit < u) {
        const float span = static_cast<float>(pages + 1);
        plan.toEnd = true;
        plan.from = static_cast<float>(u) / span - 0.05f;
        plan.to = static_cast<float>(u + 1) / span;
        plan.finale = u == pages;
    } else {
        // A limit of 0 or less would otherwise give a zero or negative divisor.
        const float span = static_cast<float>(std::max(limit, 1));
        plan.from = static_cast<float>(u - 1) / span;
        plan.to = static_cast<float>(u) / span;
        plan.finale = u == limit;
    }
    plan.windowTime = plan.finale ? 3.0f : 5.0f;
    return plan;
}

}  // namespace selection::currency
