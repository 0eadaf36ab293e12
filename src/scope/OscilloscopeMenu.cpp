/*
 * Runs the save, export and comment commands on the recording of one document. A menu event
 * reaches the top-level window, where the handlers bound by the constructor pass it to the
 * matching command, which fetches the scope from the document, shows a dialog and acts on the
 * answer. Saving goes through the document, while exporting hands the samples to ScopeDataExport.
 * Saving is static, so it also serves as the saver registered for closing documents. The last
 * directories and the export filter are kept in the configuration between calls.
 */
#include "scope/OscilloscopeMenu.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/FileKind.h"
#include "app/docview/RecordingCloseQuestion.h"
#include "common.wx/base/formats/ScopeFile.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/FileDialogFilter.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/dialogs/SaveFileDialog.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "scope/core/ScopeDataExport.h"
#include "scope/core/ScopeTexts.h"

#include <wx/config.h>
#include <wx/menu.h>
#include <wx/textdlg.h>

namespace
{
// The static_assert in OnUpdateItem ties this number to ScopeDisplayData::State::kComplete.
constexpr int kScopeComplete = 4;
// "PathScopeData" lies in this group whatever group other code left the configuration in.
const wxString kScopePathKey = wxS("/Paths/PathScopeData");
const wxString kDataPathKey = wxS("PathDataFiles");
const wxString kDataFilterKey = wxS("LogFilter");
} // namespace

// Compared as text with wxClassInfo names, so this file needs no header of that class; a renamed
// class must be set here too.
wxString OscilloscopeMenu::s_scopeFileDocumentClass = wxS("DrevanOscilloscopeDocument");

namespace
{
// A document asked before it closes saves its recording as Save oscilloscope data does.
const bool s_registered = []
{
    // Assigned during static initialisation, so no other code has to call it. It needs no
    // OscilloscopeMenu object.
    RecordingSaver() = [](InverterDocument& document, wxWindow* parent)
    { return OscilloscopeMenu::SaveScopeData(parent, &document); };
    // The value is never read; it only gives s_registered something to be initialised with.
    return true;
}();
} // namespace

// The top-level window is looked up once. With a null window nothing is bound, but the commands
// can still be called directly.
OscilloscopeMenu::OscilloscopeMenu(wxWindow* window, InverterDocument* document)
    : m_window(window), m_topLevel(window ? FindTopLevelParent(window) : nullptr), m_document(document)
{
    Connect(true);
}

OscilloscopeMenu::~OscilloscopeMenu()
{
    // The top-level window must still exist here, as m_topLevel is a plain pointer.
    Connect(false);
}

// Unbind removes a handler only if event type, method, object and id equal those given to Bind, so
// both lists must change together. ID_ADD_COMMENT has no update handler, so its item is not
// disabled here.
void OscilloscopeMenu::Connect(bool connect)
{
    if (!m_topLevel)
        return;
    if (connect)
    {
        m_topLevel->Bind(wxEVT_MENU, &OscilloscopeMenu::OnSaveScopeData, this, ID_SAVE_SCOPE_DATA);
        m_topLevel->Bind(wxEVT_MENU, &OscilloscopeMenu::OnExportData, this, ID_EXPORT_DATA);
        m_topLevel->Bind(wxEVT_MENU, &OscilloscopeMenu::OnAddComment, this, ID_ADD_COMMENT);
        m_topLevel->Bind(wxEVT_UPDATE_UI, &OscilloscopeMenu::OnUpdateItem, this, ID_SAVE_SCOPE_DATA);
        m_topLevel->Bind(wxEVT_UPDATE_UI, &OscilloscopeMenu::OnUpdateItem, this, ID_EXPORT_DATA);
        return;
    }
    m_topLevel->Unbind(wxEVT_MENU, &OscilloscopeMenu::OnSaveScopeData, this, ID_SAVE_SCOPE_DATA);
    m_topLevel->Unbind(wxEVT_MENU, &OscilloscopeMenu::OnExportData, this, ID_EXPORT_DATA);
    m_topLevel->Unbind(wxEVT_MENU, &OscilloscopeMenu::OnAddComment, this, ID_ADD_COMMENT);
    m_topLevel->Unbind(wxEVT_UPDATE_UI, &OscilloscopeMenu::OnUpdateItem, this, ID_SAVE_SCOPE_DATA);
    m_topLevel->Unbind(wxEVT_UPDATE_UI, &OscilloscopeMenu::OnUpdateItem, this, ID_EXPORT_DATA);
}

wxMenu* OscilloscopeMenu::AppendItems(wxMenu* menu, const InverterDocument* document)
{
    if (!menu)
        menu = new wxMenu;
    // A null document leaves out the save item as well.
    if (document && !IsScopeFileDocument(document))
        menu->Append(ID_SAVE_SCOPE_DATA, qzx::StandardTexts::MenuFileSaveScopeData.GetText(),
                     qzx::StandardTexts::HelpFileSaveScopeData.GetText());
    menu->Append(ID_EXPORT_IMAGE, ScopeTexts::MenuExportImage.GetText(),
                 ScopeTexts::HelpExportImage.GetText());
    menu->Append(ID_EXPORT_DATA, ScopeTexts::MenuExportData.GetText(), ScopeTexts::HelpExportData.GetText());
    menu->Append(ID_ADD_COMMENT, ScopeTexts::MenuAddComment.GetText(), ScopeTexts::HelpAddComment.GetText());
    return menu;
}

bool OscilloscopeMenu::IsScopeFileDocument(const InverterDocument* document)
{
    if (!document)
        return false;
    // Follows only the first base class, so a match through a second base is not found.
    for (const wxClassInfo* info = document->GetClassInfo(); info; info = info->GetBaseClass1())
        if (s_scopeFileDocumentClass == info->GetClassName())
            return true;
    return false;
}

ScopeDisplayData* OscilloscopeMenu::GetScope() const
{
    // Asked anew for each command, so a document given to SetDocument counts from the next one on.
    return m_document ? m_document->GetScope(kChannelSlots, kCapacity) : nullptr;
}

void OscilloscopeMenu::OnUpdateItem(wxUpdateUIEvent& event)
{
    if (!m_document)
    {
        // Without a document the event goes on to other handlers, which may decide the item's
        // state.
        event.Skip();
        return;
    }
    const ScopeDisplayData* scope = GetScope();
    event.Enable(scope && scope->GetState() == ScopeDisplayData::State::kComplete);
    static_assert(int(ScopeDisplayData::State::kComplete) == kScopeComplete);
}

void OscilloscopeMenu::OnSaveScopeData(wxCommandEvent&)
{
    SaveScopeData();
}

void OscilloscopeMenu::OnExportData(wxCommandEvent&)
{
    ExportData();
}

void OscilloscopeMenu::OnAddComment(wxCommandEvent&)
{
    AddComment();
}

bool OscilloscopeMenu::SaveScopeData(wxWindow* window, InverterDocument* document)
{
    FileDialogFilter filter;
    filter.Add(FileDialogFilter::kKindText, CatalogueTexts::BrandScopeFiles.GetText(),
               CatalogueTexts::BrandScopeFileExtension.GetText());
    // Without a configuration the dialog starts with an empty directory and the chosen one is not
    // remembered.
    wxConfigBase* config = qzx::GetAppConfig();
    wxString directory;
    if (config)
        config->Read(kScopePathKey, &directory);
    qzx::SaveFileDialog dialog(window, ScopeTexts::TitleScopeData.GetText(), directory, wxString(),
                               filter.GetWildcard(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition,
                               wxDefaultSize, wxS("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    if (config)
    {
        // Stored before the save, so the directory is remembered even if saving fails.
        config->Write(kScopePathKey, dialog.GetDirectory());
        config->Flush();
    }
    // The document reports its own errors.
    return document && document->SaveScopeFile(dialog.GetPath());
}

void OscilloscopeMenu::ExportData()
{
    // Stored samples are enough here, a weaker condition than the complete recording that enables
    // the menu item.
    const ScopeDisplayData* scope = GetScope();
    if (!scope || scope->GetStoredCount() == 0)
        return;
    FileDialogFilter filter;
    // The order matters: the chosen position (0, 1 or 2) is stored and also tells
    // ScopeDataExport::Write the format.
    filter.AddExcelCsv();
    filter.AddCsv();
    filter.AddText();
    wxString directory;
    ReadWindowConfigString(m_window, kDataPathKey, directory);
    int filterIndex = 0;
    ReadWindowConfigInt(m_window, kDataFilterKey, filterIndex);
    wxString path;
    {
        // Gone before the box of a failed export, whose loop may delete the window, and with it its
        // children.
        qzx::SaveFileDialog dialog(m_window, ScopeTexts::TitleSaveData.GetText(), directory, wxString(),
                                   filter.GetWildcard(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition,
                                   wxDefaultSize, wxS("filedlg"));
        // A stored index outside the list, such as 3 with three filters, is ignored and the dialog
        // keeps its own default.
        if (filterIndex >= 0 && size_t(filterIndex) < filter.GetCount())
            dialog.SetFilterIndex(filterIndex);
        if (dialog.ShowModal() != wxID_OK)
            return;
        filterIndex = dialog.GetFilterIndex();
        WriteWindowConfigString(m_window, kDataPathKey, dialog.GetDirectory());
        path = dialog.GetPath();
    }
    WriteWindowConfigInt(m_window, kDataFilterKey, filterIndex);
    if (!ScopeDataExport::Write(*scope, path, filterIndex))
        ShowErrorMessage(m_window, CatalogueTexts::E1003.Format1(path));
}

void OscilloscopeMenu::AddComment()
{
    ScopeDisplayData* scope = GetScope();
    if (!scope)
        return;
    // The box starts with the present comment. OK with an emptied box clears it; cancel leaves it
    // unchanged.
    wxTextEntryDialog dialog(m_window, ScopeTexts::MessageAddComment.GetText(),
                             ScopeTexts::TitleAddComment.GetText(), scope->GetComment(),
                             wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() == wxID_OK)
        scope->SetComment(dialog.GetValue());
}
