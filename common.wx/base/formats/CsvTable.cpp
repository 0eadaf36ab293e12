/*
 * Gives a new table its default separator, line end and quote.
 */
#include "common.wx/base/formats/CsvTable.h"

namespace qzx
{
CsvTable::CsvTable() : m_separator(CsvDefaultSeparator), m_lineEnd(wxS("\n")), m_quote(TranslatedCsvQuote())
{
}

CsvTable::~CsvTable() = default;
} // namespace qzx
