// The libcurl web service against a real server on 127.0.0.1: answers reach the main loop,
// and no server, however hostile, gets past the bounds or stops the frames.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/picture_bytes.h"
#include "test_server.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs frames (a few milliseconds of real time apart) until the request is done; returns the
// frames it took.
int finish(OnlineWorld& w, const rt::WebRequest& r, double wallSeconds = 20) {
    // The limit is in real time because the server answers in real time, while each tick adds 1/60
    // s of game time whatever the clock says. The default 20 s outlasts the game's 10 s request
    // limit. Running out of it is not reported, so callers check done() themselves.
    const auto end = Clock::now() + std::chrono::duration<double>(wallSeconds);
    int frames = 0;
    while (!r.done() && Clock::now() < end) {
        w.frames(1);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return frames;
}

TEST(WebService, TextAndPicturesArriveOnTheMainLoop) {
    TestServer server;
    ASSERT_TRUE(server.running());
    OnlineWorld w;

    rt::WebRequest text = rt::webGet(w.runtime, server.url("/hello.txt?p=1"), rt::WebBody::Text);
    rt::WebRequest redirected = rt::webGet(w.runtime, server.url("/to-hello"), rt::WebBody::Text);
    rt::WebRequest picture = rt::webGet(w.runtime, server.url("/a.png"), rt::WebBody::Picture);
    EXPECT_FALSE(text.done()) << "answers come on a later frame, never inside the call";
    finish(w, text);
    // All three are in flight together and the same ticks serve them, so this call may find its
    // request already done and return 0 frames.
    finish(w, redirected);
    finish(w, picture);

    ASSERT_TRUE(text.result().ok) << text.result().error;
    EXPECT_EQ(text.result().body, "hello, whale\n");
    EXPECT_EQ(text.result().status, 200);
    ASSERT_TRUE(redirected.result().ok) << redirected.result().error;
    EXPECT_EQ(redirected.result().body, "hello, whale\n");
    ASSERT_TRUE(picture.result().ok) << picture.result().error;
    // A picture request delivers the file's raw bytes; decoding is this separate step, with an
    // error of its own.
    rt::MadePictureOrError made = rt::pictureFromBytes(w.runtime, picture.result().body);
    ASSERT_TRUE(made.picture) << made.error;
    EXPECT_EQ(made.picture.width(), 32);
    EXPECT_EQ(made.picture.height(), 32);
}

TEST(WebService, RefusesWhatBreaksItsBounds) {
    TestServer server;
    ASSERT_TRUE(server.running());
    OnlineWorld w;
    struct Case {
        std::string url;
        rt::WebBody kind;
        const char* why;
    };
    const Case cases[] = {
        {server.url("/big.txt"), rt::WebBody::Text, "3 MiB announced: over the list cap"},
        {server.url("/big-chunked.txt"), rt::WebBody::Text, "4 MiB unannounced (chunked)"},
        {server.url("/big.txt"), rt::WebBody::Picture, "3 MiB: over the picture cap"},
        {server.url("/to-file"), rt::WebBody::Text, "redirect to file:///etc/passwd"},
        {server.url("/to-other-scheme"), rt::WebBody::Text, "redirect to ftp://"},
        {server.url("/loop"), rt::WebBody::Text, "more than three redirects"},
        {server.url("/missing"), rt::WebBody::Text, "404"},
        {"http://127.0.0.1:1/", rt::WebBody::Text, "nobody listening"},
        {"file:///etc/passwd", rt::WebBody::Text, "not http"},
        {"ftp://127.0.0.1/", rt::WebBody::Text, "not http"},
        {"https://127.0.0.1:" + server.url("").substr(17) + "/hello.txt", rt::WebBody::Text,
         "TLS to a plain server"},
    };
    // The handles are kept because dropping one aborts its request; the requests run side by side.
    std::vector<rt::WebRequest> requests;
    for (const Case& c : cases) requests.push_back(rt::webGet(w.runtime, c.url, c.kind));
    for (size_t i = 0; i < requests.size(); ++i) {
        finish(w, requests[i]);
        ASSERT_TRUE(requests[i].done()) << cases[i].why;
        EXPECT_FALSE(requests[i].result().ok) << cases[i].why;
        EXPECT_TRUE(requests[i].result().body.empty()) << cases[i].why << ": nothing half-read";
        EXPECT_FALSE(requests[i].result().error.empty()) << cases[i].why;
    }
    EXPECT_NE(requests[0].result().error.find("larger"), std::string::npos)
        << requests[0].result().error;
    // A chunked answer announces no length, so the cap can only be noticed while the bytes come
    // in.
    EXPECT_NE(requests[1].result().error.find("larger"), std::string::npos)
        << requests[1].result().error;
    EXPECT_EQ(requests[6].result().status, 404);
    EXPECT_EQ(w.web.busy(), 0u);
}

TEST(WebService, SilentAndTricklingServersEndAtTheTimeLimitWhileFramesGoOn) {
    TestServer server;
    ASSERT_TRUE(server.running());
    rt::CurlWebConfig config;
    config.limits.totalSeconds = 1.5;  // the game's 10 s, shortened for the test
    OnlineWorld w(config);

    const auto started = Clock::now();
    rt::WebRequest silent = rt::webGet(w.runtime, server.url("/silent"), rt::WebBody::Text);
    rt::WebRequest trickle = rt::webGet(w.runtime, server.url("/trickle"), rt::WebBody::Text);
    rt::WebRequest quick = rt::webGet(w.runtime, server.url("/hello.txt"), rt::WebBody::Text);
    // Asked for last, yet done first; the checks below need it to arrive within the 1.5 s that end
    // the silent request.
    finish(w, quick);
    EXPECT_TRUE(quick.result().ok) << "a slow server holds up no other request";
    EXPECT_FALSE(silent.done());
    // C++ leaves open which operand runs first. The sum is a fair total either way: the second
    // call only adds the frames still needed after the first.
    const int frames = finish(w, silent) + finish(w, trickle);
    const double waited = std::chrono::duration<double>(Clock::now() - started).count();

    for (const rt::WebRequest* r : {&silent, &trickle}) {
        ASSERT_TRUE(r->done());
        EXPECT_FALSE(r->result().ok);
        EXPECT_NE(r->result().error.find("Timeout"), std::string::npos) << r->result().error;
    }
    // With 5 ms of sleep per frame, 1.5 s holds about 300 frames at most; 50 leaves room for a
    // slow machine.
    EXPECT_GT(frames, 50) << "the frame loop kept running while the transfers waited";
    // Measured from before the first request. 8 s is under the usual 10 s, so a limit that ignored
    // the config would show here too.
    EXPECT_LT(waited, 8.0) << "ended at the limit, not at the server's pace";
}

TEST(WebService, ARequestDroppedByItsOwnerStopsAndIsNeverAnswered) {
    TestServer server;
    ASSERT_TRUE(server.running());
    OnlineWorld w;
    {
        // The inner block is the point: leaving it destroys the only handle, which is how an owner
        // drops a request.
        rt::WebRequest r = rt::webGet(w.runtime, server.url("/silent"), rt::WebBody::Text);
        w.frames(2);
        EXPECT_EQ(w.web.busy(), 1u);
    }
    // Three seconds is less than the 10 s limit, so a timeout cannot pass for the abort.
    const auto end = Clock::now() + std::chrono::seconds(3);
    while (w.web.busy() > 0 && Clock::now() < end) {
        w.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(w.web.busy(), 0u) << "aborted at once, long before the 10 s limit";
}

TEST(WebService, ATextArrivesAsValidUtf8) {
    TestServer server;
    ASSERT_TRUE(server.running());
    OnlineWorld w;
    rt::WebRequest r =
        rt::webGet(w.runtime, server.url("/list-invalid-utf8.txt"), rt::WebBody::Text);
    finish(w, r);
    ASSERT_TRUE(r.result().ok) << r.result().error;
    // The service repairs the bytes and leaves the '#', which the advert's caption shows as a line
    // break.
    EXPECT_NE(r.result().body.find("A\xEF\xBF\xBD\xEF\xBF\xBD#fi\xEF\xBF\xBD\xEF\xBF\xBDrst"),
              std::string::npos)
        << r.result().body;
}

TEST(WebService, SettledFramesAnswerOnTheNextFrame) {
    TestServer server;
    ASSERT_TRUE(server.running());
    rt::CurlWebConfig config;
    config.settle = true;
    OnlineWorld w(config);
    rt::WebRequest r = rt::webGet(w.runtime, server.url("/hello.txt"), rt::WebBody::Text);
    // One tick without finish() is enough, since a settled frame waits in real time for the
    // transfer.
    w.frames(1);
    ASSERT_TRUE(r.done()) << "a headless run replays frame for frame";
    EXPECT_TRUE(r.result().ok);
}

}  // namespace

TEST(WebService, WithoutLibcurlEveryRequestFailsAndTheReasonIsToldOnce) {
    rt::CurlWebConfig config;
    config.library = "libcurl-that-is-not-installed.so.4";
    // Declared before the world, so that the callback's reference stays valid until the world,
    // destroyed first, is gone.
    std::vector<std::string> told;
    config.log = [&](const std::string& line) { told.push_back(line); };
    OnlineWorld w(config);
    // Nothing listens there: the address is never reached, for want of libcurl.
    rt::WebRequest first = rt::webGet(w.runtime, "http://127.0.0.1:1/a", rt::WebBody::Text);
    rt::WebRequest second = rt::webGet(w.runtime, "http://127.0.0.1:1/b", rt::WebBody::Picture);
    finish(w, first);
    finish(w, second);
    for (const rt::WebRequest* r : {&first, &second}) {
        ASSERT_TRUE(r->done());
        EXPECT_FALSE(r->result().ok);
        // With nothing listening, a connection would fail too, so just any error is not enough:
        // naming the library shows that loading it was the cause.
        EXPECT_NE(r->result().error.find("libcurl-that-is-not-installed.so.4"), std::string::npos)
            << r->result().error;
    }
    // Asked after the first failures were answered, to show that a later failure adds no second
    // line.
    rt::WebRequest later = rt::webGet(w.runtime, "http://127.0.0.1:1/c", rt::WebBody::Text);
    finish(w, later);
    EXPECT_FALSE(later.result().ok);
    ASSERT_EQ(told.size(), 1u) << "one line, however many requests fail";
    EXPECT_NE(told[0].find("libcurl-that-is-not-installed.so.4"), std::string::npos) << told[0];
    EXPECT_EQ(w.web.busy(), 0u);
}
