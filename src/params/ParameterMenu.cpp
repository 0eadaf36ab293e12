/*
 * Builds the parameter menu items and carries out the comparison commands. Menu events reach the
 * handlers through bindings on the top-level window, and the handlers pass the current document to
 * the static commands, which other windows can also call directly. Both ways of comparing, with a
 * chosen file or with the factory settings, end in LoadCompareValues, which alone replaces the
 * document's compare values. The export and copy items are only appended here; Connect binds no
 * handler for them.
 */
#include "params/ParameterMenu.h"

#include "app/AppBusyCursor.h"
#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/system/FileDialogFilter.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/params/ParameterVectorFile.h"
#include "params/ParameterGrid.h"
#include "params/core/ParameterFrameTexts.h"
#include "params/core/ParameterGridTexts.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <memory>

namespace
{
wxString CopyAllLabel(const qzx::ResText& source, const qzx::ResText& target)
{
    return CatalogueTexts::MenuParaCopyAllDisplValues1To2.Format2(source.GetText(), target.GetText());
}

wxString CopyAllHelp(const qzx::ResText& source, const qzx::ResText& target)
{
    return CatalogueTexts::HelpParaCopyAllDisplValues1To2.Format2(source.GetText(), target.GetText());
}

// The same two texts fill the label and the help line, so the order of source and target decides
// which direction the user reads. The id must stand for a copy in that same direction.
void AppendCopyAll(wxMenu* menu, int id, const qzx::ResText& source, const qzx::ResText& target)
{
    menu->Append(id, CopyAllLabel(source, target), CopyAllHelp(source, target));
}
} // namespace

const wxString ParameterMenu::kPathKey = wxS("PathCompareParameter");

// A null window leaves m_topLevel null, and Connect then does nothing. The document may be null as
// well, because the handlers or the commands they call test it before use.
ParameterMenu::ParameterMenu(wxWindow* window, InverterDocument* document)
    : m_window(window), m_topLevel(window ? FindTopLevelParent(window) : nullptr), m_document(document)
{
    Connect(true);
}

ParameterMenu::~ParameterMenu()
{
    Connect(false);
}

// Unbind finds a binding only by the same event type, method, object and id. A handler added to
// the first half therefore needs its exact counterpart in the second.
void ParameterMenu::Connect(bool connect)
{
    if (!m_topLevel)
        return;
    if (connect)
    {
        m_topLevel->Bind(wxEVT_MENU, &ParameterMenu::OnCompareWithFile, this, ID_COMPARE_WITH_FILE);
        m_topLevel->Bind(wxEVT_MENU, &ParameterMenu::OnCompareWithFactorySettings, this,
                         ID_COMPARE_WITH_FACTORY_SETTINGS);
        m_topLevel->Bind(wxEVT_MENU, &ParameterMenu::OnCompareOff, this, ID_COMPARE_OFF);
        m_topLevel->Bind(wxEVT_UPDATE_UI, &ParameterMenu::OnUpdateFactorySettings, this,
                         ID_COMPARE_WITH_FACTORY_SETTINGS);
        m_topLevel->Bind(wxEVT_UPDATE_UI, &ParameterMenu::OnUpdateCompareOff, this, ID_COMPARE_OFF);
        return;
    }
    m_topLevel->Unbind(wxEVT_MENU, &ParameterMenu::OnCompareWithFile, this, ID_COMPARE_WITH_FILE);
    m_topLevel->Unbind(wxEVT_MENU, &ParameterMenu::OnCompareWithFactorySettings, this,
                       ID_COMPARE_WITH_FACTORY_SETTINGS);
    m_topLevel->Unbind(wxEVT_MENU, &ParameterMenu::OnCompareOff, this, ID_COMPARE_OFF);
    m_topLevel->Unbind(wxEVT_UPDATE_UI, &ParameterMenu::OnUpdateFactorySettings, this,
                       ID_COMPARE_WITH_FACTORY_SETTINGS);
    m_topLevel->Unbind(wxEVT_UPDATE_UI, &ParameterMenu::OnUpdateCompareOff, this, ID_COMPARE_OFF);
}

void ParameterMenu::AppendItems(wxMenu* menu, bool withCompare)
{
    if (!menu)
        return;
    menu->Append(ID_EXPORT, CatalogueTexts::MenuFileExport.GetText(),
                 CatalogueTexts::HelpFileExport.GetText());

    // Append hands a submenu over to its parent menu, which deletes it later, so neither submenu
    // is deleted here.
    auto* dataSets = new wxMenu;
    AppendCopyAll(dataSets, ParameterGrid::ID_COPY_ALL_VALUE1_TO_VALUE2, ParameterGridTexts::LabelValue,
                  ParameterGridTexts::LabelValue2);
    AppendCopyAll(dataSets, ParameterGrid::ID_COPY_ALL_VALUE2_TO_VALUE1, ParameterGridTexts::LabelValue2,
                  ParameterGridTexts::LabelValue);
    menu->Append(ID_DATA_SETS, CatalogueTexts::MenuParaDatasets.GetText(), dataSets);
    if (!withCompare)
        return;

    auto* compare = new wxMenu;
    compare->Append(ID_COMPARE_WITH_FILE, CatalogueTexts::MenuParaWithFile.GetText(),
                    CatalogueTexts::HelpParaWithFile.GetText());
    compare->Append(ID_COMPARE_WITH_FACTORY_SETTINGS, CatalogueTexts::MenuParaWithFactSettings.GetText(),
                    CatalogueTexts::HelpParaWithFactSettings.GetText());
    compare->Append(ID_COMPARE_OFF, CatalogueTexts::MenuParaOff.GetText(),
                    CatalogueTexts::HelpParaOff.GetText());
    compare->AppendSeparator();
    AppendCopyAll(compare, ParameterGrid::ID_COPY_ALL_COMPARE1_TO_VALUE1, ParameterGridTexts::LabelCompValue,
                  ParameterGridTexts::LabelValue);
    AppendCopyAll(compare, ParameterGrid::ID_COPY_ALL_COMPARE2_TO_VALUE2, ParameterGridTexts::LabelCompValue2,
                  ParameterGridTexts::LabelValue2);
    menu->Append(ID_COMPARE, CatalogueTexts::MenuParaCompare.GetText(), compare);
}

// A menu passed in keeps its items, and the new ones follow them. A menu created here belongs to
// the caller until it is attached to something that takes it over.
wxMenu* ParameterMenu::CreateMenu(wxMenu* menu)
{
    if (!menu)
        menu = new wxMenu;
    AppendItems(menu, true);
    return menu;
}

// Asks for a file, probes what it is and only then loads it. Cancelling the dialog ends the
// command without a message; a failed probe or load shows one error box and leaves the compare
// values alone.
void ParameterMenu::CompareWithFile(wxWindow* parent, InverterDocument* document)
{
    if (!document)
        return;
    using namespace CatalogueTexts;
    FileDialogFilter filter;
    filter.AddThreeExtensions(FileDialogFilter::kKindText, AllFiles.Format1(BrandName.GetText()),
                              BrandFileExtension.GetText(), BrandMotorFileExtension.GetText(),
                              BrandDownloadFileExtension.GetText());
    filter.Add(FileDialogFilter::kKindText, BrandFiles.GetText(), BrandFileExtension.GetText());
    filter.Add(FileDialogFilter::kKindText, BrandMotorFiles.GetText(), BrandMotorFileExtension.GetText());
    filter.Add(FileDialogFilter::kKindText, BrandDownloadFiles.GetText(),
               BrandDownloadFileExtension.GetText());

    wxString directory;
    ReadWindowConfigString(parent, kPathKey, directory);
    wxFileDialog dialog(parent, ParameterFrameTexts::TitleCompareDialog.GetText(), directory, wxString(),
                        filter.GetWildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    // Only the folder is kept: for /data/a.xml that is /data. It is stored before the probe, so a
    // file that turns out to be unusable still sets the folder in which the next dialog opens.
    WriteWindowConfigString(parent, kPathKey, wxFileName(path).GetPath());

    FileKind kind;
    ParameterListKind found = ParameterListKind::kUnknown;
    // The probe fills in two things: found tells whether the file is a parameter list at all, and
    // kind is what the load below needs to read it.
    const EncodedFileResult probe = ProbeParameterListFileKind(path, kind, found);
    if (probe.code != kEncodedFileOk)
    {
        ShowErrorMessage(parent, FormatEncodedFileResult(probe, path));
        return;
    }
    // A probe can succeed and still not recognise the list, so this case needs its own test and
    // message.
    if (found == ParameterListKind::kUnknown)
    {
        ShowErrorMessage(parent, qzx::StandardTexts::ErrorFileType.Format1(path));
        return;
    }
    LoadCompareValues(path, parent, document, kind);
}

// Nothing is probed here; the kind is the one InitParameterFileKind sets up. Without a default
// file name the load returns false in silence, and OnUpdateFactorySettings disables the menu item
// in that case.
void ParameterMenu::CompareWithFactorySettings(InverterDocument* document, wxWindow* parent)
{
    if (!document)
        return;
    FileKind kind;
    InitParameterFileKind(kind);
    LoadCompareValues(document->GetDefaultFileName(), parent, document, kind);
}

bool ParameterMenu::LoadCompareValues(const wxString& path, wxWindow* parent, InverterDocument* document,
                                      const FileKind& kind)
{
    // An empty path gives false without an error box, unlike a file that fails to load.
    if (path.empty() || !document)
        return false;
    // The message also serves as the success flag: if it is still empty after the block, the
    // values were set. Each failure branch must therefore put a text into it.
    wxString message;
    {
        // The busy cursor lives only as long as this block, so it is gone before the error box
        // waits for the user.
        AppBusyCursor busy;
        qzxEncodedXMLFile file(kind);
        const EncodedFileResult result = file.Load(path);
        if (result.code != kEncodedFileOk)
        {
            message = FormatEncodedXMLFileResult(result, path);
        }
        else
        {
            // The values are read into a local vector first. A file that cannot be read completely
            // thus never reaches the document, and the earlier comparison stays.
            DrevanParameterObjectVector values;
            if (ReadParameterVectorFile(values, file.root))
                document->SetCompareValues(values);
            else
                message = CatalogueTexts::E1401.GetText();
        }
    }
    if (message.empty())
        return true;
    ShowErrorMessage(parent, message);
    return false;
}

void ParameterMenu::OnCompareWithFile(wxCommandEvent&)
{
    CompareWithFile(m_window, m_document);
}

void ParameterMenu::OnCompareWithFactorySettings(wxCommandEvent&)
{
    CompareWithFactorySettings(m_document, m_window);
}

void ParameterMenu::OnCompareOff(wxCommandEvent&)
{
    if (m_document)
        m_document->ClearCompareValues();
}

// The disk is asked at every update event, so the item follows a file that appears or vanishes
// while the window is open.
void ParameterMenu::OnUpdateFactorySettings(wxUpdateUIEvent& event)
{
    event.Enable(m_document && !m_document->GetDefaultFileName().empty() &&
                 wxFileName::FileExists(m_document->GetDefaultFileName()));
}

// The item is enabled only while OnCompareOff has something to clear.
void ParameterMenu::OnUpdateCompareOff(wxUpdateUIEvent& event)
{
    event.Enable(m_document && m_document->HasCompareValues());
}
