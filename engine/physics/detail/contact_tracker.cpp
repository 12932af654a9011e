/*
 * Gathers the touching points of a step per collider pair and turns them into ordered events.
 * BeginStep comes first, then AddPoint for each point, then EndStep, which calls Emit and
 * SortEvents. Pairs outlive the step; events and points last until the next BeginStep.
 */
#include "engine/physics/detail/contact_tracker.h"

#include <algorithm>

namespace engine::physics_detail {

void ContactTracker::BeginStep() {
    ++m_Step;
    m_Events.clear();
    m_EventOrder.clear();
    m_Points.clear();
}

void ContactTracker::AddPoint(const ContactSide& a, const ContactSide& b, const ContactPoint& p) {
    Pair& pair = m_Pairs[Key(a.id, b.id)];
    const bool aFirst = a.serial < b.serial;
    const ContactSide& first = aFirst ? a : b;
    const ContactSide& second = aFirst ? b : a;
    const bool isSame = pair.first.id == first.id && pair.second.id == second.id &&
                        pair.first.epoch == first.epoch && pair.second.epoch == second.epoch;
    if (!isSame) {
        // New pair, or the slot of a collider that left was taken by another one: the old
        // contact, if any, ended silently.
        pair.first = first;
        pair.second = second;
        pair.isNew = true;
        // The step number is at least 1 after BeginStep, so 0 makes the next test clear the former
        // pair's points.
        pair.seenStep = 0;
    }
    if (pair.seenStep != m_Step) {
        pair.seenStep = m_Step;
        pair.points.clear();
        pair.first.isTrigger = first.isTrigger;
        pair.second.isTrigger = second.isTrigger;
    }
    ContactPoint q = p;
    // The normal must point from second to first, so it turns round when the sides were swapped.
    if (!aFirst) q.normal = -q.normal;
    pair.points.push_back(q);
}

void ContactTracker::Emit(const Pair& p, ContactPhase phase) {
    ContactEvent e;
    e.first = p.first.id;
    e.second = p.second.id;
    e.phase = phase;
    e.isTrigger = p.first.isTrigger || p.second.isTrigger;
    // Taken before the insert: with 3 points stored and 2 to add, the event covers indices 3 and
    // 4.
    e.firstPoint = static_cast<std::uint32_t>(m_Points.size());
    e.pointCount = static_cast<std::uint32_t>(p.points.size());
    m_Points.insert(m_Points.end(), p.points.begin(), p.points.end());
    m_Events.push_back(e);
    // Serials are creation counters and stay far below 2^32 in a game session.
    m_EventOrder.push_back((p.first.serial << 32) | (p.second.serial & 0xFFFFFFFFu));
}

// Events carry their point ranges with them, so m_Points can stay in its old order.
void ContactTracker::SortEvents() {
    if (std::is_sorted(m_EventOrder.begin(), m_EventOrder.end())) return;
    m_SortScratch.clear();
    for (std::size_t i = 0; i < m_Events.size(); ++i) m_SortScratch.push_back({m_EventOrder[i], m_Events[i]});
    std::sort(m_SortScratch.begin(), m_SortScratch.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t i = 0; i < m_SortScratch.size(); ++i) {
        m_EventOrder[i] = m_SortScratch[i].first;
        m_Events[i] = m_SortScratch[i].second;
    }
}

}  // namespace engine::physics_detail
