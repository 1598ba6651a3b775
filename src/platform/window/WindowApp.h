#pragma once
// The window's loop: events in, one engine frame, the painter and the console overlay drawn,
// the frame shown, at the display's rate (or Time::targetFrameRate()). The desktop paces the
// frames itself; the browser build hands the same frame to the page, which calls it once per
// display refresh. The 3D view
// (the scene's cameras) is drawn inside the engine's frame, before the GUI.

#include <functional>
#include <string>

namespace rl {

class Console;
class Engine;

struct WindowOptions {
  int width = 1024, height = 768;   // the window's size at opening (it can be resized)
  bool showConsoleAtStart = false;  // open with the console overlay shown

  // Measuring. The run ends after the last frame asked for, with status 0 (or the script's).
  // With a console script the frames are counted from the script's end (it sets the scene
  // up); a script that fails ends the run at once with its status. benchFrames counts when
  // both are set.
  int frames = 0;                   // > 0: run exactly this many frames, then end
  std::string screenshot;           // with frames or benchFrames: a PNG of the last frame, written here
  int benchFrames = 0;              // > 0: that many frames as fast as they go (no limiter, no vsync),
                                    // then one line on standard output: "bench: N frames at WxH,
                                    // median X ms, mean Y ms, p95 Z ms (F fps)"

  // While QualityAutomatic() the window measures its first 3D frames and sets QualityTier()
  // (QualityChooser); once it has chosen, automatic choice ends and this hears the tier (to keep).
  std::function<void(int tier)> qualityChosen;

  // The browser: RunWindow hands the frames to the page's loop and never returns (main's stack
  // is kept for the frames); this is called with the run's status when the run ends, in place
  // of the code after RunWindow. Unused on the desktop.
  std::function<void(int status)> ended;
};

// Running
// Runs the started engine in a window until the window closes or the game quits; returns 0.
// A console that holds a script as the window opens (main's --exec FILE) ends the run when the
// script is over (or the window closes), returning the console's exit code. Without a display (or OpenGL 3.3) prints
// "no display: ..." on standard error and returns 1; a screenshot that cannot be written
// prints why on standard error and returns 1.
int RunWindow(Engine& engine, Console& console, const WindowOptions& options);

}  // namespace rl
