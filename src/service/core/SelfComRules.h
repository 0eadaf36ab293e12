#pragma once
// The rules of the self-commissioning wizard: which hint a page shows for the drive's values and
// where a value notification makes the wizard jump.
#include <wx/string.h>

#include <cstdint>

namespace SelfCom
{
constexpr uint32_t kDriveStateId = 0x70058;
constexpr uint32_t kStandstillId = 0x6004a;
// Drive states the wizard relies on.
constexpr uint32_t kStateNotReleased = 2;
constexpr uint32_t kStateReleased = 3;
constexpr uint32_t kStateMeasuring = 4;
constexpr uint32_t kStateFault = 5;

enum class Page
{
    kIntro,
    kRelease,
    kStandstill,
    kStart,
    kProcessActivate,
    kProcessActive,
    kProcessReset,
    kDone,
    kError,
    kNone, // no jump
};

enum class HintColour
{
    kBackground, // the page's own
    kGold,       // (255, 215, 0)
    kLightRed,   // (255, 64, 64)
};

struct Hint
{
    bool nextEnabled = true;
    wxString text; // with one blank before and after when it warns
    HintColour colour = HintColour::kBackground;
};

// The release page: Next only in state 3; otherwise the reason.
Hint ReleaseHint(uint32_t driveState);
// The standstill page: Next only when the standstill value is exactly 0.
Hint StandstillHint(double standstill);
bool IsStandstill(double standstill);

// What the pages remember between notifications.
struct Progress
{
    bool measurementSeen = false;
};

// The page to show after a notification of the native id to the current page; kNone for none.
Page JumpOnNotification(Page current, uint32_t nativeId, uint32_t driveState, double standstill,
                        Progress& progress);
// A lost connection shows the error page except on these pages.
bool ReportsConnectionLoss(Page current);
} // namespace SelfCom
