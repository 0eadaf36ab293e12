/*
 * Turns the rows of a parameter-list file into objects and property values of a frame's document.
 * The frame's mode picks the object kind, and the kind picks the table of property keys that file
 * columns map to. A file that can't be read ends the import with one message before the document
 * is touched. After that, refusals by row or column are collected while the rest goes on, so an
 * import can take effect in part.
 */
#include "frames/document/ParameterListImport.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/MessageCodes.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/SoftwareErrorTexts.h"
#include "frames/document/ParameterFrame.h"
#include "params/core/ParameterListFile.h"

#include <wx/variant.h>
#include <wx/weakref.h>

namespace
{
constexpr uint32_t kKindParameter = 2;
constexpr uint32_t kKindMMI = 14;

// Property keys of columns 1 to 13; the HMI import takes columns 10 to 13 as numbers.
const wxString kParameterKeys[ParameterListFile::kColumnCount] = {
    "group",    "pwl_rd", "pwl_wr",   "ucsel",    "status",  "group_index", "def_name",
    "usr_name", "unit",   "limit_lo", "limit_hi", "value_2", "value"};
// Both tables are indexed by file column, so their order must follow the file's. They differ only
// in the last four keys, which name the MMI limits and values.
const wxString kMMIKeys[ParameterListFile::kColumnCount] = {
    "group",    "pwl_rd", "pwl_wr",       "ucsel",        "status",        "group_index", "def_name",
    "usr_name", "unit",   "mmi_limit_lo", "mmi_limit_hi", "mmi_value_def", "mmi_value"};
// Counted from 1, like the column numbers in the messages; as an array index this is 9,
// "mmi_limit_lo".
constexpr size_t kFirstNumberColumn = 10;

wxString Decimal(size_t number)
{
    return wxString::Format("%zu", number);
}
} // namespace

uint32_t ModeToKind(int mode, wxWindow* parent)
{
    switch (mode)
    {
    case ParameterFrame::kModeParValue:
    case ParameterFrame::kModeParSelect:
        return 0;
    case ParameterFrame::kModeParAdmin:
        return kKindParameter;
    case ParameterFrame::kModeMMIAdmin:
        return kKindMMI;
    default:
        ShowErrorMessage(parent, qzx::SoftwareErrorTexts::FormatDefaultCase(mode, wxS(__FILE__), __LINE__));
        return 0;
    }
}

void ImportConfigFile(ParameterFrame* frame, const wxString& path)
{
    if (!frame)
        return;
    InverterDocument* document = GetInverterDocument(frame);
    // This runs before the document check, so an unknown mode is reported even when the frame has
    // no document. Kind 0 then ends the import before the file is opened.
    const uint32_t kind = ModeToKind(frame->GetMode(), frame);
    if (!document || kind == 0)
        return;

    ParameterListFile file;
    switch (file.Read(path))
    {
    case ParameterListFile::Outcome::kCannotOpen:
        ShowErrorMessage(frame, CatalogueTexts::E1003.Format1(path));
        return;
    case ParameterListFile::Outcome::kInvalidFormat:
        ShowErrorMessage(frame, CatalogueTexts::E601.Format1(path));
        return;
    case ParameterListFile::Outcome::kNoDataStart:
        ShowErrorMessage(frame, CatalogueTexts::E603.Format1(path));
        return;
    case ParameterListFile::Outcome::kOk:
        break;
    }

    const wxString* keys = kind == kKindMMI ? kMMIKeys : kParameterKeys;
    wxString errors;
    auto addError = [&errors](const wxString& line)
    {
        if (!errors.empty())
            errors += '\n';
        errors += line;
    };
    for (const ParameterListRow& row : file.GetRows())
    {
        uint32_t index = 0;
        // An index that can't be parsed and an object the document doesn't provide both give id 0.
        // The row is then reported with its file line and skipped, and later rows are still
        // imported.
        const uint32_t id =
            ParameterListFile::ParseIndex(row.index, index) ? document->EnsureObject(index, kind) : 0;
        if (id == 0)
        {
            addError(CatalogueTexts::E602.Format2(row.index, Decimal(row.line)));
            continue;
        }
        for (size_t column = 0; column < ParameterListFile::kColumnCount; ++column)
        {
            wxVariant value;
            // The cast through int32_t keeps negative numbers written in unsigned form: 4294967295
            // is stored as -1. Parameter rows pass every column as text.
            if (kind == kKindMMI && column + 1 >= kFirstNumberColumn)
                value = long(static_cast<int32_t>(ParseULong(row.columns[column], 0)));
            else
                value = row.columns[column];
            // A non-zero code refuses just this column; the row's other columns are still set, and
            // the message names the column counted from 1.
            const int code = document->SetValue(id, keys[column], value, false, nullptr, 0);
            if (code != 0)
                addError(CatalogueTexts::E604.Format4(Decimal(row.line), Decimal(column + 1), row.index,
                                                      FormatResultCodeText(wxString(), code)));
        }
    }
    // The box runs a loop in which the window may go with its document.
    const wxWeakRef<wxWindow> alive(frame);
    if (!errors.empty())
        ShowErrorMessage(frame, errors);
    // The grid is refreshed even after errors, because accepted rows and columns have already
    // changed the document.
    if (alive)
        frame->RefreshGrid();
}
