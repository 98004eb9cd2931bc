// The behaviour every settings store shares, run against the memory and the file store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/settings.h"
#include "platform/store/lazy_settings.h"
#include "platform/store/sqlite_settings.h"
#include "temp_dir.h"

namespace {

using rt::Settings;

// Runs one set of tests against three makers of a Settings store: in memory, in a file, and in a
// file behind a lazy wrapper. Each maker offers open(), which the fixture's SetUp calls before a
// test body runs, and the bodies then work through the Settings interface alone. googletest builds
// a new fixture for each test, so every body starts with a new maker and a store nothing has been
// written to. A test added here must therefore hold for all three kinds.
struct MemoryStore {
    std::unique_ptr<Settings> open() { return rt::makeMemorySettings(); }
};

struct FileStore {
    TempDir dir;
    std::unique_ptr<Settings> open() {
        std::string note;
        auto store = rt::openSettingsFile(dir.path() / "settings.db", &note);
        // A new file must open without a note. EXPECT is used because ASSERT returns nothing and
        // so cannot stand in a function that returns a value.
        EXPECT_TRUE(note.empty()) << note;
        return store;
    }
};

// The file store behind a window's lazy opening: everything passes through unchanged.
struct LazyFileStore {
    FileStore file;
    std::unique_ptr<Settings> open() {
        // The opener runs at the first use, after open() has returned, so this object must still
        // be at the same address then.
        return std::make_unique<rt::LazySettings>([this] { return file.open(); });
    }
};

template <typename Store>
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = maker.open();
        // A fatal failure in SetUp keeps the test body from running, so the bodies may dereference
        // `store` unchecked.
        ASSERT_NE(store, nullptr);
    }
    // Declared before `store` so that it is destroyed after it: the folder and the `this` held by
    // the lazy opener must outlive the store.
    Store maker;
    std::unique_ptr<Settings> store;
};

using Stores = ::testing::Types<MemoryStore, FileStore, LazyFileStore>;
TYPED_TEST_SUITE(SettingsStoreTest, Stores);

TYPED_TEST(SettingsStoreTest, AbsentKeysReadAsTheirDefaults) {
    // The base class depends on the template parameter, so its members are found only through
    // `this->`.
    Settings& s = *this->store;
    EXPECT_FALSE(s.hasKey("GAMEMODE"));
    EXPECT_EQ(s.getInt("GAMEMODE", 7), 7);
    EXPECT_EQ(s.getFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(s.getString("LASTDATETIME", "fallback"), "fallback");
    EXPECT_TRUE(s.entries().empty());
}

TYPED_TEST(SettingsStoreTest, EachTypeReadsBackExactlyAndOtherTypesReadAsDefault) {
    Settings& s = *this->store;
    ASSERT_TRUE(s.setInt("int", std::numeric_limits<int32_t>::min()));
    ASSERT_TRUE(s.setFloat("float", 0.1f));
    ASSERT_TRUE(s.setString("string", "5248820354427387904"));

    EXPECT_EQ(s.getInt("int", 0), std::numeric_limits<int32_t>::min());
    // Compared exactly: a float survives widening to double and back, but not rounding to a few
    // decimal digits.
    EXPECT_EQ(s.getFloat("float", 0), 0.1f);
    EXPECT_EQ(s.getString("string", ""), "5248820354427387904");

    // A read of another type gives the caller's default without converting: -2.5 here, not the
    // stored integer as a float.
    EXPECT_EQ(s.getFloat("int", -2.5f), -2.5f);
    EXPECT_EQ(s.getString("int", "d"), "d");
    EXPECT_EQ(s.getInt("float", 9), 9);
    EXPECT_EQ(s.getString("float", "d"), "d");
    EXPECT_EQ(s.getInt("string", 9), 9);  // a number in text is still text
    EXPECT_EQ(s.getFloat("string", 1.5f), 1.5f);
}

TYPED_TEST(SettingsStoreTest, ValuesKeepEdgeCasesIntact) {
    Settings& s = *this->store;
    // The length 3 is needed: built from the literal alone, the string would end at the NUL and
    // hold just "a".
    const std::string withNul("a\0b", 3);
    ASSERT_TRUE(s.setString("nul", withNul));
    ASSERT_TRUE(s.setString("empty", ""));
    ASSERT_TRUE(s.setString("japanese", "ころころくじら"));
    ASSERT_TRUE(s.setInt("max", std::numeric_limits<int32_t>::max()));
    ASSERT_TRUE(s.setFloat("largest", std::numeric_limits<float>::max()));
    ASSERT_TRUE(s.setFloat("tiny", std::numeric_limits<float>::denorm_min()));

    EXPECT_EQ(s.getString("nul", ""), withNul);
    // An empty string is a stored value, unlike an absent key, so the default must not appear.
    EXPECT_EQ(s.getString("empty", "default"), "");
    EXPECT_EQ(s.getString("japanese", ""), "ころころくじら");
    EXPECT_EQ(s.getInt("max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s.getFloat("largest", 0), std::numeric_limits<float>::max());
    EXPECT_EQ(s.getFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
}

TYPED_TEST(SettingsStoreTest, KeysAreCaseSensitiveAndTakenLiterally) {
    Settings& s = *this->store;
    // Pasted into SQL text, the quote in this key would end a string literal. It must be kept as
    // an ordinary key.
    const std::string hostile = "x'); DELETE FROM settings; --";
    ASSERT_TRUE(s.setInt("sound", 0));
    ASSERT_TRUE(s.setInt("SOUND", 1));
    ASSERT_TRUE(s.setInt(hostile, 3));
    ASSERT_TRUE(s.setInt("", 4));

    EXPECT_EQ(s.getInt("sound", -1), 0);
    EXPECT_EQ(s.getInt("SOUND", -1), 1);
    // Never written, so a lookup that ignored case would show up here as 0 or 1.
    EXPECT_EQ(s.getInt("Sound", -1), -1);
    EXPECT_EQ(s.getInt(hostile, -1), 3);
    EXPECT_EQ(s.getInt("", -1), 4);
    EXPECT_EQ(s.entries().size(), 4u);
}

TYPED_TEST(SettingsStoreTest, RewritingAKeyReplacesValueAndType) {
    Settings& s = *this->store;
    ASSERT_TRUE(s.setInt("LASTCLEAR1", 4));
    ASSERT_TRUE(s.setInt("LASTCLEAR1", -1));
    EXPECT_EQ(s.getInt("LASTCLEAR1", 0), -1);
    ASSERT_TRUE(s.setString("LASTCLEAR1", "text"));
    // The text has replaced the integer, so this is the default 0 and not the earlier -1.
    EXPECT_EQ(s.getInt("LASTCLEAR1", 0), 0);
    EXPECT_EQ(s.getString("LASTCLEAR1", ""), "text");
    EXPECT_EQ(s.entries().size(), 1u);
}

TYPED_TEST(SettingsStoreTest, NonFiniteFloatsAreRefusedAndStoreNothing) {
    Settings& s = *this->store;
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(s.setFloat("f", bad)) << bad;
        EXPECT_FALSE(s.hasKey("f")) << bad;
    }
    // With a good value in place, a refused write must also leave the old value alone.
    ASSERT_TRUE(s.setFloat("f", 2.0f));
    EXPECT_FALSE(s.setFloat("f", std::nanf("")));
    EXPECT_FALSE(s.setFloat("f", std::numeric_limits<float>::infinity()));
    EXPECT_EQ(s.getFloat("f", 0), 2.0f);
    EXPECT_FALSE(s.hasUnsavedWrites());  // a bad value is refused, not kept for later
}

TYPED_TEST(SettingsStoreTest, EntriesAreSortedByKeyWithTheirValues) {
    Settings& s = *this->store;
    ASSERT_TRUE(s.setString("b", "two"));
    ASSERT_TRUE(s.setInt("a", 1));
    ASSERT_TRUE(s.setFloat("c", 3.5f));
    ASSERT_TRUE(s.setInt("B", 0));  // upper case sorts before lower case
    const auto entries = s.entries();
    ASSERT_EQ(entries.size(), 4u);
    // Keys compare by byte: "B" is 0x42 and "a" is 0x61, so the order is B, a, b, c.
    EXPECT_EQ(entries[0].key, "B");
    EXPECT_EQ(entries[1].key, "a");
    EXPECT_EQ(entries[1].value, Settings::Value(int32_t{1}));
    EXPECT_EQ(entries[2].key, "b");
    EXPECT_EQ(entries[2].value, Settings::Value(std::string("two")));
    EXPECT_EQ(entries[3].key, "c");
    EXPECT_EQ(entries[3].value, Settings::Value(3.5f));
}

TYPED_TEST(SettingsStoreTest, DeleteAllForgetsEveryKey) {
    Settings& s = *this->store;
    ASSERT_TRUE(s.setInt("lastLevel", 999));
    ASSERT_TRUE(s.setString("ISCLEAR1", "AgAAAAA="));
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("lastLevel"));
    EXPECT_EQ(s.getInt("lastLevel", 1), 1);
    EXPECT_TRUE(s.entries().empty());
    EXPECT_TRUE(s.setInt("lastLevel", 2));  // still usable afterwards
    EXPECT_EQ(s.getInt("lastLevel", 1), 2);
}

}  // namespace
