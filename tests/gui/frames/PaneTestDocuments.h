#pragma once
// Documents for the window tests of the main frame's panes: a parameter file's content set
// directly, and the shipped simulator file opened through the program's templates.
#include "app/docview/DocumentTemplates.h"
#include "app/docview/DrevanDocument.h"
#include "app/docview/DrevanDocumentServices.h"
#include "common.wx/gui/docview/DocFrame.h"
#include "common.wx/gui/docview/DocManager.h"

#include "gui/items/ItemTestDocument.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

// Parameters 0x20001 to 0x20000 + count in the groups 1 to groups (round robin), the actual
// values 0x60049 and 0x6004A, the error state 0x70075 and the first error-history slot.
inline void FillParameterFile(ItemTestDocument& document, int count = 6, int groups = 3)
{
    for (int i = 1; i <= count; ++i)
    {
        const uint32_t id = 0x20000 + static_cast<uint32_t>(i);
        document.Set(id, "label", wxString::Format("Parameter %d", i));
        document.Set(id, "value", wxVariant(double(i)));
        document.Set(id, "filter_group", wxVariant(long((i - 1) % groups + 1)));
    }
    document.Set(0x60049, "label", "Actual frequency");
    document.Set(0x60049, "unit", "Hz");
    document.Set(0x60049, "value", wxVariant(12.5));
    document.Set(0x6004A, "label", "Motor voltage");
    document.Set(0x6004A, "unit", "V");
    document.Set(0x6004A, "value", wxVariant(230.0));
    document.Set(0x70075, "value", wxVariant(0L));
    document.Set(0xB0000, "value", wxVariant(0L));
    document.SetReady();
}

// The shipped "@SIMULATOR@.inv" opened as the program opens it; closed again at the end.
class SimulatorDocument
{
public:
    SimulatorDocument()
    {
        DrevanDocumentServices::Reset();
        m_manager = new qzx::DocManager;
        m_templates = CreateDocumentTemplates(m_manager);
        const wxString path =
            wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/files/@SIMULATOR@.inv";
        m_document = dynamic_cast<DrevanDocument*>(m_manager->CreateDocument(path, wxDOC_SILENT));
    }
    ~SimulatorDocument()
    {
        DrevanDocumentServices::Get().hasModifiedData = [](const InverterDocument&) { return false; };
        if (m_document)
        {
            m_document->Modify(false);
            // A finished recording is let go, as the oscilloscope's Reset does.
            if (m_document->GetScopeState() == InverterDocument::kScopeComplete)
                m_document->ControlOscilloscope(3, 0, 0, false, false, false);
        }
        m_manager->CloseDocuments(true);
        for (qzx::DocFrame* frame : qzx::DocFrame::GetFrames())
        {
            frame->ResetDocManager();
            frame->Destroy();
        }
        for (int i = 0; i < 3; ++i)
            wxYield();
        delete m_manager;
        DrevanDocumentServices::Reset();
    }
    SimulatorDocument(const SimulatorDocument&) = delete;
    SimulatorDocument& operator=(const SimulatorDocument&) = delete;

    DrevanDocument* Get() const { return m_document; }

private:
    qzx::DocManager* m_manager = nullptr;
    DocumentTemplates m_templates;
    DrevanDocument* m_document = nullptr;
};
