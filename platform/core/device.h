#pragma once
#include <string_view>

namespace rt {

// Facts about the device that need no window.

enum class Language { Japanese, English };

// The locale variables that choose the language of texts; null means unset.
struct LocaleVariables {
    const char* language = nullptr;    // LANGUAGE: a colon-separated list of preferences
    const char* lcAll = nullptr;       // LC_ALL
    const char* lcMessages = nullptr;  // LC_MESSAGES
    const char* lang = nullptr;        // LANG
};

// The language of texts, by the usual precedence: the first entry of LANGUAGE that names a
// language there are texts for (Japanese or English), else the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty. "ja", "ja_JP.UTF-8" or "ja@x" mean Japanese; anything
// else, "C", "POSIX" or nothing at all means English.
Language detectLanguage(const LocaleVariables& variables);
// The same, from this process's environment.
Language detectLanguage();

// True for http://, https:// and mailto: URLs with something after the scheme and made only
// of the characters a URL may contain (no spaces, quotes, control or non-ASCII bytes).
bool isOpenableUrl(std::string_view url);

// Hands an openable URL to the desktop's opener (xdg-open), started directly with its own
// argument list and never through a shell. Returns whether the opener could be started; a
// URL that is not openable starts nothing and returns false.
bool openUrl(std::string_view url);

}  // namespace rt
