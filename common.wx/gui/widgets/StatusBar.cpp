/*
 * Lays out a status bar as field 0, then the extra fields, then the lamp indicator, and runs the
 * lamps with a one-shot timer. m_extraFields is the model of the extra fields: adding or removing
 * one changes this list, rebuilds the field widths from it and then moves the child windows onto
 * the new field rectangles, in that order. Child windows are looked up by id, so the list holds no
 * pointers to them. SetState changes lamps and tool tip together, and Blink and OnTimer use it to
 * go from connected to active and back, followed by a hold phase that blocks the next flash.
 */
#include "common.wx/gui/widgets/StatusBar.h"

#include "common.wx/base/texts/ResTextStatus.h"
#include "common.wx/gui/widgets/ReadOnlyText.h"
#include "common.wx/gui/widgets/TransparentStaticBitmap.h"

#include <wx/gauge.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace qzx
{
namespace
{
ResTextStatus NoDeviceTip("ConnectionToolTip", "no device", "No device");
ResTextStatus DisconnectedTip("ConnectionToolTip", "disconnected", "Device disconnected");
ResTextStatus ConnectedTip("ConnectionToolTip", "connected", "Device connected");
ResTextStatus ActiveTip("ConnectionToolTip", "active", "Device connected (active)");

// Indexed by the state value, so the order here and in kLampImages must follow kStateNoDevice,
// kStateDisconnected, kStateConnected, kStateActive.
const ResTextStatus* const kStateTexts[4] = {&NoDeviceTip, &DisconnectedTip, &ConnectedTip, &ActiveTip};

// Two lamps, 11 x 11 with a black outline, on a transparent 32 x 15 image; one image per state.
const char* const kLampNoDevice[] = {
    "32 15 3 1",
    "  c None",
    ". c #000000",
    "g c #C0C0C0",
    "                                ",
    "                                ",
    "        ...          ...        ",
    "      ..ggg..      ..ggg..      ",
    "     .ggggggg.    .ggggggg.     ",
    "     .ggggggg.    .ggggggg.     ",
    "    .ggggggggg.  .ggggggggg.    ",
    "    .ggggggggg.  .ggggggggg.    ",
    "    .ggggggggg.  .ggggggggg.    ",
    "     .ggggggg.    .ggggggg.     ",
    "     .ggggggg.    .ggggggg.     ",
    "      ..ggg..      ..ggg..      ",
    "        ...          ...        ",
    "                                ",
    "                                ",
};
const char* const kLampDisconnected[] = {
    "32 15 4 1",
    "  c None",
    ". c #000000",
    "g c #C0C0C0",
    "r c #FF0000",
    "                                ",
    "                                ",
    "        ...          ...        ",
    "      ..ggg..      ..rrr..      ",
    "     .ggggggg.    .rrrrrrr.     ",
    "     .ggggggg.    .rrrrrrr.     ",
    "    .ggggggggg.  .rrrrrrrrr.    ",
    "    .ggggggggg.  .rrrrrrrrr.    ",
    "    .ggggggggg.  .rrrrrrrrr.    ",
    "     .ggggggg.    .rrrrrrr.     ",
    "     .ggggggg.    .rrrrrrr.     ",
    "      ..ggg..      ..rrr..      ",
    "        ...          ...        ",
    "                                ",
    "                                ",
};
const char* const kLampConnected[] = {
    "32 15 4 1",
    "  c None",
    ". c #000000",
    "d c #00A000",
    "g c #C0C0C0",
    "                                ",
    "                                ",
    "        ...          ...        ",
    "      ..ddd..      ..ggg..      ",
    "     .ddddddd.    .ggggggg.     ",
    "     .ddddddd.    .ggggggg.     ",
    "    .ddddddddd.  .ggggggggg.    ",
    "    .ddddddddd.  .ggggggggg.    ",
    "    .ddddddddd.  .ggggggggg.    ",
    "     .ddddddd.    .ggggggg.     ",
    "     .ddddddd.    .ggggggg.     ",
    "      ..ddd..      ..ggg..      ",
    "        ...          ...        ",
    "                                ",
    "                                ",
};
// Differs from the connected image in the green of the left lamp, 00FF00 instead of 00A000, so
// swapping the two images makes that lamp flash.
const char* const kLampActive[] = {
    "32 15 4 1",
    "  c None",
    ". c #000000",
    "G c #00FF00",
    "g c #C0C0C0",
    "                                ",
    "                                ",
    "        ...          ...        ",
    "      ..GGG..      ..ggg..      ",
    "     .GGGGGGG.    .ggggggg.     ",
    "     .GGGGGGG.    .ggggggg.     ",
    "    .GGGGGGGGG.  .ggggggggg.    ",
    "    .GGGGGGGGG.  .ggggggggg.    ",
    "    .GGGGGGGGG.  .ggggggggg.    ",
    "     .GGGGGGG.    .ggggggg.     ",
    "     .GGGGGGG.    .ggggggg.     ",
    "      ..GGG..      ..ggg..      ",
    "        ...          ...        ",
    "                                ",
    "                                ",
};

const char* const* const kLampImages[4] = {kLampNoDevice, kLampDisconnected, kLampConnected, kLampActive};

// Two pixels less than the field; the default height while the bar has no height yet.
int FieldWindowHeight(const wxRect& field)
{
    // A field 21 high gives a window 19 high, which PlaceInField then centres with one pixel free
    // above and below.
    return field.height > 3 ? field.height - 2 : wxDefaultCoord;
}
} // namespace

StatusBar::StatusBar(wxWindow* parent)
    : wxStatusBar(parent, wxID_ANY, wxSTB_SIZEGRIP, "statusBar"), m_timer(this)
{
    for (int state = 0; state < 4; ++state)
        m_icons[state] = wxIcon(kLampImages[state]);
    // A negative width is a share of the remaining space, so field 0 takes what the fixed
    // indicator field leaves.
    const int widths[2] = {-1, kIndicatorWidth};
    SetFieldsCount(2, widths);
    m_indicator = new TransparentStaticBitmap(this, m_icons[kStateNoDevice], "staticBitmap");
    m_indicator->SetToolTip(NoDeviceTip.GetText());
    SetMinHeight(15);
}

StatusBar::~StatusBar() = default;

wxTextCtrl* StatusBar::AddTextField(int id)
{
    // When the id belongs to a window that is not a text control, the cast in GetTextField fails
    // and the caller gets null.
    if (FindWindow(id))
        return GetTextField(id);
    // The new field does not exist yet, so field 0 supplies the height.
    wxRect field;
    GetFieldRect(0, field);
    auto* text = new ReadOnlyText(this, id, wxDefaultPosition, wxSize(-1, FieldWindowHeight(field)),
                                  wxTE_CENTRE | wxBORDER_NONE);
    // PlaceInField sets the window one pixel in from the left, and the second extra pixel stays
    // free on the right: a text 100 wide asks for a field of 102.
    InsertField(id, text->GetSize().x + 2);
    return text;
}

wxGauge* StatusBar::AddGauge()
{
    if (FindWindow(kGaugeId))
        return GetGauge();
    wxRect field;
    GetFieldRect(0, field);
    auto* gauge = new wxGauge(this, kGaugeId, 100, wxDefaultPosition, wxSize(-1, FieldWindowHeight(field)),
                              wxGA_HORIZONTAL, wxDefaultValidator, "gauge");
    InsertField(kGaugeId, gauge->GetSize().x + 2);
    return gauge;
}

void StatusBar::RemoveField(int id)
{
    wxWindow* window = FindWindow(id);
    if (!window)
        return;
    // The window goes before the layout is rebuilt, and the entry must be gone by then too,
    // because UpdateFieldWidths counts the list. The fields behind the removed one move down by
    // one number.
    delete window;
    std::erase_if(m_extraFields, [id](const ExtraField& field) { return field.id == id; });
    UpdateFieldWidths();
    PositionFieldWindows();
}

wxTextCtrl* StatusBar::GetTextField(int id)
{
    // Null both for an unknown id and for a window of another type.
    return dynamic_cast<wxTextCtrl*>(FindWindow(id));
}

wxGauge* StatusBar::GetGauge()
{
    return dynamic_cast<wxGauge*>(FindWindow(kGaugeId));
}

void StatusBar::SetState(int state)
{
    // Setting the current state again leaves the lamps and the tool tip untouched.
    if (state != m_state)
        ShowState(state);
    m_state = state;
}

void StatusBar::Blink()
{
    // Calls during the flash fail the state test and calls during the hold stop at m_blinkHold, so
    // a steady stream of data gives alternating 200 ms phases instead of one long light.
    if (m_state != kStateConnected || m_blinkHold)
        return;
    SetState(kStateActive);
    m_timer.StartOnce(kBlinkMilliseconds);
}

wxString StatusBar::GetDisconnectedText()
{
    return DisconnectedTip.GetText();
}

void StatusBar::ShowState(int state)
{
    if (state == m_shownState)
        return;
    // A state outside 0 to 3 keeps the previous image and tool tip but is still recorded as shown.
    if (state >= 0 && state < 4)
    {
        m_indicator->SetBitmap(m_icons[state]);
        m_indicator->SetToolTip(kStateTexts[state]->GetText());
    }
    m_shownState = state;
}

void StatusBar::InsertField(int id, int width)
{
    // The newest field goes in front and pushes the older ones right: a text added first and a
    // gauge second give status, gauge, text, indicator as fields 0 to 3.
    m_extraFields.insert(m_extraFields.begin(), ExtraField{id, width});
    UpdateFieldWidths();
    PositionFieldWindows();
}

void StatusBar::UpdateFieldWidths()
{
    // With extra fields 102 and 60 wide the list becomes -1, 102, 60, 72, which makes four fields.
    std::vector<int> widths;
    widths.push_back(-1);
    for (const ExtraField& field : m_extraFields)
        widths.push_back(field.width);
    widths.push_back(kIndicatorWidth);
    SetFieldsCount(static_cast<int>(widths.size()), widths.data());
}

void StatusBar::PositionFieldWindows()
{
    // Entry k of the list sits in field k + 1, and the indicator follows the last entry: with two
    // entries it is in field 3. The widths must be set before this runs, because the rectangles
    // come from the current fields.
    PlaceInField(m_indicator, static_cast<int>(m_extraFields.size()) + 1);
    for (size_t k = 0; k < m_extraFields.size(); ++k)
        if (wxWindow* window = FindWindow(m_extraFields[k].id))
            PlaceInField(window, static_cast<int>(k) + 1);
}

void StatusBar::PlaceInField(wxWindow* window, int field)
{
    wxRect rect;
    // Without a rectangle for the field the window stays where it is.
    if (!window || !GetFieldRect(field, rect))
        return;
    const wxSize size = window->GetSize();
    // Centres the window vertically: a field at y 2 and 21 high puts a window 15 high at 2 + 3 =
    // 5.
    window->Move(rect.x + 1, rect.y + (rect.height - size.y) / 2);
}

void StatusBar::OnSize(wxSizeEvent& event)
{
    // The child windows do not follow the fields by themselves, so they are moved on each resize.
    // Skip then passes the event on to the base class.
    PositionFieldWindows();
    event.Skip();
}

void StatusBar::OnTimer(wxTimerEvent&)
{
    // Second tick: the hold is over and Blink works again. ShowState returns at once if the lamps
    // already show m_state.
    if (m_blinkHold)
    {
        m_blinkHold = false;
        ShowState(m_state);
        return;
    }
    // First tick: SetState puts m_state back to connected as well as the lamps, then the hold
    // starts. If the state was changed during the flash, say to disconnected, this test fails and
    // the new state stays.
    if (m_state == kStateActive)
    {
        SetState(kStateConnected);
        m_blinkHold = true;
        m_timer.StartOnce(kBlinkMilliseconds);
    }
}

// clang-format off
wxIMPLEMENT_CLASS(StatusBar, wxStatusBar);

wxBEGIN_EVENT_TABLE(StatusBar, wxStatusBar)
    EVT_SIZE(StatusBar::OnSize)
    EVT_TIMER(wxID_ANY, StatusBar::OnTimer)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
