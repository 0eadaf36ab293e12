// The checks of what arrived: the values typed (ArrivalCheck), the cells that were to keep theirs, and
// where the keys typed at once after a click went (KeyArrivalWatch).
#include "RandomInputDriver.h"

#include "KeptState.h"
#include "ShownWindows.h"
#include "TypedValues.h"
#include "random/ArrivalCheck.h"
#include "random/FailureWatch.h"
#include "random/InputLog.h"
#include "random/KeyArrivalWatch.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "params/ParameterGrid.h"

#include <wx/toplevel.h>

#include <X11/keysym.h>

#include <algorithm>

using namespace randominput;

void RandomInputDriver::PlanArrivalCheck(std::shared_ptr<ArrivalCheck> check)
{
    const auto typedAt = std::make_shared<Clock::time_point>(Clock::now());
    const auto escaped = std::make_shared<bool>(false);
    Plan(
        "check what arrived of " + check->TypedText(),
        [this, check, typedAt, escaped]
        {
            // A value refused in its popup's error row: the user leaves the popup with one Escape and
            // waits for it to go; another would reach the window under it (a dialog closes).
            if (check->RefusedInPopup() && Clock::now() - *typedAt < kArrivalLimit)
            {
                if (!*escaped)
                {
                    *escaped = true;
                    Event("key Escape: the popup of the refused value left" + FocusText(), false);
                    m_input.PressKey(XK_Escape);
                    Sent();
                }
                return Progress::kWait;
            }
            if (!check->Settled() && Clock::now() - *typedAt < kArrivalLimit)
                return Progress::kWait;
            check->Verify();
            return Progress::kDone;
        },
        kArrivalLimit + std::chrono::seconds(5));
}

void RandomInputDriver::VerifyKept(ArrivalCheck& check, const std::string& after, bool ownDialog)
{
    // A dialog that came meanwhile (a transfer's, a box about the link) may have changed the values.
    if (!ownDialog && check.Interrupted())
    {
        InputLog::Get().Note("not checked after " + after + ": " + FailureWatch::LastModalDialog() +
                             " came meanwhile");
        return;
    }
    const std::vector<std::string> faults = check.Faults();
    std::string text;
    for (const std::string& fault : faults)
        text += (text.empty() ? "" : "; ") + fault;
    if (!faults.empty())
        InputLog::Get().Fail(after + ": " + text);
    InputLog::Get().Note("kept: " + check.Where() + " after " + after);
}

void RandomInputDriver::TypeAtOnceAndCheck(std::shared_ptr<ArrivalCheck> check,
                                           std::shared_ptr<ArrivalCheck> old,
                                           const std::vector<unsigned long>& keys, unsigned long gap,
                                           wxTopLevelWindow* popupTop, wxWindow* target,
                                           const wxString& initial, const BeforeTheClick& before)
{
    KeyArrivalWatch::Begin();
    m_input.TypeQuickly(keys, gap);
    Event("typed " + check->TypedText() + " at once after the click (" + std::to_string(gap) + " ms apart" +
              (m_desktopHeldUntil != Clock::time_point() ? ", the window manager busy" : "") + ")" +
              FocusText(),
          false);
    Sent();
    const wxWeakRef<wxTopLevelWindow> from(popupTop);
    const wxWeakRef<wxTopLevelWindow> to(dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(target)));
    const auto typedAt = std::make_shared<Clock::time_point>(Clock::now());
    const auto escaped = std::make_shared<bool>(false);
    Plan(
        "check where the keys of " + check->TypedText() + " went",
        [this, check, old, keys, from, to, typedAt, escaped, initial, before]
        {
            if (!from || !to)
                return Progress::kGiveUp;
            const bool late = Clock::now() - *typedAt > kArrivalLimit;
            // The window manager moves the keyboard to the window clicked; a value refused in its
            // popup's error row is left with Escape.
            if (!late && (KeyArrivalWatch::Keys().size() < keys.size() || !to->IsActive()))
                return Progress::kWait;
            if (qzx::PopupWindow* popup = ShownPopup(); popup && !late)
            {
                // The click into a value field opens its popup: when every key went to the other
                // window, the user leaves it as it is.
                auto* edit = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(popup);
                const bool untouched =
                    Within(popup->GetOwner(), to.get()) &&
                    std::none_of(KeyArrivalWatch::Keys().begin(), KeyArrivalWatch::Keys().end(),
                                 [&](const KeyArrivalWatch::Key& arrival)
                                 { return arrival.top == to->GetHandle(); });
                if (((edit && edit->IsErrorShown()) || untouched) && !*escaped)
                {
                    *escaped = true;
                    Event(std::string("key Escape: the popup ") +
                              (untouched ? "the click opened left" : "of the refused value left") +
                              FocusText(),
                          false);
                    m_input.PressKey(XK_Escape);
                    Sent();
                }
                return Progress::kWait;
            }
            if (!late && (!check->ShowsWhatIsHeld() || !old->ShowsWhatIsHeld()))
                return Progress::kWait;
            KeyArrivalWatch::End();
            // Every key went to one of the two windows: the first ones to the window that had the
            // keyboard, the rest to the one clicked.
            std::string went;
            size_t toOld = 0;
            bool inTurn = KeyArrivalWatch::Keys().size() == keys.size();
            for (size_t i = 0; i < KeyArrivalWatch::Keys().size(); ++i)
            {
                const KeyArrivalWatch::Key& arrival = KeyArrivalWatch::Keys()[i];
                const bool inOld = arrival.top == from->GetHandle();
                const bool inNew = arrival.top == to->GetHandle();
                went += (went.empty() ? "" : " ") + XInput::KeyName(arrival.keyval) + "->" +
                        (inOld   ? "old"
                         : inNew ? "clicked"
                                 : "other");
                inTurn = inTurn && i < keys.size() && arrival.keyval == keys[i] && (inOld || inNew) &&
                         (inOld ? toOld++ == i : true);
            }
            const std::string typed = "typed " + check->TypedText() + " at once after the click into " +
                                      check->Where() + ", the popup of " + old->Where() + " open";
            if (!inTurn)
                InputLog::Get().Fail(typed +
                                     ": the keys did not go, in turn, first to the popup's window and then "
                                     "to the one clicked: " +
                                     (went.empty() ? std::string("none came") : went));
            // The keys that went to the popup's window continue its edit while the click has not yet
            // reached the program (the window manager holds it), else open a new one in its cursor
            // cell (the popup's, whose edit the click ended): with the confirming key among them the
            // value is written there (after the popup's text, or as typed); without it the keyboard
            // going away ends that edit without writing, and the rest reach the window clicked.
            const size_t characters = keys.size() - 1;
            const wxString value = TextOfKeys(keys.begin(), keys.end() - 1);
            std::vector<wxString> inOld;
            if (toOld == keys.size())
                inOld = {value, initial + value};
            // The window manager may hand the click on only after it has moved the keyboard: keys
            // that reached the window clicked before the click act on it as it was, where it had its
            // focus. In the value field clicked they begin its value; elsewhere (the cell of its
            // grid's cursor, another value field) they make that one's value, written when the
            // confirming key is among them, or, when the click went to the popup they opened there,
            // with the rest; the keys after the click make the value of the one clicked.
            size_t beforeClick = KeyArrivalWatch::Keys().size();
            for (const auto& [top, keysBefore] : KeyArrivalWatch::Presses())
                if (top == to->GetHandle())
                {
                    beforeClick = keysBefore;
                    break;
                }
            const bool clickLate = beforeClick > toOld;
            const size_t afterClick =
                clickLate && !before.clickedField ? std::min(beforeClick, keys.size()) : toOld;
            std::vector<wxString> inClicked;
            if (afterClick < characters)
                inClicked = {
                    TextOfKeys(keys.begin() + static_cast<std::ptrdiff_t>(afterClick), keys.end() - 1)};
            std::vector<uint32_t> typedInto{old->TypedId(), check->TypedId()};
            if (before.otherField)
            {
                // Nothing new before a late click; after one the value of all the keys from there on
                // (the confirming key before the click, or the click on the popup they opened).
                std::vector<wxString> inOther;
                if (clickLate && toOld < characters)
                    inOther = {TextOfKeys(keys.begin() + static_cast<std::ptrdiff_t>(toOld), keys.end() - 1)};
                before.otherField->Add(-1, inOther.empty() ? wxString() : inOther.front(),
                                       XInput::KeyName(keys.back()));
                before.otherField->ArrivedOnly(inOther);
                typedInto.push_back(before.otherField->TypedId());
            }
            if (clickLate)
                typedInto.push_back(before.cursor);
            // Both windows may show one document: there the other check's parameter may hold what
            // reached its own window.
            const bool oneDocument = old->Document() == check->Document();
            old->ArrivedOnly(inOld, {oneDocument ? check->TypedId() : 0});
            check->ArrivedOnly(inClicked, {clickLate ? before.cursor : 0, oneDocument ? old->TypedId() : 0});
            if (clickLate)
                went += ", " + std::to_string(beforeClick - toOld) + " before the click reached it";
            if (auto* clicked = dynamic_cast<ParameterGrid*>(check->Grid());
                clicked && m_firstRowAtClick >= 0)
                went += "; the grid clicked showed row " + std::to_string(m_firstRowAtClick + 1) +
                        " first at the click, row " + std::to_string(FirstRowInView(clicked) + 1) +
                        " now, its cursor was on row " + std::to_string(m_cursorRowAtClick + 1) +
                        " and is on row " + std::to_string(clicked->GetGridCursorRow() + 1);
            std::vector<std::string> faults = check->Faults();
            for (const std::string& fault : old->Faults())
                faults.push_back(fault);
            if (before.otherField)
                for (const std::string& fault : before.otherField->Faults())
                    faults.push_back(fault);
            // Nothing else of the program changed.
            for (const auto& kept : before.kept)
                for (const std::string& fault : kept->Faults(typedInto))
                    faults.push_back(fault);
            std::string text;
            for (const std::string& fault : faults)
                text += (text.empty() ? "" : "; ") + fault;
            if (!faults.empty())
                InputLog::Get().Fail(typed + " (" + went + "): " + text + "; the popup's cell holds " +
                                     old->HeldText() + ", the target " + check->HeldText());
            InputLog::Get().Note("went as the X server sent them: " + typed + " (" + went +
                                 "): the popup's cell holds " + old->HeldText() + ", the target " +
                                 check->HeldText());
            return Progress::kDone;
        },
        kArrivalLimit + std::chrono::seconds(5));
}
