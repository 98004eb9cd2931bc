/*
 * Checks boolean arrays stored as Base64 text in a settings store. The bytes are a marker of 2, a
 * four-byte count with the low byte first, then the flags packed eight to a byte from the lowest
 * bit. An absent key gives the caller's default array, whereas a damaged value gives an empty one
 * and a log line. Cleared-stage flags are read on top of this and filled up with false to the
 * number of stages.
 */
#include "progress/stored_bool_array.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/base64.h"
#include "progress/keys.h"

namespace {

using namespace progress;
using ::testing::ElementsAre;

// The indexes are not checked, so each must be below count.
std::vector<bool> withTrue(size_t count, std::initializer_list<size_t> trueEntries) {
    std::vector<bool> values(count, false);
    for (const size_t i : trueEntries) values[i] = true;
    return values;
}

TEST(BoolArrayLayoutTest, MatchesTheSavedFormat) {
    // Ten entries give the count 0x0A and two bytes of flags: entry 0 is bit 0 of the first, 0x01,
    // and entry 9 is bit 1 of the second, 0x02.
    EXPECT_THAT(encodeBoolArray(withTrue(10, {0, 9})), ElementsAre(2, 0x0A, 0, 0, 0, 0x01, 0x02));
    EXPECT_THAT(encodeBoolArray({}), ElementsAre(2, 0, 0, 0, 0));
    EXPECT_THAT(encodeBoolArray(std::vector<bool>(8, true)), ElementsAre(2, 8, 0, 0, 0, 0xFF));
    EXPECT_THAT(encodeBoolArray(std::vector<bool>(9, true)),
                ElementsAre(2, 9, 0, 0, 0, 0xFF, 0x01));  // unused high bits stay zero

    const std::vector<uint8_t> big = encodeBoolArray(withTrue(300, {299}));
    // Five bytes of header, then 300 flags in 38 bytes, as 37 would hold only 296. The count 300
    // is 0x012C, stored as 0x2C, 0x01.
    ASSERT_EQ(big.size(), 5u + 38u);
    EXPECT_THAT(std::vector<uint8_t>(big.begin() + 1, big.begin() + 5),
                ElementsAre(0x2C, 0x01, 0, 0));
    EXPECT_EQ(big.back(), 0x08);  // entry 299 is bit 3 of the last byte
}

class StoredBoolArrayTest : public ::testing::Test {
  protected:
    // Log lines are collected in the fixture, so a test can check both the result and what was
    // reported.
    std::vector<bool> read(std::string_view key, bool def = false, int defSize = 0) {
        return readBoolArray(*settings, key, def, defSize,
                             [this](std::string_view line) { log.emplace_back(line); });
    }
    // Goes round the encoder, so that a test can store a count and flags that do not belong
    // together.
    void storeBytes(std::string_view key, const std::vector<uint8_t>& bytes) {
        settings->setString(key, rt::base64Encode(bytes));
    }

    std::unique_ptr<rt::Settings> settings = rt::makeMemorySettings();
    std::vector<std::string> log;
};

TEST_F(StoredBoolArrayTest, IsStoredAsBase64OfTheLayout) {
    ASSERT_TRUE(storeBoolArray(*settings, "ISCLEAR1", withTrue(10, {0, 9})));
    EXPECT_EQ(settings->getString("ISCLEAR1", ""), "AgoAAAABAg==");
    ASSERT_TRUE(storeBoolArray(*settings, "ISCLEAR2", {}));
    EXPECT_EQ(settings->getString("ISCLEAR2", ""), "AgAAAAA=");
}

TEST_F(StoredBoolArrayTest, RoundTripsEveryLengthAndPattern) {
    // Lengths 0 to 70 cover whole and partly filled bytes up to the ninth. The pattern sets every
    // third entry and shifts with the length.
    for (size_t count = 0; count <= 70; ++count) {
        std::vector<bool> values(count);
        for (size_t i = 0; i < count; ++i) values[i] = (i * 37 + count) % 3 == 0;
        ASSERT_TRUE(storeBoolArray(*settings, "a", values));
        // The default of 99 true entries differs from each stored array, so falling back to it
        // would show.
        EXPECT_EQ(read("a", true, 99), values) << count;
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(StoredBoolArrayTest, AnAbsentKeyReadsAsTheDefaultArray) {
    EXPECT_EQ(read("ISCLEAR1", true, 3), std::vector<bool>(3, true));
    EXPECT_EQ(read("ISCLEAR1", false, 2), std::vector<bool>(2, false));
    // A negative default size is taken as zero.
    EXPECT_TRUE(read("ISCLEAR1", true, -4).empty());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(settings->hasKey("ISCLEAR1"));  // reading writes nothing
}

TEST_F(StoredBoolArrayTest, TheCountDecidesTheLengthWhateverBitsAreStored) {
    storeBytes("longer", {2, 12, 0, 0, 0, 0xFF});  // 12 entries, 8 stored bits
    // Entries beyond the stored bits read as false, and stored bits beyond the count are ignored,
    // as the next case shows; neither counts as damage.
    EXPECT_EQ(read("longer"), withTrue(12, {0, 1, 2, 3, 4, 5, 6, 7}));
    storeBytes("shorter", {2, 3, 0, 0, 0, 0xFF, 0xFF});  // 3 entries, 16 stored bits
    EXPECT_EQ(read("shorter"), std::vector<bool>(3, true));
    storeBytes("no bits", {2, 2, 0, 0, 0});
    EXPECT_EQ(read("no bits"), std::vector<bool>(2, false));
    EXPECT_TRUE(log.empty());
}

TEST_F(StoredBoolArrayTest, UnusableValuesReadEmptyWithOneLogLineAndStayUntouched) {
    struct Case {
        const char* what;
        std::string stored;
        std::string line;
    };
    const std::string corrupt = "Corrupt preference file for ISCLEAR1";
    const Case cases[] = {
        {"empty text", "", corrupt},
        {"four bytes", rt::base64Encode(std::vector<uint8_t>{2, 0, 0, 0}), corrupt},
        {"not Base64", "AgoAAAABAg=", corrupt},
        {"not Base64 at all", "ISCLEAR1 = true, false", corrupt},
        {"negative count", rt::base64Encode(std::vector<uint8_t>{2, 0xFF, 0xFF, 0xFF, 0xFF}),
         corrupt},
        {"absurd count", rt::base64Encode(std::vector<uint8_t>{2, 0xFF, 0xFF, 0xFF, 0x7F}),
         corrupt},
        {"other marker", rt::base64Encode(std::vector<uint8_t>{1, 0, 0, 0, 0}),
         "ISCLEAR1 is not a boolean array"},
    };
    // Four bytes are too few for the header. A count of four 0xFF bytes is -1 as a signed number,
    // and one ending in 0x7F is 2147483647, far more than the limit allows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        settings->setString("ISCLEAR1", c.stored);
        // The default of five true entries must not come back: it is for absent keys, and an empty
        // result sets a damaged value apart.
        EXPECT_TRUE(read("ISCLEAR1", true, 5).empty());
        EXPECT_THAT(log, ElementsAre(c.line));
        // The value is left as it was; if reading had removed it, "gone" would come back.
        EXPECT_EQ(settings->getString("ISCLEAR1", "gone"), c.stored);
    }

    log.clear();
    settings->setInt("ISCLEAR1", 7);  // an integer where the text should be
    EXPECT_TRUE(read("ISCLEAR1", true, 5).empty());
    EXPECT_THAT(log, ElementsAre(corrupt));
    EXPECT_EQ(settings->getInt("ISCLEAR1", 0), 7);
}

TEST_F(StoredBoolArrayTest, TheLargestCountIsReadAndOneMoreIsNot) {
    const uint32_t limit = kMaxBoolArrayEntries;
    // The count is written out by hand, low byte first. The fourth byte is a fixed 0, so the limit
    // and one more must both fit in 24 bits.
    storeBytes("a", {2, static_cast<uint8_t>(limit), static_cast<uint8_t>(limit >> 8),
                     static_cast<uint8_t>(limit >> 16), 0, 0x01});
    // One byte of flags is enough, as the missing ones read as false.
    EXPECT_EQ(read("a").size(), limit);
    storeBytes("a", {2, static_cast<uint8_t>(limit + 1), static_cast<uint8_t>((limit + 1) >> 8),
                     static_cast<uint8_t>((limit + 1) >> 16), 0, 0x01});
    EXPECT_TRUE(read("a").empty());
    // The single line comes from the second read; the largest allowed count was read without
    // complaint.
    EXPECT_EQ(log.size(), 1u);
}

// A store whose disk is full: every write is refused.
class RefusingSettings final : public rt::Settings {
  public:
    int32_t getInt(std::string_view, int32_t def) const override { return def; }
    float getFloat(std::string_view, float def) const override { return def; }
    // Reads act as if no key were stored, handing back the caller's default.
    std::string getString(std::string_view, std::string_view def) const override {
        return std::string(def);
    }
    bool hasKey(std::string_view) const override { return false; }
    bool setInt(std::string_view, int32_t) override { return false; }
    bool setFloat(std::string_view, float) override { return false; }
    bool setString(std::string_view, std::string_view) override { return false; }
    void deleteAll() override {}
    void save() override {}
    std::vector<Entry> entries() const override { return {}; }
};

TEST_F(StoredBoolArrayTest, ARefusedOrOversizedWriteReportsFalse) {
    RefusingSettings full;
    // The store's own refusal is passed on to the caller.
    EXPECT_FALSE(storeBoolArray(full, "ISCLEAR1", withTrue(3, {1})));
    EXPECT_FALSE(
        storeBoolArray(*settings, "ISCLEAR1", std::vector<bool>(kMaxBoolArrayEntries + 1, false)));
    // The array over the limit was turned down before anything was written under the key.
    EXPECT_FALSE(settings->hasKey("ISCLEAR1"));
}

TEST_F(StoredBoolArrayTest, ClearedFlagsHaveAnEntryForEveryStage) {
    const auto readCleared = [this](int mode, int stages) {
        return readIsClear(*settings, mode, stages,
                           [this](std::string_view line) { log.emplace_back(line); });
    };
    EXPECT_EQ(readCleared(kTurningMode, 4), std::vector<bool>(4, false));

    // Three flags are stored. Asking for five stages adds two false ones, and asking for two still
    // gives all three, so progress is not lost when the stage count is smaller.
    storeBoolArray(*settings, isClearKey(kTurningMode), withTrue(3, {0, 2}));
    EXPECT_EQ(readCleared(kTurningMode, 5), withTrue(5, {0, 2}));  // stages added since
    EXPECT_EQ(readCleared(kTurningMode, 2), withTrue(3, {0, 2}));  // nothing is dropped
    EXPECT_EQ(readCleared(kExchangeMode, 2), std::vector<bool>(2, false));

    settings->setString(isClearKey(kExchangeMode), "%%%%");
    // The damaged text reads as an empty array, which is then filled up to three false flags: the
    // stages count as not cleared, and the log line is still written.
    EXPECT_EQ(readCleared(kExchangeMode, 3), std::vector<bool>(3, false));
    EXPECT_THAT(log, ElementsAre("Corrupt preference file for ISCLEAR2"));
}

TEST_F(StoredBoolArrayTest, TheDefaultLogIsStandardError) {
    settings->setString("ISCLEAR3", "");
    ::testing::internal::CaptureStderr();
    // No log function is passed, so the line goes to standard error, with a line break added.
    EXPECT_TRUE(readBoolArray(*settings, "ISCLEAR3", false, 1).empty());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Corrupt preference file for ISCLEAR3\n");
}

}  // namespace
