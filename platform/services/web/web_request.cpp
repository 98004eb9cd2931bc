/*
 * Carries an outcome from a service to the handle that waits for it. webGet checks the address and
 * finds the service, deliver writes the answer into the shared Call, and WebRequest reads it from
 * there. Early refusals go through failed, which returns an already finished Call, so callers
 * treat them like any other failure.
 */
#include "platform/services/web/web_request.h"

#include <vector>

#include "platform/base/utf8.h"
#include "platform/core/runtime.h"

namespace rt {

namespace web_detail {
void deliver(Call& call, WebResult result) {
    // The first delivery stands; later ones are ignored.
    if (call.cancelled || call.finished) return;
    // Runs after the services have checked the cap on the raw bytes. U+FFFD takes three bytes, so
    // a repaired text can end up larger than its cap.
    if (result.ok && call.kind == WebBody::Text) result.body = toValidUtf8(result.body);
    if (!result.ok) result.body.clear();
    call.result = std::move(result);
    call.finished = true;
}
}  // namespace web_detail

WebRequest WebRequest::failed(std::string url, std::string why) {
    auto call = std::make_shared<web_detail::Call>(std::move(url), WebBody::Text);
    WebResult r;
    r.error = std::move(why);
    web_detail::deliver(*call, std::move(r));
    return WebRequest(std::move(call));
}

const WebResult& WebRequest::result() const {
    // Static, so a reference can be returned without an answer; a request still in flight reads as
    // this too.
    static const WebResult kNone{false, 0, {}, "no request"};
    return call_ && call_->finished ? call_->result : kNone;
}

const std::string& WebRequest::url() const {
    static const std::string kNone;
    return call_ ? call_->url : kNone;
}

void WebRequest::cancel() {
    // The flag stays in the shared Call, where the service sees it after this handle has let go.
    if (call_) call_->cancelled = true;
    call_.reset();
}

WebRequest webGet(Runtime& runtime, std::string url, WebBody kind) {
    if (!isWebUrl(url)) return WebRequest::failed(std::move(url), "only http and https");
    WebService* service = runtime.service<WebService>();
    if (!service) return WebRequest::failed(std::move(url), "no web service");
    return service->get(std::move(url), kind);
}

bool isWebUrl(std::string_view url) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (url.size() <= scheme.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size() && same; ++i) same = lower(url[i]) == scheme[i];
        if (!same) continue;
        const char first = url[scheme.size()];
        return first != '/' && first != '?' && first != '#';
    }
    return false;
}

}  // namespace rt
