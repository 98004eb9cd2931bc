/*
 * Starts one browser fetch per accepted request and settles it on a later frame. get launches the
 * fetch and keeps a Transfer for it; the callbacks only record an outcome there through end;
 * update closes the ended and cancelled transfers, delivers the results still wanted and erases
 * the entries. So no fetch is closed inside its own callback, and a Call changes only while update
 * runs.
 */
#include "platform/services/web/fetch_web.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"

namespace rt {

// The fetch holds this object's address as its userData, so close must run before the object is
// dropped.
struct FetchWebService::Transfer {
    std::shared_ptr<web_detail::Call> call;
    size_t cap = 0;
    emscripten_fetch_t* fetch = nullptr;  // null once closed
    bool ended = false;
    WebResult result;

    // The first outcome stands: once onProgress has recorded an oversized body, a later onSuccess
    // or onError changes nothing.
    void end(WebResult r) {
        if (ended) return;
        ended = true;
        result = std::move(r);
    }
    void close() {
        if (fetch) emscripten_fetch_close(fetch);  // also aborts one still running
        fetch = nullptr;
    }
};

namespace {

using Transfer = FetchWebService::Transfer;

Transfer& transferOf(emscripten_fetch_t* f) {
    return *static_cast<Transfer*>(f->userData);
}

void onSuccess(emscripten_fetch_t* f) {
    Transfer& t = transferOf(f);
    WebResult r;
    r.status = f->status;
    if (f->status < 200 || f->status > 299) {
        r.error = "HTTP status " + std::to_string(f->status);
    } else if (static_cast<size_t>(f->numBytes) > t.cap) {
        // The cap is tested again on the finished body, so it holds even if no progress call saw
        // the excess.
        r.error = "the body is larger than " + std::to_string(t.cap) + " bytes";
    } else {
        r.ok = true;
        // Copied, because the fetch's own buffer goes away when update closes it.
        r.body.assign(f->data, static_cast<size_t>(f->numBytes));
    }
    t.end(std::move(r));
}

void onError(emscripten_fetch_t* f) {
    Transfer& t = transferOf(f);
    WebResult r;
    r.status = f->status;
    r.error = f->status == 0 ? "no answer (network, time limit or a refused origin)"
                             : "HTTP status " + std::to_string(f->status);
    t.end(std::move(r));
}

void onProgress(emscripten_fetch_t* f) {
    Transfer& t = transferOf(f);
    // Uses the larger of the announced total and the bytes received so far. With a cap of 2097152
    // and an announced 3000000, the first report ends the transfer though only 1000 bytes are in;
    // with a total of 0, the received count decides.
    const uint64_t seen = std::max<uint64_t>(f->totalBytes, f->dataOffset + f->numBytes);
    if (seen > t.cap) {
        WebResult r;
        r.status = f->status;
        r.error = "the body is larger than " + std::to_string(t.cap) + " bytes";
        // Only records the outcome; the fetch itself is aborted when update closes it.
        t.end(std::move(r));
    }
}

}  // namespace

FetchWebService::FetchWebService(WebLimits limits) : limits_(limits) {}

FetchWebService::~FetchWebService() {
    for (auto& t : transfers_) t->close();
}

std::unique_ptr<Component> FetchWebService::clone() const {
    return std::make_unique<FetchWebService>(limits_);
}

WebRequest FetchWebService::get(std::string url, WebBody kind) {
    if (!isWebUrl(url)) return WebRequest::failed(std::move(url), "only http and https");
    auto call = std::make_shared<web_detail::Call>(std::move(url), kind);
    auto t = std::make_shared<Transfer>();
    t->call = call;
    t->cap = limits_.capFor(kind);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The limit is in seconds and fetch wants milliseconds: 10 becomes 10000.
    attr.timeoutMSecs = static_cast<unsigned long>(limits_.totalSeconds * 1000);
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.onprogress = onProgress;
    // Stays valid when transfers_ reallocates or erases other entries, since only the shared_ptrs
    // move.
    attr.userData = t.get();
    t->fetch = emscripten_fetch(&attr, call->url.c_str());
    transfers_.push_back(std::move(t));
    return WebRequest(std::move(call));
}

void FetchWebService::update() {
    // Answers, cancellations and bodies over their cap end their transfer here, on the frame.
    for (auto& t : transfers_) {
        // Marks a cancelled transfer as ended so that the steps below close and erase it. If an
        // answer came first this changes nothing, and the check before deliver still holds that
        // answer back.
        if (t->call->cancelled) t->end({});
        if (!t->ended) continue;
        t->close();
        if (!t->call->cancelled) web_detail::deliver(*t->call, std::move(t->result));
    }
    std::erase_if(transfers_, [](const auto& t) { return t->ended; });
}

void FetchWebService::onDestroy() {
    // Closed without delivering, so requests still waiting here never finish.
    for (auto& t : transfers_) t->close();
    transfers_.clear();
}

FetchWebService& installFetchWeb(Runtime& runtime, const WebLimits& limits) {
    Object& o = runtime.create("WebService");
    runtime.dontDestroyOnLoad(o);
    return o.add<FetchWebService>(limits);
}

}  // namespace rt
