#pragma once
#include <curl/curl.h>

#include <string>

namespace rt::curl {

// The part of libcurl the web requests use. libcurl and its TLS libraries are loaded when the
// first request starts, not with the program: they are most of a start's loading work, and a
// game that never goes online never needs them.
struct Api {
    decltype(&curl_global_init) global_init;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
};

// libcurl from `file`, loaded and initialised once per file for the life of the process (any
// thread may ask). nullptr when it cannot be loaded; `error` then says why in one line.
const Api* loadApi(const std::string& file, std::string* error);

}  // namespace rt::curl
