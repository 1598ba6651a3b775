#pragma once
// The desktop window's loop: events in, one engine frame, the painter and the console overlay
// drawn, the frame shown, at the display's rate (or Time::targetFrameRate()).

namespace rl {

class Console;
class Engine;

struct WindowOptions {
  int width = 1024, height = 768;   // the window's size at opening (it can be resized)
  bool showConsoleAtStart = false;  // open with the console overlay shown
};

// Running
// Runs the started engine in a window until the window closes or the game quits; returns 0.
// A console that holds a script as the window opens (main's --exec FILE) ends the run when the
// script is over (or the window closes), returning the console's exit code. Without a display (or OpenGL 3.3) prints
// "no display: ..." on standard error and returns 1.
int RunWindow(Engine& engine, Console& console, const WindowOptions& options);

}  // namespace rl
