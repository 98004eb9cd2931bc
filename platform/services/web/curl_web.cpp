/*
 * Turns each accepted get into a Call shared by the returned handle and a curl::Worker, then
 * carries finished results back to the main loop. get creates the worker for the first acceptable
 * address and submits the call to it; update takes what has ended and delivers it. Until a worker
 * exists, update does nothing and busy is 0.
 */
#include "platform/services/web/curl_web.h"

#include <iostream>
#include <utility>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/services/web/curl_worker.h"

namespace rt {

CurlWebService::CurlWebService(CurlWebConfig config) : config_(std::move(config)) {
    // Filled in here so that update can call log without testing it.
    if (!config_.log) config_.log = [](const std::string& line) { std::cerr << line << "\n"; };
}

// Defined here because deleting the Worker needs its complete type, which the header only
// declares.
CurlWebService::~CurlWebService() = default;

std::unique_ptr<Component> CurlWebService::clone() const {
    // Copies the settings only: the clone creates its own worker, and requests in flight stay with
    // this one.
    return std::make_unique<CurlWebService>(config_);
}

WebRequest CurlWebService::get(std::string url, WebBody kind) {
    // Refused before the worker is created, so a bad address does not load libcurl.
    if (!isWebUrl(url)) return WebRequest::failed(std::move(url), "only http and https");
    if (!worker_)
        worker_ =
            std::make_unique<curl::Worker>(config_.limits, config_.userAgent, config_.library);
    auto call = std::make_shared<web_detail::Call>(std::move(url), kind);
    worker_->submit(call);
    return WebRequest(std::move(call));
}

void CurlWebService::update() {
    if (!worker_) return;
    // Has to come before take, so that what the wait brought in is delivered in this same frame.
    if (config_.settle) worker_->waitIdle();
    if (!toldOff_)
        if (const std::string why = worker_->loadError(); !why.empty()) {
            toldOff_ = true;
            config_.log("no network, web requests are off: " + why);
        }
    for (curl::Worker::Finished& f : worker_->take())
        web_detail::deliver(*f.call, std::move(f.result));
    // Downloads finish on the worker: while one runs, look again soon even on a still screen.
    constexpr double kPoll = 0.05;
    if (worker_->busy() > 0) runtime().wakeAt(runtime().time().time + kPoll);
}

void CurlWebService::onDestroy() {
    worker_.reset();  // aborts what still runs; the requests waiting on it never finish
}

size_t CurlWebService::busy() const {
    return worker_ ? worker_->busy() : 0;
}

CurlWebService& installCurlWeb(Runtime& runtime, const CurlWebConfig& config) {
    Object& o = runtime.create("WebService");
    runtime.dontDestroyOnLoad(o);
    return o.add<CurlWebService>(config);
}

}  // namespace rt
