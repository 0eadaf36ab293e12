#pragma once
#include "app/docview/DocumentTemplates.h"
#include "support/RecordingDeviceServices.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <string>
#include <vector>

class MainFrame;
class OscilloscopeFrameOnline;
namespace qzx
{
class DocManager;
}

// A fixture with the program's document manager and templates, the main frame wired as the
// program's main view, a configuration of the test's own and a temporary folder. Open* open files
// as the program does; TearDown closes every document and frame.
class MainFrameTestKit : public testing::Test
{
public:
    // The main frame as the program's main view, each new one at a fresh place on screen.
    static void WireMainView();

protected:
    void SetUp() override;
    void TearDown() override;

    // The file beside the test program (its "files" and "developer" folders are copied there).
    static wxString BesideProgram(const wxString& name);
    static wxString ShippedSimulatorFile() { return BesideProgram("files/@SIMULATOR@.inv"); }

    // Opens the file as the program does; the main frame once it shows the document ready.
    MainFrame* Open(const wxString& path, bool show = true);
    MainFrame* OpenSimulator(bool show = true) { return Open(ShippedSimulatorFile(), show); }
    // A parameter file with the simulator demo's objects, copied into the folder as name.
    MainFrame* OpenParameterFile(const wxString& name, bool show = true);
    // Device > Connect on the port (the port dialog answered); the main frame once its document is
    // read and connected.
    MainFrame* Connect(const wxString& port);
    // A main frame other than those given whose device document has read its drive and is connected.
    static MainFrame* OpenedFrame(const std::vector<MainFrame*>& known);
    // The next port dialog chooses the port.
    static void AnswerPort(const wxString& port);
    // The frame's oscilloscope records the output frequency for the seconds, started as the user
    // starts it; the oscilloscope frame once it records.
    static OscilloscopeFrameOnline* StartRecording(MainFrame* frame, double seconds);
    // Parameter views open their frames as in the program, until TearDown.
    static void UseParameterFrames();
    // Sends a command text to the frame.
    static void Send(MainFrame* frame, const wxString& text);

    testsupport::RecordingDeviceServices services;
    std::string folder;
    qzx::DocManager* manager = nullptr;
    DocumentTemplates templates;
};
