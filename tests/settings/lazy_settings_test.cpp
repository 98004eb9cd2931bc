// A store opened on first use: nothing before it opens the file, and everything after it reaches
// it.
#include "platform/store/lazy_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks that a lazy store runs its opener at the first real use and not again. Counted gives the
// store an opener that counts its runs and returns a memory store already holding saved = 7, so a
// test sees both how often it ran and whether its contents come through. The opener captures
// `this`, so a Counted must stay where it was built.
struct Counted {
    int opened = 0;
    rt::LazySettings store{[this] {
        ++opened;
        auto s = rt::makeMemorySettings();
        s->setInt("saved", 7);  // what the file held
        return s;
    }};
};

TEST(LazySettings, SavingAndRetryingBeforeAnyUseOpenNothing) {
    Counted c;
    c.store.save();
    EXPECT_FALSE(c.store.hasUnsavedWrites());
    EXPECT_TRUE(c.store.retryUnsavedWrites());
    EXPECT_FALSE(c.store.isOpen());
    EXPECT_EQ(c.opened, 0);
}

TEST(LazySettings, EveryReadOrWriteOpensTheStoreOnceAndSeesWhatItHeld) {
    const std::vector<std::pair<std::string, std::function<void(rt::Settings&)>>> firstUses = {
        {"getInt", [](rt::Settings& s) { EXPECT_EQ(s.getInt("saved", 0), 7); }},
        {"hasKey", [](rt::Settings& s) { EXPECT_TRUE(s.hasKey("saved")); }},
        {"setInt", [](rt::Settings& s) { EXPECT_TRUE(s.setInt("new", 1)); }},
        {"openingTrouble",
         [](rt::Settings& s) { EXPECT_EQ(s.openingTrouble(), rt::StoreTrouble::None); }},
        {"entries", [](rt::Settings& s) { EXPECT_FALSE(s.entries().empty()); }},
        {"deleteAll", [](rt::Settings& s) { s.deleteAll(); }},
    };
    for (const auto& [name, use] : firstUses) {
        SCOPED_TRACE(name);
        // A new Counted for each row makes every listed call the first use of its store.
        Counted c;
        use(c.store);
        // A store that opened on each call would count 2 here.
        use(c.store);
        EXPECT_TRUE(c.store.isOpen());
        EXPECT_EQ(c.opened, 1);
    }
}

TEST(LazySettings, AnOpenerThatGivesNothingLeavesAStoreInMemory) {
    rt::LazySettings store{[] { return std::unique_ptr<rt::Settings>(); }};
    EXPECT_EQ(store.getInt("absent", 3), 3);
    EXPECT_TRUE(store.setInt("kept", 4));
    EXPECT_EQ(store.getInt("kept", 0), 4);
}

}  // namespace
