#pragma once
// The device document answering the choice of default control items.
#include "items/core/ControlItemQuery.h"

class InverterDocument;

class DocumentItemQuery : public ControlItemQuery
{
public:
    // Parameter whose non-zero "value" switches the second data set on.
    static constexpr uint32_t kDataSetSwitchId = 0x2008A;

    explicit DocumentItemQuery(const InverterDocument& document) : m_document(document) {}

    bool HasDataSets() const override;
    bool HasObject(uint32_t nativeId) const override;
    bool CanRead(uint32_t nativeId) const override;
    bool CanWrite(uint32_t nativeId) const override;
    bool HasProperty(uint32_t nativeId, const wxString& name) const override;
    bool GetBool(uint32_t nativeId, const wxString& name, bool defaultValue) const override;
    bool IsPropertyType(uint32_t nativeId, const wxString& name, const wxString& typeName) const override;

private:
    const InverterDocument& m_document;
};
