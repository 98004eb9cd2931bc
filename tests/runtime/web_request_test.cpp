// The web-request interface on the table-driven fake: answers come on the main loop after
// their latency, routines wait for them, and a request dies with its owner.
#include "platform/services/web/web_request.h"

#include <gtest/gtest.h>

#include "platform/scene/behaviour.h"
#include "platform/services/web/fake_web.h"
#include "test_world.h"

namespace {

// Sends one request when it starts and copies the answer into plain fields, which a test can still
// read after the routine and its request are gone.
class Fetch : public rt::Cloneable<Fetch, rt::Behaviour> {
  public:
    std::string url;
    bool finished = false;
    rt::WebResult result;
    double answeredAt = -1;
    void start() override { startRoutine(fetch()); }
    rt::Routine fetch() {
        // The request is a local of the routine, so destroying the routine while it waits drops
        // the request as well.
        const rt::WebRequest r = rt::webGet(runtime(), url, rt::WebBody::Text);
        co_await r;
        result = r.result();
        answeredAt = runtime().time().time;
        // Set after the result, so a test that sees `finished` finds the answer in place.
        finished = true;
    }
};

struct FakeWorld : TestWorld {
    rt::FakeWebService& web = rt::installFakeWeb(runtime);
    Fetch& fetch(const std::string& url) {
        Fetch& f = runtime.create("Fetch").add<Fetch>();
        // `start` does not run inside `add` but on a later frame, so the address set here is in
        // place when the request is sent.
        f.url = url;
        return f;
    }
};

TEST(WebRequest, ARoutineWaitsForItsAnswer) {
    FakeWorld w;
    // A route gives status, body, latency in seconds and error text. It also answers addresses
    // with a query after it, while `requested` keeps the address whole, query included.
    w.web.route("http://ads.example/list.txt", {200, "head\nline\n", 0.5, {}});
    Fetch& f = w.fetch("http://ads.example/list.txt?p=123");
    // 0.4 s falls short of the 0.5 s latency; the further 0.2 s goes past it.
    w.run(0.4);
    EXPECT_FALSE(f.finished);
    w.run(0.2);
    ASSERT_TRUE(f.finished);
    EXPECT_TRUE(f.result.ok);
    EXPECT_EQ(f.result.body, "head\nline\n");
    EXPECT_EQ(w.web.requested(), std::vector<std::string>{"http://ads.example/list.txt?p=123"});
}

TEST(WebRequest, FailuresAreResultsNeverThrows) {
    FakeWorld w;
    w.web.route("http://ads.example/gone", {410, "gone", 0, {}});
    w.web.route("http://ads.example/down", {200, "", 0, "Could not connect"});
    // The cap on a body is 1 << 20 = 1048576 bytes. This one is a single byte over and fails,
    // while the next is exactly as long as allowed.
    w.web.route("http://ads.example/big", {200, std::string((1 << 20) + 1, 'x'), 0, {}});
    w.web.route("http://ads.example/cap", {200, std::string(1 << 20, 'x'), 0, {}});
    // Each fails for its own reason: an error status, a failed connection, a body over the cap, an
    // address without a route, a scheme other than http(s), and an address without a host.
    Fetch* fetches[] = {&w.fetch("http://ads.example/gone"), &w.fetch("http://ads.example/down"),
                        &w.fetch("http://ads.example/big"),  &w.fetch("http://ads.example/absent"),
                        &w.fetch("file:///etc/passwd"),      &w.fetch("https:///no-host")};
    Fetch& atCap = w.fetch("http://ads.example/cap");
    w.frames(3);
    for (Fetch* f : fetches) {
        ASSERT_TRUE(f->finished) << f->url;
        EXPECT_FALSE(f->result.ok) << f->url;
        EXPECT_TRUE(f->result.body.empty()) << f->url;
        EXPECT_FALSE(f->result.error.empty()) << f->url;
    }
    // The five are gone, down, big, absent and cap. An address without a route is still asked, but
    // the file address and the one without a host are turned down earlier.
    EXPECT_EQ(w.web.requested().size(), 5u) << "addresses that are not http(s) are never asked";
    EXPECT_TRUE(atCap.result.ok) << "a body exactly at the cap is whole";
}

TEST(WebRequest, WithoutAServiceEveryRequestFails) {
    TestWorld w;
    Fetch& f = w.runtime.create("Fetch").add<Fetch>();
    f.url = "http://ads.example/list.txt";
    w.frames(3);
    // The request still completes, with a failure, so a routine waiting for it is not left
    // hanging.
    ASSERT_TRUE(f.finished);
    EXPECT_FALSE(f.result.ok);
}

TEST(WebRequest, ARequestGoesWithItsOwner) {
    FakeWorld w;
    w.web.route("http://ads.example/slow", {200, "late", 5, {}});
    Fetch& f = w.fetch("http://ads.example/slow");
    w.frames(2);
    EXPECT_EQ(w.web.pending(), 1u);
    w.runtime.destroy(f.object());
    w.frames(2);  // destroyed at the end of the first; its routine is dropped on the next
    EXPECT_EQ(w.web.pending(), 0u) << "cancelled with the routine that waited for it";
    // Six seconds go past the 5 s latency, when the answer would have come.
    w.run(6);  // nothing answers into the destroyed object (the sanitizers would see it)
}

TEST(WebRequest, TextIsValidUtf8WhilePicturesKeepTheirBytes) {
    FakeWorld w;
    const std::string bytes("\x89PNG\xFF\xFE", 6);
    w.web.route("http://ads.example/x", {200, bytes, 0, {}});
    rt::WebRequest text = rt::webGet(w.runtime, "http://ads.example/x", rt::WebBody::Text);
    rt::WebRequest picture = rt::webGet(w.runtime, "http://ads.example/x", rt::WebBody::Picture);
    w.frames(1);
    // 89, FF and FE each become a three-byte replacement around the untouched "PNG", so six bytes
    // grow to twelve.
    EXPECT_EQ(text.result().body, "\xEF\xBF\xBDPNG\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(picture.result().body, bytes);
}

}  // namespace
