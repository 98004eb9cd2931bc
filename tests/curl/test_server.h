/*
 * Gives the web tests a real local server and a headless game to call it from. TestServer spawns
 * the Python script and reads the chosen port from its output through a pipe; OnlineWorld ticks a
 * runtime whose requests go through libcurl. A test checks running() before it builds addresses
 * with url().
 */
#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/object.h"
#include "platform/services/phone/phone_recorder.h"
#include "platform/services/web/curl_web.h"

extern char** environ;

// The test web server (hostile_server.py), started for one test on a free port of 127.0.0.1
// and stopped with it.
class TestServer {
  public:
    TestServer() {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&files, out[0]);
        std::string python = KOROKUJI_PYTHON, script = KOROKUJI_TEST_SERVER;
        char* argv[] = {python.data(), script.data(), nullptr};
        // On failure the pid is set back to -1, which keeps the destructor from signalling or
        // waiting for a child that never started.
        if (posix_spawn(&pid_, python.c_str(), &files, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        // The parent's copy of the write end must go before the read: otherwise a script that dies
        // without printing a port would leave fscanf waiting for ever.
        close(out[1]);
        if (FILE* f = fdopen(out[0], "r")) {
            if (std::fscanf(f, "port %d", &port_) != 1) port_ = 0;
            std::fclose(f);
        } else {
            close(out[0]);
        }
    }
    ~TestServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool running() const { return pid_ > 0 && port_ > 0; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// A headless runtime with the libcurl service installed.
struct OnlineWorld {
    // Order matters: the runtime is built on the settings and the backend, and the two services
    // are installed into the finished runtime.
    std::unique_ptr<rt::Settings> settings = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *settings, 7};
    rt::PhoneRecorder& phone = rt::installPhoneRecorder(runtime);
    rt::CurlWebService& web;

    explicit OnlineWorld(const rt::CurlWebConfig& config = {})
        : web(rt::installCurlWeb(runtime, config)) {}
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(1.0 / 60);
    }
    void run(double seconds) {
        // The 1e-9 absorbs rounding in the summed frame times, so run(2) takes 120 ticks and not
        // one more.
        const double end = runtime.time().time + seconds - 1e-9;
        while (runtime.time().time < end) runtime.tick(1.0 / 60);
    }
};
