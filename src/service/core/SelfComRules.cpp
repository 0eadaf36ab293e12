/*
 * Decides what the pages of a guided drive measurement show and when they change. Two functions
 * turn the drive state and the standstill value into a hint with a pass flag, text and colour.
 * JumpOnNotification maps a changed value to the next page, or kNone to stay, and keeps its only
 * memory in the caller's Progress.
 */
#include "service/core/SelfComRules.h"

#include "service/core/SelfComTexts.h"

namespace SelfCom
{
namespace
{
wxString Padded(const qzx::ResText& text)
{
    return " " + text.GetText() + " ";
}
} // namespace

Hint ReleaseHint(uint32_t driveState)
{
    switch (driveState)
    {
    case kStateReleased:
        return Hint{true, wxString(), HintColour::kBackground};
    case kStateNotReleased:
        return Hint{false, Padded(SelfComTexts::AssertRelease), HintColour::kGold};
    case kStateFault:
        return Hint{false, Padded(SelfComTexts::ErrorRelease), HintColour::kLightRed};
    default:
        return Hint{false, Padded(SelfComTexts::UnknownState), HintColour::kLightRed};
    }
}

bool IsStandstill(double standstill)
{
    // The comparison is exact, without tolerance: 0.01 already counts as not standing still.
    return standstill == 0.0;
}

Hint StandstillHint(double standstill)
{
    if (IsStandstill(standstill))
        return Hint{true, SelfComTexts::StandstillOk.GetText(), HintColour::kBackground};
    return Hint{false, Padded(SelfComTexts::AssertStandstill), HintColour::kGold};
}

Page JumpOnNotification(Page current, uint32_t nativeId, uint32_t driveState, double standstill,
                        Progress& progress)
{
    const bool stateChanged = nativeId == kDriveStateId;
    switch (current)
    {
    case Page::kStandstill:
        return stateChanged && driveState != kStateReleased ? Page::kRelease : Page::kNone;
    case Page::kStart:
        // A lost release is handled before a lost standstill, and each test answers only to the
        // notification of its own value.
        if (stateChanged && driveState != kStateReleased)
            return Page::kRelease;
        if (nativeId == kStandstillId && !IsStandstill(standstill))
            return Page::kStandstill;
        return Page::kNone;
    case Page::kProcessActive:
        if (!stateChanged)
            return Page::kNone;
        // Leaving the measuring state ends this page only after that state was seen. For released,
        // measuring, released, the first notification stays, the second sets the flag and the
        // third jumps to kProcessReset.
        if (progress.measurementSeen && driveState != kStateMeasuring)
            return Page::kProcessReset;
        if (!progress.measurementSeen)
            progress.measurementSeen = driveState == kStateMeasuring;
        return Page::kNone;
    case Page::kProcessReset:
        // A fault or any other state keeps the reset page open until the drive is released or not
        // released.
        return stateChanged && (driveState == kStateNotReleased || driveState == kStateReleased)
                   ? Page::kDone
                   : Page::kNone;
    default:
        return Page::kNone;
    }
}

bool ReportsConnectionLoss(Page current)
{
    return current != Page::kProcessActive && current != Page::kDone && current != Page::kError;
}
} // namespace SelfCom
