#include "common.wx/gui/windows/WindowHold.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace qzx
{
namespace
{
// The windows held, once per hold.
std::vector<wxWeakRef<wxWindow>>& Held()
{
    static std::vector<wxWeakRef<wxWindow>> held;
    return held;
}

// The windows whose Destroy waits for their holds to end.
std::vector<wxWeakRef<wxWindow>>& Waiting()
{
    static std::vector<wxWeakRef<wxWindow>> waiting;
    return waiting;
}

void DestroyReleased()
{
    std::vector<wxWindow*> released;
    auto& waiting = Waiting();
    for (auto it = waiting.begin(); it != waiting.end();)
    {
        wxWindow* window = it->get();
        if (window && WindowHold::IsHeld(window))
        {
            ++it;
            continue;
        }
        if (window)
            released.push_back(window);
        it = waiting.erase(it);
    }
    // One destroyed may take others of the list with it.
    std::vector<wxWeakRef<wxWindow>> refs(released.begin(), released.end());
    for (const wxWeakRef<wxWindow>& window : refs)
        if (window)
            window->Destroy();
}

// A modal dialog holds its parent while it runs. Registered before the tests' hooks, it is called
// after them: a dialog another hook answers without showing it holds nothing and comes to no Exit.
class ModalDialogParentHold final : public wxModalDialogHook
{
public:
    ModalDialogParentHold() { Register(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        m_holds.push_back({dialog, std::make_unique<WindowHold>(dialog->GetParent())});
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        const auto held = std::find_if(m_holds.rbegin(), m_holds.rend(),
                                       [dialog](const Entry& entry) { return entry.dialog == dialog; });
        if (held != m_holds.rend())
            m_holds.erase(std::next(held).base());
    }

private:
    struct Entry
    {
        wxDialog* dialog;
        std::unique_ptr<WindowHold> hold;
    };
    std::vector<Entry> m_holds;
};

ModalDialogParentHold s_modalDialogParentHold;
} // namespace

WindowHold::WindowHold(wxWindow* window) : m_window(window)
{
    if (window)
        Held().emplace_back(window);
}

WindowHold::~WindowHold()
{
    auto& held = Held();
    const auto entry =
        std::find_if(held.rbegin(), held.rend(),
                     [this](const wxWeakRef<wxWindow>& window) { return window.get() == m_window.get(); });
    if (entry != held.rend())
        held.erase(std::next(entry).base());
    std::erase_if(held, [](const wxWeakRef<wxWindow>& window) { return !window; });
    // Destroyed once the handler that ran the loop has returned.
    if (!Waiting().empty() && wxTheApp)
        wxTheApp->CallAfter([] { DestroyReleased(); });
}

bool WindowHold::IsHeld(const wxWindow* window)
{
    if (!window)
        return false;
    for (const wxWeakRef<wxWindow>& held : Held())
        for (const wxWindow* w = held.get(); w; w = w->GetParent())
            if (w == window)
                return true;
    return false;
}

bool WindowHold::DeferDestroy(wxWindow* window)
{
    if (!IsHeld(window))
        return false;
    window->Hide();
    auto& waiting = Waiting();
    if (std::none_of(waiting.begin(), waiting.end(),
                     [window](const wxWeakRef<wxWindow>& entry) { return entry.get() == window; }))
        waiting.emplace_back(window);
    return true;
}

void WindowHold::Destroy(wxWindow* window)
{
    if (window && !DeferDestroy(window))
        window->Destroy();
}
} // namespace qzx
