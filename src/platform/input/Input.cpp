/*
 * Collects finger and key events between frames and turns them into one frame's touches and
 * pressed keys. The event methods only update fingers_, pendingKeys_ and the pointer; BeginFrame
 * then rebuilds the lists that the queries read. Claim, WithholdKeys and TakeKey must come after
 * BeginFrame and before game code reads input, since they narrow what that frame shows. The Input
 * functions read the one InputState held by the ServiceLocator.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Services.h"

namespace rl {

KeyCode KeyFromName(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char matters: tolower is undefined for negative char values.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower == "escape" || lower == "esc" || lower == "back") return KeyCode::Escape;
  if (lower == "backquote" || lower == "`") return KeyCode::Backquote;
  if (lower == "return" || lower == "enter") return KeyCode::Return;
  if (lower == "space") return KeyCode::Space;
  if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return static_cast<KeyCode>(lower[0]);
  return KeyCode::None;
}

void InputState::FingerDown(int fingerId, Vector2 position) {
  // A finger id that is still down (a lost release) starts over.
  std::erase_if(fingers_, [&](const Finger& f) { return f.id == fingerId && !f.lifted; });
  // Position and reported start equal; a lifted entry with the same id stays listed until its end
  // is reported.
  fingers_.push_back({fingerId, position, position});
  pointer_ = position;
}

void InputState::FingerMove(int fingerId, Vector2 position) {
  for (Finger& f : fingers_)
    if (f.id == fingerId && !f.lifted) f.position = position;
  pointer_ = position;
}

void InputState::FingerUp(int fingerId, Vector2 position) {
  for (Finger& f : fingers_)
    if (f.id == fingerId && !f.lifted) {
      // Storing the last position first lets the Ended touch carry the final movement in its
      // delta.
      f.position = position;
      f.lifted = true;
    }
  pointer_ = position;
}

void InputState::FingerCancel(int fingerId) {
  for (Finger& f : fingers_)
    if (f.id == fingerId && !f.lifted) f.lifted = f.canceled = true;
}

void InputState::KeyDown(KeyCode key) { pendingKeys_.push_back(key); }

void InputState::PointerMove(Vector2 position) { pointer_ = position; }

void InputState::BeginFrame() {
  // Fingers whose end was reported last frame are gone.
  touches_.clear();
  rawTouches_.clear();
  std::vector<Finger> next;
  for (Finger& f : fingers_) {
    Touch t{f.id, f.position, f.position - f.reported, TouchPhase::Stationary};
    if (f.began) {
      // A finger always shows its Began frame, even when it was lifted before the frame ran.
      t.phase = TouchPhase::Began;
      // Movement before the first report is dropped: down at x 10 and up at x 14 within one frame
      // gives Began at 14, then Ended at 14, both with zero delta.
      t.deltaPosition = {0, 0};
      f.began = false;
    } else if (f.lifted) {
      t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    } else {
      t.phase = f.position != f.reported ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    rawTouches_.push_back(t);
    if (!f.claimed) touches_.push_back(t);
    const bool reportedEnd = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (!reportedEnd) {
      f.reported = f.position;
      next.push_back(f);
    }
  }
  fingers_ = std::move(next);
  keysDown_ = std::move(pendingKeys_);
  // A moved-from vector has unspecified contents, so it is cleared before new keys arrive.
  pendingKeys_.clear();
  // Withholding and taking last one frame, so an overlay has to repeat them.
  keysWithheld_ = false;
  takenKeys_.clear();
}

void InputState::Claim(int fingerId) {
  for (Finger& f : fingers_)
    if (f.id == fingerId) f.claimed = true;
  // The flag above affects later frames only; this frame's touches_ is already built and is edited
  // here, while rawTouches_ keeps the finger unchanged.
  auto touch = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  if (touch == touches_.end()) return;
  // Down only this frame: the game never learns of it. Seen before: it ends for the game here.
  if (touch->phase == TouchPhase::Began) {
    touches_.erase(touch);
  } else {
    touch->phase = TouchPhase::Canceled;
    touch->deltaPosition = {0, 0};
  }
}

bool InputState::GetKeyDown(KeyCode key) const {
  return !keysWithheld_ && std::find(takenKeys_.begin(), takenKeys_.end(), key) == takenKeys_.end() && RawKeyDown(key);
}

bool InputState::RawKeyDown(KeyCode key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

namespace Input {
int touchCount() { return static_cast<int>(ServiceLocator::Get<InputState>().touches().size()); }
// The index is unchecked and must lie in 0 to touchCount() - 1. BeginFrame, or a Claim that erases
// a touch, can invalidate the reference.
const Touch& GetTouch(int index) { return ServiceLocator::Get<InputState>().touches()[static_cast<std::size_t>(index)]; }
std::span<const Touch> touches() { return ServiceLocator::Get<InputState>().touches(); }
bool GetKeyDown(KeyCode key) { return ServiceLocator::Get<InputState>().GetKeyDown(key); }
// Goes through GetKeyDown, so withheld or taken keys stay hidden here too.
bool GetDeveloperKeyDown(KeyCode key) {
  const InputState& input = ServiceLocator::Get<InputState>();
  return input.developerKeysAllowed() && input.GetKeyDown(key);
}
}  // namespace Input

}  // namespace rl
