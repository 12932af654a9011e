/*
 * Turns the raw pointer events and keys pushed by the registered sources into one list of touches
 * per frame, and answers queries from it. Everything shared lives in the current Runtime's Impl:
 * sources, pending events, tracked touches, the reported list, keys and screen size. UpdateInput
 * has to run once per frame before the queries are read, since they return what its last run left
 * there. ScriptedTouches is one such source, which parses text into lines sorted by frame and
 * feeds them in as the frames come.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <sstream>

#include "engine/core/detail/runtime_impl.h"
#include "engine/core/text_file.h"

namespace engine {

int Input::TouchCount() { return static_cast<int>(Runtime::Current().GetImpl().touches.size()); }

// An index out of range gives a default Touch, whose phase is Began and finger 0, so loop up to
// TouchCount() rather than testing the result.
Touch Input::GetTouch(int index) {
    auto& t = Runtime::Current().GetImpl().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<std::size_t>(index)];
}

bool Input::GetKeyDown(Key key) {
    auto& k = Runtime::Current().GetImpl().keysDown;
    return std::find(k.begin(), k.end(), key) != k.end();
}

void Input::AddSource(std::shared_ptr<InputSource> source) {
    Runtime::Current().GetImpl().sources.push_back(std::move(source));
}

void Input::RemoveSource(const std::shared_ptr<InputSource>& source) {
    auto& v = Runtime::Current().GetImpl().sources;
    v.erase(std::remove(v.begin(), v.end(), source), v.end());
}

int Screen::Width() { return Runtime::Current().GetImpl().screenWidth; }
int Screen::Height() { return Runtime::Current().GetImpl().screenHeight; }
// Sizes below 1 become 1, so 0 x 600 is stored as 1 x 600 and a division by width or height cannot
// hit zero.
void Screen::SetSize(int width, int height) {
    auto& s = Runtime::Current().GetImpl();
    s.screenWidth = width > 0 ? width : 1;
    s.screenHeight = height > 0 ? height : 1;
}

void Runtime::Impl::UpdateInput() {
    keysDown.clear();
    // Polls a copy of the list: a source may add or remove sources from inside Poll without
    // breaking the loop, and the copied pointers keep each one alive until it ends.
    for (auto& src : std::vector<std::shared_ptr<InputSource>>(sources)) src->Poll(frameCount, pendingPointers, keysDown);

    // Touches that ended last frame are gone now.
    std::erase_if(tracked, [](const TrackedTouch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Whatever is still tracked here was reported in an earlier frame; touches added below start
    // with false, which marks their first frame.
    for (auto& t : tracked) t.reportedBegan = true;

    // Each touch changes phase at most once a frame: an up that follows a down of the same
    // frame waits for the next frame, with everything after it for that finger.
    std::vector<RawPointerEvent> deferred;
    std::vector<int> deferredIds;
    auto find = [&](int id) {
        return std::find_if(tracked.begin(), tracked.end(), [id](const TrackedTouch& t) { return t.id == id; });
    };
    for (const RawPointerEvent& e : pendingPointers) {
        if (std::find(deferredIds.begin(), deferredIds.end(), e.id) != deferredIds.end()) {
            deferred.push_back(e);
            continue;
        }
        auto it = find(e.id);
        switch (e.type) {
            case RawPointerEvent::Type::Down:
                if (it == tracked.end())
                    tracked.push_back({e.id, e.position, e.position, TouchPhase::Began, false, false, false});
                else
                    it->position = e.position;
                break;
            case RawPointerEvent::Type::Move:
                if (it != tracked.end()) it->position = e.position;
                break;
            case RawPointerEvent::Type::Up:
            case RawPointerEvent::Type::Cancel:
                // An up or cancel for a finger that is not tracked is dropped.
                if (it == tracked.end()) break;
                if (!it->reportedBegan) {
                    deferred.push_back(e);
                    deferredIds.push_back(e.id);
                    break;
                }
                it->position = e.position;
                it->phase = e.type == RawPointerEvent::Type::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                it->pendingEnd = true;
                break;
        }
    }
    // Held-back events go to the front of the next frame's queue, because sources append behind
    // them. Down and up both in frame 5 give Began in 5, Ended in 6, and the touch is dropped in
    // 7.
    pendingPointers = std::move(deferred);

    touches.clear();
    for (auto& t : tracked) {
        Touch out;
        out.fingerId = t.id;
        out.position = t.position;
        // A touch moved from (10, 10) to (14, 10) reports a delta of (4, 0) and Moved. In its
        // first frame the delta is zero, even if a move followed the down.
        out.deltaPosition = t.reportedBegan ? t.position - t.lastReported : Vec2(0.0f);
        if (!t.reportedBegan)
            t.phase = TouchPhase::Began;
        else if (!t.pendingEnd)
            t.phase = t.position != t.lastReported ? TouchPhase::Moved : TouchPhase::Stationary;
        out.phase = t.phase;
        // Must come after the delta and phase, which compare against the previous frame's
        // position.
        t.lastReported = t.position;
        touches.push_back(out);
    }
}

namespace {
// Matches whole lowercase names and leaves `out` untouched when none fits.
bool ParsePhase(const std::string& s, TouchPhase& out) {
    static const std::pair<const char*, TouchPhase> names[] = {
        {"began", TouchPhase::Began},   {"moved", TouchPhase::Moved},        {"stationary", TouchPhase::Stationary},
        {"ended", TouchPhase::Ended},   {"cancelled", TouchPhase::Canceled}, {"canceled", TouchPhase::Canceled}};
    for (auto& [n, p] : names)
        if (s == n) {
            out = p;
            return true;
        }
    return false;
}
}  // namespace

std::shared_ptr<ScriptedTouches> ScriptedTouches::Parse(const std::string& text, std::string& error) {
    auto script = std::make_shared<ScriptedTouches>();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts skipped lines too, so the number in an error matches the text file.
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ls(line);
        Line l{};
        std::string phase, extra;
        // A fifth field or a negative frame is refused as well; one bad line rejects the whole
        // script.
        if (!(ls >> l.frame >> l.position.x >> l.position.y >> phase) || (ls >> extra) || l.frame < 0 ||
            !ParsePhase(phase, l.phase)) {
            error = "line " + std::to_string(number) +
                    ": expected \"frame x y phase\" (phase: began, moved, stationary, ended, cancelled), got \"" +
                    line + "\"";
            return nullptr;
        }
        script->m_Lines.push_back(l);
    }
    // Poll stops at the first line of a later frame, so the order by frame is required. The stable
    // sort keeps lines of one frame as written, such as a began before its ended.
    std::stable_sort(script->m_Lines.begin(), script->m_Lines.end(),
                     [](const Line& a, const Line& b) { return a.frame < b.frame; });
    return script;
}

std::shared_ptr<ScriptedTouches> ScriptedTouches::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, kTouchScriptLimit, text, error)) {
        error = "cannot read the touch script " + path + ": " + error;
        return nullptr;
    }
    auto s = Parse(text, error);
    if (!s) error = path + ": " + error;
    return s;
}

void ScriptedTouches::Poll(int frame, std::vector<RawPointerEvent>& pointers, std::vector<Key>&) {
    // Each line is delivered once. With `<=`, lines of frames that passed without a poll arrive at
    // the next one.
    while (m_Next < m_Lines.size() && m_Lines[m_Next].frame <= frame) {
        const Line& l = m_Lines[m_Next++];
        RawPointerEvent e;
        e.id = 0;
        e.position = l.position;
        switch (l.phase) {
            case TouchPhase::Began: e.type = RawPointerEvent::Type::Down; break;
            case TouchPhase::Moved:
            // Both become a move; UpdateInput decides between Moved and Stationary from the
            // positions.
            case TouchPhase::Stationary: e.type = RawPointerEvent::Type::Move; break;
            case TouchPhase::Ended: e.type = RawPointerEvent::Type::Up; break;
            case TouchPhase::Canceled: e.type = RawPointerEvent::Type::Cancel; break;
        }
        pointers.push_back(e);
    }
}

}  // namespace engine
