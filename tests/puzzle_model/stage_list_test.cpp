/*
 * Checks the shipped stage list as raw bytes and as parsed stages. The fixture reads the file anew
 * for each test and splits it into one stage per line. One test compares the bytes with the
 * generator's output, so either changing alone fails it. The others treat each run of 15 lines as
 * a page.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "puzzle/stage_string.h"
#include "tools/stage_list_maker.h"

namespace puzzle {
namespace {

std::string committedStageData() {
    // Binary mode keeps carriage returns for the tests to find. A file that cannot be opened
    // yields an empty string.
    std::ifstream in(std::string(KOROKUJI_RESOURCE_DIR) + "/StageData", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class StageData : public ::testing::Test {
  protected:
    void SetUp() override {
        text = committedStageData();
        // A fatal failure in SetUp skips the test body, so text.back() never meets an empty
        // string.
        ASSERT_FALSE(text.empty()) << "resources/StageData is missing or empty";
        lines = splitStageList(text);
    }
    std::string text;
    std::vector<std::string> lines;
};

TEST_F(StageData, IsWhatTheToolWrites) {
    EXPECT_EQ(text, stagelist::makeStageList());
}

TEST_F(StageData, FillsAtLeastTwentyOnePagesWithoutStrayLines) {
    // 21 pages of 15 take 315 lines; 316 asks for one more.
    EXPECT_GE(lines.size(), 316u);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.back(), '\n') << "a final line feed would add an empty stage";
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_FALSE(lines[i].empty()) << "line " << i;
}

TEST_F(StageData, EveryLineIsAPlayableStage) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const StageParse parsed = parseStageString(lines[i]);
        ASSERT_TRUE(parsed) << "line " << i << " \"" << lines[i] << "\": " << parsed.error;
        const StageShape& shape = *parsed.shape;
        // The parser ignores text after the last flag, so only the exact length exposes leftovers:
        // a 3 by 2 stage needs 2 + 6 = 8 characters.
        EXPECT_EQ(lines[i].size(), static_cast<size_t>(2 + shape.positions())) << "line " << i;
        EXPECT_GE(shape.cellCount(), 2) << "line " << i;
        EXPECT_TRUE(shape.everyCellHasANeighbour()) << "line " << i << " " << lines[i];
        EXPECT_TRUE(shape.fillsItsBox()) << "line " << i << " " << lines[i];
    }
}

TEST_F(StageData, NoPageRepeatsAStage) {
    for (size_t start = 0; start < lines.size(); start += 15) {
        // A new set per page lets a stage recur on a later page.
        std::set<std::string> page;
        for (size_t i = start; i < std::min(lines.size(), start + 15); ++i) {
            EXPECT_TRUE(page.insert(lines[i]).second) << "line " << i << " repeats " << lines[i];
        }
    }
}

TEST_F(StageData, PagesGrowHarder) {
    // Boards get bigger from page to page; the first page starts with a few tiles.
    double previous = 0;
    // A partial last page is left out here, though the repeat check covers it.
    for (size_t start = 0; start + 15 <= lines.size(); start += 15) {
        double tiles = 0;
        for (size_t i = start; i < start + 15; ++i) {
            tiles += parseStageString(lines[i]).shape->cellCount();
        }
        // The mean must rise strictly: after a page of 60 tiles (mean 4), the next needs at least
        // 61.
        EXPECT_GT(tiles / 15, previous) << "page " << start / 15;
        previous = tiles / 15;
    }
    EXPECT_LE(parseStageString(lines.front()).shape->cellCount(), 4);
}

}  // namespace
}  // namespace puzzle
