// Reads a window's pixels as the X server holds them, through shared memory, as fast as the
// benchmark needs; bench/startup.py drives it. The window is the top-level client of that title.
//
//   window_poller wait TITLE PICTURE TIMEOUT_MS
//       prints "ready", then waits for the window to show exactly PICTURE (raw 32-bit pixels) and
//       prints the monotonic clock (CLOCK_MONOTONIC, in seconds) of the first poll that saw it
//   window_poller settle TITLE PICTURE QUIET_MS
//       waits for the window to stay the same for QUIET_MS and writes what it shows to PICTURE
//   window_poller click TITLE X Y PICTURE TIMEOUT_MS
//       presses the first button at (X, Y) of the window, waits for the press to show, releases
//       it and prints the milliseconds from the release to the first poll that saw PICTURE;
//       PICTURE "-" waits for the window to stay the same for 1 s instead and writes nothing
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "window_poller: %s\n", message.c_str());
    std::exit(1);
}

// The viewable window of that name under the root, searched depth first.
std::optional<Window> FindWindow(Display* display, Window parent, const std::string& title) {
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &parentOfParent, &children, &count) == 0) return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (title == name && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable)
                found = children[i];
            XFree(name);
        }
        if (!found) found = FindWindow(display, children[i], title);
    }
    if (children != nullptr) XFree(children);
    return found;
}

// A shared-memory image of one window's client area.
class TWindowImage {
public:
    TWindowImage(Display* display, Window window) : display_(display), window_(window) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) == 0) Fail("the window went away");
        image_ = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                                 &segment_, static_cast<unsigned>(attributes.width),
                                 static_cast<unsigned>(attributes.height));
        if (image_ == nullptr) Fail("no shared-memory image");
        segment_.shmid = shmget(IPC_PRIVATE, Bytes(), IPC_CREAT | 0600);
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        segment_.readOnly = False;
        XShmAttach(display, &segment_);
        XSync(display, False);
        shmctl(segment_.shmid, IPC_RMID, nullptr);
    }
    ~TWindowImage() {
        XShmDetach(display_, &segment_);
        XDestroyImage(image_);
        shmdt(segment_.shmaddr);
    }
    TWindowImage(const TWindowImage&) = delete;
    TWindowImage& operator=(const TWindowImage&) = delete;

    std::size_t Bytes() const { return static_cast<std::size_t>(image_->bytes_per_line) * image_->height; }
    const char* Data() const { return image_->data; }

    // Reads the window's pixels; false once the window is gone.
    bool Read() { return XShmGetImage(display_, window_, image_, 0, 0, AllPlanes) != 0; }
    bool Shows(const std::vector<char>& picture) const {
        return picture.size() == Bytes() && std::memcmp(picture.data(), Data(), Bytes()) == 0;
    }

private:
    Display* display_;
    Window window_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
};

std::vector<char> ReadFile(const std::string& path) {
    std::ifstream input(path, std::ios::binary);
    if (!input) Fail("cannot read " + path);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

void Pause() { usleep(250); }

// Polls until the window shows the picture; the clock of that poll, or nothing at the deadline.
std::optional<double> WaitFor(TWindowImage& image, const std::vector<char>& picture, double deadline) {
    while (Now() < deadline) {
        if (!image.Read()) Fail("the window went away");
        const double seen = Now();
        if (image.Shows(picture)) return seen;
        Pause();
    }
    return std::nullopt;
}

// Polls until the window has shown the same pixels for that long; returns them.
std::vector<char> Settle(TWindowImage& image, double quietSeconds) {
    std::vector<char> last;
    double since = Now();
    for (;;) {
        if (!image.Read()) Fail("the window went away");
        if (!image.Shows(last)) {
            last.assign(image.Data(), image.Data() + image.Bytes());
            since = Now();
        } else if (Now() - since >= quietSeconds) {
            return last;
        }
        usleep(2000);
    }
}

Window WaitForWindow(Display* display, const std::string& title, double deadline) {
    for (;;) {
        if (auto window = FindWindow(display, DefaultRootWindow(display), title)) return *window;
        if (Now() >= deadline) Fail("no window '" + title + "'");
        Pause();
    }
}

void WriteFile(const std::string& path, const std::vector<char>& data) {
    std::ofstream output(path, std::ios::binary);
    output.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!output) Fail("cannot write " + path);
}

int Click(Display* display, const std::string& title, int x, int y, const std::string& picturePath, double timeout) {
    const Window window = WaitForWindow(display, title, Now() + timeout);
    Window child = 0;
    int screenX = 0;
    int screenY = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &screenX, &screenY, &child);
    TWindowImage image(display, window);
    XTestFakeMotionEvent(display, DefaultScreen(display), screenX, screenY, CurrentTime);
    XSync(display, False);
    Settle(image, 0.2);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    Settle(image, 0.2);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    const double released = Now();
    if (picturePath == "-") {
        Settle(image, 1.0);
        return 0;
    }
    const auto shown = WaitFor(image, ReadFile(picturePath), released + timeout);
    if (!shown) Fail("the picture did not show within the time");
    std::printf("%.3f\n", (*shown - released) * 1000.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) Fail("cannot open the display");
    int major = 0;
    int minor = 0;
    Bool pixmaps = False;
    if (!XShmQueryVersion(display, &major, &minor, &pixmaps)) Fail("the X server has no MIT-SHM");
    if (args.size() == 4 && args[0] == "wait") {
        const std::vector<char> picture = ReadFile(args[2]);
        std::printf("ready\n");
        std::fflush(stdout);
        const double deadline = Now() + std::atof(args[3].c_str()) / 1000.0;
        TWindowImage image(display, WaitForWindow(display, args[1], deadline));
        const auto shown = WaitFor(image, picture, deadline);
        if (!shown) Fail("the window did not show the picture within the time");
        std::printf("%.6f\n", *shown);
        return 0;
    }
    if (args.size() == 4 && args[0] == "settle") {
        TWindowImage image(display, WaitForWindow(display, args[1], Now() + 60));
        WriteFile(args[2], Settle(image, std::atof(args[3].c_str()) / 1000.0));
        return 0;
    }
    if (args.size() == 6 && args[0] == "click") {
        return Click(display, args[1], std::atoi(args[2].c_str()), std::atoi(args[3].c_str()), args[4],
                     std::atof(args[5].c_str()) / 1000.0);
    }
    Fail("usage: window_poller wait TITLE PICTURE TIMEOUT_MS | settle TITLE PICTURE QUIET_MS | "
         "click TITLE X Y PICTURE TIMEOUT_MS");
}
