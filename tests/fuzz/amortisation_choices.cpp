// Any text as the amortisation edition's choices file, then the dialog's lists filled from it and
// every load and machine selected in turn: no crash, and every power text is "%.2f kW" (digits with
// a decimal point and two decimals).
#include "service/core/AmortisationChoices.h"
#include "service/core/AmortisationLists.h"
#include "support/FuzzEnvironment.h"

#include <wx/regex.h>

namespace
{
bool IsPowerText(const wxString& text)
{
    static const wxRegEx kPattern(wxS("^-?[0-9]+\\.[0-9][0-9] kW$"), wxRE_EXTENDED);
    return kPattern.Matches(text);
}

void CheckPowers(const std::vector<wxString>& powers)
{
    for (const wxString& power : powers)
        if (!IsPowerText(power))
            fuzzsupport::Fail("power text not \"%.2f kW\": " + power);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = fuzzsupport::WriteScratchFile("choices.xml", data, size);
    AmortisationChoices choices;
    wxString error;
    if (!choices.Load(path, &error))
    {
        if (!choices.GetItems().empty() || !error.StartsWith(wxS("E1001 ")))
            fuzzsupport::Fail("a broken file gave items or no E1001: " + error);
        return 0;
    }
    for (const AmortisationChoice& item : choices.GetItems())
        if (!IsPowerText(item.powerText))
            fuzzsupport::Fail("power text not \"%.2f kW\": " + item.powerText);

    AmortisationLists lists(choices.GetItems());
    for (size_t load = 0; load < lists.GetLoads().size() && load < 16; ++load)
    {
        lists.SelectLoad(load);
        for (size_t machine = 0; machine < lists.GetMachines().size() && machine < 16; ++machine)
        {
            lists.SelectMachine(machine);
            CheckPowers(lists.GetPowers());
            for (size_t power = 0; power < lists.GetPowers().size() && power < 16; ++power)
            {
                lists.SelectPower(power);
                if (lists.FindSelected().empty())
                    fuzzsupport::Fail("a selected power matches no item");
            }
        }
    }
    return 0;
}
