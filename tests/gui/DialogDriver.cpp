#include "DialogDriver.h"

#include "ModalAnswers.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <cctype>
#include <chrono>
#include <memory>

namespace
{
constexpr auto kDeadline = std::chrono::seconds(10);

// Polls the dialog until it is on screen, then runs the action once.
class ShownWatcher : public wxTimer
{
public:
    ShownWatcher(wxDialog* dialog, std::function<void(wxDialog*)> action)
        : m_dialog(dialog), m_action(std::move(action)),
          m_deadline(std::chrono::steady_clock::now() + kDeadline)
    {
    }

    void Notify() override
    {
        const bool late = std::chrono::steady_clock::now() > m_deadline;
        if (!m_dialog->IsShownOnScreen() && !late)
            return;
        Stop();
        if (late)
            ADD_FAILURE() << "dialog '" << m_dialog->GetTitle().utf8_string() << "' did not appear";
        else
        {
            m_action(m_dialog);
            // The pointer's or key's events come back from the X server: the dialog may end a
            // little after the action returned.
            if (m_dialog->IsModal())
                WaitFor([this] { return !m_dialog->IsModal(); });
        }
        if (m_dialog->IsModal())
        {
            if (!late)
                ADD_FAILURE() << "dialog '" << m_dialog->GetTitle().utf8_string()
                              << "' still open after the action";
            m_dialog->EndModal(wxID_CANCEL);
        }
        delete this;
    }

private:
    wxDialog* m_dialog;
    std::function<void(wxDialog*)> m_action;
    std::chrono::steady_clock::time_point m_deadline;
};
} // namespace

void ActOnShownDialog(std::function<void(wxDialog*)> action)
{
    ModalAnswers::Get().Expect(
        [action](wxDialog* dialog)
        {
            (new ShownWatcher(dialog, action))->Start(10);
            return wxID_NONE;
        });
}

bool WaitFor(const std::function<bool()>& condition)
{
    return testsupport::WaitUntil(condition, kDeadline, [] { wxYield(); });
}

void SendClick(wxWindow* window)
{
    const wxSize size = window->GetSize();
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
    {
        wxMouseEvent mouse(type);
        mouse.SetEventObject(window);
        mouse.SetPosition(wxPoint(size.x / 2, size.y / 2));
        mouse.SetLeftDown(type == wxEVT_LEFT_DOWN);
        window->GetEventHandler()->ProcessEvent(mouse);
    }
}

void ClickWindow(wxWindow* window)
{
    // A frame's late layout (the tool bar fits itself after the first size) can still move the
    // window: click once it has stayed in place for a while.
    wxRect last;
    int steady = 0;
    if (!WaitFor(
            [&]
            {
                const wxRect now = window->GetScreenRect();
                steady = now == last ? steady + 1 : 0;
                last = now;
                return steady >= 20;
            }))
        ADD_FAILURE() << "the window to click did not stay in place";
    wxUIActionSimulator sim;
    const wxRect rect = window->GetScreenRect();
    sim.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
    wxYield();
    sim.MouseClick();
    wxYield();
}

void SendTypedKey(wxWindow* window, int key)
{
    const bool character = key < WXK_START;
    const int upper = character ? std::toupper(key) : key;
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = upper;
    down.m_uniChar = character ? upper : int(WXK_NONE);
    down.SetEventObject(window);
    down.SetId(window->GetId());
    if (window->GetEventHandler()->ProcessEvent(down))
        return;
    wxKeyEvent typed(down);
    typed.SetEventType(wxEVT_CHAR);
    typed.m_keyCode = key;
    typed.m_uniChar = character ? key : int(WXK_NONE);
    window->GetEventHandler()->ProcessEvent(typed);
}

void PressKey(wxWindow* focus, int keyCode, int modifiers)
{
    if (focus)
    {
        // The window may close while events run (a popup that loses the focus closes itself).
        const wxWeakRef<wxWindow> alive(focus);
        focus->SetFocus();
        WaitFor([&alive] { return !alive || wxWindow::FindFocus() == alive; });
        if (!alive)
        {
            ADD_FAILURE() << "the window to type into was destroyed";
            return;
        }
    }
    wxUIActionSimulator sim;
    // Without a window manager the X input focus follows the pointer: keep it over the window
    // that has the focus, so the key reaches it.
    if (wxWindow* target = focus ? focus : wxWindow::FindFocus())
    {
        if (wxWindow* top = wxGetTopLevelParent(target))
        {
            const wxRect area = top->GetScreenRect();
            if (!area.Contains(wxGetMousePosition()))
            {
                sim.MouseMove(area.GetTopLeft() + wxPoint(area.width / 2, 2));
                wxYield();
            }
        }
    }
    sim.Char(keyCode, modifiers);
    wxYield();
}

void ChoosePort(qzx::SelectComPortDialog* dialog, const wxString& port)
{
    wxListBox* list = dialog->GetList();
    list->SetSelection(list->Append(port));
    wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
    select.SetEventObject(list);
    select.SetInt(list->GetSelection());
    list->GetEventHandler()->ProcessEvent(select);
}
