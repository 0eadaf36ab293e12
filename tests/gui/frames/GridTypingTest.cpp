// A fast typist's keys in every window with a parameter grid, on a desktop with a window manager:
// the Parameter window, the Parameter and MMI Administration, the main window's parameter page and
// the list of differing values asked before a save. Each edit's keys go to the X server in one burst,
// before the program has handled any of them, so that the popup the first key opens gets the
// keyboard only after the server has given every key of the burst to another window. A number, a
// choice picked by digits and a choice picked by letters are typed, each after each start of an edit
// that a user meets: the previous edit ended with Return, the keypad's Enter or Tab typed into its
// popup in the same burst; arrow keys on the grid; the first edit after the window opened. The value
// that arrives in the document is exactly the one typed. Several values typed into one cell in one
// burst each end their own edit, and the last one stays.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "frames/MainFrame.h"
#include "frames/ParameterMainPanel.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ParameterFrame.h"
#include "params/DifferentParameterValuesDialog.h"
#include "params/ParameterGrid.h"

#include "gui/DialogDriver.h"
#include "gui/EditStarts.h"
#include "gui/MainFrameTestKit.h"
#include "gui/frames/GridWindows.h"
#include "gui/PopupTestHelpers.h"
#include "gui/WindowManagerProcess.h"
#include "gui/params/ParameterFrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace MainFrameIds;

namespace
{
constexpr uint32_t kSetpointSourceId = 0x20005;
constexpr uint32_t kStartSourceId = 0x20007;

// A cell and what is typed into it: first by the edit before, then by the edit under test; each text
// with the value it stands for.
struct Field
{
    const char* name;
    uint32_t id;
    const char* key;
    const char* first;
    double firstValue;
    const char* second;
    double secondValue;
};

struct GridWindow
{
    const char* name;
    gridwindows::Window window;
    std::vector<Field> fields;
};

// A lost or misplaced key changes each of the second texts' values: 6 alone is 6 s, 1 is "1: Digital
// input 1", F is "3: Fixed frequency", 0 is no entry.
const std::vector<Field> kDemoFields = {
    {"number", gridwindows::kAccelTimeId, "value", "7", 7, "60", 60},
    {"choice by digits", kStartSourceId, "value", "1", 1, "14", 14},
    {"choice by letters", kSetpointSourceId, "value", "M", 5, "Fie", 4},
};
// The access levels share no first letter: a letter typed after the first changes nothing here.
const std::vector<Field> kMmiFields = {
    {"number", gridwindows::kContrastId, "mmi_value", "7", 7, "42", 42},
    {"choice by digits", gridwindows::kContrastId, "pwl_rd", "2", 2, "04", 4},
    {"choice by letters", gridwindows::kContrastId, "pwl_wr", "O", 3, "Ap", 4},
};

const GridWindow kWindows[] = {
    {"Parameters", gridwindows::Window::kParameters, kDemoFields},
    {"ParameterAdministration", gridwindows::Window::kParameterAdministration, kDemoFields},
    {"MmiAdministration", gridwindows::Window::kMmiAdministration, kMmiFields},
    {"ParameterPage", gridwindows::Window::kParameterPage, kDemoFields},
    {"DifferentValues", gridwindows::Window::kDifferentValues, kDemoFields},
};

// Values typed into one cell of the window's fields one after the other, each confirmed in the same
// burst: every value replaces the one before, so a key lost or moved leaves another last value. A
// last value out of range stays in its popup with the message, over the value before.
struct Sequence
{
    size_t field;
    std::vector<const char*> texts;
    double lastValue;
    bool lastRefused = false;
};

const std::vector<Sequence> kDemoSequences = {
    {0, {"2576", "1842", "966", "1687"}, 1687},
    {0, {"2576", "966", "3687"}, 966, true},
    {1, {"14", "1", "14", "2", "14"}, 14},
    {2, {"Fie", "M", "Fie"}, 4},
};
const std::vector<Sequence> kMmiSequences = {
    {0, {"12", "34", "56", "78"}, 78},
    {1, {"04", "2", "04"}, 4},
    {2, {"Ap", "O", "Ap"}, 4},
};

const std::vector<Sequence>& SequencesFor(const GridWindow& window)
{
    return window.window == gridwindows::Window::kMmiAdministration ? kMmiSequences : kDemoSequences;
}

using Case = std::tuple<GridWindow, EditStart>;

void PrintTo(const GridWindow& window, std::ostream* out)
{
    *out << window.name;
}

class GridTypingKit : public gridwindows::DesktopGridWindowsTestKit
{
protected:
    void SetUp() override
    {
        DesktopGridWindowsTestKit::SetUp();
        if (HasFatalFailure())
            return;
        // The levels above all the typed ones, the value up to two digits.
        for (const char* level : {"pwl_rd", "pwl_wr"})
            paramtest::SetProperty(*document, gridwindows::kContrastId, level, wxVariant(5L));
        paramtest::SetProperty(*document, gridwindows::kContrastId, "mmi_limit_hi", wxVariant(99L));
    }

    double ValueOf(const Field& field) const { return document->GetDouble(field.id, field.key, NAN); }

    virtual const GridWindow& TheWindow() const = 0;

    // Opens the window and runs the action on its grid; for the list of differing values inside the
    // dialog's modal loop, which must still run after it.
    void InWindow(const std::function<void(ParameterGrid*)>& action)
    {
        switch (TheWindow().window)
        {
        case gridwindows::Window::kDifferentValues:
        {
            bool acted = false;
            ActOnShownDialog(
                [&](wxDialog* dialog)
                {
                    acted = true;
                    auto* values = dynamic_cast<DifferentParameterValuesDialog*>(dialog);
                    if (values)
                        action(values->GetGrid());
                    EXPECT_TRUE(dialog->IsModal()) << "a key closed the dialog";
                    if (dialog->IsModal())
                        dialog->EndModal(wxID_CANCEL);
                });
            DifferentParameterValuesDialog::Ask(
                frame, *document, {gridwindows::kAccelTimeId, kStartSourceId, kSetpointSourceId});
            EXPECT_TRUE(acted) << "no dialog";
            break;
        }
        case gridwindows::Window::kParameterPage:
        {
            frame->ShowParameterPanel(InverterDocument::kGroupAll);
            auto* page = dynamic_cast<ParameterMainPanel*>(frame->GetCentrePanel());
            ASSERT_NE(page, nullptr);
            action(page->GetGrid());
            frame->ShowEmptyPanel();
            break;
        }
        default:
        {
            ParameterFrame* opened =
                paramtest::OpenParameterFrame(frame, gridwindows::FrameCommand(TheWindow().window));
            ASSERT_NE(opened, nullptr);
            const wxWeakRef<wxWindow> alive(opened);
            action(opened->GetGrid());
            paramtest::SendMenu(opened, wxID_EXIT);
            EXPECT_TRUE(WaitFor([&] { return !alive; })) << "the window stayed";
            break;
        }
        }
    }

    // Puts the grid's cursor on the field's cell and waits until the grid has the keyboard, as a user
    // finds it: the window's own focus, or the grid tabbed to.
    static bool CursorOn(ParameterGrid* grid, const Field& field)
    {
        if (!paramtest::PutCursorOn(grid, field.id, field.key))
            return false;
        if (!HasRealFocus(grid))
            grid->SetFocus();
        if (!WaitFor([grid] { return HasRealFocus(grid); }))
        {
            ADD_FAILURE() << "the grid did not get the keyboard";
            return false;
        }
        return true;
    }

    // The open popup once the window manager has given it the keyboard; none when none came.
    static qzx::PopupWindow* PopupWithTheKeyboard()
    {
        qzx::PopupWindow* popup = nullptr;
        WaitFor(
            [&popup]
            {
                popup = FindShownWindow<qzx::PopupWindow>();
                return popup && HasRealFocus(popup);
            });
        return popup;
    }

    // Waits until the edit has ended and the value arrived; the value at the end.
    double EditEnded(ParameterGrid* grid, const Field& field, double expected) const
    {
        WaitFor(
            [&]
            {
                return !FindShownWindow<qzx::PopupWindow>() && !grid->IsCellEditControlEnabled() &&
                       ValueOf(field) == expected;
            });
        return ValueOf(field);
    }

    // The field's first text typed and ended, the grid back with the keyboard.
    bool FirstEdit(ParameterGrid* grid, const Field& field)
    {
        PressRealBurst(grid, KeysOf(field.first, {WXK_RETURN}));
        if (EditEnded(grid, field, field.firstValue) != field.firstValue)
        {
            ADD_FAILURE() << "the first edit wrote " << ValueOf(field);
            return false;
        }
        return WaitFor([grid] { return HasRealFocus(grid); });
    }

    qzx::MessageRecorder messages;
};

class GridTypingTest : public GridTypingKit, public testing::WithParamInterface<Case>
{
protected:
    const GridWindow& TheWindow() const override { return std::get<0>(GetParam()); }
    static const EditStart& TheStart() { return std::get<1>(GetParam()); }

    // Types the field's second text as the start asks, in one burst after what prepares it.
    void TypeSecond(ParameterGrid* grid, const Field& field)
    {
        SCOPED_TRACE(field.name);
        const EditStart& start = TheStart();
        if (!CursorOn(grid, field))
            return;
        std::vector<int> burst;
        switch (start.kind)
        {
        case EditStartKind::kAfterReturn:
        case EditStartKind::kAfterKeypadEnter:
        case EditStartKind::kAfterTab:
        {
            // The edit before takes its text, and the keyboard; its end comes with the next edit.
            PressRealBurst(grid, KeysOf(field.first));
            if (!PopupWithTheKeyboard())
            {
                ADD_FAILURE() << "the edit before got no popup with the keyboard";
                return;
            }
            burst.push_back(start.endKey);
            break;
        }
        case EditStartKind::kAfterArrowKeys:
        {
            if (!FirstEdit(grid, field))
                return;
            // Away from the cell and back.
            const bool top = grid->GetGridCursorRow() == 0;
            burst = {top ? WXK_DOWN : WXK_UP, top ? WXK_UP : WXK_DOWN};
            break;
        }
        case EditStartKind::kFirstAfterOpening:
            break;
        }
        const std::vector<int> second = KeysOf(field.second, {WXK_RETURN});
        burst.insert(burst.end(), second.begin(), second.end());
        PressRealBurst(grid, burst);
        EXPECT_EQ(EditEnded(grid, field, field.secondValue), field.secondValue)
            << "typed " << field.second << ", the cell shows "
            << grid->GetCellValue(grid->FindRow(field.id), grid->FindColumn(field.key)).utf8_string();
    }
};

class GridValuesInABurstTest : public GridTypingKit, public testing::WithParamInterface<GridWindow>
{
protected:
    const GridWindow& TheWindow() const override { return GetParam(); }
};
} // namespace

TEST_P(GridTypingTest, ABurstReachesTheEditItWasTypedFor)
{
    if (TheStart().kind == EditStartKind::kFirstAfterOpening)
    {
        // Each edit the first in a window opened anew.
        for (const Field& field : TheWindow().fields)
            InWindow([&](ParameterGrid* grid) { TypeSecond(grid, field); });
    }
    else
    {
        InWindow(
            [&](ParameterGrid* grid)
            {
                for (const Field& field : TheWindow().fields)
                    TypeSecond(grid, field);
            });
    }
    EXPECT_TRUE(messages.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, GridTypingTest,
                         testing::Combine(testing::ValuesIn(kWindows), testing::ValuesIn(kEditStarts)),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST_P(GridValuesInABurstTest, EachValueEndsItsEditAndTheLastStays)
{
    InWindow(
        [&](ParameterGrid* grid)
        {
            for (const Sequence& sequence : SequencesFor(TheWindow()))
            {
                const Field& field = TheWindow().fields[sequence.field];
                // Return and the keypad's Enter by turns, all in one burst.
                std::vector<int> burst;
                std::string typed;
                for (size_t t = 0; t < sequence.texts.size(); ++t)
                {
                    const std::vector<int> keys =
                        KeysOf(sequence.texts[t], {t % 2 == 0 ? WXK_RETURN : WXK_NUMPAD_ENTER});
                    burst.insert(burst.end(), keys.begin(), keys.end());
                    typed += std::string(t == 0 ? "" : ", ") + sequence.texts[t];
                }
                SCOPED_TRACE(std::string(field.name) + ": " + typed);
                if (!CursorOn(grid, field))
                    return;
                PressRealBurst(grid, burst);
                if (sequence.lastRefused)
                {
                    auto* popup = PopupWithTheKeyboard();
                    auto* text = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(popup);
                    ASSERT_NE(text, nullptr) << "no popup stayed for the value out of range";
                    EXPECT_TRUE(WaitFor([text] { return text->IsErrorShown(); }));
                    EXPECT_EQ(text->GetTextField()->GetValue(), sequence.texts.back());
                    EXPECT_TRUE(grid->IsCellEditControlEnabled());
                    PressRealKey(text->GetTextField(), WXK_ESCAPE);
                }
                EXPECT_EQ(EditEnded(grid, field, sequence.lastValue), sequence.lastValue)
                    << "the cell shows "
                    << grid->GetCellValue(grid->FindRow(field.id), grid->FindColumn(field.key)).utf8_string();
            }
        });
    EXPECT_TRUE(messages.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, GridValuesInABurstTest, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<GridWindow>& info)
                         { return std::string(info.param.name); });
