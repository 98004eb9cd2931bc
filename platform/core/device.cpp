#include "platform/core/device.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

extern char** environ;

namespace rt {
namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (lowerAscii(text[i]) != prefix[i]) return false;
    }
    return true;
}

// A locale name such as "ja", "ja_JP.UTF-8", "ja@x" or "ja-JP" names Japanese; "jam" does not.
bool isJapaneseLocale(std::string_view locale) {
    if (!startsWithIgnoringCase(locale, "ja")) return false;
    if (locale.size() == 2) return true;
    const char next = locale[2];
    return next == '_' || next == '.' || next == '@' || next == '-';
}

// An entry of LANGUAGE names a language with texts: Japanese, or English ("en", "en_GB", ...).
bool hasTexts(std::string_view entry) {
    if (isJapaneseLocale(entry)) return true;
    if (!startsWithIgnoringCase(entry, "en")) return false;
    return entry.size() == 2 || entry[2] == '_' || entry[2] == '.' || entry[2] == '@' ||
           entry[2] == '-';
}

// RFC 3986 unreserved, reserved and '%' characters.
bool isUrlChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

}  // namespace

Language detectLanguage(const LocaleVariables& v) {
    for (std::string_view list = v.language ? v.language : ""; !list.empty();) {
        const size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (hasTexts(entry))
            return isJapaneseLocale(entry) ? Language::Japanese : Language::English;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    for (const char* locale : {v.lcAll, v.lcMessages, v.lang})
        if (locale && *locale)
            return isJapaneseLocale(locale) ? Language::Japanese : Language::English;
    return Language::English;
}

Language detectLanguage() {
    return detectLanguage({std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                           std::getenv("LC_MESSAGES"), std::getenv("LANG")});
}

bool isOpenableUrl(std::string_view url) {
    for (const char c : url) {
        if (!isUrlChar(c)) return false;
    }
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (startsWithIgnoringCase(url, scheme)) {
            const std::string_view rest = url.substr(scheme.size());
            // A host must follow: "https:///x" or "https://?q" open nothing sensible.
            return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
        }
    }
    return startsWithIgnoringCase(url, "mailto:") && url.size() > 7;
}

#ifdef __EMSCRIPTEN__
// A web page opens the address in a new tab, with no hold on the page that opened it.
EM_JS(int, openInNewTab, (const char* url),
      { return window.open(UTF8ToString(url), "_blank", "noopener,noreferrer") ? 1 : 0; });

bool openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) return false;
    return openInNewTab(std::string(url).c_str()) != 0;
}
#else
bool openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) return false;
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The opener may outlive this call (some desktops keep it until the browser closes);
    // reap it in the background so it never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return true;
}
#endif

}  // namespace rt
