#include "app/script.h"

#include <fstream>
#include <iostream>

#include "platform/automation.h"

int runScript(rt::Runtime& runtime, rt::Backend& backend, const std::string& path) {
    rt::ScriptRunner runner(runtime, backend, std::cout);
    rt::ScriptRunner::Result result;
    if (path == "-") {
        result = runner.run(std::cin, "<stdin>");
    } else {
        std::ifstream file(path);
        if (!file) {
            std::cerr << "korokuji: cannot read the script \"" << path << "\"\n";
            return 2;
        }
        result = runner.run(file, path);
    }
    if (result.exitCode != 0) std::cerr << result.message << "\n";
    return result.exitCode;
}
