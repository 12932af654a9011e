// Turns the touching collider pairs of each step into enter / stay / exit changes.
//
// Bullet only tells which pairs touch now; the begin and end of a contact are ours to find,
// and ours to order: events come out sorted by the age of the two colliders, so that two runs
// of the same scene deliver them alike whatever Bullet's internal order.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/detail/physics_backend_types.h"

namespace engine::physics_detail {

struct ContactSide {
    ColliderId id;
    std::uint64_t serial = 0;  // creation order
    std::uint32_t epoch = 0;   // changes whenever the collider leaves the simulation
    bool isTrigger = false;
};

class ContactTracker {
public:
    void BeginStep();
    // One touching point of the pair; the normal points from `b` towards `a`.
    void AddPoint(const ContactSide& a, const ContactSide& b, const ContactPoint& p);
    // Ends the step. `current(id, epoch)` says whether the collider is still in the simulation
    // as it was; `resting(first, second)` whether Bullet skipped the pair because both sides
    // sleep (their contact goes on unseen).
    template <class Current, class Resting>
    void EndStep(Current&& current, Resting&& resting);

    std::span<const ContactEvent> GetEvents() const { return m_Events; }
    std::span<const ContactPoint> GetPoints(const ContactEvent& e) const {
        return std::span<const ContactPoint>(m_Points).subspan(e.firstPoint, e.pointCount);
    }
    std::size_t GetPairCount() const { return m_Pairs.size(); }

private:
    struct Pair {
        ContactSide first;
        ContactSide second;
        std::uint32_t seenStep = 0;
        bool isNew = true;
        std::vector<ContactPoint> points;
    };
    static std::uint64_t Key(ColliderId a, ColliderId b) {
        const std::uint32_t lo = a.index < b.index ? a.index : b.index;
        const std::uint32_t hi = a.index < b.index ? b.index : a.index;
        return (std::uint64_t(hi) << 32) | lo;
    }
    void Emit(const Pair& p, ContactPhase phase);
    void SortEvents();

    std::unordered_map<std::uint64_t, Pair> m_Pairs;
    std::vector<ContactEvent> m_Events;
    std::vector<std::uint64_t> m_EventOrder;  // (first serial, second serial) per event
    std::vector<ContactPoint> m_Points;
    std::vector<std::pair<std::uint64_t, ContactEvent>> m_SortScratch;
    std::uint32_t m_Step = 0;
};

template <class Current, class Resting>
void ContactTracker::EndStep(Current&& current, Resting&& resting) {
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();) {
        Pair& p = it->second;
        if (p.seenStep == m_Step) {
            Emit(p, p.isNew ? ContactPhase::Enter : ContactPhase::Stay);
            p.isNew = false;
            ++it;
            continue;
        }
        const bool isCurrent = current(p.first.id, p.first.epoch) && current(p.second.id, p.second.epoch);
        if (isCurrent && resting(p.first.id, p.second.id)) {
            p.seenStep = m_Step;
            Emit(p, ContactPhase::Stay);
            ++it;
            continue;
        }
        // A pair that ended because one side left the simulation ends silently.
        if (isCurrent) Emit(p, ContactPhase::Exit);
        it = m_Pairs.erase(it);
    }
    SortEvents();
}

}  // namespace engine::physics_detail
