/*
 * Turns the XML file of choices into items: Load parses the file and hands the root to Read, which
 * walks the choice elements and resolves, converts and formats their attributes. Both start by
 * clearing the items, so a failed load leaves none behind.
 */
#include "service/core/AmortisationChoices.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/texts/ResTextRegistry.h"
#include "common/CLocaleGuard.h"

#include <wx/filename.h>

#include <cmath>

namespace
{
const wxString kRootElement = wxS("Amortisation");

wxString Attribute(const XMLNode& node, const char* name)
{
    // A missing attribute has a null value and becomes an empty string.
    const wxChar* value = node.GetAttribute(name);
    return value ? wxString(value) : wxString();
}
} // namespace

bool AmortisationChoices::Load(const wxString& path, wxString* error)
{
    m_items.clear();
    if (!wxFileName::FileExists(path))
        return true;
    XMLResults results;
    const XMLNode root = XMLNode::ParseFile(path, kRootElement, &results);
    // A missing end tag is tolerated, and what was parsed is read.
    if (results.error != kXMLErrorNone && results.error != kXMLErrorMissingEndTag)
    {
        if (error)
            *error = CatalogueTexts::E1001.Format4(path, wxString::Format("%d", results.line),
                                                   wxString::Format("%d", results.column),
                                                   XMLNode::GetErrorText(results.error));
        return false;
    }
    Read(root);
    return true;
}

void AmortisationChoices::Read(const XMLNode& root)
{
    m_items.clear();
    const XMLNode choices = root.FindChildNode(wxS("Choices"));
    if (choices.IsEmpty())
        return;
    int position = 0;
    // FindChildNode moves position past each hit, so the next call finds the following element.
    for (XMLNode node = choices.FindChildNode(wxS("choice"), &position); !node.IsEmpty();
         node = choices.FindChildNode(wxS("choice"), &position))
    {
        AmortisationChoice item;
        item.load = ResolveResourceText(Attribute(node, "load"));
        item.machine = ResolveResourceText(Attribute(node, "type"));
        {
            // The braces limit the decimal-point locale to this parse; under a comma locale "2.2"
            // could be cut to 2.
            CLocaleGuard guard(LC_NUMERIC);
            item.power = ParseDouble(Attribute(node, "power"), 0);
        }
        // Text such as "nan" or "inf" may parse as a number.
        if (!std::isfinite(item.power))
            item.power = 0;
        // 2.2 gives "2.20 kW". AmortisationLists matches by this text, so 1.501 and 1.504 both
        // count as "1.50 kW".
        item.powerText = FormatPower(item.power);
        item.file = Attribute(node, "file");
        item.machineParameter = Attribute(node, "machineparameter");
        item.loadParameter = Attribute(node, "loadparameter");
        m_items.push_back(item);
    }
}

wxString AmortisationChoices::FormatPower(double power)
{
    CLocaleGuard guard(LC_NUMERIC);
    return wxString::Format("%.2f kW", power);
}
