#pragma once
#include <string>

namespace rt {
class Runtime;
class Backend;
}  // namespace rt

// Runs the QA script at `path` ("-" for standard input); returns the exit status (2 for a bad
// line, reported on standard error).
int runScript(rt::Runtime& runtime, rt::Backend& backend, const std::string& path);
