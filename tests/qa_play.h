// Plays a QA script on the game executable, headless, on a data folder of its own, and reads
// what its dumps say. For tests that check the game from outside, as a tester would.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qa {

struct Played {
    int status = -1;
    std::vector<std::string> dumps;  // one JSON text each, in the order the script made them
};

// Plays the script at `scriptPath` with the puzzle's debug controls on; the folder is removed
// after.
inline Played play(const std::string& exe, const std::string& scriptPath,
                   const std::string& options) {
    std::string folder = ::testing::TempDir() + "korokuji-qa-XXXXXX";
    if (!mkdtemp(folder.data())) return {};
    const std::string command = "env KOROKUJI_DEBUG=1 '" + exe + "' --headless --seed 1 " +
                                options + " --lang en --data-dir '" + folder + "' --script '" +
                                scriptPath + "' 2>/dev/null";
    Played r;
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[65536];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        const int status = pclose(p);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::remove_all(folder);
    for (size_t at = out.find("{\"scene\""); at != std::string::npos;) {
        const size_t next = out.find("{\"scene\"", at + 1);
        r.dumps.push_back(out.substr(at, next == std::string::npos ? next : next - at));
        at = next;
    }
    return r;
}

inline bool has(const std::string& dump, const std::string& text) {
    return dump.find(text) != std::string::npos;
}

// A setting as the dump shows it (a number, or a string in quotes), or none when absent.
inline std::optional<std::string> setting(const std::string& dump, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    const size_t settings = dump.find("\"settings\":{");
    const size_t at = dump.find(tag, settings);
    if (settings == std::string::npos || at == std::string::npos) return std::nullopt;
    const size_t from = at + tag.size();
    return dump.substr(from, dump.find_first_of(",}", from) - from);
}

}  // namespace qa
