// The drive stand-in's events: the drive stopped, ended, restarted or replaced, the program connected
// to it, and transfers under which the drive may change.
#include "RandomInputDriver.h"

#include "ScreenAreas.h"
#include "ShownWindows.h"
#include "random/DriveStandIn.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "frames/core/MainFrameIds.h"
#include "params/AccessParametersDialog.h"

#include <wx/dialog.h>
#include <wx/listbox.h>

#include <algorithm>

using namespace randominput;

void RandomInputDriver::FinishStandIn()
{
    if (m_standIn)
        m_standIn->Finish();
}

std::string RandomInputDriver::StandInSummary() const
{
    if (!m_standIn)
        return std::string();
    return "drive stand-in: " + std::to_string(m_standIn->Transfers()) + " transfers, " +
           std::to_string(m_standIn->Changes()) + " with a change of drive under them, " +
           std::to_string(m_standIn->Checks()) + " replacements checked";
}

void RandomInputDriver::WatchStandIn()
{
    // Also while the program ends: a drive stopped under a transfer is changed, the transfer's
    // question answered and the other drive's records checked.
    if (!m_standIn)
        return;
    m_standIn->Watch();
    if (wxWindow* button = m_plan.empty() ? m_standIn->ButtonToPress() : nullptr)
    {
        const wxWeakRef<wxWindow> pressed(button);
        Plan("answer the question about the lost link",
             [this, pressed]
             {
                 const wxRect area = pressed ? ShownArea(pressed.get()) : wxRect();
                 if (area.IsEmpty())
                     return Progress::kWait;
                 const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
                 Event("click on " + Utf8(pressed->GetLabel()) + " of the question about the lost link at " +
                           PointText(point),
                       false);
                 m_input.Click(point, 1, 1);
                 return Progress::kDone;
             });
    }
}

void RandomInputDriver::StandInEvent(uint64_t a, uint64_t b)
{
    if (m_standIn->Busy())
    {
        Key(a);
        return;
    }
    // A drive that answers and no document on the port: connect.
    const uint64_t what = a % 8;
    if (!m_standIn->Connected() && m_standIn->Running() && !m_standIn->Paused())
    {
        if (ChooseMenuItem(b, 1, [](int id) { return id == MainFrameIds::ID_CONNECT; }))
        {
            Plan(
                "answer the port dialog with COM7",
                [this]
                {
                    qzx::SelectComPortDialog* ports = nullptr;
                    for (wxWindow* window : wxTopLevelWindows)
                        if (auto* dialog = dynamic_cast<qzx::SelectComPortDialog*>(window);
                            dialog && dialog->IsShown() && IsOnScreen(dialog))
                            ports = dialog;
                    if (!ports || ports->GetList()->FindString(DriveStandIn::kPort) == wxNOT_FOUND)
                        return Progress::kWait;
                    // The only port that answers is the first row: a double-click takes it.
                    const wxRect list = ShownArea(ports->GetList());
                    const wxPoint point(list.x + std::min(30, list.width / 2), list.y + 8);
                    Event("double-click on port COM7 at " + PointText(point), false);
                    m_input.Click(point, 1, 2);
                    return Progress::kDone;
                },
                std::chrono::milliseconds(15000));
            // The read after Connect runs to its end: the drive's document is what the run works on.
            const auto begun = std::make_shared<Clock::time_point>();
            Plan(
                "let the read after Connect run",
                [begun]
                {
                    if (*begun == Clock::time_point())
                        *begun = Clock::now();
                    bool reading = false;
                    for (wxWindow* window : wxTopLevelWindows)
                        reading =
                            reading || (dynamic_cast<AccessParametersDialog*>(window) && window->IsShown());
                    if (reading)
                        *begun = Clock::now() - std::chrono::seconds(5);
                    return reading || Clock::now() - *begun < std::chrono::seconds(3) ? Progress::kWait
                                                                                      : Progress::kDone;
                },
                std::chrono::milliseconds(60000));
        }
        else
            Key(a); // no main window takes input now
        return;
    }
    std::string line;
    // A stopped drive goes on at the next peer event.
    switch (m_standIn->Paused() ? 0 : what)
    {
    case 0:
        line = m_standIn->Pause();
        break;
    case 1:
        line = m_standIn->End();
        break;
    case 2:
        line = m_standIn->Restart();
        break;
    case 3:
        line = m_standIn->Replace();
        break;
    default:
        // A transfer with the drive, mostly Write values (Read everything where nothing is to be
        // written): the stand-in may change the drive under it.
        if (!ChooseMenuItem(b, 0,
                            [what](int id) {
                                return id ==
                                       (what == 7 ? MainFrameIds::ID_READ : MainFrameIds::ID_WRITE_VALUES);
                            }) &&
            !ChooseMenuItem(b, 0, [](int id) { return id == MainFrameIds::ID_READ; }))
            line = m_standIn->Pause();
        else
        {
            // The user who chose it wants the transfer: a question before it is answered with Yes.
            const auto begun = std::make_shared<Clock::time_point>();
            Plan("answer the question before the transfer with Yes",
                 [this, begun]
                 {
                     if (*begun == Clock::time_point())
                         *begun = Clock::now();
                     wxDialog* question = ShownModalDialog();
                     wxWindow* yes = question ? question->FindWindow(wxID_YES) : nullptr;
                     const wxRect area = yes ? ShownArea(yes) : wxRect();
                     if (area.IsEmpty())
                         return Clock::now() - *begun < std::chrono::milliseconds(1500) ? Progress::kWait
                                                                                        : Progress::kDone;
                     const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
                     Event("click on Yes of '" + Utf8(question->GetTitle()) + "' at " + PointText(point),
                           false);
                     m_input.Click(point, 1, 1);
                     return Progress::kDone;
                 });
        }
        break;
    }
    if (!line.empty())
        Event(line);
}
