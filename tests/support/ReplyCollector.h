#pragma once
// An event handler that keeps a copy of every device reply and oscilloscope notification it is
// given, in order. Events queued from another thread arrive when Drain (or WaitFor) processes the
// pending events on the calling thread.
#include <wx/event.h>

#include <chrono>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace testsupport
{
class ReplyCollector : public wxEvtHandler
{
public:
    ReplyCollector();

    // Handles the events that wait in the pending queue.
    void Drain();
    // Drains until pred holds or the deadline passed.
    bool WaitFor(const std::function<bool()>& pred,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The kept events of one class (or, for command events, of one type), in arrival order.
    template <class T>
    std::vector<const T*> All() const
    {
        std::vector<const T*> found;
        for (const auto& event : m_events)
            if (const wxEvent& kept = *event; typeid(kept) == typeid(T))
                found.push_back(static_cast<const T*>(event.get()));
        return found;
    }
    template <class T>
    size_t Count() const
    {
        return All<T>().size();
    }
    std::vector<const wxThreadEvent*> OfType(wxEventType type) const;
    // The types of the kept events, in arrival order.
    std::vector<wxEventType> Types() const;
    size_t Size() const { return m_events.size(); }

private:
    bool HasQueuedEvents();
    void Keep(wxEvent& event) { m_events.emplace_back(event.Clone()); }

    std::vector<std::unique_ptr<wxEvent>> m_events;
};
} // namespace testsupport
