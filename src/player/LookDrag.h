#pragma once
// How far a drag turns the look. The finger's travel is measured on the 1024 × 768 reference
// canvas, so a phone's pixel density does not speed the aim up, and each frame's travel counts
// as a sixtieth of a second of turning, so the view follows the finger whatever the frame rate.
// The player's look speed (the "LookSpeed" setting) scales it on both axes, zoomed or not.

namespace look {

// The frame length a look's sensitivity was tuned at: a turn of sensitivity × drag × this.
inline constexpr float kDragFrameSeconds = 1.0f / 60;

// Degrees a GUI pixel of drag turns a look of sensitivity 1 in this frame. The time scale still
// holds the view while the hunt is paused and slows it with the kill camera.
float DegreesPerDragPixel();

}  // namespace look
