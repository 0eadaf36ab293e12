#include "WindowWalker.h"

#include "FileDialogAnswers.h"
#include "ModalAnswers.h"
#include "PopupTestHelpers.h"
#include "ToolkitLayout.h"
#include "ValueFieldEditor.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/tokenzr.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace
{
constexpr auto kShowDeadline = std::chrono::seconds(10);
constexpr auto kSettleDeadline = std::chrono::seconds(3);
// Openings of one entry at most: one for each control of its dialog that a key ends.
constexpr int kMostOpenings = 100;

struct Stroke
{
    KeySym keysym;
    bool shift;
    std::string name;
};

Display* XDisplay()
{
    return reinterpret_cast<Display*>(wxGetX11Display());
}

// The toolkit counts presses at one place (within its double-click distance) as a double or triple
// click as long as they follow within twice its double-click time: a click at the place of the last
// one waits that long after it, so that a double-click is not read as the end of a triple one.
void WaitForANewClick(const wxPoint& place)
{
    static std::chrono::steady_clock::time_point lastClick;
    static wxPoint lastPlace(-1000, -1000);
    gint doubleClickMs = 400;
    gint distance = 5;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &doubleClickMs,
                 "gtk-double-click-distance", &distance, nullptr);
    const auto apart = std::chrono::milliseconds(2 * doubleClickMs + 100);
    const bool samePlace =
        std::abs(place.x - lastPlace.x) <= distance && std::abs(place.y - lastPlace.y) <= distance;
    while (samePlace && std::chrono::steady_clock::now() - lastClick < apart)
    {
        wxYield();
        wxMilliSleep(10);
    }
    lastClick = std::chrono::steady_clock::now();
    lastPlace = place;
}

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

std::string SizeText(const wxSize& size)
{
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// Lets the events of what was done run, and what they started.
void Settle(int rounds = 1)
{
    for (int i = 0; i < rounds; ++i)
        wxYield();
}

template <class Condition>
bool WaitShortly(Condition condition)
{
    return testsupport::WaitUntil(condition, kSettleDeadline, [] { wxYield(); });
}

// How deep the toolkit's main loops are nested: a modal dialog's own loop runs one deeper than the
// loop its ShowModal was called from.
int LoopDepth()
{
    return static_cast<int>(gtk_main_level());
}

// Null for a window that was destroyed.
bool IsOpen(wxWindow* window)
{
    return window && !window->IsBeingDeleted() && window->IsShown();
}

bool IsModal(wxWindow* window)
{
    auto* dialog = dynamic_cast<wxDialog*>(window);
    return dialog && !dialog->IsBeingDeleted() && dialog->IsModal();
}

// A dialog of the toolkit's own (a file chooser): no window inside it is known to wxWidgets, nor its
// size.
bool IsNative(wxWindow* top)
{
    return dynamic_cast<wxDialog*>(top) && top->GetChildren().empty();
}

// The toolkit's window of the top-level window, once it is on screen: mapped by the X server, which
// under a window manager is once the manager has framed and placed it.
GdkWindow* ShownGdkWindow(wxWindow* top)
{
    GtkWidget* widget = top->GetHandle();
    GdkWindow* window = widget && gtk_widget_get_mapped(widget) ? gtk_widget_get_window(widget) : nullptr;
    if (!window || !gdk_window_is_viewable(window))
        return nullptr;
    XWindowAttributes attributes;
    const bool viewable = XGetWindowAttributes(XDisplay(), GDK_WINDOW_XID(window), &attributes) &&
                          attributes.map_state == IsViewable;
    return viewable ? window : nullptr;
}

// Where the window lies on screen as the user sees it, with the frame a window manager gives it.
wxRect ScreenRect(wxWindow* top)
{
    GdkWindow* window = ShownGdkWindow(top);
    if (!window)
        return top->GetScreenRect();
    GdkRectangle frame;
    gdk_window_get_frame_extents(window, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

// Whether the control is drawn on screen: shown, and not left out by its container (a tool bar's
// control that does not fit in it), which a user cannot reach.
bool IsDrawn(wxWindow* control)
{
    return control && control->IsShownOnScreen() && control->GetHandle() &&
           gtk_widget_is_drawable(control->GetHandle());
}

// Whether the toolkit's keyboard focus is in the control (its window or a part of it).
bool HasFocus(wxWindow* control)
{
    wxWindow* top = control ? wxGetTopLevelParent(control) : nullptr;
    if (!top || !top->GetHandle() || !control->GetHandle())
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->GetHandle()));
    GtkWidget* widget = control->GetHandle();
    return focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

// Whether the pointer is over the window's top-level window, which no other window covers there.
bool IsUnderPointer(wxWindow* window)
{
    GdkWindow* top = ShownGdkWindow(wxGetTopLevelParent(window));
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    GdkWindow* under = top ? gdk_device_get_window_at_position(pointer, nullptr, nullptr) : nullptr;
    return under && gdk_window_get_toplevel(under) == top;
}

// A key pressed and let go on the keyboard; its events are read once the server has sent them.
void Press(const Stroke& stroke)
{
    Display* display = XDisplay();
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    const KeyCode key = XKeysymToKeycode(display, stroke.keysym);
    if (stroke.shift)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    if (stroke.shift)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XSync(display, False);
    Settle();
}

// Resizes the top-level window and waits until it keeps its size.
void ResizeTo(wxWindow* top, const wxSize& size)
{
    top->SetSize(size);
    wxSize last;
    int steady = 0;
    const wxWeakRef<wxWindow> alive(top);
    WaitShortly(
        [&]
        {
            if (!alive)
                return true;
            const wxSize now = alive->GetSize();
            steady = now == last ? steady + 1 : 0;
            last = now;
            return steady >= 5;
        });
}

// Shrinks the top-level window as far as a user can drag it: to one pixel inside the frame that a
// window manager gives it (wxWidgets would hand the toolkit a negative size for less).
void ShrinkToSmallest(wxWindow* top)
{
    wxSize frame;
    if (GdkWindow* window = ShownGdkWindow(top))
    {
        const wxRect outer = ScreenRect(top);
        frame =
            wxSize(outer.width - gdk_window_get_width(window), outer.height - gdk_window_get_height(window));
    }
    ResizeTo(top, frame + wxSize(1, 1));
}

// The windows in the window that take the focus, in their order; top-level windows inside are not
// part of it.
void CollectControls(wxWindow* window, std::vector<wxWeakRef<wxWindow>>& controls)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (child->IsEnabled() && child->AcceptsFocus() && IsDrawn(child))
            controls.emplace_back(child);
        CollectControls(child, controls);
    }
}

std::vector<wxWeakRef<wxWindow>> ControlsOf(wxWindow* window)
{
    std::vector<wxWeakRef<wxWindow>> controls;
    CollectControls(window, controls);
    return controls;
}

// Where each control lies on screen.
std::map<wxWindow*, wxRect> Geometry(wxWindow* window)
{
    std::map<wxWindow*, wxRect> geometry;
    for (const wxWeakRef<wxWindow>& control : ControlsOf(window))
        geometry[control.get()] = control->GetScreenRect();
    return geometry;
}

void CollectEntries(const std::function<wxFrame*()>& find, wxMenu* menu, const std::string& path,
                    std::vector<WindowWalker::Entry>& entries)
{
    menu->UpdateUI(find()->GetEventHandler());
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator() || !item->IsEnabled())
            continue;
        const std::string label = path + " > " + Utf8(item->GetItemLabelText());
        if (item->IsSubMenu())
        {
            CollectEntries(find, item->GetSubMenu(), label, entries);
            continue;
        }
        if (item->IsCheckable())
            continue;
        const int id = item->GetId();
        // The item as the frame has it now, its state brought up to date as a menu that opens does.
        const auto current = [find, id]() -> std::pair<wxMenu*, wxMenuItem*>
        {
            wxMenu* menu = nullptr;
            wxFrame* frame = find();
            wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
            wxMenuItem* item = bar ? bar->FindItem(id, &menu) : nullptr;
            if (!item || !menu)
                return {nullptr, nullptr};
            menu->UpdateUI(frame->GetEventHandler());
            return {menu, item};
        };
        entries.push_back({label,
                           [current, id]
                           {
                               if (wxMenu* menu = current().first)
                                   menu->SendEvent(id);
                           },
                           [current]
                           {
                               wxMenuItem* item = current().second;
                               return item && item->IsEnabled();
                           }});
    }
}
} // namespace

// Walks a modal dialog once it is on screen, inside its modal loop: not from the loop of a dialog
// that opened over it before its walk began (a transfer's error box), which runs inside its loop. The
// toolkit ends only the innermost loop: a dialog ended from in there would be hidden and never
// return from ShowModal.
class DialogWalkTimer : public wxTimer
{
public:
    DialogWalkTimer(WindowWalker& walker, wxDialog* dialog, int depth)
        : m_walker(walker), m_dialog(dialog), m_raw(dialog), m_depth(depth),
          m_deadline(std::chrono::steady_clock::now() + kShowDeadline)
    {
    }

    void Notify() override
    {
        if (m_dialog && LoopDepth() > m_depth)
        {
            // The time to show counts from the return to its loop.
            m_deadline = std::chrono::steady_clock::now() + kShowDeadline;
            return;
        }
        const bool late = std::chrono::steady_clock::now() > m_deadline;
        if (m_dialog && !(m_dialog->IsShownOnScreen() && ShownGdkWindow(m_dialog)) && !late)
            return;
        Stop();
        if (m_dialog)
        {
            if (late)
                ADD_FAILURE() << "dialog '" << Utf8(m_dialog->GetTitle()) << "' did not appear";
            m_walker.WalkDialog(m_dialog);
        }
        m_walker.m_shownDialogs.erase(m_raw);
        delete this;
    }

private:
    WindowWalker& m_walker;
    wxWeakRef<wxDialog> m_dialog;
    wxDialog* m_raw;
    int m_depth;
    std::chrono::steady_clock::time_point m_deadline;
};

// Ends a modal dialog with wxID_CANCEL once its own loop is the innermost one again.
class ModalEndTimer : public wxTimer
{
public:
    ModalEndTimer(wxDialog* dialog, int depth) : m_dialog(dialog), m_depth(depth) {}

    void Notify() override
    {
        if (IsModal(m_dialog) && LoopDepth() > m_depth)
            return;
        Stop();
        if (IsModal(m_dialog))
            m_dialog->EndModal(wxID_CANCEL);
        delete this;
    }

private:
    wxWeakRef<wxDialog> m_dialog;
    int m_depth;
};

WindowWalker::WindowWalker(unsigned seed)
    : m_random(seed), m_verbose(std::getenv("DREVAN_WALK_VERBOSE") != nullptr),
      m_fields(std::make_unique<ValueFieldEditor>([this](const std::string& line) { Note(line); }))
{
    ModalAnswers::Get().Reset();
    ModalAnswers::Get().Expect([this](wxDialog* dialog) { return OnModal(dialog); });
}

WindowWalker::~WindowWalker()
{
    ModalAnswers::Get().Reset();
}

// The toolkit's criticals reach the test through the harness's log writer, wx's assertions through
// its assertion handler: each failure carries the paths the walk is in as its trace.
void WindowWalker::Enter(const std::string& path)
{
    Level level{path, nullptr};
    level.trace = std::make_unique<testing::ScopedTrace>(__FILE__, __LINE__, "while walking " + path);
    m_paths.push_back(std::move(level));
}

void WindowWalker::Leave()
{
    m_paths.pop_back();
}

const std::string& WindowWalker::Where() const
{
    static const std::string start;
    return m_paths.empty() ? start : m_paths.back().path;
}

int WindowWalker::OnModal(wxDialog* dialog)
{
    // Armed again at once: every dialog that shows is walked, also one that opens in this one.
    ModalAnswers::Get().Expect([this](wxDialog* next) { return OnModal(next); });
    // A file dialog comes here twice, from its own ShowModal and from the dialog's that it calls.
    const int depth = LoopDepth() + 1;
    if (m_shownDialogs.emplace(dialog, depth).second)
        (new DialogWalkTimer(*this, dialog, depth))->Start(10);
    return wxID_NONE;
}

void WindowWalker::Note(const std::string& line)
{
    const std::string indented = std::string(2 * (m_paths.empty() ? 0 : m_paths.size() - 1), ' ') + line;
    const size_t count = m_reached.size();
    const bool repeats =
        (count >= 1 && m_reached[count - 1] == indented) || (count >= 2 && m_reached[count - 2] == indented);
    m_reached.push_back(indented);
    if (repeats)
    {
        ++m_repeated;
        return;
    }
    if (m_repeated > 0)
        std::printf("walk: (%zu repeated lines)\n", std::exchange(m_repeated, 0));
    std::printf("walk: %s\n", indented.c_str());
    std::fflush(stdout);
}

namespace
{
std::string KindOf(wxWindow* window)
{
    wxString title;
    if (const auto* files = dynamic_cast<const wxFileDialog*>(window))
        title = files->GetMessage();
    else if (const auto* top = dynamic_cast<const wxTopLevelWindow*>(window))
        title = top->GetTitle();
    return Utf8(window->GetClassInfo()->GetClassName()) + " '" + Utf8(title) + "'";
}

// A control as the trace names it: its class and name.
std::string NameOf(wxWindow* control)
{
    if (!control)
        return "no window";
    return Utf8(control->GetClassInfo()->GetClassName()) + " '" + Utf8(control->GetName()) + "'";
}

std::set<wxWindow*> ShownTopLevels()
{
    std::set<wxWindow*> shown;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown() && !window->IsBeingDeleted())
            shown.insert(window);
    return shown;
}
} // namespace

std::vector<std::string> WindowWalker::Unreached() const
{
    std::vector<std::string> unreached;
    for (const std::string& path : m_offered)
        if (!m_triggered.count(path))
            unreached.push_back(path);
    return unreached;
}

std::vector<WindowWalker::Entry> WindowWalker::EntriesOf(const std::function<wxFrame*()>& find,
                                                         const std::string& path)
{
    std::vector<Entry> entries;
    wxFrame* frame = find();
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
        CollectEntries(find, bar->GetMenu(i),
                       path + " > " + Utf8(wxMenuItem::GetLabelText(bar->GetMenuLabel(i))), entries);
    wxToolBar* tools = frame->GetToolBar();
    for (size_t i = 0; tools && i < tools->GetToolsCount(); ++i)
    {
        const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(i));
        if (!tool->IsButton() || tool->GetKind() != wxITEM_NORMAL || !tool->IsEnabled() ||
            (bar && bar->FindItem(tool->GetId())))
            continue;
        // A tool without a label may have an id made for it anew each time: it is found by its place.
        const wxString label = tool->GetLabel();
        const auto current = [find, i, label]() -> const wxToolBarToolBase*
        {
            wxFrame* frame = find();
            wxToolBar* tools = frame ? frame->GetToolBar() : nullptr;
            const wxToolBarToolBase* tool =
                tools && i < tools->GetToolsCount() ? tools->GetToolByPos(static_cast<int>(i)) : nullptr;
            return tool && tool->GetLabel() == label ? tool : nullptr;
        };
        entries.push_back({path + " > tool " + Utf8(label),
                           [current]
                           {
                               if (const wxToolBarToolBase* tool = current())
                                   tool->GetToolBar()->OnLeftClick(tool->GetId(), false);
                           },
                           [current]
                           {
                               const wxToolBarToolBase* tool = current();
                               return tool && tool->IsEnabled();
                           }});
    }
    return entries;
}

std::vector<WindowWalker::Entry> WindowWalker::TogglesOf(const std::function<wxFrame*()>& find,
                                                         const std::string& path)
{
    std::vector<Entry> entries;
    wxFrame* frame = find();
    // Gives keys to each control that the toggle moved, resized or showed.
    const auto keysAfter = [this, find](const std::function<void()>& toggle, const std::string& where)
    {
        wxFrame* frame = find();
        if (!frame)
            return;
        const std::map<wxWindow*, wxRect> before = Geometry(frame);
        toggle();
        Settle(3);
        const wxWeakRef<wxFrame> alive(frame);
        std::vector<wxWeakRef<wxWindow>> changed;
        for (const wxWeakRef<wxWindow>& control : ControlsOf(frame))
        {
            const auto was = before.find(control.get());
            if (was == before.end() || was->second != control->GetScreenRect())
                changed.push_back(control);
        }
        size_t first = 0;
        if (KeysIntoControls(changed, frame, where, false, first) && alive)
        {
            toggle();
            Settle(3);
        }
    };
    std::vector<wxMenuItem*> items;
    std::function<void(wxMenu*)> collect = [&](wxMenu* menu)
    {
        menu->UpdateUI(frame->GetEventHandler());
        for (wxMenuItem* item : menu->GetMenuItems())
            if (item->IsSubMenu())
                collect(item->GetSubMenu());
            else if (item->IsCheck() && item->IsEnabled())
                items.push_back(item);
    };
    if (wxMenuBar* bar = frame->GetMenuBar())
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            collect(bar->GetMenu(i));
    for (wxMenuItem* item : items)
    {
        const int id = item->GetId();
        const std::string where = path + " (" + Utf8(item->GetItemLabelText()) + " toggled)";
        const auto current = [find, id]() -> wxMenuItem*
        {
            wxFrame* frame = find();
            wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
            return bar ? bar->FindItem(id) : nullptr;
        };
        entries.push_back({where,
                           [keysAfter, current, id, where]
                           {
                               keysAfter(
                                   [current, id]
                                   {
                                       if (wxMenuItem* item = current())
                                       {
                                           item->Check(!item->IsChecked());
                                           item->GetMenu()->SendEvent(id, item->IsChecked());
                                       }
                                   },
                                   where);
                           },
                           [current]
                           {
                               wxMenuItem* item = current();
                               return item && item->IsEnabled();
                           }});
    }
    wxToolBar* tools = frame->GetToolBar();
    for (size_t i = 0; tools && i < tools->GetToolsCount(); ++i)
    {
        const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(i));
        if (!tool->IsButton() || tool->GetKind() != wxITEM_CHECK || !tool->IsEnabled())
            continue;
        const int id = tool->GetId();
        const std::string where = path + " (tool " + Utf8(tool->GetLabel()) + " toggled)";
        const auto current = [find, id]() -> wxToolBar*
        {
            wxFrame* frame = find();
            wxToolBar* tools = frame ? frame->GetToolBar() : nullptr;
            return tools && tools->FindById(id) ? tools : nullptr;
        };
        entries.push_back({where,
                           [keysAfter, current, id, where]
                           {
                               keysAfter(
                                   [current, id]
                                   {
                                       if (wxToolBar* tools = current())
                                       {
                                           const bool pressed = !tools->GetToolState(id);
                                           tools->ToggleTool(id, pressed);
                                           tools->OnLeftClick(id, pressed);
                                       }
                                   },
                                   where);
                           },
                           [current, id]
                           {
                               wxToolBar* tools = current();
                               return tools && tools->GetToolEnabled(id);
                           }});
    }
    return entries;
}

void WindowWalker::Walk(const Entry& entry)
{
    m_offered.insert(entry.path);
    if (entry.offered && !entry.offered())
    {
        ADD_FAILURE() << entry.path << ": offered when its window opened, not now";
        return;
    }
    m_triggered.insert(entry.path);
    Enter(entry.path);
    Note(entry.path);
    const std::set<wxWindow*> before = ShownTopLevels();
    const int depth = m_dialogDepth;
    for (int opening = 0; opening < kMostOpenings; ++opening)
    {
        m_reopen = false;
        m_dialogDepth = 0;
        entry.trigger();
        Settle(3);
        if (!m_reopen)
            break;
    }
    m_answerFile = false;
    m_dialogDepth = depth;
    for (wxWindow* window : ShownTopLevels())
    {
        if (before.count(window) || IsModal(window) || IsHome(window))
            continue;
        const std::string kind = KindOf(window);
        WalkFrame(window, entry.path + " > " + kind,
                  [&entry, kind]() -> wxWindow*
                  {
                      // Weak: a window that is deleted meanwhile leaves its address to the new one.
                      std::vector<wxWeakRef<wxWindow>> shown;
                      for (wxWindow* window : ShownTopLevels())
                          shown.emplace_back(window);
                      const auto wasShown = [&shown](wxWindow* window)
                      {
                          return std::any_of(shown.begin(), shown.end(),
                                             [window](const wxWeakRef<wxWindow>& old)
                                             { return old.get() == window; });
                      };
                      entry.trigger();
                      // A busy machine shows it some events later.
                      wxWindow* found = nullptr;
                      testsupport::WaitUntil(
                          [&]
                          {
                              for (wxWindow* again : ShownTopLevels())
                                  if (!wasShown(again) && KindOf(again) == kind)
                                      found = again;
                              return found != nullptr;
                          },
                          kShowDeadline, [] { wxYield(); });
                      return found;
                  });
    }
    Leave();
}

void WindowWalker::WalkFrame(wxWindow* frame, const std::string& path,
                             const std::function<wxWindow*()>& reopen)
{
    const std::string kind = KindOf(frame);
    Enter(path);
    wxWeakRef<wxWindow> alive(frame);
    if (!m_walkedFrames.insert(kind).second)
        Note("window " + kind + " (walked before)");
    else
    {
        Note("window " + kind + " " + SizeText(frame->GetSize()));
        CheckPlacement(frame, path);
        // What the window offers as it opens. Each is triggered on the window as it opened, made anew
        // when an entry closed it or no longer offers what comes next after what went before.
        std::vector<Entry> entries;
        if (dynamic_cast<wxFrame*>(frame))
        {
            const auto find = [&alive]() -> wxFrame* { return dynamic_cast<wxFrame*>(alive.get()); };
            entries = TogglesOf(find, path);
            for (Entry& entry : EntriesOf(find, path))
                entries.push_back(std::move(entry));
        }
        for (const Entry& entry : entries)
            m_offered.insert(entry.path);
        WalkControls(frame, path);
        for (const Entry& entry : entries)
        {
            if (!IsOpen(alive) || (entry.offered && !entry.offered()))
            {
                if (IsOpen(alive))
                    CloseFrame(alive);
                // The program opens a window of a view that still exists only once it is gone.
                testsupport::WaitUntil([&alive] { return !alive; }, kShowDeadline, [] { wxYield(); });
                alive = reopen();
                if (!alive)
                {
                    ADD_FAILURE() << path << " did not open again";
                    break;
                }
                Note("window " + kind + " opened again");
            }
            Walk(entry);
        }
    }
    if (IsOpen(alive))
        CloseFrame(alive);
    Leave();
}

void WindowWalker::CloseFrame(wxWindow* frame)
{
    const wxWeakRef<wxWindow> alive(frame);
    const char* how = "closed";
    frame->Close();
    Settle(3);
    if (IsOpen(alive))
    {
        // As when the session ends: no veto.
        how = "closed without veto";
        alive->Close(true);
        Settle(3);
    }
    if (IsOpen(alive))
    {
        how = "destroyed";
        alive->Destroy();
        Settle(3);
    }
    Note(std::string("  ") + how);
}

void WindowWalker::WalkDialog(wxDialog* dialog)
{
    const wxWeakRef<wxDialog> alive(dialog);
    const std::string kind = KindOf(dialog);
    const bool first = m_dialogDepth == 0;
    ++m_dialogDepth;
    ++m_dialogCount;
    const std::string path = Where() + " > " + kind;
    Enter(path);
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
        WalkFileDialog(files, first, path);
    else
    {
        DialogState& state = m_dialogs[kind];
        Note("dialog " + kind + " " + SizeText(dialog->GetSize()) + (state.done ? " (walked before)" : ""));
        CheckPlacement(dialog, path);
        bool ended = false;
        if (!state.done)
        {
            const std::vector<wxWeakRef<wxWindow>> controls = ControlsOf(dialog);
            const size_t count = std::max<size_t>(controls.size(), 1);
            const wxSize size = dialog->GetSize();
            bool smallest = false;
            while (state.next < 2 * count && !ended)
            {
                const size_t pass = state.next / count;
                size_t next = state.next % count;
                if (pass == 1 && !smallest)
                {
                    ShrinkToSmallest(dialog);
                    Note("  smallest " + SizeText(dialog->GetSize()));
                    smallest = true;
                }
                ended = !KeysIntoControls(pass == 1 ? ControlsOf(dialog) : controls, dialog,
                                          path + (pass == 1 ? " (smallest)" : ""), true, next);
                state.next = pass * count + next;
            }
            if (smallest && IsModal(alive))
            {
                ResizeTo(dialog, size);
                CheckPlacement(dialog, path);
            }
            state.done = state.next >= 2 * count;
            if (ended)
            {
                Note("  ended by a key");
                if (first && !state.done)
                    m_reopen = true;
            }
        }
        if (IsModal(alive))
            CloseDialog(alive, path);
    }
    --m_dialogDepth;
    Leave();
}

wxString WindowWalker::SampleFor(const wxFileDialog* dialog) const
{
    if (dialog->HasFlag(wxFD_SAVE))
        return wxString();
    // The wildcard alternates descriptions and patterns ("Firmware (*.rec)|*.rec|All files|*").
    const wxArrayString parts = wxSplit(dialog->GetWildcard(), '|');
    for (size_t i = 1; i < parts.size(); i += 2)
        for (const wxString& pattern : wxSplit(parts[i], ';'))
            if (pattern.StartsWith("*.") && pattern != "*.*")
                for (const wxString& sample : m_samples)
                    if (wxFileName(sample).GetExt().IsSameAs(pattern.Mid(2), false))
                        return sample;
    return wxString();
}

void WindowWalker::WalkFileDialog(wxFileDialog* dialog, bool first, const std::string& path)
{
    const std::string kind = KindOf(dialog);
    const wxString sample = first ? SampleFor(dialog) : wxString();
    Note("dialog " + kind);
    CheckPlacement(dialog, path);
    if (m_answerFile && !sample.empty())
    {
        Note("  answered with " + Utf8(wxFileName(sample).GetFullName()));
        ChooseInFileDialog(dialog, sample);
        return;
    }
    CloseDialog(dialog, path);
    // The next openings choose the file, for the first entry that opens this dialog.
    if (!sample.empty() && m_answered.insert(kind).second)
    {
        m_answerFile = true;
        m_reopen = true;
    }
}

void WindowWalker::CloseDialog(wxDialog* dialog, const std::string& path)
{
    const wxWeakRef<wxDialog> alive(dialog);
    FocusInto(dialog);
    Press({XK_Escape, false, "Escape"});
    if (!IsModal(alive))
    {
        Note("  closed by Escape");
        return;
    }
    wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
    if (!cancel)
        cancel = dialog->FindWindow(wxID_CLOSE);
    if (auto* button = dynamic_cast<wxAnyButton*>(cancel); button && button->IsEnabled() && button->IsShown())
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        Settle(3);
        if (!IsModal(alive))
        {
            Note("  closed by its Cancel button");
            return;
        }
    }
    alive->Close();
    Settle(3);
    if (!IsModal(alive))
    {
        Note("  closed by its close button");
        return;
    }
    // A dialog that shows work going on may end only with the work.
    if (testsupport::WaitUntil([&alive] { return !IsModal(alive); }, kShowDeadline, [] { wxYield(); }))
    {
        Note("  ended by itself");
        return;
    }
    ADD_FAILURE() << path << ": neither Escape, Cancel nor the close button closes the dialog";
    EndModal(alive);
    Settle(3);
}

void WindowWalker::EndModal(wxDialog* dialog)
{
    const auto shown = m_shownDialogs.find(dialog);
    const int depth = shown != m_shownDialogs.end() ? shown->second : LoopDepth();
    if (LoopDepth() <= depth)
        dialog->EndModal(wxID_CANCEL);
    else
        (new ModalEndTimer(dialog, depth))->Start(10);
}

void WindowWalker::WalkControls(wxWindow* window, const std::string& path)
{
    const wxWeakRef<wxWindow> alive(window);
    wxWindow* top = wxGetTopLevelParent(window);
    size_t first = 0;
    if (!KeysIntoControls(ControlsOf(window), window, path, false, first) || !alive)
        return;
    const wxSize size = top->GetSize();
    ShrinkToSmallest(top);
    Note("  smallest " + SizeText(top->GetSize()));
    first = 0;
    if (!KeysIntoControls(ControlsOf(window), window, path + " (smallest)", false, first) || !alive)
        return;
    ResizeTo(top, size);
    CheckPlacement(top, path);
}

bool WindowWalker::KeysIntoControls(const std::vector<wxWeakRef<wxWindow>>& controls, wxWindow* window,
                                    const std::string& path, bool dialog, size_t& first)
{
    const wxWeakRef<wxWindow> alive(window);
    wxWindow* top = wxGetTopLevelParent(window);
    for (size_t i = first; i < controls.size(); ++i)
    {
        if (!IsDrawn(controls[i]) || !controls[i]->IsEnabled())
            continue;
        const std::set<wxWindow*> before = ShownTopLevels();
        if (!EditFields(controls[i], window, path) || !IsOpen(alive) ||
            !KeysInto(controls[i], top, path, dialog) || !IsOpen(alive))
        {
            first = i + 1;
            return false;
        }
        CloseNewWindows(before);
    }
    first = std::max<size_t>(controls.size(), 1);
    return IsOpen(alive);
}

bool WindowWalker::EditFields(wxWindow* control, wxWindow* window, const std::string& path)
{
    const wxWeakRef<wxWindow> alive(window);
    wxWindow* top = wxGetTopLevelParent(window);
    // The kind of window: the top-level window's, with the class of the part when a part is walked.
    std::string windowKind = KindOf(top);
    if (window != top)
        windowKind += " " + Utf8(window->GetClassInfo()->GetClassName());
    for (const std::string& kind : ValueFieldEditor::KindsOf(control))
    {
        if (m_editedFields.count(windowKind + ": " + kind))
            continue;
        FocusInto(top);
        const ValueFieldEditor::Outcome outcome = m_fields->Edit(control, kind, windowKind, path);
        if (outcome == ValueFieldEditor::Outcome::kClosed || !IsOpen(alive))
            return false;
        if (outcome == ValueFieldEditor::Outcome::kEdited)
            m_editedFields.insert(windowKind + ": " + kind);
    }
    return IsOpen(alive);
}

bool WindowWalker::KeysInto(wxWindow* control, wxWindow* top, const std::string& path, bool dialog)
{
    const wxWeakRef<wxWindow> aliveTop(top);
    const wxWeakRef<wxWindow> alive(control);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> digit(0, 9);
    const int lower = letter(m_random);
    const int upper = letter(m_random);
    const int number = digit(m_random);
    std::vector<Stroke> strokes = {{XK_Tab, false, "Tab"},
                                   {XK_Tab, true, "Shift+Tab"},
                                   {KeySym(XK_a + lower), false, std::string(1, char('a' + lower))},
                                   {KeySym(XK_a + upper), true, std::string(1, char('A' + upper))},
                                   {KeySym(XK_0 + number), false, std::string(1, char('0' + number))},
                                   {XK_Left, false, "Left"},
                                   {XK_Right, false, "Right"},
                                   {XK_Up, false, "Up"},
                                   {XK_Down, false, "Down"},
                                   {XK_Next, false, "Page Down"},
                                   {XK_Prior, false, "Page Up"},
                                   {XK_End, false, "End"},
                                   {XK_Home, false, "Home"}};
    // Return on a button presses it, which its own entry does; Escape ends a dialog, which its
    // close does.
    if (!dynamic_cast<wxAnyButton*>(control))
        strokes.push_back({XK_Return, false, "Return"});
    if (!dialog)
        strokes.push_back({XK_Escape, false, "Escape"});

    if (m_verbose)
        Note("  keys into " + path + ": " + NameOf(control));
    for (const Stroke& stroke : strokes)
    {
        if (!IsOpen(aliveTop))
            return false;
        // The control has the focus for each key but the one that comes back to it after Tab.
        if (stroke.name != "Shift+Tab" && !HasFocus(alive))
        {
            if (!IsDrawn(alive) || !alive->IsEnabled())
                return IsOpen(aliveTop);
            alive->SetFocus();
            Settle();
            // A window that passes the focus on (a container) gets no keys of its own.
            if (!HasFocus(alive))
                return IsOpen(aliveTop);
        }
        FocusInto(aliveTop);
        // Named as it has the focus: a panel passes it on to a control inside.
        SCOPED_TRACE(path + ": " + NameOf(wxWindow::FindFocus()) + ", key " + stroke.name);
        if (m_verbose)
            Note("    key " + stroke.name);
        Press(stroke);
    }
    return IsOpen(aliveTop);
}

// The window that is to get the keys gets the X keyboard focus (without a window manager the
// toolkit sets it itself), and the pointer, which the focus follows when it goes back to the root:
// once, and again after a dialog showed.
void WindowWalker::FocusInto(wxWindow* top)
{
    if (m_focusedTop.get() == top && m_focusedAt == m_dialogCount)
        return;
    m_focusedTop = top;
    m_focusedAt = m_dialogCount;
    top->Raise();
    const wxRect area = ScreenRect(top);
    if (!area.Contains(wxGetMousePosition()))
        XTestFakeMotionEvent(XDisplay(), -1, area.x + area.width / 2, area.y + std::min(2, area.height / 2),
                             CurrentTime);
    XSync(XDisplay(), False);
    Settle();
}

void WindowWalker::Click(wxWindow* window, int clicks, const wxRect& part)
{
    // Brought to the top, as a user sees it before the click; the keyboard focus stays where the
    // window manager, or without one the pointer, puts it (wxWindow::Raise would set it).
    if (GdkWindow* shown = ShownGdkWindow(wxGetTopLevelParent(window)))
        gdk_window_raise(shown);
    // A window that the layout still moves is clicked once it stays in place.
    wxRect rect;
    int steady = 0;
    const wxWeakRef<wxWindow> alive(window);
    WaitShortly(
        [&]
        {
            if (!alive)
                return true;
            const wxRect now = alive->GetScreenRect();
            steady = now == rect ? steady + 1 : 0;
            rect = now;
            return steady >= 10;
        });
    // And once the toolkit has laid it out there: until its next layout pass a new window keeps its
    // first allocation, and a press aimed at wx's rectangle goes to what lies beneath.
    WaitShortly([&] { return !alive || LayoutMismatch(alive).empty(); });
    if (!alive)
        return;
    if (!part.IsEmpty())
        rect = wxRect(alive->ClientToScreen(part.GetTopLeft()), part.GetSize());
    const wxPoint place(rect.x + rect.width / 2, rect.y + rect.height / 2);
    WaitForANewClick(place);
    Display* display = XDisplay();
    XTestFakeMotionEvent(display, -1, place.x, place.y, CurrentTime);
    XSync(display, False);
    // Pressed once the window is on the screen and on top there (a window manager maps and raises it
    // a little after it is asked to).
    WaitShortly([&] { return !alive || IsUnderPointer(alive); });
    // A double-click reaches the program as a press and a double-click event.
    EventCounter presses({wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK});
    for (int i = 0; i < clicks; ++i)
    {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
    }
    XSync(display, False);
    // A window manager that watches the presses lets them through to the program once it has seen
    // them. (Their releases may go to a list that the last press dropped down.)
    WaitShortly([&] { return presses.count >= clicks; });
    Settle(3);
}

void WindowWalker::Type(const wxString& text)
{
    Display* display = XDisplay();
    for (const wxUniChar c : text)
    {
        // Latin-1 characters are their own key symbols; a character of the shifted level is typed
        // with Shift.
        const auto keysym = static_cast<KeySym>(c.GetValue());
        const KeyCode key = XKeysymToKeycode(display, keysym);
        const bool shift = key && XkbKeycodeToKeysym(display, key, 0, 0) != keysym &&
                           XkbKeycodeToKeysym(display, key, 0, 1) == keysym;
        Press({keysym, shift, Utf8(wxString(c))});
    }
}

void WindowWalker::PressKey(const char* keyName)
{
    Press({XStringToKeysym(keyName), false, keyName});
}

void WindowWalker::CheckPlacement(wxWindow* top, const std::string& path)
{
    const int index = wxDisplay::GetFromWindow(top);
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetGeometry();
    // Where the window stays: a window manager frames and places a window a little after it showed,
    // and the toolkit learns of its frame later still (then the frame is the size the toolkit has).
    wxRect rect;
    int steady = 0;
    WaitShortly(
        [&]
        {
            const wxRect now = ScreenRect(top);
            steady = now == rect && (IsNative(top) || now.GetSize() == top->GetSize()) ? steady + 1 : 0;
            rect = now;
            return steady >= 10;
        });
    EXPECT_TRUE(screen.Contains(rect))
        << path << " lies at " << rect.x << "," << rect.y << " " << SizeText(rect.GetSize())
        << ", outside the screen " << SizeText(screen.GetSize());
    // A dialog opens over the window it belongs to, on its middle, not somewhere else on the screen.
    wxWindow* parent =
        dynamic_cast<wxDialog*>(top) && top->GetParent() ? wxGetTopLevelParent(top->GetParent()) : nullptr;
    if (!parent || !ShownGdkWindow(parent))
        return;
    const wxRect over = ScreenRect(parent);
    const wxPoint middle(over.x + over.width / 2, over.y + over.height / 2);
    EXPECT_TRUE(rect.Contains(middle))
        << path << " lies at " << rect.x << "," << rect.y << " " << SizeText(rect.GetSize())
        << ", not over the middle " << middle.x << "," << middle.y << " of its window " << KindOf(parent);
}

void WindowWalker::CloseNewWindows(const std::set<wxWindow*>& before)
{
    for (wxWindow* window : ShownTopLevels())
        if (!before.count(window) && !IsModal(window) && !IsHome(window))
        {
            Note("  " + KindOf(window) + " opened by a key");
            CloseFrame(window);
        }
}
