#pragma once
#include <wx/clntdata.h>

namespace qzx
{
// Client data of a list item: one number.
class LongValueData : public wxClientData
{
public:
    explicit LongValueData(long value) : m_value(value) {}
    long GetValue() const { return m_value; }

private:
    long m_value;
};
} // namespace qzx
