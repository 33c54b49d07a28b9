#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Tells whether an editor's window is on the screen. A host may hide an editor's window and
    show it again later, keeping the editor; on Linux, where the editor's window is embedded in
    the host's, the framework tells the editor nothing of that, and this asks the X server
    whether the window and every window around it are mapped, through a connection that the
    open editors share and the last one closes. Elsewhere a peer is taken to be on the screen.
    Message thread only. */
class WindowOnScreen
{
public:
    WindowOnScreen();
    ~WindowOnScreen();

    bool isOnScreen (const juce::ComponentPeer&) const;

private:
   #if JUCE_LINUX || JUCE_BSD
    struct ServerConnection;
    juce::SharedResourcePointer<ServerConnection> connection;
   #endif
};
