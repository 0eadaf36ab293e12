/*
 * Reads a scope file into the document's scope data and saves it again through the shared
 * services. Opening decodes the file first, then transfers its content, and declares the document
 * ready last. AskSaveWhenReady depends on that state when the document closes.
 */
#include "app/docview/DrevanOscilloscopeDocument.h"

#include "app/docview/DrevanDocumentServices.h"
#include "app/docview/FileDocumentClose.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/FileKind.h"
#include "common.wx/base/formats/ScopeFile.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/texts/ShowMessage.h"

#include <wx/filename.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(DrevanOscilloscopeDocument, InverterDocument);

bool DrevanOscilloscopeDocument::OnOpenDocument(const wxString& path)
{
    SetFilename(path, true);
    m_state = kStateOpening;
    Modify(false);
    wxBusyCursor busy;

    FileKind kind;
    InitScopeFileKind(kind);
    qzxEncodedXMLFile file(kind);
    const EncodedFileResult result = file.Load(path);
    // A failed decode returns before any scope data is touched.
    if (result.code != kEncodedFileOk)
    {
        ShowErrorMessage(GetDocumentWindow(), FormatEncodedXMLFileResult(result, path));
        return false;
    }
    if (IsScopeFile(file.root))
    {
        if (ScopeDisplayData* scope = DrevanDocumentServices::Get().scopeData(*this))
        {
            // On failure the state is still kStateOpening, so closing this document raises no save
            // question.
            if (!ReadScopeFile(*scope, file.root))
            {
                ShowErrorMessage(GetDocumentWindow(), CatalogueTexts::E1302.GetText());
                return false;
            }
        }
    }
    m_state = kStateReady;
    SetTitle(wxFileName(path).GetFullName());
    // Set a second time so that the views are notified after the title has changed;
    // InverterViewMain rebuilds the frame title on that notice.
    SetFilename(path, true);
    UpdateAllViews();
    return true;
}

bool DrevanOscilloscopeDocument::OnSaveDocument(const wxString& path)
{
    if (!DrevanDocumentServices::Get().saveScopeFile(*this, path))
        return false;
    Modify(false);
    return true;
}

bool DrevanOscilloscopeDocument::OnSaveModified()
{
    return AskSaveWhenReady(*this);
}
