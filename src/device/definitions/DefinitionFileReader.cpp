/*
 * Reads one CSV file line by line and gathers complaints about its lines instead of stopping at
 * the first one. A caller opens the file, loops on NextLine until it returns false, parses fields
 * with ParseIndex, and ends with ShowErrors. The line counter links these steps: every collected
 * message takes its number from the line read last, so an error has to be added before the next
 * line is fetched.
 */
#include "device/definitions/DefinitionFileReader.h"

#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "device/definitions/DefinitionErrorTexts.h"

#include <algorithm>

using namespace qzx::StandardTexts;

wxString DecimalText(uint32_t number)
{
    return wxString::Format("%u", number);
}

DefinitionFileReader::OpenResult DefinitionFileReader::Open(wxWindow* parent, bool quietWhenMissing)
{
    const wxString& path = m_path;
    m_errors.clear();
    m_line = 0;
    if (!m_file.Exists())
    {
        if (!quietWhenMissing)
            ShowErrorMessage(parent, ReadLanguageErrorFileNotFound.Format1(path));
        return OpenResult::kMissing;
    }
    if (!m_file.Open())
    {
        ShowErrorMessage(parent, DefinitionErrorTexts::CannotOpen.Format1(path));
        return OpenResult::kCannotOpen;
    }
    if (!m_file.Eof())
    {
        m_file.ReadLine();
        m_line = 1;
    }
    return OpenResult::kOpened;
}

bool DefinitionFileReader::NextLine(wxArrayString& fields, size_t minimumFields)
{
    while (!m_file.Eof())
    {
        fields.clear();
        ++m_line;
        // A failed split is reported like a short line. A line without any fields is skipped
        // silently, even with a minimum of 0, because the minimum is raised to 1.
        if (!m_file.ReadFields(fields))
            TooFewFields();
        else if (fields.size() >= std::max<size_t>(minimumFields, 1))
            return true;
        else if (!fields.empty())
            TooFewFields();
    }
    return false;
}

bool DefinitionFileReader::ParseIndex(const wxString& field, uint16_t& index)
{
    bool invalid = false;
    index = ParseUInt16(field, &invalid);
    if (invalid)
        InvalidFormat();
    return !invalid;
}

wxString DefinitionFileReader::LineText() const
{
    return DecimalText(m_line);
}

void DefinitionFileReader::TooFewFields()
{
    m_errors.Add(ReadLanguageErrorFields.Format1(LineText()));
}

void DefinitionFileReader::InvalidFormat()
{
    m_errors.Add(ReadLanguageErrorFileFormat.Format1(LineText()));
}

void DefinitionFileReader::WrongIndex(uint32_t index)
{
    m_errors.Add(ReadLanguageErrorFileIndex.Format2(LineText(), DecimalText(index)));
}

void DefinitionFileReader::UnknownKey(const wxString& key)
{
    m_errors.Add(ReadLanguageErrorFileUnknownKey.Format2(LineText(), key));
}

void DefinitionFileReader::TextTooLong(const wxString& key, uint32_t index)
{
    m_errors.Add(ReadLanguageErrorTextTooLong.Format3(LineText(), key, DecimalText(index)));
}

void DefinitionFileReader::ShowErrors(wxWindow* parent) const
{
    // Shows nothing when no error was collected, so callers can call it unconditionally.
    if (!m_errors.empty())
        ShowErrorMessage(parent, ReadLanguageErrorFile.Format1(m_path), MSG_ICON_ERROR | MSG_CLOSE,
                         &m_errors);
}
