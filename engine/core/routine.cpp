#include "engine/core/routine.h"

#include "engine/core/detail/runtime_impl.h"
#include "engine/core/game_object.h"

namespace engine {

namespace detail {
void RoutineState::Finish() {
    if (coro) {
        coro.destroy();
        coro = {};
    }
    done = true;
}
}  // namespace detail

bool RoutineHandle::IsRunning() const { return m_State && !m_State->done && !m_State->stopRequested; }

namespace {
bool HostGone(const detail::RoutineState& r) {
    Component* host = r.host.Get();
    return !host || host->GetGameObject()->IsDestroyed() || !host->GetGameObject()->IsActiveInHierarchy();
}

// Resumes once; afterwards the routine either waits again or is finished.
void Resume(Runtime::Impl& s, detail::RoutineState& r) {
    r.running = true;
    r.coro.promise().wait = WaitKind::None;
    r.coro.resume();
    r.running = false;
    if (r.coro.done() || r.stopRequested) {
        r.Finish();
        return;
    }
    auto& p = r.coro.promise();
    // Between frames (a test, start-up) the next frame is already a later one.
    r.queuedFrame = s.inFrame ? s.frameCount : s.frameCount - 1;
    if (p.wait == WaitKind::GameSeconds) r.resumeAt = s.gameTime + p.seconds;
    if (p.wait == WaitKind::RealSeconds) r.resumeAt = s.realTime + p.seconds;
}
}  // namespace

RoutineHandle Component::StartRoutine(Routine routine) {
    auto& s = Runtime::Current().GetImpl();
    auto state = std::make_shared<detail::RoutineState>();
    state->coro = routine.Release();
    state->host = Handle<Component>(this);
    state->hostEpoch = m_Epoch;
    if (!state->coro) {
        state->done = true;
        return RoutineHandle(state);
    }
    s.routines.push_back(state);
    Resume(s, *state);
    return RoutineHandle(state);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto& r = handle.State();
    if (!r || r->done) return;
    // A routine that stops itself is still on the stack: finish it once it suspends.
    if (r->running)
        r->stopRequested = true;
    else
        r->Finish();
}

void Component::StopAllRoutines() {
    for (auto& r : Runtime::Current().GetImpl().routines) {
        if (r->done || r->host.Get() != this) continue;
        if (r->running)
            r->stopRequested = true;
        else
            r->Finish();
    }
}

void Runtime::Impl::RunRoutines(WaitKind phase) {
    const std::size_t n = routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto r = routines[i];  // resuming may start routines and grow the list
        if (r->done) continue;
        if (HostGone(*r) || r->host->m_Epoch != r->hostEpoch) {
            r->Finish();
            continue;
        }
        const WaitKind w = r->coro.promise().wait;
        bool ready = false;
        switch (phase) {
            case WaitKind::NextFixedStep:
                ready = w == WaitKind::NextFixedStep;
                break;
            case WaitKind::EndOfFrame:
                ready = w == WaitKind::EndOfFrame;
                break;
            default:
                // Frame-phase waits never resume in the frame that started them.
                if (r->queuedFrame == frameCount) break;
                ready = w == WaitKind::NextFrame || w == WaitKind::None ||
                        (w == WaitKind::GameSeconds && gameTime + 1e-9 >= r->resumeAt) ||
                        (w == WaitKind::RealSeconds && realTime + 1e-9 >= r->resumeAt);
                break;
        }
        if (ready) Resume(*this, *r);
    }
    std::erase_if(routines, [](const auto& r) { return r->done; });
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    auto& s = Runtime::Current().GetImpl();
    s.delayedCalls.push_back({Handle<Component>(this), m_Epoch, s.gameTime + seconds, std::move(fn)});
}

void Runtime::Impl::RunDelayedCalls() {
    auto alive = [](const DelayedCall& d) {
        Component* host = d.host.Get();
        return host && host->m_Epoch == d.hostEpoch;
    };
    // Calls added while running wait for a later frame.
    std::vector<DelayedCall> due;
    std::size_t w = 0;
    for (std::size_t i = 0; i < delayedCalls.size(); ++i) {
        auto& d = delayedCalls[i];
        if (!alive(d)) continue;
        if (gameTime + 1e-9 >= d.at) {
            due.push_back(std::move(d));
            continue;
        }
        delayedCalls[w++] = std::move(d);
    }
    delayedCalls.resize(w);
    // An earlier call may deactivate the host of a later one: that one is cancelled.
    for (auto& d : due)
        if (alive(d)) d.fn();
}

}  // namespace engine
