// The kinds of tween: a value read and written through an accessor, a rotation, a path
// and a bare timer for delayed calls.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/detail/catmull_rom_path.h"
#include "engine/tween/detail/tween_base.h"

namespace engine::detail {

// Tweens a value of type T between the start that `Access::Get` reads when the tween
// starts and the end fixed when it was made.
template <class T, class Access>
class ValueTween final : public TweenBase {
public:
    ValueTween(HandleBase owner, Access access, T end, float duration)
        : TweenBase(std::move(owner), duration), m_Access(std::move(access)), m_End(end) {}

protected:
    void OnStart() override { m_Start = m_Access.Get(); }
    void Apply(float eased) override { m_Access.Set(m_Start + (m_End - m_Start) * eased); }
    void OnIncrement() override {
        const T step = m_End - m_Start;
        m_Start = m_End;
        m_End = m_End + step;
    }

private:
    Access m_Access;
    T m_Start{};
    T m_End;
};

// The accessors hold a raw pointer: the tween's owner handle is the same transform, and
// the manager checks it before every step.
struct WorldPositionAccess {
    Transform* target;
    Vec3 Get() const { return target->GetPosition(); }
    void Set(const Vec3& v) const { target->SetPosition(v); }
};

struct WorldYAccess {
    Transform* target;
    float Get() const { return target->GetPosition().y; }
    void Set(float y) const {
        Vec3 p = target->GetPosition();
        p.y = y;
        target->SetPosition(p);
    }
};

struct LocalScaleAccess {
    Transform* target;
    Vec3 Get() const { return target->GetLocalScale(); }
    void Set(const Vec3& v) const { target->SetLocalScale(v); }
};

struct FloatAccess {
    std::function<float()> get;
    std::function<void(float)> set;
    float Get() const { return get(); }
    void Set(float v) const { set(v); }
};

// Turns the world rotation the shortest way to an end orientation.
class RotateTween final : public TweenBase {
public:
    RotateTween(Transform& target, const Quat& end, float duration);

protected:
    void OnStart() override;
    void Apply(float eased) override;
    void OnIncrement() override;

private:
    Transform* m_Target;
    Quat m_Start{1, 0, 0, 0};
    Quat m_End;
};

// Moves along a Catmull-Rom path from the target's position at the start through the
// given points; optionally faces a point further along.
class PathTween final : public TweenBase {
public:
    PathTween(Transform& target, std::vector<Vec3> points, float duration, const PathOptions& options);

protected:
    void OnStart() override;
    void Apply(float eased) override;
    void OnIncrement() override;

private:
    void Face(float fraction);

    Transform* m_Target;
    std::vector<Vec3> m_Points;
    PathOptions m_Options;
    CatmullRomPath m_Path;
    // Which way the last step went along the path, so that a backward loop faces its way.
    float m_LastFraction = 0.0f;
};

// Nothing to move: a delayed call is a tween whose completion is the call.
class TimerTween final : public TweenBase {
public:
    using TweenBase::TweenBase;

protected:
    void OnStart() override {}
    void Apply(float) override {}
};

}  // namespace engine::detail
