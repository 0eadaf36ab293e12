#pragma once
// The amortisation edition's start dialog: the user picks a load profile, a machine and a motor
// power; OK opens the prepared drive file of that choice with the edition's schematic and custom
// parameters and fills the side bar with the calculation's values.
#include "service/core/AmortisationLists.h"

#include <wx/dialog.h>

class InverterDocument;
class wxComboBox;

class AmortisationDialog : public wxDialog
{
public:
    static constexpr int ID_LOAD_LIST = 6046;
    static constexpr int ID_MACHINE_LIST = 6047;
    static constexpr int ID_POWER_LIST = 6048;
    // The schematic of the prepared documents, beside the program.
    static const wxString kSchematicFile;
    // The side-bar name and the values posted to the frame of the opened document.
    static const wxString kSideBarName;
    static const uint32_t kSideBarIds[8];

    AmortisationDialog(wxWindow* parent, const wxString& title, const wxString& name);

    // The hook's work on the document being opened: schematic, then the custom parameter, machine
    // and load files of the chosen item.
    void PrepareDocument(InverterDocument& document);

    const AmortisationLists& GetLists() const { return m_lists; }
    // The document the last OK opened; null when none.
    InverterDocument* GetOpenedDocument() const { return m_openedDocument; }

private:
    void BuildLayout();
    void LoadChoices();
    void ShowLists();
    bool Apply(const AmortisationChoice& item);
    // An empty name passes; otherwise the file must exist in custom1 (E1003 when it does not).
    bool CheckEditionFile(const wxString& name);
    void PostSideBarCommands(InverterDocument& document);

    void OnHelp(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnLoadSelected(wxCommandEvent& event);
    void OnMachineSelected(wxCommandEvent& event);
    void OnPowerSelected(wxCommandEvent& event);

    wxComboBox* m_loadList = nullptr;
    wxComboBox* m_machineList = nullptr;
    wxComboBox* m_powerList = nullptr;
    wxString m_customParameterFile;
    wxString m_machineParameterFile;
    wxString m_loadParameterFile;
    AmortisationLists m_lists;
    InverterDocument* m_openedDocument = nullptr;

    wxDECLARE_EVENT_TABLE();
};
