#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/services/web/web_request.h"

namespace rt {

namespace curl {
class Worker;
}

struct CurlWebConfig {
    WebLimits limits;
    std::string userAgent;  // the app's name, sent with every request; empty: none
    // Every frame waits until the transfers in flight have ended (each within its limits)
    // before it hands their results over, so a headless run replays frame for frame. A window
    // never waits: its frames go on while the network works.
    bool settle = false;
    // libcurl's file, loaded when the first request starts. Without it every request fails and
    // `log` hears why, once.
    std::string library = "libcurl.so.4";
    std::function<void(const std::string&)> log;  // default: standard error
};

// Web requests over HTTP and HTTPS through libcurl: certificates verified, redirects followed
// up to the limit and only to http or https, every body capped while it arrives. Transfers run
// on a worker thread, which loads libcurl when the first request is made (a game that never
// goes online never loads it); this behaviour's update hands their results to the main loop,
// where the waiting routines read them. Cancelled requests are aborted and never answered.
class CurlWebService final : public Behaviour, public WebService {
  public:
    explicit CurlWebService(CurlWebConfig config = {});
    ~CurlWebService() override;
    std::unique_ptr<Component> clone() const override;

    void update() override;
    void onDestroy() override;
    WebRequest get(std::string url, WebBody kind) override;

    const CurlWebConfig& config() const { return config_; }
    // Transfers started and not yet handed over or dropped.
    size_t busy() const;

  private:
    CurlWebConfig config_;
    std::unique_ptr<curl::Worker> worker_;
    bool toldOff_ = false;  // the reason libcurl is missing has been logged
};

// The service on a new persistent object "WebService".
CurlWebService& installCurlWeb(Runtime& runtime, const CurlWebConfig& config = {});

}  // namespace rt
