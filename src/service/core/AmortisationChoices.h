#pragma once
// The choices of the amortisation edition (custom1/choices.xml): each names a load profile, a
// machine type and a motor power, and the files that belong to that combination.
#include <wx/string.h>

#include <vector>

class XMLNode;

struct AmortisationChoice
{
    wxString load;    // "load", resource references resolved
    wxString machine; // "type", resource references resolved
    double power = 0; // "power" in kW, 0 when not a number
    wxString powerText;
    wxString file;             // the drive file inside custom1
    wxString machineParameter; // custom-parameter file inside custom1, may be empty
    wxString loadParameter;    // custom-parameter file inside custom1, may be empty
};

class AmortisationChoices
{
public:
    // Reads the file; a missing file gives no items. False with the E1001 text in *error when the
    // file does not parse.
    bool Load(const wxString& path, wxString* error);
    // Reads the "choice" elements under "Choices" of the "Amortisation" element, in file order.
    void Read(const XMLNode& root);

    const std::vector<AmortisationChoice>& GetItems() const { return m_items; }

    // "%.2f kW" with a decimal point whatever the locale.
    static wxString FormatPower(double power);

private:
    std::vector<AmortisationChoice> m_items;
};
