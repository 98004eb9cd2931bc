#include "app/script.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/headless/automation.h"

int runScript(rt::Runtime& runtime, rt::Backend& backend, const std::string& path) {
    rt::ScriptRunner runner(runtime, backend, std::cout);
    rt::ScriptRunner::Result result;
    if (path == "-") {
        result = runner.run(std::cin, "<stdin>");
    } else {
        // A folder opens as a stream that reads as empty: it would pass having run nothing.
        std::error_code ec;
        std::ifstream file;
        if (!std::filesystem::is_directory(path, ec)) file.open(path);
        if (!file.is_open()) {
            std::cerr << "korokuji: cannot read the script \"" << path << "\"\n";
            return 2;
        }
        result = runner.run(file, path);
    }
    if (result.exitCode != 0) std::cerr << result.message << "\n";
    return result.exitCode;
}
