#include "DriveStandIn.h"

#include "FailureWatch.h"
#include "InputLog.h"
#include "app/document/InverterDocument.h"
#include "device/records/NativeID.h"
#include "frames/MainFrame.h"
#include "gui/DrivePeerProcess.h"
#include "params/AccessParametersDialog.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace
{
constexpr uint32_t kProfinetModule = 21;
// After the drive stopped under a transfer, the other one comes once the program has shown its box
// about the lost link (after a few telegrams without an answer), or after this time.
constexpr long long kLossWaitMs = 20000;
// After a replacement the program meets the other drive at its next request; a first document
// still on the port after this time is checked as it is.
constexpr long long kMeetWaitMs = 20000;

// "<count> <what>: " and the first five of the items.
std::string Listed(const std::vector<std::string>& items, const std::string& what)
{
    std::string text = std::to_string(items.size()) + " " + what + ": ";
    for (size_t i = 0; i < items.size() && i < 5; ++i)
        text += (i ? ", " : "") + items[i];
    return text + (items.size() > 5 ? ", ..." : "");
}

// The running peer's process, ended when a failure ends the run.
std::atomic<pid_t> s_peer{0};

void EndPeer()
{
    if (const pid_t peer = s_peer.exchange(0); peer > 0)
        kill(peer, SIGKILL);
}

long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool SameNumber(double a, double b)
{
    return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// The transfer dialog that is shown, if any.
const AccessParametersDialog* ShownTransfer()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<AccessParametersDialog*>(window);
            dialog && dialog->IsShown() && !dialog->IsBeingDeleted())
            return dialog;
    return nullptr;
}

bool ModalShown()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal() && dialog->IsShown())
            return true;
    return false;
}
} // namespace

DriveStandIn::DriveStandIn(const std::string& portFolder, const std::string& workFolder)
    : m_portFolder(portFolder), m_workFolder(workFolder)
{
}

DriveStandIn::~DriveStandIn()
{
    Finish();
}

void DriveStandIn::Finish()
{
    if (m_state == State::kChanged)
        CheckReplacement(false);
    m_state = State::kIdle;
    EndDrive();
}

bool DriveStandIn::Start()
{
    return StartDrive(0, std::string(), std::string());
}

bool DriveStandIn::Running() const
{
    return m_peer && m_peer->Running();
}

bool DriveStandIn::Connected()
{
    for (MainFrame* frame : MainFrame::GetMainFrames())
        if (InverterDocument* document = frame->GetDocument();
            document && document->GetPort() == kPort && document->IsConnected())
            return true;
    return false;
}

bool DriveStandIn::StartDrive(uint32_t module, const std::string& serial, const std::string& values)
{
    EndDrive();
    m_module = module;
    m_serial = serial;
    m_values = values;
    m_recordsFile = m_workFolder + "/records-" + std::to_string(++m_files) + ".txt";
    std::vector<std::string> arguments{"--dir=" + m_portFolder, "--records=" + m_recordsFile};
    if (module != 0)
        arguments.push_back("--fieldbus-module=" + std::to_string(module));
    if (!serial.empty())
        arguments.push_back("--serial=" + serial);
    if (!values.empty())
        arguments.push_back("--parameters=" + values);
    m_peer = std::make_unique<testsupport::DrivePeerProcess>(arguments);
    m_paused = false;
    if (!m_peer->Running())
        InputLog::Get().Fail("the drive stand-in (fake_drive_peer) did not start");
    s_peer = m_peer->Pid();
    InputLog::Get().AddCleanup(EndPeer);
    // The script ends what a killed run leaves.
    std::ofstream(m_workFolder + "/peer-pids", std::ios::app) << m_peer->Pid() << "\n";
    return true;
}

std::string DriveStandIn::EndDrive()
{
    if (!m_peer)
        return std::string();
    s_peer = 0;
    const int status = m_peer->Stop();
    m_peer.reset();
    m_paused = false;
    if (status != 0)
        InputLog::Get().Fail("the drive stand-in ended with status " + std::to_string(status));
    return m_recordsFile;
}

bool DriveStandIn::AwaitingQuestion() const
{
    return m_state == State::kLinkLost || (m_state == State::kIdle && m_stopThis && ShownTransfer());
}

std::string DriveStandIn::Pause()
{
    if (!Running())
        return Restart();
    if (m_paused)
        return Resume();
    m_peer->Pause();
    m_paused = true;
    return "drive stand-in stopped (SIGSTOP)";
}

std::string DriveStandIn::Resume()
{
    if (!Running() || !m_paused)
        return "drive stand-in: nothing to let go on";
    m_peer->Resume();
    m_paused = false;
    return "drive stand-in goes on (SIGCONT)";
}

std::string DriveStandIn::End()
{
    if (!Running())
        return Restart();
    EndDrive();
    return "drive stand-in ended";
}

std::string DriveStandIn::Restart()
{
    // The same drive with the values it held.
    const std::string records = EndDrive();
    StartDrive(m_module, m_serial, records.empty() ? m_values : records);
    return "drive stand-in restarted as the same drive (module " + std::to_string(m_module) + ")";
}

std::string DriveStandIn::Replace()
{
    InverterDocument* document = nullptr;
    const std::map<uint16_t, double> first = DocumentValues(&document);
    const std::string other = PutAnotherDrive(first);
    // The first document's drive is checked once the program has met the other one.
    if (!first.empty())
    {
        m_firstValues = first;
        m_firstDocument = document;
        m_changedAt = NowMs();
        m_state = State::kChanged;
    }
    return "drive stand-in replaced by " + other;
}

std::string DriveStandIn::PutAnotherDrive(const std::map<uint16_t, double>& first)
{
    const bool spare = m_replacements++ % 2 == 0;
    const uint32_t module = spare ? m_module : m_module == 0 ? kProfinetModule : 0;
    const std::string serial = spare ? "E-" + std::to_string(13 + m_serials++) : m_serial;
    StartDrive(module, serial, WriteOtherValues(first));
    return spare ? "its identical spare (serial " + serial + ", module " + std::to_string(module) + ")"
                 : "a drive with another fieldbus module (module " + std::to_string(module) + ")";
}

std::map<uint16_t, double> DriveStandIn::DocumentValues(InverterDocument** first) const
{
    std::map<uint16_t, double> values;
    for (MainFrame* frame : MainFrame::GetMainFrames())
    {
        InverterDocument* document = frame->GetDocument();
        if (!document || document->GetPort() != kPort)
            continue;
        if (first && !*first)
            *first = document;
        for (const NativeID id : document->CollectGroupParameterIds(-1, true, 0))
        {
            const double value = document->GetDouble(id, "value", std::numeric_limits<double>::quiet_NaN());
            if (NativeIDKind(id) == IDKind::kParameter && !std::isnan(value))
                values.emplace(static_cast<uint16_t>(NativeIDIndex(id)), value);
        }
    }
    return values;
}

std::string DriveStandIn::WriteOtherValues(const std::map<uint16_t, double>& first)
{
    // Each value one off the first document's: what the other drive holds is told apart from what
    // the first document would write into it.
    m_otherValues.clear();
    const std::string path = m_workFolder + "/other-values-" + std::to_string(++m_files) + ".txt";
    std::ofstream out(path, std::ios::trunc);
    out.precision(9);
    for (const auto& [index, value] : first)
    {
        const double other = value + 1;
        m_otherValues[index] = other;
        out << "parameter " << index << " " << other << "\n";
    }
    return first.empty() ? std::string() : path;
}

void DriveStandIn::Watch()
{
    switch (m_state)
    {
    case State::kIdle:
    {
        const AccessParametersDialog* transfer = ShownTransfer();
        if (!transfer || !Running() || m_paused)
            return;
        if (transfer != m_lastTransfer)
        {
            m_lastTransfer = transfer;
            ++m_transfersSeen;
            // Every other transfer of a document that holds values loses its drive; one that ended
            // before it had begun hands that on to the next.
            InverterDocument* document = nullptr;
            m_firstValues = DocumentValues(&document);
            m_firstDocument = document;
            if (!m_firstValues.empty() && !m_stopThis)
                m_stopThis = ++m_transfers % 2 == 1;
        }
        // Stopped once the transfer has begun, not under its connect (which reports the port that
        // gives no answer and ends): the transfer's own question about the lost link comes.
        if (!m_stopThis || m_firstValues.empty() || transfer->GetDoneIds().empty())
            return;
        m_stopThis = false;
        m_peer->Pause();
        m_paused = true;
        m_boxesAtLoss = FailureWatch::MessageBoxes();
        m_lostAt = NowMs();
        m_state = State::kLinkLost;
        InputLog::Get().Note("drive stand-in stopped under a transfer");
        return;
    }
    case State::kLinkLost:
        if (FailureWatch::MessageBoxes() == m_boxesAtLoss && NowMs() - m_lostAt < kLossWaitMs)
            return;
        InputLog::Get().Note("under the transfer the drive is replaced by " + PutAnotherDrive(m_firstValues));
        ++m_changes;
        m_changedAt = NowMs();
        m_state = State::kChanged;
        return;
    case State::kChanged:
    {
        // Once the transfer is over and the program has met the other drive.
        const InverterDocument* first = m_firstDocument.get();
        if (ShownTransfer() || ModalShown() ||
            (first && first->IsConnected() && first->GetPort() == kPort &&
             NowMs() - m_changedAt < kMeetWaitMs))
            return;
        CheckReplacement(true);
        m_state = State::kIdle;
        return;
    }
    }
}

void DriveStandIn::CheckReplacement(bool restart)
{
    // The other drive's records as the program left them; then the same drive goes on.
    const std::string records = EndDrive();
    CheckRecords(records);
    CheckDocument();
    ++m_checks;
    if (restart)
        StartDrive(m_module, m_serial, records);
}

wxWindow* DriveStandIn::ButtonToPress()
{
    if (m_state != State::kChanged)
        return nullptr;
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* box = dynamic_cast<wxDialog*>(window);
        if (!box || box == m_lastBox || !box->IsModal() || !box->IsShown())
            continue;
        wxWindow* retry = box->FindWindow(wxID_RETRY);
        wxWindow* ignore = box->FindWindow(wxID_IGNORE);
        if (!retry || !ignore)
            continue;
        m_lastBox = box;
        return m_changes % 2 == 1 ? retry : ignore;
    }
    return nullptr;
}

void DriveStandIn::CheckRecords(const std::string& records)
{
    std::ifstream in(records);
    if (!in)
        InputLog::Get().Fail("the drive stand-in wrote no records to " + records);
    // Until the program has met the other drive nothing may write into it: each of its values is
    // its own. A value of the first document's tells where a write came from.
    const InverterDocument* document = m_firstDocument.get();
    std::vector<std::string> written;
    size_t compared = 0;
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        std::string kind;
        long index = -1;
        double value = 0;
        if (!(fields >> kind >> index >> value) || kind != "parameter")
            continue;
        const auto other = m_otherValues.find(static_cast<uint16_t>(index));
        if (other == m_otherValues.end())
            continue;
        ++compared;
        if (SameNumber(value, other->second))
            continue;
        const auto first = m_firstValues.find(static_cast<uint16_t>(index));
        const double now = document
                               ? document->GetDouble(ParameterIndexToNativeID(static_cast<uint16_t>(index)),
                                                     "value", std::numeric_limits<double>::quiet_NaN())
                               : std::numeric_limits<double>::quiet_NaN();
        std::ostringstream text;
        text << "parameter " << index << " = " << value << " (its own " << other->second;
        if (first != m_firstValues.end() && SameNumber(value, first->second))
            text << ", the first document's";
        else if (SameNumber(value, now))
            text << ", the first document's since the replacement";
        text << ")";
        written.push_back(text.str());
    }
    if (written.empty())
    {
        InputLog::Get().Note("the other drive's records hold its own " + std::to_string(compared) +
                             " values, none of the first document's");
        return;
    }
    InputLog::Get().Fail(
        "the drive was replaced, and before the program met the other drive its records took " +
        Listed(written, "values not its own"));
}

void DriveStandIn::CheckDocument()
{
    InverterDocument* document = m_firstDocument.get();
    if (!document)
        return;
    // A transfer that went on with the other drive read its values into the document; a value typed
    // since is the user's (marked as changed).
    std::vector<std::string> taken;
    for (const auto& [index, other] : m_otherValues)
    {
        const NativeID id = ParameterIndexToNativeID(index);
        const double value = document->GetDouble(id, "value", std::numeric_limits<double>::quiet_NaN());
        const auto first = m_firstValues.find(index);
        if (first != m_firstValues.end() && SameNumber(value, other) && !SameNumber(value, first->second) &&
            !document->IsPropertyModified(id, "value"))
            taken.push_back("parameter " + std::to_string(index) + " = " + std::to_string(value));
    }
    if (taken.empty())
    {
        InputLog::Get().Note("the first document holds none of the other drive's values");
        return;
    }
    InputLog::Get().Fail("the drive was replaced, and the first document holds " +
                         Listed(taken, "of the other drive's values"));
}
