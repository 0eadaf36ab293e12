// A Parameter window or Parameter Administration opened anew by its menu command typed, with a value
// typed into it before it has opened.
#include "RandomInputDriver.h"

#include "EditTargets.h"
#include "ScreenAreas.h"
#include "ShownWindows.h"
#include "TypedValues.h"
#include "random/ArrivalCheck.h"
#include "frames/MainFrame.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"

#include <X11/keysym.h>

#include <iterator>
#include <utility>

using namespace randominput;

namespace
{
// A typist's gaps between the keys of a command that opens a window and of its edit.
constexpr unsigned long kOpeningGaps[] = {0, 20, 40, 80, 150};
} // namespace

void RandomInputDriver::OpeningBurst(uint64_t a, uint64_t b, uint64_t c)
{
    MainFrame* main = FindMainFrame();
    std::vector<ParameterFrame*> open;
    for (wxTopLevelWindow* top : ReadyTops())
        if (auto* frame = dynamic_cast<ParameterFrame*>(top);
            frame && !frame->IsActivationPending() && frame->GetGrid() &&
            (frame->GetMode() == ParameterFrame::kModeParValue ||
             frame->GetMode() == ParameterFrame::kModeParAdmin))
            open.push_back(frame);
    if (!main || !main->IsShown() || open.empty() || ShownPopup() || !OpenMenuItems().empty() ||
        m_input.AnotherClientTyping())
    {
        TypedEdit(a, b, c, true);
        return;
    }
    ParameterFrame* frame = open[b % open.size()];
    ParameterGrid* grid = frame->GetGrid();
    EditTarget target;
    target.grid = grid;
    target.col = grid->FindColumn("value");
    // A row on the first screen or just below it, reached from the first row by Down.
    const int rows = std::min(grid->GetNumberRows(), 12);
    target.row = rows > 1 ? 1 + static_cast<int>((a >> 8) % static_cast<uint64_t>(rows - 1)) : -1;
    if (target.col < 0 || target.row < 0 || !CellKind(grid, target.row, target.col, target.kind))
    {
        TypedEdit(a, b, c, true);
        return;
    }
    const int mode = frame->GetMode();
    const std::string name = "cell " + std::to_string(target.row + 1) + " '" +
                             Utf8(grid->GetColLabelValue(target.col)) + "' of " + TopNameOf(grid) +
                             " opened anew";
    auto check = std::make_shared<ArrivalCheck>(grid, target.col, target.kind, name);
    std::mt19937_64 draw(a ^ c);
    std::vector<unsigned long> valueKeys;
    if (!check->IsValid() || !DrawValues(*check, target, 1, false, draw, valueKeys))
    {
        TypedEdit(a, b, c, true);
        return;
    }
    std::vector<std::pair<unsigned long, unsigned>> strokes{
        {mode == ParameterFrame::kModeParAdmin ? XK_a : XK_s, XInput::kAlt}, {XK_p, 0}};
    strokes.insert(strokes.end(), static_cast<size_t>(target.row), {XK_Down, 0});
    strokes.insert(strokes.end(), static_cast<size_t>(target.col), {XK_Right, 0});
    for (const unsigned long key : valueKeys)
        strokes.emplace_back(key, 0);
    const unsigned long gap = kOpeningGaps[(c >> 8) % std::size(kOpeningGaps)];
    Event("close button of " + TopNameOf(frame) + ", to open it anew with " + check->TypedText() +
          " typed into " + name);
    m_input.RequestClose(XWindowOf(frame));
    const wxWeakRef<wxWindow> closing(frame);
    const wxWeakRef<wxWindow> mainWindow(main);
    const auto asked = std::make_shared<bool>(false);
    Plan(
        "open " + name + " with the keys of its command",
        [this, closing, mainWindow, asked, strokes, gap, check, mode, name]
        {
            if (ShownPopup() || !OpenMenuItems().empty() || ShownModalDialog() || !mainWindow)
                return Progress::kGiveUp;
            if (closing && closing->IsShown())
                return Progress::kWait;
            auto* main = static_cast<wxTopLevelWindow*>(mainWindow.get());
            if (!main->IsActive())
            {
                if (!std::exchange(*asked, true))
                    m_input.Activate(XWindowOf(main));
                return Progress::kWait;
            }
            std::string keys;
            for (const auto& [keysym, modifiers] : strokes)
                keys += (keys.empty() ? "" : " ") + std::string(modifiers & XInput::kAlt ? "Alt+" : "") +
                        XInput::KeyName(keysym);
            Event("typed from another client " + std::to_string(gap) +
                      " ms apart into the main window: " + keys,
                  false);
            m_input.TypeAsAnotherClient(strokes, gap);
            Sent();
            Plan(
                "find " + name,
                [this, check, mode]
                {
                    ParameterFrame* opened = nullptr;
                    for (wxWindow* window : wxTopLevelWindows)
                        if (auto* frame = dynamic_cast<ParameterFrame*>(window);
                            frame && frame->GetMode() == mode && frame->IsShown() &&
                            !frame->IsBeingDeleted() && !frame->IsActivationPending())
                            opened = frame;
                    if (m_input.AnotherClientTyping() || !opened)
                        return Progress::kWait;
                    if (!check->Attach(opened->GetGrid()))
                    {
                        Event("the window opened with other rows: its edit is not checked", false);
                        return Progress::kDone;
                    }
                    PlanArrivalCheck(check);
                    return Progress::kDone;
                },
                kArrivalLimit + std::chrono::seconds(5));
            return Progress::kDone;
        },
        std::chrono::milliseconds(15000));
}
