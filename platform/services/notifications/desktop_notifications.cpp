/*
 * Turns reminder requests from the main loop into command-line calls made one at a time on a
 * worker thread. The public methods wrap their work in a job and post it; the worker takes jobs in
 * order, checks once whether the desktop can do this at all, and starts the programs, polling each
 * until it ends or its time is up. One mutex guards the queue, the busy and stopping flags and the
 * quitting deadline. At destruction stop() has to come before finish(), since the thread ends only
 * once it has been told to stop.
 */
#include "platform/services/notifications/desktop_notifications.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

// Handed to the spawned programs so that they inherit this process's environment, through which
// the per-user tools find the session.
extern char** environ;

namespace rt {

namespace {

namespace fs = std::filesystem;

constexpr const char* kBusName = "org.freedesktop.Notifications";
constexpr const char* kBusPath = "/org/freedesktop/Notifications";

// The full path of an executable found on PATH, or empty.
std::string onPath(const std::string& program) {
    // An unset PATH falls back to the two usual folders. The first folder holding an executable of
    // that name wins, and empty entries are skipped rather than read as the current folder.
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(dir) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Starts a program with its own argument list (no shell), its output discarded; 0 when it could
// not be started.
pid_t spawnQuietly(const std::vector<std::string>& args) {
    // The pointers borrow the strings in args, which must hold at least the program name and
    // outlive the call. The list ends with a null pointer, as exec-style calls require.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Reading from /dev/null gives the program an immediate end of input, so it cannot sit waiting
    // on the game's terminal.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // A child's pid is never 0, so 0 can stand for failure. With any other result the caller has
    // to wait for the child, as run() does, or it remains as a zombie.
    return started == 0 ? pid : 0;
}

// The ids in lines such as "(uint32 7,)", as `gdbus call` prints a Notify answer.
std::vector<std::string> idsIn(const std::filesystem::path& file) {
    std::vector<std::string> ids;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // In "(uint32 7,)" the match is at 1, so the digits start at 8 and end at 9, giving "7".
        // Lines without the marker are skipped.
        const size_t at = line.find("uint32 ");
        if (at == std::string::npos) continue;
        size_t end = at + 7;
        while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
        // An id needs at least one digit and at most ten, the length of the largest 32-bit value,
        // 4294967295.
        if (end > at + 7 && end - (at + 7) <= 10) ids.push_back(line.substr(at + 7, end - at - 7));
    }
    return ids;
}

// The service manager expands $VARIABLES in a command line: a text carrying one would not
// arrive as written.
bool safeForServiceManager(const NotificationContent& c) {
    // The percent sign is refused as well because it introduces a specifier in the service
    // manager's unit settings; a title such as "100% ready" is turned down as a whole. A new text
    // field that goes into the command line belongs in this list too.
    for (const std::string* s :
         {&c.title, &c.subtitle, &c.body, &c.categoryIdentifier, &c.smallIcon, &c.largeIcon})
        if (s->find_first_of("$%") != std::string::npos) return false;
    return true;
}

}  // namespace

// Works byte by byte, which leaves UTF-8 text intact because the characters it changes are ASCII.
// The text it's becomes 'it\'s', and a line break becomes a backslash and an n, so the literal
// stays on one line.
std::string gvariantString(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\\' || c == '\'') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "'";
}

// Holds its own copy of the settings, so it can outlive the service that made it. The thread
// starts in the constructor's body, when the other members are already initialised. Jobs may
// capture a plain pointer to the worker, because the destructor joins the thread before the
// members go.
struct DesktopNotifications::Worker {
    using Job = std::function<void()>;
    explicit Worker(DesktopNotificationsConfig c) : config(std::move(c)) {
        thread = std::thread([this] { work(); });
    }
    ~Worker() { finish(); }

    void post(Job job);
    void work();
    void flush();
    // Asks the thread to end once what is queued has run, within the quitting time.
    void stop();
    // Blocks until the thread ends, so stop() must have been called. A second call finds nothing
    // to join and returns.
    void finish() {
        if (thread.joinable()) thread.join();
    }
    bool available();
    // Runs a program, stopping it when it runs too long or quitting runs out of time.
    int run(const std::vector<std::string>& args);
    bool outOfQuitTime();
    void say(const std::string& line);
    void runSchedule(const std::string& unit, double delaySeconds,
                     const NotificationContent& content);
    void runClear();

    const DesktopNotificationsConfig config;
    // Guards jobs, busy, stopping and quitBy. It is not recursive, so code that already holds it
    // must not call outOfQuitTime() or post().
    std::mutex mutex;
    // wake tells the thread of a new job or of stopping; idle tells flush() that the queue has run
    // dry.
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    bool busy = false;
    bool stopping = false;
    std::chrono::steady_clock::time_point quitBy;  // once stopping
    std::optional<bool> isAvailable;               // worker thread only
    std::string gdbus;                             // worker thread only: the full path of gdbus
    std::thread thread;
};

namespace {

// Workers left to finish after their services have gone.
std::mutex leftToFinishMutex;
// Shared ownership keeps a worker alive here after its service is destroyed. One still listed at
// program exit is joined by its destructor.
std::vector<std::shared_ptr<DesktopNotifications::Worker>> leftToFinish;

}  // namespace

void finishReminderCommands() {
    std::vector<std::shared_ptr<DesktopNotifications::Worker>> workers;
    {
        std::lock_guard lock(leftToFinishMutex);
        // Taking the list out under the lock lets the joins below run without holding it, and a
        // second call finds the list empty.
        workers.swap(leftToFinish);
    }
    for (const auto& worker : workers) worker->finish();
}

DesktopNotifications::DesktopNotifications(DesktopNotificationsConfig config)
    : config_(std::move(config)) {
    // The service manager is handed the ids file's path: absolute and normalised, whatever
    // folder the game started in and however the data folder was written.
    if (!config_.idsFile.empty()) {
        std::error_code ec;
        const fs::path absolute = fs::absolute(config_.idsFile, ec).lexically_normal();
        // Resolves symbolic links in the part of the path that exists, so the file itself need not
        // be there yet. If that fails, the normalised absolute path is used. From the folder
        // /game, "data/../ids" becomes /game/ids when no links are involved.
        const fs::path real = fs::weakly_canonical(absolute, ec);
        config_.idsFile = ec ? absolute : real;
    }
    // The default has to be in place before the worker copies the settings, because say() calls
    // log without testing it, and calling an empty std::function throws.
    if (!config_.log) config_.log = [](const std::string& line) { std::cerr << line << "\n"; };
    worker_ = std::make_shared<Worker>(config_);
}

DesktopNotifications::~DesktopNotifications() {
    // The quitting time starts running here, not when someone waits for the worker, so time spent
    // closing the window counts towards it.
    worker_->stop();
    if (config_.finishAfterQuit) {
        std::lock_guard lock(leftToFinishMutex);
        leftToFinish.push_back(std::move(worker_));
    } else {
        worker_->finish();
    }
}

void DesktopNotifications::Worker::stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        // Set under the same lock as stopping, so a thread that sees the flag also sees the
        // deadline. The cast turns fractional seconds into the clock's own ticks.
        quitBy = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(config.quitSeconds));
    }
    wake.notify_all();
}

// The new service starts its own thread and counts its reminders from 1 again; jobs queued here
// stay here.
std::unique_ptr<Component> DesktopNotifications::clone() const {
    return std::make_unique<DesktopNotifications>(config_);
}

void DesktopNotifications::Worker::post(Job job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_all();
}

void DesktopNotifications::Worker::work() {
    std::unique_lock lock(mutex);
    for (;;) {
        // Stopping alone does not end the loop: queued jobs go on running until quitBy. Testing
        // the condition under the lock also covers a post() made before the wait began.
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;  // stopping, and everything asked has run
        // Looked at between jobs; a program already running is cut short by the same deadline
        // inside run().
        if (stopping && std::chrono::steady_clock::now() >= quitBy) {
            say(std::to_string(jobs.size()) +
                " reminder command(s) left undone: quitting does not wait longer");
            jobs.clear();
            return;
        }
        Job job = std::move(jobs.front());
        jobs.pop_front();
        // Set before the lock is released, so flush() cannot take an empty queue for finished work
        // while the last job is still running.
        busy = true;
        // The job runs unlocked so that the main loop can go on posting, and because run() takes
        // the mutex itself through outOfQuitTime().
        lock.unlock();
        job();
        lock.lock();
        busy = false;
        if (jobs.empty()) idle.notify_all();
    }
}

// The program's exit status, or -1 when it could not be started, did not exit normally or was
// stopped.
int DesktopNotifications::Worker::run(const std::vector<std::string>& args) {
    const pid_t pid = spawnQuietly(args);
    if (pid == 0) return -1;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point limit =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(config.commandSeconds));
    // waitpid with WNOHANG returns 0 while the program is running, so the loop looks every 10 ms
    // and can notice either time limit. An exit with status 3 returns 3; an end by a signal
    // returns -1.
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done == -1 && errno != EINTR) return -1;
        if (Clock::now() >= limit || outOfQuitTime()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    say(fs::path(args[0]).filename().string() + " took too long and was stopped");
    // SIGKILL cannot be caught or ignored, so the blocking wait that follows does end, and it
    // reaps the child. Until then the pid stays reserved, so the signal cannot hit another
    // process.
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
    return -1;
}

// False for as long as the service has not been told to stop. It locks the mutex, so it must be
// called without it.
bool DesktopNotifications::Worker::outOfQuitTime() {
    std::lock_guard lock(mutex);
    return stopping && std::chrono::steady_clock::now() >= quitBy;
}

void DesktopNotifications::Worker::flush() {
    std::unique_lock lock(mutex);
    // Both conditions are needed, since a running job has already left the queue. Calling this
    // from a job would wait for that same job forever.
    idle.wait(lock, [this] { return jobs.empty() && !busy; });
}

void DesktopNotifications::flush() {
    worker_->flush();
}

void DesktopNotifications::Worker::say(const std::string& line) {
    // Runs on the worker thread, and with finishAfterQuit possibly after the service has been
    // destroyed, so whatever a supplied log uses has to allow for both.
    config.log("notifications: " + line);
}

// The first call does the probing and the result is kept for the worker's lifetime, so the reason
// is logged once and a tool installed later is not noticed. The cheap PATH lookups come before the
// command that has to be run.
bool DesktopNotifications::Worker::available() {
    if (isAvailable) return *isAvailable;
    // The full path is kept because the timer's service starts gdbus later under the service
    // manager, whose PATH may differ from the game's.
    gdbus = onPath("gdbus");
    if (onPath("systemd-run").empty() || onPath("systemctl").empty()) {
        say("this desktop has no per-user timers (systemd-run is missing); reminders are off");
        isAvailable = false;
    } else if (run({"systemctl", "--user", "show-environment"}) != 0) {
        say("this desktop has no per-user service manager (systemctl --user failed); "
            "reminders are off");
        isAvailable = false;
    } else if (gdbus.empty()) {
        say("gdbus is missing, so no notification could reach the desktop; reminders are off");
        isAvailable = false;
    } else {
        isAvailable = true;
    }
    return *isAvailable;
}

void DesktopNotifications::initialize() {
    Worker* w = worker_.get();
    // Probes early, off the main loop. The other jobs call available() themselves, so they do not
    // depend on this having been asked first.
    w->post([w] { w->available(); });
}

std::string DesktopNotifications::schedule(double delaySeconds,
                                           const NotificationContent& content) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Time, process id and a counter keep names apart between runs, processes and calls within one
    // second: at second 1000 in process 42, the third call gives the prefix followed by
    // -1000-42-3.
    const std::string unit =
        config_.unitPrefix + "-" +
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count()) + "-" +
        std::to_string(getpid()) + "-" + std::to_string(++next_);
    Worker* w = worker_.get();
    // Content is captured by value because the caller's object may be gone when the job runs. The
    // name is returned at once and does not confirm that a timer was set; failures go to the log.
    w->post([w, unit, delaySeconds, content] { w->runSchedule(unit, delaySeconds, content); });
    return unit;
}

void DesktopNotifications::Worker::runSchedule(const std::string& unit, double delaySeconds,
                                               const NotificationContent& c) {
    if (!available()) return;
    if (!safeForServiceManager(c)) {
        say("a reminder text holds $ or %, which the service manager would change; not sent");
        return;
    }
    // Rounds up to whole seconds, at least one: 90.4 becomes 91, while 0.2 and negative delays
    // become 1.
    const long long seconds = std::max(1LL, static_cast<long long>(std::ceil(delaySeconds)));
    const std::filesystem::path& ids = config.idsFile;
    std::error_code ec;
    // The service manager opens the ids file itself when the reminder fires, and appending creates
    // the file but not its folder.
    std::filesystem::create_directories(ids.parent_path(), ec);
    // A phone shows the title, a subtitle line and the text; a desktop notification has a
    // summary and a body, so the subtitle opens the body.
    const std::string body = c.subtitle.empty() ? c.body : c.subtitle + "\n" + c.body;
    // A dictionary from strings to variants, written as GVariant text; the angle brackets wrap
    // each value as a variant.
    const std::string hints = "@a{sv} {'category': <" + gvariantString(c.categoryIdentifier) +
                              ">, 'x-small-icon': <" + gvariantString(c.smallIcon) + ">}";
    // Everything after "--" is the command the timer runs. The Notify arguments follow in fixed
    // order: application name, id to replace (0 for none), icon, summary, body, actions, hints and
    // display time, where -1 leaves the choice to the server. The accuracy setting lets the timer
    // fire up to a minute late. Its output is appended to the ids file, one answer for each
    // reminder, in the form idsIn() reads.
    const std::vector<std::string> args = {"systemd-run",
                                           "--user",
                                           "--quiet",
                                           "--collect",
                                           "--unit=" + unit,
                                           "--description=Reminder: " + c.title,
                                           "--on-active=" + std::to_string(seconds) + "s",
                                           "--timer-property=AccuracySec=1min",
                                           "--property=StandardOutput=append:" + ids.string(),
                                           "--",
                                           gdbus,
                                           "call",
                                           "--session",
                                           "--dest",
                                           kBusName,
                                           "--object-path",
                                           kBusPath,
                                           "--method",
                                           std::string(kBusName) + ".Notify",
                                           gvariantString(c.title),
                                           "uint32 0",
                                           gvariantString(c.largeIcon),
                                           gvariantString(c.title),
                                           gvariantString(body),
                                           "@as []",
                                           hints,
                                           "int32 -1"};
    if (const int status = run(args); status != 0)
        say("systemd-run could not set the reminder timer " + unit + " (status " +
            std::to_string(status) + ")");
}

void DesktopNotifications::cancelAllPending() {
    Worker* w = worker_.get();
    // Jobs run in order, so reminders scheduled before this call are set by the time it runs, and
    // those scheduled after it are untouched. The pattern leaves time and process id open, so it
    // also matches timers from earlier runs of the game.
    w->post([w] {
        if (!w->available()) return;
        // The pattern is matched by systemctl against the loaded units, not by a shell.
        if (const int status =
                w->run({"systemctl", "--user", "stop", w->config.unitPrefix + "-*.timer"});
            status != 0)
            w->say("systemctl could not stop the pending reminders (status " +
                   std::to_string(status) + ")");
    });
}

void DesktopNotifications::clearDelivered() {
    Worker* w = worker_.get();
    w->post([w] { w->runClear(); });
}

void DesktopNotifications::Worker::runClear() {
    if (!available()) return;
    // Moved aside first: a reminder firing meanwhile starts a new list and is not lost.
    const std::filesystem::path& ids = config.idsFile;
    std::filesystem::path closing = ids;
    // Appends to the whole file name, so "ids" becomes "ids.closing" in the same folder, where a
    // rename needs no copying.
    closing += ".closing";
    std::error_code ec;
    std::filesystem::rename(ids, closing, ec);
    // A failed rename alone is not enough to stop: a closing file may remain from an earlier clear
    // that ended before removing it, and its ids are then closed now.
    if (ec && !std::filesystem::exists(closing)) return;  // nothing delivered
    for (const std::string& id : idsIn(closing)) {
        if (outOfQuitTime()) break;
        // The status is not looked at, since one notification that cannot be closed should not
        // keep the others open.
        run({gdbus, "call", "--session", "--dest", kBusName, "--object-path", kBusPath, "--method",
             std::string(kBusName) + ".CloseNotification", "uint32 " + id});
    }
    // Removed so that the next clear does not take these ids for newly delivered ones.
    std::filesystem::remove(closing, ec);
}

DesktopNotifications& installDesktopNotifications(Runtime& runtime,
                                                  DesktopNotificationsConfig config) {
    Object& o = runtime.create("Notifications");
    runtime.dontDestroyOnLoad(o);
    // Constructing the component already starts its worker thread, which sleeps until the first
    // job is posted.
    return o.add<DesktopNotifications>(std::move(config));
}

}  // namespace rt
