/*
 * Binds libcurl's functions at run time into a table that the rest of the program calls through.
 * loadApi takes a lock and goes through bindOnce, which is given load to open the file, find the
 * functions and start the library. A failure at any of these steps is kept as text in the result.
 */
#include "platform/services/web/curl_library.h"

#include <memory>
#include <mutex>

#include "platform/base/shared_library.h"

namespace rt::curl {

namespace {

// Whole when every function is bound and libcurl initialised.
using Loaded = BoundLibrary<Api>;

Loaded load(const std::string& file) {
    Loaded l;
    // The bound pointers are valid only while the library stays loaded, so its owner travels in
    // the same result as the table.
    l.library = std::make_unique<SharedLibrary>(file);
    SharedLibrary& lib = *l.library;
    Api& a = l.api;
    // The chain stops at the first failure: nothing is looked up in a library that did not load,
    // and one absent function rejects the whole table.
    const bool whole = lib.loaded() && lib.bind(a.global_init, "curl_global_init") &&
                       lib.bind(a.multi_init, "curl_multi_init") &&
                       lib.bind(a.multi_cleanup, "curl_multi_cleanup") &&
                       lib.bind(a.multi_add_handle, "curl_multi_add_handle") &&
                       lib.bind(a.multi_remove_handle, "curl_multi_remove_handle") &&
                       lib.bind(a.multi_perform, "curl_multi_perform") &&
                       lib.bind(a.multi_info_read, "curl_multi_info_read") &&
                       lib.bind(a.multi_poll, "curl_multi_poll") &&
                       lib.bind(a.multi_wakeup, "curl_multi_wakeup") &&
                       lib.bind(a.easy_init, "curl_easy_init") &&
                       lib.bind(a.easy_cleanup, "curl_easy_cleanup") &&
                       lib.bind(a.easy_setopt, "curl_easy_setopt") &&
                       lib.bind(a.easy_getinfo, "curl_easy_getinfo") &&
                       lib.bind(a.easy_strerror, "curl_easy_strerror");
    if (!whole)
        l.error = lib.error();
    else if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        l.error = file + ": libcurl cannot start";
    return l;
}

}  // namespace

const Api* loadApi(const std::string& file, std::string* error) {
    static std::mutex mutex;  // libcurl stays loaded (and initialised) until the process ends
    // Held through the whole load, so two threads asking at the same time cannot both be starting
    // libcurl.
    std::lock_guard lock(mutex);
    return bindOnce<Api>(file, error, load);
}

}  // namespace rt::curl
