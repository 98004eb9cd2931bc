#pragma once
#include <memory>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/services/web/web_request.h"

namespace rt {

// Web requests in a web page, through the browser's own fetch: the browser verifies
// certificates and follows redirects (only ever to http or https, as fetch knows no other), a
// body over its cap is aborted as it arrives, a request ends at the time limit. The browser
// answers on the page's main thread between frames; this behaviour's update hands the answers
// to the waiting routines. Servers of other origins must allow the page (CORS).
class FetchWebService final : public Behaviour, public WebService {
  public:
    explicit FetchWebService(WebLimits limits = {});
    ~FetchWebService() override;
    std::unique_ptr<Component> clone() const override;

    void update() override;
    void onDestroy() override;
    WebRequest get(std::string url, WebBody kind) override;

    struct Transfer;  // one fetch in flight

  private:
    WebLimits limits_;
    std::vector<std::shared_ptr<Transfer>> transfers_;
};

// The service on a new persistent object "WebService".
FetchWebService& installFetchWeb(Runtime& runtime, const WebLimits& limits = {});

}  // namespace rt
