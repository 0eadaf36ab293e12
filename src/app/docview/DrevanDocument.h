#pragma once
// The document of a device ("serial://" path) or of a parameter file. A parameter file whose name
// begins with "@SIMULATOR@" is connected to the built-in drive simulator.
#include "app/document/InverterDocument.h"

class DrevanDocumentProcessor;

class DrevanDocument : public InverterDocument
{
public:
    DrevanDocument();
    ~DrevanDocument() override;

    // Refuses, with a message, to write over the program's own demo file.
    bool OnSaveDocument(const wxString& path) override;
    bool OnOpenDocument(const wxString& path) override;
    // An unsaved recording, finished or still running, is asked about first; then a ready device
    // document with changed values asks whether to write them. Within one close each question is
    // asked once.
    bool OnSaveModified() override;

    // The hook (not owned) that the next opening of a simulator file applies; replaces a pending one.
    static void SetProcessor(DrevanDocumentProcessor* processor);
    static DrevanDocumentProcessor* GetProcessor() { return s_processor; }

protected:
    // Save As of the program's own demo starts in the user's folder with a name of its own.
    void ProposeSaveAsPath(wxString& folder, wxString& name) const override;

private:
    bool OpenParameterFile(const wxString& path);
    void StartSimulation();
    // The questions after the recording's: changed values of a device, then the file's.
    bool AskBeforeClose();

    bool m_simulatorStarted = false; // this document holds one start of the simulator
    bool m_closeAgreed = false;      // the user agreed to close; cleared at the next event turn

    static DrevanDocumentProcessor* s_processor;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(DrevanDocument);
};
