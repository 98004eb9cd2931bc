#pragma once
#include <string_view>

namespace rt {

// Facts about the device that need no window.

enum class Language { Japanese, English };

// The language of the game's texts from the locale variables: LANGUAGE (a colon-separated
// list whose first non-empty entry counts) when it is set and not empty, otherwise LANG.
// "ja", "ja_JP.UTF-8", "ja:en" mean Japanese; anything else, unset, "C" or "POSIX" means
// English. Either argument may be null (unset).
Language detectLanguage(const char* languageEnv, const char* langEnv);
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
