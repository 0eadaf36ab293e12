/*
 * Keeps the name, separator and quote of a CSV file and closes what is open before each open or
 * create; the derived classes do the actual file work in DoOpen, DoCreate and DoClose.
 */
#include "common.wx/base/formats/CsvFile.h"

#include "common.wx/base/formats/CsvFields.h"

namespace qzx
{
CsvFile::CsvFile() : m_quote(TranslatedCsvQuote()) {}

CsvFile::CsvFile(const wxString& fileName) : m_fileName(fileName), m_quote(TranslatedCsvQuote()) {}

CsvFile::CsvFile(const wxString& fileName, const wxString& separator, const wxString& quote)
    : m_fileName(fileName), m_separator(separator), m_quote(quote)
{
}

// Does not close the file: DoClose of a derived class is out of reach here, so each derived
// destructor calls its own.
CsvFile::~CsvFile() = default;

bool CsvFile::Open(const wxMBConv& conv)
{
    DoClose();
    return DoOpen(conv);
}

bool CsvFile::Create(const wxString& fileName)
{
    m_fileName = fileName;
    DoClose();
    return DoCreate();
}

bool CsvFile::Create()
{
    DoClose();
    return DoCreate();
}

bool CsvFile::Close()
{
    return DoClose();
}

wxString CsvFile::PrefixText(const wxString& text) const
{
    if (!text.empty() && !IsAsciiLetter(text[0]))
        return wxS("\\") + text;
    return text;
}
} // namespace qzx
