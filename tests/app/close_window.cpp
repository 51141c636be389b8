// `x11-close-window TITLE`: asks the X server's window named TITLE to close, as a window
// manager's close button does (a WM_PROTOCOLS message with WM_DELETE_WINDOW), so a test can
// close a real window on a server with no window manager (Xvfb). Exits 0 once the request is
// sent, 1 when no such window is mapped or there is no server.
#include <X11/Xlib.h>

#include <cstring>
#include <iostream>
#include <string>

namespace {

Window FindByName(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        const bool match = title == name;
        XFree(name);
        if (match) {
            return window;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            found = FindByName(display, children[i], title);
        }
        if (children != nullptr) {
            XFree(children);
        }
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: x11-close-window TITLE\n";
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "x11-close-window: cannot open the display\n";
        return 1;
    }
    const Window window = FindByName(display, DefaultRootWindow(display), argv[1]);
    if (window == 0) {
        std::cerr << "x11-close-window: no window named '" << argv[1] << "'\n";
        XCloseDisplay(display);
        return 1;
    }
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return 0;
}
