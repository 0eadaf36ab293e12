#pragma once
// A main-frame fixture for drives replaced on a port: a fake drive on COM7 that a test ends and
// starts again, with the content it held or with another drive's (another serial, device type or
// fieldbus module, other values), what each holds and what was written into it.
#include "app/document/WriteDialogRequest.h"
#include "device/records/NativeIDList.h"
#include "device/records/ParameterRecord.h"
#include "support/FakeDrive.h"

#include "gui/ComDirectory.h"
#include "gui/MainFrameTestKit.h"

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class InverterDocument;

// What a drive holds: what tells it from another one, and its records.
struct DriveContent
{
    std::string serial = "E-12"; // the second part of the identification's serial text
    uint16_t version = testsupport::FakeDrive::kDefaultVersionWord;
    uint8_t deviceType = 2;
    uint32_t module = 0;
    std::map<uint16_t, ParameterRecord> parameters;
    std::map<uint16_t, MMIRecord> mmi;

    bool operator==(const DriveContent& other) const = default;
};

// What takes a drive's place on the port: an identical spare (the same model, firmware and fieldbus
// module, another serial), the usual replacement, or a drive with another fieldbus module; both hold
// other values.
enum class Replacement
{
    kAnotherSerial,
    kAnotherModule,
};

// "another serial", "another module".
const char* ReplacementName(Replacement replacement);

class DriveReplacementKit : public MainFrameTestKit
{
protected:
    static constexpr uint16_t kModuleTable = 193;
    static constexpr uint16_t kParameterTable = 9;
    static constexpr uint16_t kMMITable = 90;
    static constexpr uint16_t kMMICount = 6;

    // The write dialog is the program's.
    void SetUp() override;
    void TearDown() override;

    // A drive with the content on COM7, which then holds it.
    void StartDrive(const DriveContent& content);
    // What the drive holds now.
    DriveContent Content() const;
    // The drive ends, as a drive peer that is stopped; what it held is kept.
    void EndDrive();
    // The requests of the drive on the port that put something into it: every write but the login.
    std::vector<std::string> WritesIntoTheDrive() const;

    // The drive that takes the first one's place.
    const DriveContent& Replacing(Replacement replacement) const;
    // The drive of the frame goes and the other takes its place; the other drive's window once it
    // has read it, null when none came.
    MainFrame* ReplaceDrive(MainFrame& frame, const DriveContent& other);

    // The document of the frame, ready and connected once its MMI read run ended.
    static InverterDocument* ReadyDocument(MainFrame* frame);
    // Edits the first writable objects of the kind (their value plus one) without writing them.
    static NativeIDList Edit(InverterDocument& document, uint32_t kind, size_t count);
    // The document's values of parameters and MMI data.
    static std::map<uint32_t, wxString> ValuesOf(const InverterDocument& document);

    std::string comDir;
    std::unique_ptr<ComDirectory> comDirectory;
    WriteDialogRunner previousRunner;
    DriveContent first;  // "our" drive, with a PROFINET module
    DriveContent spare;  // its identical spare: another serial, every value other
    DriveContent second; // another one: no module, every value other
    std::unique_ptr<testsupport::FakeDrive> drive;
    DriveContent held; // what the drive on the port holds, or held when it ended
};
