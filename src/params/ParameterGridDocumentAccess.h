#pragma once
// The document services the parameter grid needs, in one place: row selections, group names,
// data-set and compare tests and the value write. Each forwards to the device document.
#include <wx/string.h>
#include <wx/variant.h>

#include <cstdint>
#include <vector>

class InverterDocument;
class wxEvtHandler;

namespace ParameterGridDocumentAccess
{
// Readable parameters of the group (-1 all) in display order; showAll lists the hidden group 31.
std::vector<uint32_t> CollectGroupParameterIds(const InverterDocument& document, int group, bool showAll,
                                               int keyMode);
// Readable MMI data of the group (-1 all) in display order.
std::vector<uint32_t> CollectMMIIds(const InverterDocument& document, int group, int keyMode);
wxString GetGroupName(const InverterDocument& document, int group);
bool HasDataSets(const InverterDocument& document);
bool HasCompareValues(const InverterDocument& document);
// Doubles within relative 2^-23 and absolute 2^-126; false without the object.
bool ArePropertiesEqual(const InverterDocument& document, uint32_t nativeId, const wxString& first,
                        const wxString& second);
// Sets the property and, with send, writes it to a device document; the message code.
int SetValue(InverterDocument& document, uint32_t nativeId, const wxString& key, const wxVariant& value,
             bool send, wxEvtHandler* listener, int eventId);
} // namespace ParameterGridDocumentAccess
