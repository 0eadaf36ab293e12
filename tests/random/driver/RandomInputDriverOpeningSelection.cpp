// A window of the Selection menu (the Control window, the Oscilloscope) opened by its menu, where the
// Tabs to a value field are counted, and opened anew by its command typed from another X client with
// those Tabs and a value, the main window's parameter page holding the keyboard.
#include "RandomInputDriver.h"

#include "EditTargets.h"
#include "KeptState.h"
#include "ShownWindows.h"
#include "TypedValues.h"
#include "random/ArrivalCheck.h"
#include "random/DriveStandIn.h"
#include "random/InputLog.h"
#include "app/document/InverterDocument.h"
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "scope/OscilloscopeControlPanel.h"

#include <wx/menu.h>

#include <X11/keysym.h>

#include <cmath>
#include <iterator>

using namespace randominput;

namespace
{
// A window that the Tabs do not take to the field in this many is given up.
constexpr int kMostTabs = 60;

// The windows of the Selection menu whose command is typed with a value for one of their fields: the
// menu item, the view's name, and the key of the item in the menu.
struct SelectionWindow
{
    int id;
    const char* view;
    unsigned long key;
    const char* name;
};
const SelectionWindow kSelectionWindows[] = {
    {MainFrameIds::ID_CONTROL, "control", XK_c, "the Control window"},
    {MainFrameIds::ID_OSCILLOSCOPE, "oscilOnline", XK_o, "the Oscilloscope"},
};

// The window of the main window's document's view of the name, shown; null when none is.
wxTopLevelWindow* ViewWindow(const char* view)
{
    MainFrame* main = FindMainFrame();
    InverterDocument* document = main ? main->GetDocument() : nullptr;
    wxView* found = document ? document->FindView(view) : nullptr;
    auto* top = found ? dynamic_cast<wxTopLevelWindow*>(found->GetFrame()) : nullptr;
    return top && top->IsShown() && !top->IsBeingDeleted() ? top : nullptr;
}

// Whether the main window's menu bar offers the command, enabled.
bool Offers(MainFrame* main, int id)
{
    wxMenuBar* bar = main ? main->GetMenuBar() : nullptr;
    wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
    return item && item->IsEnabled();
}

// The oscilloscope's settings panel that the window shows; null when it shows none.
OscilloscopeControlPanel* ScopePanelOf(wxWindow* top)
{
    std::vector<wxWindow*> windows;
    CollectWindows(top, windows);
    for (wxWindow* window : windows)
        if (auto* panel = dynamic_cast<OscilloscopeControlPanel*>(window))
            return panel;
    return nullptr;
}

// The item of the object whose value field the window shows; null when it shows none.
ControlItemWithEdit* ItemOf(wxWindow* top, uint32_t id)
{
    std::vector<wxWindow*> windows;
    CollectWindows(top, windows);
    for (wxWindow* window : windows)
        if (auto* item = dynamic_cast<ControlItemWithEdit*>(window);
            item && item->GetNativeID() == id && item->GetValueControl())
            return item;
    return nullptr;
}

// What the window opened by its menu gives a burst into a window of the Selection menu: the field,
// the Tabs from the focus it opens with, and the value with its keys. The Control window's field shows
// an object of the document, checked there; the Oscilloscope's are the signal of channel 1, which has
// the focus, and the channel's value per division.
struct SelectionBurst
{
    wxWeakRef<wxWindow> field;
    std::string fieldName;
    std::string opening; // the focus the window opened with
    int tabs = 0;
    uint32_t id = 0;
    int slot = -1;
    std::shared_ptr<ArrivalCheck> check;
    double value = 0; // the Oscilloscope's value per division
    int signal = -1;  // the Oscilloscope's signal chosen
    std::vector<unsigned long> valueKeys;
    std::string typed; // what they type, as the log names it
    // The objects and properties of the window's value fields, which must stay but the typed one's.
    std::vector<std::pair<uint32_t, wxString>> fields;
};

// Once the window opened anew has handled the keys (late: their time is over): the Oscilloscope's
// field holds the value, the window is active, and nothing else of the program changed; fails the run
// otherwise. False while the value may still come.
bool SelectionBurstChecked(const SelectionWindow& window, const SelectionBurst& burst, const KeptState& kept,
                           bool late)
{
    const std::string typed = "typed " + burst.typed + " with " + std::to_string(burst.tabs) + " Tabs into " +
                              burst.fieldName + " with its command";
    // A dialog that came meanwhile took the keys: noted by the value's check.
    if (burst.check && burst.check->Interrupted())
        return true;
    wxTopLevelWindow* top = ViewWindow(window.view);
    if (burst.slot >= 0)
    {
        OscilloscopeControlPanel* panel = top ? ScopePanelOf(top) : nullptr;
        const OscilloscopeControlPanel::ChannelRow* row =
            panel && static_cast<size_t>(burst.slot) < panel->GetChannelRows().size()
                ? &panel->GetChannelRows()[static_cast<size_t>(burst.slot)]
                : nullptr;
        const bool arrived = row && !ShownPopup() &&
                             (burst.signal >= 0 ? row->signal->GetValue() == burst.signal
                                                : std::fabs(row->scale->GetValue() - burst.value) < 1e-9);
        if (!arrived)
        {
            if (!late)
                return false;
            std::string held = "nothing, the window is gone";
            if (row && burst.signal >= 0)
                held = "entry " + std::to_string(row->signal->GetValue()) + " ('" +
                       Utf8(row->signal->GetShownText()) + "'), not entry " + std::to_string(burst.signal);
            else if (row)
                held = wxString::FromCDouble(row->scale->GetValue()).utf8_string();
            InputLog::Get().Fail(typed + ": it holds " + held + (ShownPopup() ? ", a popup is open" : "") +
                                 FocusText());
        }
    }
    if (!top || !top->IsActive())
        InputLog::Get().Fail(typed + ": the window is not active" + FocusText());
    if (const std::vector<std::string> faults = kept.Faults({burst.check ? burst.check->TypedId() : 0});
        !faults.empty())
        InputLog::Get().Fail(typed + ": " + FaultsText(faults));
    InputLog::Get().Note("arrived, nothing else changed: " + typed);
    return true;
}
} // namespace

void RandomInputDriver::OpeningSelectionWindow(uint64_t a, uint64_t b, uint64_t c)
{
    MainFrame* main = FindMainFrame();
    std::vector<const SelectionWindow*> offered;
    for (const SelectionWindow& window : kSelectionWindows)
        if (Offers(main, window.id))
            offered.push_back(&window);
    if (!main || !main->IsShown() || offered.empty() || ShownPopup() || ShownModalDialog() ||
        !OpenMenuItems().empty() || m_input.AnotherClientTyping() || (m_standIn && m_standIn->Busy()))
    {
        Key(a);
        return;
    }
    const SelectionWindow& chosen = *offered[(b >> 40) % offered.size()];
    const unsigned long gap = kOpeningGaps[(c >> 8) % std::size(kOpeningGaps)];
    Event(std::string(chosen.name) +
          " opened by its menu to count the Tabs to a value field, then closed and " +
          "opened anew with its command typed from another client " + std::to_string(gap) +
          " ms apart, with the Tabs and a value");
    const auto burst = std::make_shared<SelectionBurst>();
    const auto page = std::make_shared<MainPage>();
    const SelectionWindow* window = &chosen;
    if (wxTopLevelWindow* open = ViewWindow(window->view))
    {
        Event("close button of " + TopNameOf(open), false);
        m_input.RequestClose(XWindowOf(open));
    }
    const uint64_t draw = a ^ (b << 1);
    // Once it is closed: opened by its menu.
    Plan(
        "open " + std::string(window->name) + " by its menu",
        [this, window, burst, page, draw, gap, b, c]
        {
            if (ViewWindow(window->view))
                return Progress::kWait;
            if (ShownModalDialog() ||
                !ChooseMenuItem(b, c | 0x100, [id = window->id](int item) { return item == id; }))
                return Progress::kGiveUp;
            Plan(
                "find " + std::string(window->name) + " opened by its menu, with its focus",
                [window, burst, draw]
                {
                    wxTopLevelWindow* top = ViewWindow(window->view);
                    wxWindow* focus = wxWindow::FindFocus();
                    if (!top || !top->IsActive() || !Within(focus, top))
                        return Progress::kWait;
                    burst->opening = NameOf(focus);
                    std::mt19937_64 values(draw);
                    if (OscilloscopeControlPanel* panel = ScopePanelOf(top))
                    {
                        // Channel 1's fields, which the window enables as it opens (the other channels'
                        // and the recording's follow the recorder's state at its first timer tick, and
                        // with them the way of the Tabs).
                        const auto& rows = panel->GetChannelRows();
                        if (rows.empty() || !rows.front().signal || !rows.front().scale)
                            return Progress::kGiveUp;
                        const OscilloscopeControlPanel::ChannelRow& first = rows.front();
                        burst->slot = 0;
                        const int entries = static_cast<int>(first.signal->GetEntryTexts().size());
                        const int from = first.signal->GetValue();
                        if ((values() >> 32) % 2 == 0 && first.signal->IsEnabled() && entries > 1 &&
                            from >= 0 && from < entries)
                        {
                            // The signal, which has the focus: its list opened with F2, the entry below
                            // (above the last one) chosen with Return.
                            const bool down = from + 1 < entries;
                            burst->signal = down ? from + 1 : from - 1;
                            burst->field = first.signal;
                            burst->fieldName = "the signal of channel 1 in " + TopNameOf(top);
                            burst->valueKeys = {XK_F2, static_cast<unsigned long>(down ? XK_Down : XK_Up),
                                                XK_Return};
                            burst->typed = std::string("F2 ") + (down ? "Down" : "Up") + " Return";
                            return Progress::kDone;
                        }
                        // The value per division: a whole number other than the one it shows.
                        if (!first.scale->IsEnabled() || !first.scale->IsShownOnScreen())
                            return Progress::kGiveUp;
                        do
                            burst->value = static_cast<double>(2 + values() % 498);
                        while (std::fabs(burst->value - first.scale->GetValue()) < 0.5);
                        burst->field = first.scale;
                        burst->fieldName = "the value per division of channel 1 in " + TopNameOf(top);
                        for (const wxUniChar digit : wxString::Format("%.0f", burst->value))
                            burst->valueKeys.push_back(digit.GetValue());
                        burst->valueKeys.push_back(values() % 2 ? XK_Return : XK_KP_Enter);
                        burst->typed = wxString::Format("%.0f ", burst->value).utf8_string() +
                                       XInput::KeyName(burst->valueKeys.back());
                        return Progress::kDone;
                    }
                    // A value field of the Control window that takes a checked number.
                    std::vector<wxTopLevelWindow*> tops;
                    std::vector<std::vector<EditTarget>> targetsOf;
                    CollectEditTargets(
                        Targets::kCellsAndFields, [top](wxTopLevelWindow* shown) { return shown == top; },
                        tops, targetsOf);
                    std::vector<EditTarget> fields;
                    for (const auto& targets : targetsOf)
                        for (const EditTarget& target : targets)
                            if (target.item && target.kind == ArrivalCheck::Kind::kNumber)
                                fields.push_back(target);
                    std::vector<wxWindow*> windows;
                    CollectWindows(top, windows);
                    for (wxWindow* shown : windows)
                        if (auto* item = dynamic_cast<ControlItemWithEdit*>(shown);
                            item && item->GetValueControl() && !item->GetValueControl()->IsReadOnly())
                            burst->fields.emplace_back(
                                item->GetNativeID(),
                                item->GetProperties().GetAsString("displayed property", "value"));
                    // The drawn field, or the next one that takes a fresh value.
                    const size_t first = fields.empty() ? 0 : values() % fields.size();
                    const EditTarget* chosen = nullptr;
                    for (size_t i = 0; i < fields.size() && !chosen; ++i)
                    {
                        const EditTarget& field = fields[(first + i) % fields.size()];
                        burst->check = std::make_shared<ArrivalCheck>(field.item.get(), field.kind,
                                                                      field.name + " opened anew");
                        burst->valueKeys.clear();
                        if (burst->check->IsValid() &&
                            DrawValues(*burst->check, field, 1, false, values, burst->valueKeys))
                            chosen = &field;
                    }
                    if (!chosen)
                    {
                        InputLog::Get().Note(TopNameOf(top) +
                                             " shows no value field that takes a fresh number");
                        return Progress::kGiveUp;
                    }
                    const EditTarget& target = *chosen;
                    burst->id = target.item->GetNativeID();
                    burst->field = target.window;
                    burst->fieldName = target.name;
                    burst->typed = burst->check->TypedText();
                    return Progress::kDone;
                },
                std::chrono::milliseconds(5000));
            // The Tabs from the focus it opened with to the field, counted.
            Plan(
                "count the Tabs to the field",
                [this, window, burst]
                {
                    wxTopLevelWindow* top = ViewWindow(window->view);
                    if (!top || !burst->field || !top->IsActive() || ShownPopup() || ShownModalDialog())
                        return Progress::kGiveUp;
                    if (Within(wxWindow::FindFocus(), burst->field.get()))
                    {
                        InputLog::Get().Note(std::to_string(burst->tabs) + " Tabs take the keys from " +
                                             burst->opening + " to " + burst->fieldName);
                        return Progress::kDone;
                    }
                    if (burst->tabs == kMostTabs)
                    {
                        InputLog::Get().Note("no Tab reaches " + burst->fieldName);
                        return Progress::kGiveUp;
                    }
                    ++burst->tabs;
                    m_input.PressKey(XK_Tab);
                    Sent();
                    return Progress::kWait;
                },
                std::chrono::milliseconds(10000));
            Plan("close " + std::string(window->name),
                 [this, window]
                 {
                     wxTopLevelWindow* top = ViewWindow(window->view);
                     if (!top)
                         return Progress::kGiveUp;
                     Event("close button of " + TopNameOf(top), false);
                     m_input.RequestClose(XWindowOf(top));
                     return Progress::kDone;
                 });
            Plan("wait until " + std::string(window->name) + " is closed",
                 [this, window, page, burst, gap, b]
                 {
                     if (ViewWindow(window->view))
                         return Progress::kWait;
                     PlanMainPageKeyboard(page, b >> 16);
                     const auto kept = std::make_shared<std::unique_ptr<KeptState>>();
                     const auto typedAt = std::make_shared<Clock::time_point>();
                     PlanTypedFromAnotherClient(
                         page,
                         "the command of " + std::string(window->name) + ", the Tabs to " + burst->fieldName +
                             " and " + burst->typed,
                         [window, burst, kept, typedAt]
                         {
                             MainFrame* main = FindMainFrame();
                             *kept = std::make_unique<KeptState>(main ? main->GetDocument() : nullptr);
                             for (const auto& [id, key] : burst->fields)
                                 (*kept)->Watch(id, key);
                             *typedAt = Clock::now();
                             Strokes strokes{{XK_s, XInput::kAlt}, {window->key, 0}};
                             strokes.insert(strokes.end(), static_cast<size_t>(burst->tabs), {XK_Tab, 0});
                             for (const unsigned long key : burst->valueKeys)
                                 strokes.emplace_back(key, 0);
                             return strokes;
                         },
                         gap,
                         [this, window, burst, kept, typedAt]
                         {
                             // The window opened anew, active, once every key is with the server; the
                             // value's check, then the rest of the program's.
                             Plan(
                                 "find " + std::string(window->name) + " opened anew",
                                 [this, window, burst, kept, typedAt]
                                 {
                                     wxTopLevelWindow* top = ViewWindow(window->view);
                                     if (m_input.AnotherClientTyping() || !top || !top->IsActive())
                                     {
                                         if (Clock::now() - *typedAt < kArrivalLimit)
                                             return Progress::kWait;
                                         InputLog::Get().Fail(
                                             "typed the command of " + std::string(window->name) + ": " +
                                             (top ? "it opened and is not active" : "it did not open") +
                                             FocusText());
                                     }
                                     if (burst->check)
                                     {
                                         ControlItemWithEdit* item = ItemOf(top, burst->id);
                                         if (!item || !burst->check->Attach(item))
                                             InputLog::Get().Fail(std::string(window->name) +
                                                                  " opened anew without " + burst->fieldName);
                                         PlanArrivalCheck(burst->check);
                                     }
                                     Plan(
                                         "check what arrived in " + burst->fieldName + " and nothing else",
                                         [window, burst, kept, typedAt]
                                         {
                                             return SelectionBurstChecked(*window, *burst, **kept,
                                                                          Clock::now() - *typedAt >
                                                                              kArrivalLimit)
                                                        ? Progress::kDone
                                                        : Progress::kWait;
                                         },
                                         kArrivalLimit + std::chrono::seconds(5));
                                     return Progress::kDone;
                                 },
                                 kArrivalLimit + std::chrono::seconds(5));
                         });
                     return Progress::kDone;
                 });
            return Progress::kDone;
        },
        std::chrono::milliseconds(5000));
}
