// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// Start-up of the real program beside a bare Qt window with one label, timed by the X server's
// own events: from fork to the MapNotify of the program's top-level window, and to the first
// damage of that window (its first paint reaching the server); and the child's peak resident
// memory (wait4's ru_maxrss). The two programs run alternately, game first in one round and
// bare first in the next; it prints the medians and spread of each, and the game's ratio to the
// bare window both of the medians and round by round.
//
//   startup_bench [--runs N] [--settle-ms N] [--display :N] [--game PATH] [--bare PATH]
//
// Without --display it starts a private Xvfb of its own. The server must have no window
// manager: the top-level window is then a child of the root, and is mapped by its program. Each
// child runs for --settle-ms after its first paint (500 unless told), so that its peak memory
// counts what it does right after that paint, and is then ended with SIGTERM.

#include "measure.h"
#include "options.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using zorvat::bench::Clock;
using zorvat::bench::milliseconds;
using zorvat::bench::percentile;

namespace {

struct Options {
    int runs = 20;
    int settleMs = 500;
    std::string display;
    std::string game = ZORVAT_GAME;
    std::string bare = ZORVAT_BARE_LABEL;
};

Options parse(int argc, char** argv) {
    Options o;
    zorvat::bench::OptionParser()
        .number("--runs", o.runs, 1)
        .number("--settle-ms", o.settleMs)
        .text("--display", o.display)
        .text("--game", o.game)
        .text("--bare", o.bare)
        .readOrExit(argc, argv);
    return o;
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// A private Xvfb: it picks a free display itself and writes its number once it accepts
// connections.
class PrivateServer {
public:
    PrivateServer() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[32] = {};
        std::size_t got = 0;
        while (got < sizeof number - 1) {
            const ssize_t n = read(fds[0], number + got, sizeof number - 1 - got);
            if (n <= 0 || std::memchr(number, '\n', got + std::size_t(n)) != nullptr) {
                got += n > 0 ? std::size_t(n) : 0;
                break;
            }
            got += std::size_t(n);
        }
        close(fds[0]);
        if (got > 0) {
            display_ = ":" + std::to_string(std::atoi(number));
        }
    }
    ~PrivateServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Windows of a child that ended are gone before the bench's requests about them arrive.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

struct Run {
    double mapMs = 0;
    double damageMs = 0;
    double peakRssMiB = 0;
    double cpuMs = 0; // user plus system, up to its end
    int width = 0;
    int height = 0;
};

class Starter {
public:
    Starter(Display* display, std::string displayName, int damageEvents)
        : display_(display), displayName_(std::move(displayName)), damageEvents_(damageEvents),
          root_(DefaultRootWindow(display)), pidAtom_(XInternAtom(display, "_NET_WM_PID", False)) {
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XSync(display_, False);
        // The children must not inherit the connection.
        fcntl(ConnectionNumber(display_), F_SETFD, FD_CLOEXEC);
    }

    std::optional<Run> start(const std::vector<std::string>& command, int settleMs) {
        discardEvents();
        const auto forked = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            exec(command);
        }
        if (pid < 0) {
            return std::nullopt;
        }
        std::optional<Run> run = watch(pid, forked, settleMs);
        kill(pid, SIGTERM);
        int status = 0;
        rusage usage{};
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        for (const Damage damage : damages_) {
            XDamageDestroy(display_, damage);
        }
        damages_.clear();
        XSync(display_, False);
        if (run) {
            run->peakRssMiB = double(usage.ru_maxrss) / 1024.0;
            const auto ms = [](const timeval& t) {
                return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
            };
            run->cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
        }
        return run;
    }

private:
    [[noreturn]] void exec(const std::vector<std::string>& command) const {
        setenv("DISPLAY", displayName_.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> args;
        args.reserve(command.size() + 1);
        for (const std::string& a : command) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }

    void discardEvents() {
        XSync(display_, False);
        XEvent event;
        while (XPending(display_) > 0) {
            XNextEvent(display_, &event);
        }
    }

    bool ownedBy(Window window, pid_t pid) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool read = XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL,
                                             &type, &format, &count, &after, &data) == Success;
        bool owned = false;
        if (read && data != nullptr && format == 32 && count == 1) {
            owned = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
        }
        if (data != nullptr) {
            XFree(data);
        }
        return owned;
    }

    // What one start has shown so far.
    struct Watch {
        pid_t pid;
        Clock::time_point forked;
        Run run;
        Window mapped = None;
        std::optional<Clock::time_point> painted;
    };

    void handle(const XEvent& event, Watch& w) {
        const auto now = Clock::now();
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect &&
            event.xcreatewindow.parent == root_) {
            // Made before the window can be drawn on, so that no paint is missed.
            damages_.push_back(
                XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty));
            XFlush(display_);
        } else if (event.type == MapNotify && w.mapped == None && !event.xmap.override_redirect &&
                   event.xmap.event == root_) {
            w.run.mapMs = milliseconds(now - w.forked);
            if (ownedBy(event.xmap.window, w.pid)) {
                w.mapped = event.xmap.window;
                XWindowAttributes attributes{};
                XGetWindowAttributes(display_, w.mapped, &attributes);
                w.run.width = attributes.width;
                w.run.height = attributes.height;
            }
        } else if (event.type == damageEvents_ + XDamageNotify && w.mapped != None && !w.painted &&
                   reinterpret_cast<const XDamageNotifyEvent&>(event).drawable == w.mapped) {
            w.run.damageMs = milliseconds(now - w.forked);
            w.painted = now;
        }
    }

    // Until the first damage of the child's mapped top-level window, then settleMs more.
    std::optional<Run> watch(pid_t pid, Clock::time_point forked, int settleMs) {
        constexpr auto kGiveUp = std::chrono::seconds(20);
        Watch w{pid, forked, {}, None, std::nullopt};
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                handle(event, w);
            }
            const auto now = Clock::now();
            const auto limit =
                w.painted ? *w.painted + std::chrono::milliseconds(settleMs) : forked + kGiveUp;
            if (w.painted && now >= limit) {
                return w.run;
            }
            if (now >= limit || waitpid(pid, nullptr, WNOHANG) == pid) {
                return std::nullopt;
            }
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(limit - now).count();
            poll(&connection, 1, static_cast<int>(std::min<long long>(left, 50)));
        }
    }

    Display* display_;
    std::string displayName_;
    int damageEvents_;
    Window root_;
    Atom pidAtom_;
    std::vector<Damage> damages_;
};

struct Series {
    std::vector<double> map, damage, rss, cpu;

    void add(const Run& r) {
        map.push_back(r.mapMs);
        damage.push_back(r.damageMs);
        rss.push_back(r.peakRssMiB);
        cpu.push_back(r.cpuMs);
    }
};

void printSpread(const char* what, const std::vector<double>& v, const char* unit) {
    std::printf("  %-26s median %7.2f %s  (min %.2f, p25 %.2f, p75 %.2f, max %.2f)\n", what,
                percentile(v, 0.5), unit, percentile(v, 0), percentile(v, 0.25),
                percentile(v, 0.75), percentile(v, 1));
}

void printSeries(const char* name, const Series& s) {
    std::printf("%s, %zu runs:\n", name, s.map.size());
    printSpread("fork to MapNotify", s.map, "ms");
    printSpread("fork to first damage", s.damage, "ms");
    printSpread("peak RSS", s.rss, "MiB");
    printSpread("processor to its end", s.cpu, "ms");
}

// The X display to start the programs on, with its DAMAGE extension's first event number; null
// when there is none, with the reason said.
Display* openDisplay(const std::string& name, int& damageEvents) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the X display \"%s\"\n", name.c_str());
        return nullptr;
    }
    int damageErrors = 0;
    if (!XDamageQueryExtension(display, &damageEvents, &damageErrors)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        XCloseDisplay(display);
        return nullptr;
    }
    XSetErrorHandler(ignoreErrors);
    return display;
}

// One run of each, not counted: the files both read come into the page cache, and the game's
// run gives the bare window its size. The bare window's command line, or none when either
// program showed no window.
std::optional<std::vector<std::string>> warmUp(Starter& starter, const Options& options) {
    const std::optional<Run> first = starter.start({options.game}, options.settleMs);
    if (!first) {
        std::fprintf(stderr, "the game's window was not mapped and painted: %s\n",
                     options.game.c_str());
        return std::nullopt;
    }
    std::vector<std::string> bare = {options.bare, std::to_string(first->width),
                                     std::to_string(first->height)};
    if (!starter.start(bare, options.settleMs)) {
        std::fprintf(stderr, "the bare window was not mapped and painted: %s\n",
                     options.bare.c_str());
        return std::nullopt;
    }
    std::printf("window %d x %d; %d runs each, %d ms after the first paint\n", first->width,
                first->height, options.runs, options.settleMs);
    return bare;
}

struct Rounds {
    Series game, bare;
    // Each round's game over the bare window beside it: what load came and went touches both.
    std::vector<double> mapRatios, damageRatios;
    int failed = 0;
};

// The two programs alternately, game first in one round and bare first in the next.
Rounds startInTurn(Starter& starter, const Options& options,
                   const std::vector<std::string>& bareCommand) {
    Rounds r;
    for (int i = 0; i < options.runs; ++i) {
        std::optional<Run> g, b;
        if (i % 2 == 0) {
            g = starter.start({options.game}, options.settleMs);
            b = starter.start(bareCommand, options.settleMs);
        } else {
            b = starter.start(bareCommand, options.settleMs);
            g = starter.start({options.game}, options.settleMs);
        }
        g ? r.game.add(*g) : void(++r.failed);
        b ? r.bare.add(*b) : void(++r.failed);
        if (g && b) {
            r.mapRatios.push_back(g->mapMs / b->mapMs);
            r.damageRatios.push_back(g->damageMs / b->damageMs);
        }
    }
    return r;
}

void printRatios(const Rounds& r) {
    if (r.game.map.empty() || r.bare.map.empty()) {
        return;
    }
    const auto ratio = [](const std::vector<double>& a, const std::vector<double>& b) {
        return percentile(a, 0.5) / percentile(b, 0.5);
    };
    std::printf("game to bare, medians: MapNotify %.2fx, first damage %.2fx, processor "
                "%.2fx, peak RSS %+.2f MiB\n",
                ratio(r.game.map, r.bare.map), ratio(r.game.damage, r.bare.damage),
                ratio(r.game.cpu, r.bare.cpu),
                percentile(r.game.rss, 0.5) - percentile(r.bare.rss, 0.5));
    std::printf("game to bare, round by round: MapNotify %.2fx (p25 %.2f, p75 %.2f), first "
                "damage %.2fx (p25 %.2f, p75 %.2f)\n",
                percentile(r.mapRatios, 0.5), percentile(r.mapRatios, 0.25),
                percentile(r.mapRatios, 0.75), percentile(r.damageRatios, 0.5),
                percentile(r.damageRatios, 0.25), percentile(r.damageRatios, 0.75));
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    std::optional<PrivateServer> server;
    const std::string displayName =
        options.display.empty() ? server.emplace().display() : options.display;
    int damageEvents = 0;
    Display* display = openDisplay(displayName, damageEvents);
    if (display == nullptr) {
        return 1;
    }
    Starter starter(display, displayName, damageEvents);

    std::printf("display %s; load average %s\n", displayName.c_str(), loadAverage().c_str());
    const std::optional<std::vector<std::string>> bareCommand = warmUp(starter, options);
    if (!bareCommand) {
        return 1;
    }
    const Rounds rounds = startInTurn(starter, options, *bareCommand);
    XCloseDisplay(display);

    printSeries("game", rounds.game);
    printSeries("bare window with one label", rounds.bare);
    printRatios(rounds);
    if (rounds.failed > 0) {
        std::printf("%d runs did not map and paint a window\n", rounds.failed);
    }
    std::printf("load average %s\n", loadAverage().c_str());
    return rounds.failed > 0 ? 1 : 0;
}
