#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/scene/routine.h"

namespace rt {

class Runtime;

// What a downloaded body is for; it picks the size cap. A text body reaches the app as valid
// UTF-8 (every invalid sequence becomes U+FFFD); a picture's bytes arrive as they came.
enum class WebBody { Text, Picture };

// The bounds every request keeps, whatever the server does.
struct WebLimits {
    double totalSeconds = 10;    // from the start to the last byte, redirects included
    double connectSeconds = 5;   // to open the connection
    size_t textBytes = 1 << 20;  // a body larger than its cap is an error, never cut short
    size_t pictureBytes = 2 << 20;
    int maxRedirects = 3;  // and only to http or https
    size_t capFor(WebBody kind) const { return kind == WebBody::Text ? textBytes : pictureBytes; }
};

struct WebResult {
    bool ok = false;
    long status = 0;    // the HTTP status; 0 when none arrived
    std::string body;   // when ok
    std::string error;  // when not: what went wrong, for a log
};

namespace web_detail {
// One request, shared by its handle and the service that answers it.
struct Call {
    Call(std::string url, WebBody kind) : url(std::move(url)), kind(kind) {}
    const std::string url;
    const WebBody kind;
    std::atomic<bool> cancelled{false};  // the handle went: drop the transfer, deliver nothing
    // Main loop only:
    bool finished = false;
    WebResult result;
};
// Hands a result to its request; runs on the main loop. A cancelled request gets nothing.
void deliver(Call& call, WebResult result);
}  // namespace web_detail

// A GET in flight, owned by the code that waits for it. In a timed routine:
//
//     WebRequest list = webGet(runtime(), url, WebBody::Text);
//     co_await list;                       // resumes on the first frame after the answer
//     if (list.result().ok) use(list.result().body);
//
// Destroying the handle cancels the request; a routine's locals go with their routine, so a
// request never outlives the object (or the scene) that asked for it.
class WebRequest {
  public:
    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<web_detail::Call> call) : call_(std::move(call)) {}
    WebRequest(WebRequest&& o) noexcept = default;
    WebRequest& operator=(WebRequest&& o) noexcept {
        if (this != &o) {
            cancel();
            call_ = std::move(o.call_);
        }
        return *this;
    }
    ~WebRequest() { cancel(); }

    // A request that has already failed (no service, an address that is not http or https).
    static WebRequest failed(std::string url, std::string why);

    bool done() const { return !call_ || call_->finished; }
    // The answer once done(); an empty handle reads as failed.
    const WebResult& result() const;
    const std::string& url() const;
    void cancel();

    WaitAwaiter operator co_await() const {
        return until([c = call_] { return !c || c->finished; });
    }

  private:
    std::shared_ptr<web_detail::Call> call_;
};

// The surface of a web-request service. Implementations answer on the main loop only.
class WebService {
  public:
    virtual ~WebService() = default;
    virtual WebRequest get(std::string url, WebBody kind) = 0;
};

// A GET through the runtime's web service; without a service, or for an address that is not
// http(s)://host..., the request fails at once (its result is read on the next frame).
WebRequest webGet(Runtime& runtime, std::string url, WebBody kind);

// http:// or https:// (any case) followed by a host.
bool isWebUrl(std::string_view url);

}  // namespace rt
