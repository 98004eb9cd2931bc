// Writes the game's stage list: stage_list_tool <path of StageData>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tools/stage_list_maker.h"

// Exits with 2 on a wrong argument count, 1 when the list can't be made or written, and 0 on
// success. The whole list is built in memory before a file is touched.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <path of StageData>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path target = argv[1];
    std::string text;
    try {
        text = stagelist::makeStageList();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "no stage list written: %s\n", e.what());
        return 1;
    }

    // Write beside the target and move it into place, so a failed run leaves the old list whole.
    std::filesystem::path temporary = target;
    // Appends to the file name itself, so the new file lies in the target's own directory and the
    // rename stays within one file system.
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing here flushes the last bytes, so a failed flush still shows in the test below;
        // the destructor would swallow it.
        out.close();
        if (!out) {
            std::fprintf(stderr, "could not write %s\n", temporary.string().c_str());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::fprintf(stderr, "could not replace %s: %s\n", target.string().c_str(),
                     error.message().c_str());
        std::filesystem::remove(temporary, error);
        return 1;
    }
    // Newlines stand between stages, with none after the last, hence one more stage than newlines.
    const long stages = 1 + std::count(text.begin(), text.end(), '\n');
    std::printf("wrote %ld stages to %s\n", stages, target.string().c_str());
    return 0;
}
