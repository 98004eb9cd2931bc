// The Debian package's copyright file names every font the game bundles, with a licence, so a
// font added to or swapped in resources/Fonts cannot ship without its notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PackageCopyright, NamesEveryBundledFontAndItsLicence) {
    std::ifstream in(KOROKUJI_DEBIAN_COPYRIGHT);
    ASSERT_TRUE(in) << KOROKUJI_DEBIAN_COPYRIGHT;
    std::stringstream text;
    text << in.rdbuf();
    const std::string copyright = text.str();
    int fonts = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(KOROKUJI_RESOURCE_DIR) / "Fonts")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".ttf" && ext != ".otf") continue;
        ++fonts;
        const std::string name = "resources/Fonts/" + entry.path().filename().string();
        const size_t at = copyright.find(name);
        ASSERT_NE(at, std::string::npos) << name << " is not in debian/copyright";
        // Its paragraph gives a licence other than the game's own, with a text of its own.
        const std::string paragraph = copyright.substr(at, copyright.find("\n\n", at) - at);
        const size_t field = paragraph.find("\nLicense: ");
        ASSERT_NE(field, std::string::npos) << name;
        const std::string licence =
            paragraph.substr(field + 10, paragraph.find('\n', field + 1) - field - 10);
        EXPECT_NE(licence, "proprietary") << name;
        EXPECT_NE(copyright.find("\n\nLicense: " + licence + "\n"), std::string::npos)
            << name << ": no text for the licence " << licence;
    }
    EXPECT_GT(fonts, 0) << "no fonts found: the folder moved?";
}

}  // namespace
