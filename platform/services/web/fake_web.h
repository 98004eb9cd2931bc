#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/services/web/web_request.h"

namespace rt {

// A web-request service that answers from a table, on the main loop, after a latency in game
// time, so headless runs and tests replay exactly. Addresses are looked up without their query
// ("http://127.0.0.1/list.txt?p=1" finds "http://127.0.0.1/list.txt"); an address that is not in
// the table fails as if the server had answered 404. The same caps as a real service apply.
class FakeWebService final : public Behaviour, public WebService {
  public:
    struct Answer {
        long status = 200;   // outside 200..299: the request fails
        std::string body;    // as the server would send it
        double latency = 0;  // game seconds from the request to its answer
        std::string error;   // not empty: the transfer itself fails (no connection, say)
    };

    std::unique_ptr<Component> clone() const override;
    void update() override;
    WebRequest get(std::string url, WebBody kind) override;

    void route(std::string address, Answer answer) { routes_[std::move(address)] = answer; }
    void clearRoutes() { routes_.clear(); }
    // Every address asked for, in order, with its query.
    const std::vector<std::string>& requested() const { return requested_; }
    // Requests asked for and not yet answered or cancelled.
    size_t pending() const;

    WebLimits limits;

  private:
    struct Pending {
        std::shared_ptr<web_detail::Call> call;
        WebResult result;
        double due;
    };
    std::map<std::string, Answer> routes_;
    std::vector<std::string> requested_;
    std::vector<Pending> pending_;
};

// The service on a new persistent object "WebService".
FakeWebService& installFakeWeb(Runtime& runtime);

}  // namespace rt
