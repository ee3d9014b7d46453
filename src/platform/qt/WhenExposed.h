#pragma once
// Work that can wait until a window is on the screen. The window manager shows a window only
// once the request to map it has left the process, and a long first turn of the event loop
// holds that request back.
#include <functional>

class QWidget;

// Runs `job` once: in the event loop's turn after the shown `window` was first exposed, or
// after `latestMs` if it is not exposed by then (a window that starts minimised).
void RunWhenExposed(QWidget& window, std::function<void()> job, int latestMs);
