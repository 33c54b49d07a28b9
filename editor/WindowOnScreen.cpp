#include "editor/WindowOnScreen.h"

#if JUCE_LINUX || JUCE_BSD
 #include <X11/Xlib.h>

/** The framework's own connection is not reachable from outside it. */
struct WindowOnScreen::ServerConnection
{
    ServerConnection() : display (XOpenDisplay (nullptr)) {}
    ~ServerConnection() { if (display != nullptr) XCloseDisplay (display); }

    ServerConnection (const ServerConnection&) = delete;
    ServerConnection& operator= (const ServerConnection&) = delete;

    Display* const display;
};

WindowOnScreen::WindowOnScreen() = default;
WindowOnScreen::~WindowOnScreen() = default;

bool WindowOnScreen::isOnScreen (const juce::ComponentPeer& peer) const
{
    if (connection->display == nullptr)
        return true;

    // IsViewable: mapped, and so is every window it is inside. A window the server does not
    // answer for is taken to be on the screen, as everywhere else.
    XWindowAttributes attributes {};
    return XGetWindowAttributes (connection->display, (Window) peer.getNativeHandle(), &attributes) == 0
           || attributes.map_state == IsViewable;
}
#else
WindowOnScreen::WindowOnScreen() = default;
WindowOnScreen::~WindowOnScreen() = default;

bool WindowOnScreen::isOnScreen (const juce::ComponentPeer&) const
{
    return true;
}
#endif
