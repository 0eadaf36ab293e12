// A grid cell's popup opened, then the wheel over its grid or a harmless tool of its window's tool bar.
#include "RandomInputDriver.h"

#include "EditTargets.h"
#include "ScreenAreas.h"
#include "ShownWindows.h"
#include "random/ArrivalCheck.h"
#include "random/DriveStandIn.h"
#include "random/FailureWatch.h"
#include "random/InputLog.h"
#include "app/ToolData.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "frames/core/MainFrameIds.h"
#include "params/ParameterGrid.h"

#include <wx/toolbar.h>

#include <X11/keysym.h>
#include <gtk/gtk.h>

#include <optional>

using namespace randominput;

namespace
{
// The tools whose command a random run may give during an edit: those that open a window or a
// file dialog (the Parameter window, Actual values, Error state, Control, Oscilloscope; Export and
// Save, whose file dialogs the run answers). None changes a parameter's value.
const wchar_t* const kHarmlessTools[] = {L"para",         L"actval", L"error", L"control",
                                         L"oscilloscope", L"export", L"save"};

// The tool's place on the screen; empty when it is not in sight (in the tool bar's overflow).
wxRect ToolArea(wxToolBar* tools, int id)
{
    auto* widget = static_cast<GtkWidget*>(tools->GetHandle());
    if (widget && !GTK_IS_TOOLBAR(widget) && GTK_IS_BIN(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    const int position = tools->GetToolPos(id);
    if (!widget || !GTK_IS_TOOLBAR(widget) || position < 0)
        return wxRect();
    GtkToolItem* item = gtk_toolbar_get_nth_item(GTK_TOOLBAR(widget), position);
    return item ? WidgetArea(GTK_WIDGET(item)).Intersect(ShownArea(tools)) : wxRect();
}
} // namespace

void RandomInputDriver::OnToolCommand(wxCommandEvent& event)
{
    ++m_toolCommands;
    m_toolUnderEdit = m_toolUnderEdit || (ShownPopup() && ShownPopup()->TakesKeys());
    event.Skip();
}

void RandomInputDriver::WheelOrToolDuringEdit(uint64_t a, uint64_t b, uint64_t c)
{
    // A change of drive under way reads values anew: the cell's value is left alone meanwhile.
    if (ShownPopup() || !OpenMenuItems().empty() || (m_standIn && m_standIn->Busy()))
    {
        Wheel(a, b, c);
        return;
    }
    std::vector<wxTopLevelWindow*> tops;
    std::vector<std::vector<EditTarget>> cellsOf;
    CollectEditTargets(
        Targets::kPopupCells, [](wxTopLevelWindow*) { return true; }, tops, cellsOf);
    const std::optional<EditTarget> reachable =
        tops.empty() ? std::nullopt : UncoveredTarget(cellsOf, ChooseTop(tops.size(), b), b >> 8);
    if (!reachable)
    {
        // No grid shows a cell: a window with one opens for a later one.
        if (!ChooseMenuItem(b, c,
                            [](int id) {
                                return id == MainFrameIds::ID_PARAMETERS ||
                                       id == MainFrameIds::ID_PARAMETER_ADMIN;
                            }))
            Wheel(a, b, c);
        return;
    }
    const EditTarget cell = *reachable;
    const bool tool = (a >> 12) % 2 == 0;
    const wxWeakRef<wxWindow> grid(cell.grid.get());
    OpenCellPopup(cell, a, tool ? "a tool of its window's tool bar" : "the wheel over its grid");
    Plan(
        std::string(tool ? "a tool" : "the wheel") + " while the popup of " + cell.name + " is open",
        [this, grid, cell, tool, a, c]
        {
            auto* shown = dynamic_cast<ParameterGrid*>(grid.get());
            qzx::PopupWindow* popup = PopupOf(shown);
            if (!popup)
                return ShownPopup() ? Progress::kGiveUp : Progress::kWait;
            auto check =
                std::make_shared<ArrivalCheck>(shown, cell.col, ArrivalCheck::Kind::kNumber, cell.name);
            check->Keep(shown, cell.row, cell.col, "the cell of the open popup, " + cell.name + ",");
            auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(shown));
            wxToolBar* tools = frame ? frame->GetToolBar() : nullptr;
            if (tool && tools)
            {
                // One of the harmless tools that the window's tool bar shows, free for a click.
                std::vector<std::pair<int, wxPoint>> free;
                for (const wchar_t* key : kHarmlessTools)
                {
                    const int id = ToolData(key).GetId();
                    const wxToolBarToolBase* found = tools->FindById(id);
                    const wxRect area = found && found->IsEnabled() ? ToolArea(tools, id) : wxRect();
                    const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
                    if (!area.IsEmpty() && Uncovered(tools, point) && !popup->GetScreenRect().Contains(point))
                        free.emplace_back(id, point);
                }
                if (!free.empty())
                {
                    const auto [id, point] = free[(c >> 8) % free.size()];
                    const std::string label = Utf8(tools->FindById(id)->GetLabel());
                    if (m_toolBar)
                        m_toolBar->Unbind(wxEVT_TOOL, &RandomInputDriver::OnToolCommand, this, m_toolId);
                    m_toolBar = tools;
                    m_toolId = id;
                    m_toolCommands = 0;
                    m_toolUnderEdit = false;
                    tools->Bind(wxEVT_TOOL, &RandomInputDriver::OnToolCommand, this, id);
                    Event("click on the tool '" + label + "' of " + TopNameOf(frame) + " at " +
                              PointText(point) + " while the popup is open",
                          false);
                    m_input.Click(point, 1, 1);
                    const auto clicked = std::make_shared<Clock::time_point>(Clock::now());
                    Plan(
                        "the command of the tool '" + label + "'",
                        [this, check, label, clicked, grid]
                        {
                            if (m_toolCommands == 0 &&
                                Clock::now() - *clicked < std::chrono::milliseconds(2000))
                                return Progress::kWait;
                            if (m_toolBar)
                                m_toolBar->Unbind(wxEVT_TOOL, &RandomInputDriver::OnToolCommand, this,
                                                  m_toolId);
                            m_toolBar = nullptr;
                            if (m_toolCommands == 0)
                            {
                                // The tool bar was built anew under the click, or a window came over it.
                                InputLog::Get().Note("the command of the tool '" + label + "' did not come");
                                if (PopupOf(grid.get()))
                                {
                                    Event("key Escape: the popup left" + FocusText(), false);
                                    m_input.PressKey(XK_Escape);
                                }
                                return Progress::kDone;
                            }
                            if (m_toolUnderEdit)
                                InputLog::Get().Fail("the command of the tool '" + label +
                                                     "' ran while the edit of " + check->Where() +
                                                     " was open");
                            // The tool's own command may open a dialog.
                            VerifyKept(*check, "the tool '" + label + "'", true);
                            return Progress::kDone;
                        },
                        std::chrono::milliseconds(4000));
                    return Progress::kDone;
                }
            }
            // The wheel over the grid's cells, away from the popup, towards rows that are there.
            const wxRect cells = ShownArea(shown->GetGridWindow());
            const wxRect covered = popup->GetScreenRect();
            std::optional<wxPoint> over;
            for (const wxPoint& point :
                 {wxPoint(cells.x + 10, cells.GetBottom() - 10), wxPoint(cells.x + 10, cells.y + 10),
                  wxPoint(cells.GetRight() - 10, cells.GetBottom() - 10),
                  wxPoint(cells.GetRight() - 10, cells.y + 10)})
                if (!over && cells.Contains(point) && !covered.Contains(point) && Uncovered(shown, point))
                    over = point;
            if (!over)
            {
                Event("key Escape: no place for the wheel beside the popup" + FocusText(), false);
                m_input.PressKey(XK_Escape);
                return Progress::kDone;
            }
            const int position = shown->GetScrollPos(wxVERTICAL);
            const bool canDown =
                position + shown->GetScrollThumb(wxVERTICAL) < shown->GetScrollRange(wxVERTICAL);
            const bool up = position > 0 && (!canDown || (a >> 16) % 2 == 0);
            const int notches = 1 + static_cast<int>((a >> 20) % 2);
            const int firstRow = FirstRowInView(shown);
            Event("mouse wheel " + std::string(up ? "up" : "down") + " by " + std::to_string(notches) +
                      " over " + NameOf(shown) + " at " + PointText(*over) +
                      " while the popup is open (first row " + std::to_string(firstRow + 1) + ")",
                  false);
            m_input.Wheel(*over, up ? -notches : notches, false);
            const auto turned = std::make_shared<Clock::time_point>(Clock::now());
            Plan(
                "the popup after the wheel",
                [this, check, grid, turned, firstRow]
                {
                    auto* shown = dynamic_cast<wxGrid*>(grid.get());
                    if (!shown)
                        return Progress::kGiveUp;
                    const bool scrolled = FirstRowInView(shown) != firstRow;
                    const bool open = PopupOf(shown) != nullptr;
                    const auto since = Clock::now() - *turned;
                    // The edit stays open as the wheel scrolls its grid, its popup following its
                    // cell; a wheel that scrolls nothing ends nothing either.
                    if (!scrolled && since < std::chrono::milliseconds(1000))
                        return Progress::kWait;
                    const std::string turn = scrolled ? "the wheel scrolled its grid from row " +
                                                            std::to_string(firstRow + 1) + " to row " +
                                                            std::to_string(FirstRowInView(shown) + 1)
                                                      : std::string("the wheel scrolled nothing");
                    if (open)
                    {
                        InputLog::Get().Note(turn + ": the edit stays open, left with Escape");
                        Event("key Escape: the popup left" + FocusText(), false);
                        m_input.PressKey(XK_Escape);
                        Sent();
                        Plan(
                            "the edit left after the wheel",
                            [this, check, grid]
                            {
                                if (PopupOf(grid.get()))
                                    return Progress::kWait;
                                VerifyKept(*check, "the wheel and Escape");
                                return Progress::kDone;
                            },
                            std::chrono::milliseconds(3000));
                        return Progress::kDone;
                    }
                    // A dialog that came meanwhile (a transfer's, a box about the link) ends it.
                    if (check->Interrupted())
                        InputLog::Get().Note("the popup of " + check->Where() +
                                             " ended: " + FailureWatch::LastModalDialog() + " came");
                    else
                        InputLog::Get().Fail("the popup of " + check->Where() + " ended when " + turn);
                    VerifyKept(*check, "the wheel");
                    return Progress::kDone;
                },
                std::chrono::milliseconds(4000));
            return Progress::kDone;
        },
        std::chrono::milliseconds(3000));
}
