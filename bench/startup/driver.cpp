// zor-startup-driver: starts one program on the X display and measures the
// time from process start until its window shows the world map, and the
// process's peak memory.
//
//   zor-startup-driver --world FILE [--scale N [--enlarge]] [--cwd DIR] [--settle MS] [--timeout MS] --
//   PROGRAM [ARGS...]
//
// Prints "<milliseconds> <peak resident kB> <CPU milliseconds>" on success: the
// wall time and the CPU time (user and system) the program took until the map
// showed, and its peak memory. The window counts as
// painted when a 16 x 16 patch of the map's top-left corner appears near the
// top-left corner of the first large top-level window the program maps; no
// hook in the measured program is needed, and both programs of the benchmark
// are measured the same way. With --scale N the program runs at N device
// pixels per point and FILE is the map's picture of N times the size: the
// patch is looked for N times as far in, so the map counts as painted once
// it shows at the screen's full resolution. With --scale N --enlarge, FILE is
// the normal picture, enlarged N times smoothly for the patch: the map counts
// as painted once it shows at all, drawn larger from the normal picture.

#include "worldmap/JpegImage.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Patch = 16;
constexpr int PatchAt = 8;  // map coordinates of the patch's top-left corner
constexpr int SearchW = 48; // the part of the window searched for the patch
constexpr int SearchH = 140;
// Per colour channel: decoders may widen the colour planes differently
// (smoothly or by repeating samples), a few steps apart on a dark map.
constexpr int Tolerance = 12;

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "zor-startup-driver: %s\n", why.c_str());
    std::exit(2);
}

struct Options {
    std::string world;
    std::string cwd;
    int scale = 1;
    bool enlarge = false;
    int settleMs = 1000;
    int timeoutMs = 30000;
    std::vector<char*> program;
};

Options parse(int argc, char* argv[])
{
    Options o;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--enlarge") {
            o.enlarge = true;
            continue;
        }
        if (i + 1 >= argc) fail("missing value for " + a);
        if (a == "--world")
            o.world = argv[++i];
        else if (a == "--scale")
            o.scale = std::max(1, std::atoi(argv[++i]));
        else if (a == "--cwd")
            o.cwd = argv[++i];
        else if (a == "--settle")
            o.settleMs = std::atoi(argv[++i]);
        else if (a == "--timeout")
            o.timeoutMs = std::atoi(argv[++i]);
        else
            fail("unknown option " + a);
    }
    for (; i < argc; ++i)
        o.program.push_back(argv[i]);
    o.program.push_back(nullptr);
    if (o.world.empty() || o.program.size() < 2) fail("usage: --world FILE [--cwd DIR] -- PROGRAM [ARGS...]");
    return o;
}

// CPU time (user and system) the process has used so far, in milliseconds:
// from its CPU clock, to the nanosecond, with every thread it has run; or,
// where that clock cannot be read, from /proc in clock ticks (10 ms).
double cpuMs(pid_t pid)
{
    clockid_t clock;
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &used) == 0)
        return used.tv_sec * 1000.0 + used.tv_nsec / 1.0e6;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto end = text.rfind(')'); // the command name may hold blanks
    if (end == std::string::npos) return -1;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atol(field.c_str());
        if (i == 15) stime = std::atol(field.c_str());
    }
    return 1000.0 * double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

long peakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

bool nearColour(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = int((a >> shift) & 0xff) - int((b >> shift) & 0xff);
        if (d > Tolerance || d < -Tolerance) return false;
    }
    return true;
}

// True when the patch shows anywhere in the w x h pixels (32 bits each).
bool containsPatch(const uint32_t* pixels, int w, int h, const std::vector<uint32_t>& patch)
{
    for (int dy = 0; dy + Patch <= h; ++dy)
        for (int dx = 0; dx + Patch <= w; ++dx) {
            bool same = true;
            for (int y = 0; y < Patch && same; ++y)
                for (int x = 0; x < Patch && same; ++x)
                    same = nearColour(pixels[(dy + y) * w + dx + x], patch[y * Patch + x]);
            if (same) return true;
        }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    const Options options = parse(argc, argv);
    zor::DecodedPicture world = zor::loadJpeg(QString::fromLocal8Bit(options.world.c_str()));
    if (!world.ok()) fail(world.error.toStdString());
    if (options.enlarge) {
        // Enlarged as a painter on a screen of that scale draws it.
        QImage enlarged(world.image.size() * options.scale, QImage::Format_RGB32);
        enlarged.setDevicePixelRatio(options.scale);
        QPainter painter(&enlarged);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(world.image.size())), world.image,
                          QRectF(QPointF(0, 0), QSizeF(world.image.size())));
        painter.end();
        world.image = enlarged;
    }
    std::vector<uint32_t> patch;
    for (int y = 0; y < Patch; ++y)
        for (int x = 0; x < Patch; ++x)
            patch.push_back(world.image.pixel(PatchAt * options.scale + x, PatchAt * options.scale + y) &
                            0xffffff);

    int screenNumber = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x)) fail("cannot reach the X display");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) fail("fork failed");
    if (pid == 0) {
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
        execv(options.program[0], options.program.data());
        _exit(127);
    }
    const auto deadline = start + std::chrono::milliseconds(options.timeoutMs);
    auto stop = [&](const std::string& why) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        fail(why);
    };

    // The first large top-level window the program maps.
    xcb_window_t window = XCB_NONE;
    int width = 0, height = 0;
    while (window == XCB_NONE) {
        if (Clock::now() > deadline) stop("no window was mapped in time");
        if (waitpid(pid, nullptr, WNOHANG) == pid) fail("the program ended before it showed a window");
        std::unique_ptr<xcb_generic_event_t, decltype(&free)> event(xcb_poll_for_event(x), &free);
        if (!event) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            continue;
        }
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
        if (map->override_redirect) continue;
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
            xcb_get_geometry_reply(x, xcb_get_geometry(x, map->window), nullptr), &free);
        if (geometry && geometry->width >= 400 && geometry->height >= 300) {
            window = map->window;
            width = std::min<int>(geometry->width, SearchW * options.scale);
            height = std::min<int>(geometry->height, SearchH * options.scale);
        }
    }

    // Poll its pixels until the map shows.
    for (;;) {
        if (Clock::now() > deadline) stop("the map was not painted in time");
        std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> image(
            xcb_get_image_reply(x,
                                xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, uint16_t(width),
                                              uint16_t(height), ~0u),
                                nullptr),
            &free);
        if (image && xcb_get_image_data_length(image.get()) == width * height * 4 &&
            containsPatch(reinterpret_cast<const uint32_t*>(xcb_get_image_data(image.get())), width, height,
                          patch))
            break;
        if (waitpid(pid, nullptr, WNOHANG) == pid) fail("the program ended before it painted the map");
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double cpu = cpuMs(pid);

    // What the program does right after its first paint counts towards its
    // peak memory too.
    std::this_thread::sleep_for(std::chrono::milliseconds(options.settleMs));
    const long kb = peakResidentKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    if (kb < 0) fail("cannot read the program's peak memory");
    std::printf("%.1f %ld %.1f\n", ms, kb, cpu);
    return 0;
}
