#pragma once
// The parameter grid's column catalogue, its five column sets ("modes") and the access-level
// table of the level columns. Headless: the grid builds its columns from these descriptions.
#include "common.wx/base/values/PropertyMap.h"

#include <wx/string.h>

#include <vector>

enum ParameterGridMode : int
{
    ModeParValue = 0,
    ModeParSelect = 1,
    ModeParAdmin = 2,
    ModeMMIAdmin = 3,
    ModeParValueList = 4
};

// The columns of the catalogue.
enum class GridColumnKind : int
{
    kIndex,
    kNumber,
    kGroupChoice,
    kGroupNumber,
    kGroupIndex,
    kReadLevel,
    kWriteLevel,
    kController,
    kAcceptance,
    kName,
    kGermanName,
    kEnglishName,
    kUnit,
    kMinValue,
    kMaxValue,
    kValue1,
    kValue2,
    kCompare1,
    kCompare2,
    kMMIMinValue,
    kMMIMaxValue,
    kDefault,
    kMMIValue
};

// The popup editor a column gives its cells.
enum class GridEditorKind : int
{
    kNone,
    kText,
    kLong,
    kDouble,
    kChoice
};

// One column of a mode's column set.
struct GridColumnChoice
{
    GridColumnKind kind;
    bool editable;
};

// What the administration modes and the data-set columns depend on.
struct GridModeFlags
{
    bool developer = false;     // document access level 5
    bool extended = false;      // document access level 4 or more
    bool sufficient = false;    // access level reaches the document's own level
    bool dataSets = false;      // the document uses the second data set
    bool compareValues = false; // the document holds compare values
};

// The description of a catalogue column.
struct GridColumnInfo
{
    GridColumnKind kind;
    const char* key; // record key
    GridEditorKind editor;
    bool rightAligned;
    bool nameWidth; // as wide as 17 letters M
};

namespace ParameterGridCatalogue
{
const GridColumnInfo& GetInfo(GridColumnKind kind);
// The translated column label.
wxString GetLabel(GridColumnKind kind);
// The column's fixed properties; applicationLevel builds the access-level table.
PropertyMap BuildProperties(GridColumnKind kind, int mode, int applicationLevel);
// "1:MMI,2:User" and the higher levels up to the application's.
wxString BuildAccessLevelTable(int applicationLevel);
// The text of an access-level cell: the level and its name ("2: User") for every level that has a
// name, also one the column does not offer for editing; the number alone for a level without a
// name ("0", which a drive's record may hold); empty without a value.
wxString FormatAccessLevel(const PropertyMap& cell);
// The columns of a mode in order; empty for an administration mode without document.
std::vector<GridColumnChoice> SelectColumns(int mode, const GridModeFlags& flags);
// The window name of the mode: "ParValue", "ParSelect", "ParAdmin", "MMIAdmin".
wxString GetWindowName(int mode);

// Keys of the value columns and of the columns that carry a unit.
bool IsValueKey(const wxString& key);       // "value", "value_2"
bool IsCompareKey(const wxString& key);     // "compare_value", "compare_value_2"
bool IsSecondSetKey(const wxString& key);   // "value_2", "compare_value_2"
bool IsUnitKey(const wxString& key);        // limits, values and compare values
bool IsAccessLevelKey(const wxString& key); // "pwl_rd", "pwl_wr"
} // namespace ParameterGridCatalogue
