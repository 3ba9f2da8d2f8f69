// Times a program from its exec to the map of its window with a given title, and
// reads its peak resident memory at that moment; bench/startup.sh runs it.
//
//   window_watch <window title> <program> [args...]
//
// prints one line, "startup_ms=<ms> peak_rss_kib=<KiB>", then ends the program.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace {

constexpr double TimeoutMs = 20000;
// How often a program that dies without a window is noticed; the map itself
// wakes the watcher at once.
constexpr int PollSliceMs = 50;
// A reparenting window manager maps its frame, with the titled window one or
// two levels inside; plain Xvfb maps the titled window itself.
constexpr int SearchDepth = 3;
constexpr int StopGraceSlices = 100;

struct Watch {
    Display* display;
    std::string title;
    Atom netWmName;
};

struct Child {
    pid_t pid;
    double execMs;
};

struct Outcome {
    std::optional<double> mappedMs = std::nullopt;  // when the map was seen, if it was
    bool ended = false;                             // the program ended, and was reaped, first
};

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A window may be destroyed between its map and the reading of its name; that
// is no reason to end the watch.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The property as bytes, whatever its type: Qt writes WM_NAME as UTF8_STRING,
// which XFetchName refuses.
std::optional<std::string> TextProperty(Display* display, Window window, Atom name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (format == 8) {
        text.emplace(reinterpret_cast<const char*>(data), count);
    }
    XFree(data);
    return text;
}

bool HasTitle(const Watch& watch, Window window) {
    return TextProperty(watch.display, window, watch.netWmName) == watch.title ||
           TextProperty(watch.display, window, XA_WM_NAME) == watch.title;
}

bool HoldsTitle(const Watch& watch, Window window, int depth) {
    if (HasTitle(watch, window)) {
        return true;
    }
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (depth == 0 || !XQueryTree(watch.display, window, &root, &parent, &children, &count)) {
        return false;
    }
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        found = HoldsTitle(watch, children[i], depth - 1);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) {
        return "was killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "exited with code " + std::to_string(WEXITSTATUS(status));
}

bool ReadAll(int fd, void* buffer, std::size_t size) {
    return read(fd, buffer, size) == static_cast<ssize_t>(size);
}

// The child sends the time it is about to exec down a close-on-exec pipe, then,
// only if exec fails, its errno: end of file after the time means the program runs.
std::optional<Child> Launch(char* argv[]) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("window_watch: pipe2");
        return std::nullopt;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("window_watch: fork");
        return std::nullopt;
    }
    if (pid == 0) {
        close(fds[0]);
        const double execMs = NowMs();
        (void)!write(fds[1], &execMs, sizeof execMs);
        execvp(argv[0], argv);
        const int error = errno;
        (void)!write(fds[1], &error, sizeof error);
        _exit(127);
    }
    close(fds[1]);
    Child child{.pid = pid, .execMs = 0};
    int error = 0;
    const bool timed = ReadAll(fds[0], &child.execMs, sizeof child.execMs);
    const bool failed = ReadAll(fds[0], &error, sizeof error);
    close(fds[0]);
    if (timed && !failed) {
        return child;
    }
    std::fprintf(stderr, "window_watch: cannot run %s: %s\n", argv[0],
                 failed ? std::strerror(error) : "no word from the child");
    waitpid(pid, nullptr, 0);
    return std::nullopt;
}

// Waits for the next map of a window with the title; says on stderr why none
// came when the program ends first or the deadline passes.
Outcome WaitForMap(const Watch& watch, pid_t pid, double deadlineMs) {
    pollfd connection{.fd = ConnectionNumber(watch.display), .events = POLLIN, .revents = 0};
    for (;;) {
        while (XPending(watch.display) > 0) {
            XEvent event;
            XNextEvent(watch.display, &event);
            // Taken before the name is read: those round trips are the watcher's, not the
            // program's.
            const double seenMs = NowMs();
            if (event.type == MapNotify && HoldsTitle(watch, event.xmap.window, SearchDepth)) {
                return {.mappedMs = seenMs};
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "window_watch: the program %s before showing \"%s\"\n",
                         HowItEnded(status).c_str(), watch.title.c_str());
            return {.mappedMs = std::nullopt, .ended = true};
        }
        const double remainingMs = deadlineMs - NowMs();
        if (remainingMs <= 0) {
            std::fprintf(stderr, "window_watch: no window \"%s\" within %.0f s\n",
                         watch.title.c_str(), TimeoutMs / 1e3);
            return {};
        }
        poll(&connection, 1, std::min(PollSliceMs, static_cast<int>(remainingMs) + 1));
    }
}

std::optional<long> PeakRssKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::string key = "VmHWM:";
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, key.size(), key) == 0) {
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
        }
    }
    return std::nullopt;
}

// SIGTERM, then SIGKILL for a program that ignores it, so that one bad round
// cannot hang the whole run.
void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int slice = 0; slice < StopGraceSlices; ++slice) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        usleep(PollSliceMs * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Opens the display and listens for maps on its root before the program can
// map anything; the connection stays out of the program.
Display* OpenWatchedDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "window_watch: cannot open display \"%s\"\n", name ? name : "");
        return nullptr;
    }
    XSetErrorHandler(IgnoreXError);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    return display;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_watch <window title> <program> [args...]\n");
        return 2;
    }
    Display* display = OpenWatchedDisplay();
    if (display == nullptr) {
        return 1;
    }
    const Watch watch{.display = display,
                      .title = argv[1],
                      .netWmName = XInternAtom(display, "_NET_WM_NAME", False)};
    const std::optional<Child> child = Launch(argv + 2);
    if (!child) {
        return 1;
    }
    const Outcome outcome = WaitForMap(watch, child->pid, child->execMs + TimeoutMs);
    const std::optional<long> peak = outcome.mappedMs ? PeakRssKib(child->pid) : std::nullopt;
    if (!outcome.ended) {
        Stop(child->pid);
    }
    XCloseDisplay(display);
    if (!outcome.mappedMs) {
        return 1;
    }
    if (!peak) {
        std::fprintf(stderr, "window_watch: no VmHWM in /proc/%d/status\n", child->pid);
        return 1;
    }
    std::printf("startup_ms=%.1f peak_rss_kib=%ld\n", *outcome.mappedMs - child->execMs, *peak);
    return 0;
}
