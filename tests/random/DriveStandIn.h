#pragma once
// The drive stand-in of a random run: fake_drive_peer on COM7 of the run's port folder, which the
// run stops (SIGSTOP) and lets go on, ends, restarts as the same drive and replaces by another
// drive, by turns its identical spare (the same model, firmware and fieldbus module, another serial)
// and one with another fieldbus module, each holding other values. While a transfer with the drive
// runs (Write values, Read everything), the stand-in stops the drive under every other one and, once
// the program has seen the link lost, puts another drive on the port, whatever the answers to the
// program's questions then are. After every replacement, under a transfer or not, once the program
// has met the other drive (the first document left the port, no transfer or box is shown), the other
// drive's records must not hold the first document's values, nor the first document the other
// drive's: nothing of the previous drive's document reaches another drive, and nothing of another
// drive comes into it. A replacement that the run's end cuts short is checked at the end.
#include "app/document/InverterDocument.h"

#include <wx/weakref.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class wxDialog;
class wxWindow;
namespace testsupport
{
class DrivePeerProcess;
}

class DriveStandIn
{
public:
    static constexpr const char* kPort = "COM7";

    // The peer links COM7 in the port folder; its records and values go into the work folder.
    DriveStandIn(const std::string& portFolder, const std::string& workFolder);
    ~DriveStandIn();
    DriveStandIn(const DriveStandIn&) = delete;
    DriveStandIn& operator=(const DriveStandIn&) = delete;

    // The first drive; false when it did not start.
    bool Start();
    // At the run's end: a replacement not checked yet is checked, and the drive ends.
    void Finish();
    bool Running() const;
    bool Paused() const { return m_paused; }
    // Whether a document of the program is connected to the port.
    static bool Connected();
    // Whether a change of drive under a transfer is under way: the random peer events wait.
    bool Busy() const { return m_state != State::kIdle; }
    // Whether a transfer runs under which the drive is to stop, or the drive stopped under one and
    // its question about the lost link is awaited: the user waits instead of cancelling the transfer.
    bool AwaitingQuestion() const;

    // The random peer events; each returns the log line. An ended drive starts again at the next.
    std::string Pause();
    std::string Resume();
    std::string End();
    std::string Restart();
    std::string Replace();

    // Called at every tick of the driver: watches the transfers and changes the drive under one
    // every other time. Fails the run when the other drive's records hold the first document's
    // values after the transfer.
    void Watch();
    // Once the other drive is on the port, the button of the transfer's question about the lost
    // link that the user presses: Retry and Ignore by turns (each box once); null when none.
    wxWindow* ButtonToPress();
    // The transfers seen, those under which the drive changed, and the replacements checked.
    int Transfers() const { return m_transfersSeen; }
    int Changes() const { return m_changes; }
    int Checks() const { return m_checks; }

private:
    enum class State
    {
        kIdle,
        kLinkLost, // the drive stopped under a transfer
        kChanged,  // another drive on the port, not yet checked
    };

    // Starts a drive of the module and serial (empty: the default one), serving the values file
    // (none: its own).
    bool StartDrive(uint32_t module, const std::string& serial, const std::string& values);
    // Puts another drive on the port, holding the first values each one off: by turns the spare
    // and one with another module. Returns what it is.
    std::string PutAnotherDrive(const std::map<uint16_t, double>& first);
    // Ends the other drive, checks its records and the first document, and starts it again.
    void CheckReplacement(bool restart);
    // Ends the running drive; the file its records went to, empty when none ran.
    std::string EndDrive();
    // The values of the device documents on the port: parameter index to value; the first such
    // document when asked for.
    std::map<uint16_t, double> DocumentValues(InverterDocument** first = nullptr) const;
    std::string WriteOtherValues(const std::map<uint16_t, double>& first);
    void CheckRecords(const std::string& records);
    // The document whose transfer lost its drive holds none of the other drive's values.
    void CheckDocument();

    std::string m_portFolder;
    std::string m_workFolder;
    std::unique_ptr<testsupport::DrivePeerProcess> m_peer;
    uint32_t m_module = 0;
    std::string m_serial; // empty: the default one
    int m_serials = 0;
    int m_replacements = 0;
    std::string m_values; // what the running drive serves; empty: its own
    std::string m_recordsFile;
    bool m_paused = false;
    int m_files = 0;

    State m_state = State::kIdle;
    const wxDialog* m_lastTransfer = nullptr;
    bool m_stopThis = false; // the shown transfer loses its drive once it has begun
    const wxDialog* m_lastBox = nullptr;
    int m_transfers = 0; // of a document that holds values
    int m_transfersSeen = 0;
    int m_changes = 0;
    int m_checks = 0;
    long m_boxesAtLoss = 0;
    long long m_lostAt = 0;    // steady clock, ms
    long long m_changedAt = 0; // steady clock, ms
    std::map<uint16_t, double> m_firstValues;
    std::map<uint16_t, double> m_otherValues;
    wxWeakRef<InverterDocument> m_firstDocument;
};
