// Streams of an object's notifications: subscribers get each item and, once, the end of
// the stream. Ours, because all the game asks of a stream is this (no operators, no
// schedulers), and a whole reactive library would be far more to carry. Subscribing and
// emitting are split: the observer component that owns a Subject hands out only its
// Observable face.
//
//   Subscription s = frames.Ticks().Subscribe([&] { weapon.OnMove(); },
//                                             [&] { manager.StopObserve(weapon); });
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SubscriptionState {
    bool isDisposed = false;
};
}  // namespace detail

// A subscription is a disposable: disposing it stops its item and completion handlers.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SubscriptionState> state) : m_State(std::move(state)) {}

    void Dispose() {
        if (m_State) m_State->isDisposed = true;
    }
    bool IsDisposed() const { return !m_State || m_State->isDisposed; }

private:
    std::shared_ptr<detail::SubscriptionState> m_State;
};

template <class... Args>
class Observable {
public:
    using ItemHandler = std::function<void(Args...)>;
    using CompletionHandler = std::function<void()>;

    Observable() = default;
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    // Handlers run in subscription order. Subscribing to a stream that has already
    // completed runs `onCompleted` at once.
    Subscription Subscribe(ItemHandler onNext, CompletionHandler onCompleted = {}) {
        auto state = std::make_shared<detail::SubscriptionState>();
        if (m_IsCompleted) {
            if (onCompleted) onCompleted();
            state->isDisposed = true;
            return Subscription(std::move(state));
        }
        m_Subscribers.push_back(std::make_shared<Subscriber>(Subscriber{std::move(onNext), std::move(onCompleted), state}));
        return Subscription(std::move(state));
    }

    bool IsCompleted() const { return m_IsCompleted; }

protected:
    struct Subscriber {
        ItemHandler onNext;
        CompletionHandler onCompleted;
        std::shared_ptr<detail::SubscriptionState> state;
    };
    // Shared, so that a subscriber whose handler subscribes another (and so grows the
    // list) stays where it is while it runs.
    std::vector<std::shared_ptr<Subscriber>> m_Subscribers;
    bool m_IsCompleted = false;
    int m_Emitting = 0;
};

template <class... Args>
class Subject : public Observable<Args...> {
    using Base = Observable<Args...>;

public:
    // Hands `args` to every subscriber there was when the call began. A handler may
    // subscribe, dispose, or complete the stream; a completed stream says no more.
    void Emit(Args... args) {
        if (Base::m_IsCompleted) return;
        ++Base::m_Emitting;
        const std::size_t count = Base::m_Subscribers.size();
        for (std::size_t i = 0; i < count && !Base::m_IsCompleted; ++i) {
            // Held here, so that a handler that completes the stream cannot free it mid-call.
            const auto s = Base::m_Subscribers[i];
            if (!s->state->isDisposed && s->onNext) s->onNext(args...);
        }
        --Base::m_Emitting;
        Prune();
    }

    // Ends the stream: each live subscriber's completion handler runs once.
    void Complete() {
        if (Base::m_IsCompleted) return;
        Base::m_IsCompleted = true;
        const auto subscribers = Base::m_Subscribers;
        for (const auto& s : subscribers) {
            if (s->state->isDisposed) continue;
            s->state->isDisposed = true;
            if (s->onCompleted) s->onCompleted();
        }
        Prune();
    }

private:
    void Prune() {
        if (Base::m_Emitting > 0) return;
        std::erase_if(Base::m_Subscribers, [](const auto& s) { return s->state->isDisposed; });
    }
};

}  // namespace engine
