// The end of a run at its limit: the modal dialogs closed, then File > Exit in the main window.
#include "RandomInputDriver.h"

#include "ScreenAreas.h"
#include "ShownWindows.h"
#include "random/InputLog.h"
#include "frames/MainFrame.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <X11/keysym.h>

using namespace randominput;

namespace
{
// File > Exit and the questions it brings must end the program within this time.
constexpr std::chrono::seconds kEndLimit{90};

// The top-level windows as a failure names them.
std::string TopLevelsText()
{
    std::string text;
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        text += "\n==   " + TopNameOf(window) + (window->IsShown() ? " shown" : " hidden") +
                (dialog && dialog->IsModal() ? ", modal" : "") + (window->IsEnabled() ? "" : ", disabled") +
                (window->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(window) ? ", closing" : "");
    }
    return text;
}

// What a question asks: its title and texts.
std::string QuestionText(wxDialog* dialog)
{
    std::string text = Utf8(dialog->GetTitle());
    std::vector<wxWindow*> windows;
    CollectWindows(dialog, windows);
    for (wxWindow* window : windows)
        if (auto* label = dynamic_cast<wxStaticText*>(window))
            text += "\n" + Utf8(label->GetLabel());
    return text;
}
} // namespace

void RandomInputDriver::EndStep()
{
    if (Clock::now() - m_endStart > kEndLimit)
        InputLog::Get().FailHere(
            "File > Exit and the answers to its questions did not end the program in 90 s; its "
            "windows:" +
            TopLevelsText());
    MainFrame* main = FindMainFrame();
    if (!main)
        return; // closing
    Sent();
    // A modal dialog first. Each time a question comes again it is answered with another of its
    // buttons (the default, the next, the one after: a question that keeps the program open comes
    // again with the next File > Exit, and one that follows an answer comes only with that answer);
    // one that stays gets Escape and then its close button.
    if (wxDialog* modal = ShownModalDialog())
    {
        if (modal != m_question.get())
        {
            m_question = modal;
            m_questionTurn = m_questionsSeen[QuestionText(modal)]++;
            m_questionSteps = 0;
        }
        switch (m_questionSteps++ % 3)
        {
        case 0:
        {
            const int tabs = m_questionTurn % 3;
            Event("end: key " +
                      std::string(tabs == 0   ? ""
                                  : tabs == 1 ? "Tab, "
                                              : "Tab, Tab, ") +
                      "Return" + FocusText(),
                  false);
            for (int i = 0; i < tabs; ++i)
                m_input.PressKey(XK_Tab);
            m_input.PressKey(XK_Return);
            break;
        }
        case 1:
            Event("end: key Escape" + FocusText(), false);
            m_input.PressKey(XK_Escape);
            break;
        default:
            Event("end: close button of " + TopNameOf(modal), false);
            m_input.RequestClose(XWindowOf(modal));
            break;
        }
        return;
    }
    wxMenuBar* bar = main->GetMenuBar();
    wxMenuItem* exit = bar ? bar->FindItem(wxID_EXIT) : nullptr;
    if (!exit || !exit->GetMenu())
        InputLog::Get().Fail("the main window has no File > Exit");
    // The Exit of whichever main window's File menu is open: a main window that lies over the
    // one chosen opens its own when its title is clicked.
    for (MainFrame* frame : MainFrame::GetMainFrames())
    {
        wxMenuItem* open = frame->GetMenuBar() ? frame->GetMenuBar()->FindItem(wxID_EXIT) : nullptr;
        const wxRect item = open ? WidgetArea(open->GetMenuItem()) : wxRect();
        if (item.IsEmpty())
            continue;
        const wxPoint point(item.x + item.width / 2, item.y + item.height / 2);
        Event("end: click on menu item 'Exit' at " + PointText(point), false);
        m_input.Click(point, 1, 1);
        return;
    }
    if (!OpenMenuItems().empty())
    {
        Event("end: key Escape in an open menu", false);
        m_input.PressKey(XK_Escape);
        return;
    }
    const wxRect title = WidgetArea(exit->GetMenu()->m_owner);
    if (title.IsEmpty() || !IsOnScreen(main))
    {
        Event("end: waiting for the main window", false);
        return;
    }
    // Counted apart from the other steps: an open menu's Escape between the clicks on the title
    // would else keep the turns below from coming.
    const long tries = ++m_titleTries;
    // A drag that holds the pointer takes the clicks: a user ends it with Escape.
    if (tries % 5 == 3)
    {
        Event("end: key Escape", false);
        m_input.PressKey(XK_Escape);
        return;
    }
    // Another window may lie over the main window: every few tries it is brought to the front as
    // the task bar of a desktop does.
    if (tries % 5 == 0)
    {
        Event("end: main window brought to the front", false);
        m_input.Activate(XWindowOf(main));
        return;
    }
    const wxPoint point(title.x + title.width / 2, title.y + title.height / 2);
    // A main window dragged partly off the screen is moved back, as a user moves it with the keys of
    // the window manager, so that its menu can be clicked.
    if (!ScreenArea().Contains(point))
    {
        Event("end: main window moved onto the screen", false);
        main->Move(wxPoint(0, 0));
        return;
    }
    Event("end: click on menu title 'File' of " + TopNameOf(main) + " at " + PointText(point), false);
    m_input.Click(point, 1, 1);
}
