// Touches, keys and the screen size of the current frame. A mouse press, drag and release
// arrives as one touch; a touch that goes down and up within one frame is still reported
// as began in one frame and ended in a later one.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/conventions.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       // pixels from the bottom-left corner
    Vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { A, S, D, R, Space, Escape, Return, Left, Right, Up, Down, Other };

// What a platform or a script feeds into the input, in the order it happened.
struct RawPointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Down;
    int id = 0;
    Vec2 position{0.0f};
};

// A source of input that the runtime polls once per frame, before the frame's steps.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Called at the start of frame `frame` (0-based): push what happened since the last poll.
    virtual void Poll(int frame, std::vector<RawPointerEvent>& pointers, std::vector<Key>& keysDown) = 0;
};

class Input {
public:
    static int TouchCount();
    // Touch `index` of this frame (index 0 is the first finger down).
    static Touch GetTouch(int index);
    static bool GetKeyDown(Key key);

    static void AddSource(std::shared_ptr<InputSource> source);
    static void RemoveSource(const std::shared_ptr<InputSource>& source);
};

class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

// Replays touches from text, one per line: `frame x y phase`, phase one of began, moved,
// stationary, ended, cancelled; x and y in pixels from the bottom-left. Lines starting with
// '#' and blank lines are skipped.
class ScriptedTouches : public InputSource {
public:
    struct Line {
        int frame;
        Vec2 position;
        TouchPhase phase;
    };
    // Parses the script; on a bad line returns null and says which line in `error`.
    static std::shared_ptr<ScriptedTouches> Parse(const std::string& text, std::string& error);
    static std::shared_ptr<ScriptedTouches> Load(const std::string& path, std::string& error);
    void Poll(int frame, std::vector<RawPointerEvent>& pointers, std::vector<Key>& keysDown) override;
    const std::vector<Line>& Lines() const { return m_Lines; }

private:
    std::vector<Line> m_Lines;
    std::size_t m_Next = 0;
};

}  // namespace engine
