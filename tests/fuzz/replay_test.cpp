// Every committed fuzz input, seed corpus and regression case alike, run through its target.
// A target aborts with a message when an invariant breaks, which fails this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets.h"

namespace fuzz {
// Test names and messages show the target's name.
void PrintTo(const NamedTarget& target, std::ostream* out) {
    *out << target.name;
}
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::NamedTarget> {};

TEST_P(FuzzReplay, EveryCommittedInputKeepsTheInvariants) {
    const fs::path root = KOROKUJI_FUZZ_DIR;
    const std::vector<fs::path> corpus = inputsIn(root / "corpus" / GetParam().name);
    ASSERT_FALSE(corpus.empty()) << "each target has a seed corpus";
    std::vector<fs::path> inputs = corpus;
    for (const fs::path& p : inputsIn(root / "regressions" / GetParam().name)) inputs.push_back(p);
    for (const fs::path& file : inputs) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        EXPECT_EQ(GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
