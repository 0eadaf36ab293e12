// The parameter grid's copies between the data sets and from the compare values.
#include "params/ParameterGrid.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/SoftwareErrorTexts.h"
#include "device/records/NativeID.h"
#include "params/ParameterGridDocumentAccess.h"
#include "params/core/ParameterGridTexts.h"

#include <wx/arrstr.h>

#include <limits>

namespace
{
namespace Catalogue = ParameterGridCatalogue;

// Kind number compared with NativeIDKind; CopyAllDisplayed skips rows of another kind and
// WriteValue refuses them.
constexpr uint32_t kKindParameter = 2;
// Message codes for GetErrorText, which also receives the codes returned by SetValue; 0 stands for
// success.
constexpr int kRefused = 1;
constexpr int kNotWriteable = 2;

struct CopyCommand
{
    int id;
    const char* source;
    const char* target;
};

// Entries are found by id, so their order is free. The single-row commands pair a compare set only
// with its own data set, while the ID_COPY_ALL commands also cross them, such as compare_value
// into value_2.
const CopyCommand kCopyCommands[] = {
    {ParameterGrid::ID_COPY_VALUE1_TO_VALUE2, "value", "value_2"},
    {ParameterGrid::ID_COPY_VALUE2_TO_VALUE1, "value_2", "value"},
    {ParameterGrid::ID_COPY_COMPARE1_TO_VALUE1, "compare_value", "value"},
    {ParameterGrid::ID_COPY_COMPARE2_TO_VALUE2, "compare_value_2", "value_2"},
    {ParameterGrid::ID_COPY_ALL_VALUE1_TO_VALUE2, "value", "value_2"},
    {ParameterGrid::ID_COPY_ALL_COMPARE1_TO_VALUE2, "compare_value", "value_2"},
    {ParameterGrid::ID_COPY_ALL_COMPARE2_TO_VALUE2, "compare_value_2", "value_2"},
    {ParameterGrid::ID_COPY_ALL_VALUE2_TO_VALUE1, "value_2", "value"},
    {ParameterGrid::ID_COPY_ALL_COMPARE1_TO_VALUE1, "compare_value", "value"},
    {ParameterGrid::ID_COPY_ALL_COMPARE2_TO_VALUE1, "compare_value_2", "value"},
};

// Null tells the handlers that the id is no copy command, and they then do nothing.
const CopyCommand* FindCommand(int id)
{
    for (const CopyCommand& command : kCopyCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

// The caller passes its own __LINE__, since the macro used in here would name this function
// instead of the failed check.
wxString InternalError(int line)
{
    return qzx::SoftwareErrorTexts::Internal.Format2("ParameterGridCopy.cpp", wxString::Format("%d", line));
}

bool IsTargetKey(const wxString& key)
{
    return Catalogue::IsValueKey(key) || key == "limit_lo" || key == "limit_hi";
}

// Compare values can be copied from but not onto, hence the extra test here that IsTargetKey
// lacks.
bool IsSourceKey(const wxString& key)
{
    return IsTargetKey(key) || Catalogue::IsCompareKey(key);
}
} // namespace

// Copies one cell's property and returns an empty string on success, otherwise the text to show.
// It reads the number from the document and not the displayed text, so formatting and rounding in
// the cell do not enter the copy.
wxString ParameterGrid::CopyValue(int row, const wxString& sourceKey, const wxString& targetKey)
{
    if (!m_document || row < 0 || size_t(row) >= m_ids.size())
        return InternalError(__LINE__);
    const uint32_t id = m_ids[row];
    int result = 0;
    const int targetCol = FindColumn(targetKey);
    // The read-only test needs a displayed target column; with the column hidden, the decision is
    // left to the checks in WriteValue.
    if (targetCol >= 0 && IsReadOnly(row, targetCol))
        result = kNotWriteable;
    else if (!m_document->HasProperty(id, sourceKey) ||
             (sourceKey == "value_2" && m_document->HasProperty(id, "no_data_set")))
        result = kRefused;
    else
        return WriteValue(targetKey,
                          m_document->GetDouble(id, sourceKey, std::numeric_limits<double>::quiet_NaN()), id);
    return m_document->GetErrorText(id, result);
}

// Common write path of CopyValue and DropValue. The checks run from the object to the value: kind
// and write permission, then the second data set, then the value itself. An empty string means the
// value was set.
wxString ParameterGrid::WriteValue(const wxString& targetKey, double value, uint32_t nativeId)
{
    if (!m_document)
        return InternalError(__LINE__);
    // In the two admin modes the value is set in the document without being sent on.
    const bool send = m_mode != ModeParAdmin && m_mode != ModeMMIAdmin;
    int result = 0;
    if (NativeIDKind(nativeId) != kKindParameter || !m_document->CanWrite(nativeId))
        result = kNotWriteable;
    else if (targetKey == "value_2" && m_document->HasProperty(nativeId, "no_data_set"))
        result = kNotWriteable;
    else if (Catalogue::IsValueKey(targetKey) && !IsValueValid(wxVariant(value), nativeId))
        result = kRefused;
    else
        result = ParameterGridDocumentAccess::SetValue(*m_document, nativeId, targetKey, wxVariant(value),
                                                       send, this, -1);
    return result == 0 ? wxString() : m_document->GetErrorText(nativeId, result);
}

// Copies row by row and carries on after a failure, so one refused parameter does not stop the
// rest.
void ParameterGrid::CopyAllDisplayed(const wxString& sourceKey, const wxString& targetKey)
{
    if (!m_document)
        return;
    const int sourceCol = FindColumn(sourceKey);
    const int targetCol = FindColumn(targetKey);
    wxArrayString errors;
    for (size_t i = 0; i < m_ids.size(); ++i)
    {
        const int row = static_cast<int>(i);
        if (NativeIDKind(m_ids[i]) != kKindParameter)
            continue;
        // Stricter than CopyValue, which lets a hidden target column pass: here the target must be
        // a valid cell. Unsuitable rows are skipped silently and add no error.
        const bool targetTakes =
            IsValidCell(row, targetCol) && !IsReadOnly(row, targetCol) && IsTargetKey(targetKey);
        const bool sourceHolds =
            IsValidCell(row, sourceCol) && IsSourceKey(sourceKey) && !GetCellText(row, sourceCol).empty();
        if (!targetTakes || !sourceHolds)
            continue;
        const wxString error = CopyValue(row, sourceKey, targetKey);
        if (!error.empty())
            errors.Add(error);
    }
    // The messages are gathered into one box, so that ten refused rows do not open ten boxes in
    // turn.
    if (!errors.empty())
        ShowErrorMessage(this, ParameterGridTexts::CopyErrors.GetText(), MSG_ICON_ERROR | MSG_CLOSE, &errors);
}

// Works on m_menuRow, not on the cursor row. CopyValue checks its range, so a row that no longer
// exists gives an error text.
void ParameterGrid::OnCopyRow(wxCommandEvent& event)
{
    const CopyCommand* command = FindCommand(event.GetId());
    if (!command || !m_document)
        return;
    const wxString error = CopyValue(m_menuRow, command->source, command->target);
    if (!error.empty())
        ShowErrorMessage(this, error);
}

void ParameterGrid::OnCopyAll(wxCommandEvent& event)
{
    if (const CopyCommand* command = FindCommand(event.GetId()))
        CopyAllDisplayed(command->source, command->target);
}

// ModeParAdmin enables the command even without a document or data sets.
void ParameterGrid::OnUpdateDataSets(wxUpdateUIEvent& event)
{
    event.Enable((m_document && ParameterGridDocumentAccess::HasDataSets(*m_document)) ||
                 m_mode == ModeParAdmin);
}

void ParameterGrid::OnUpdateCompare(wxUpdateUIEvent& event)
{
    event.Enable(m_document && ParameterGridDocumentAccess::HasCompareValues(*m_document));
}

// For commands that need both conditions at once: compare values loaded and a second data set
// present.
void ParameterGrid::OnUpdateCompareDataSets(wxUpdateUIEvent& event)
{
    event.Enable(m_document && ParameterGridDocumentAccess::HasCompareValues(*m_document) &&
                 ParameterGridDocumentAccess::HasDataSets(*m_document));
}
