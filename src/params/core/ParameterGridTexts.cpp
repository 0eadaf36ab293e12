/*
 * Defines the grid's texts: column labels, column help, the names of coded cell values, and a few
 * messages and menu entries. Each object joins the shared context with its own key and English
 * wording. ParameterGridCatalogue.cpp reads the labels, help texts and value names through GetText
 * when it builds labels and properties. The objects are constructed at run time, so initialisers
 * of globals in other source files must not rely on them.
 */
#include "params/core/ParameterGridTexts.h"

namespace ParameterGridTexts
{
namespace
{
// Must stay above the text objects: globals of one source file are constructed in the order of
// their definition, and each constructor below receives this string.
const wxString kContext = wxS("ParameterGrid");
}

qzx::ResText LabelIndex(kContext, "col label index", "Index");
qzx::ResText LabelNumber(kContext, "col label number", "Number");
qzx::ResText LabelGroup(kContext, "col label group", "Group");
qzx::ResText LabelGroupIndex(kContext, "col label group index", "Group Index");
qzx::ResText LabelReadLevel(kContext, "col label read level", "Read Level");
qzx::ResText LabelWriteLevel(kContext, "col label write level", "Write Level");
qzx::ResText LabelController(kContext, "col label controller", "Controller");
qzx::ResText LabelAcceptance(kContext, "col label acceptance", "Acceptance");
qzx::ResText LabelName(kContext, "col label name", "Name");
qzx::ResText LabelNameGerman(kContext, "col label name german", "German Name");
qzx::ResText LabelNameEnglish(kContext, "col label name english", "English Name");
qzx::ResText LabelUnit(kContext, "col label unit", "Unit");
qzx::ResText LabelMinValue(kContext, "col label min value", "Min Value");
qzx::ResText LabelMaxValue(kContext, "col label max value", "Max Value");
// Labels the first value column and also the MMI value column; the number 1 is in the text only,
// not in the key.
qzx::ResText LabelValue(kContext, "col label value", "Value 1");
qzx::ResText LabelValue2(kContext, "col label value 2", "Value 2");
qzx::ResText LabelCompValue(kContext, "col label comp value", "Compare 1");
qzx::ResText LabelCompValue2(kContext, "col label comp value 2", "Compare 2");
qzx::ResText LabelDefault(kContext, "col label default", "Default");

// Columns without an entry here, such as index, number and name, get no help text from the
// catalogue.
qzx::ResText HelpGroup(kContext, "col help group", "Number of the group this parameter belongs to");
qzx::ResText HelpGroupIndex(kContext, "col help group index", "Index inside the parameter group");
qzx::ResText HelpReadLevel(kContext, "col help read level", "Minimum access level to allow read access");
qzx::ResText HelpWriteLevel(kContext, "col help write level", "Minimum access level to allow write access");
qzx::ResText HelpController(kContext, "col help controller", "Controller on which parameter is used");
qzx::ResText HelpAcceptance(kContext, "col help acceptance", "State at which value is applied");
qzx::ResText HelpNameGerman(kContext, "col help name german", "German Name");
qzx::ResText HelpNameEnglish(kContext, "col help name english", "English Name");
qzx::ResText HelpUnit(kContext, "col help unit", "Unit");
qzx::ResText HelpMinValue(kContext, "col help min value", "Minimum allowed value");
qzx::ResText HelpMaxValue(kContext, "col help max value", "Maximum allowed value");

// The digit is the cell value: BuildProperties maps 0 and 1 to the controllers and 0 to 2 to the
// acceptance states, so the digits must stay in step with it.
qzx::ResText Controller0(kContext, "controller 0", "App");
qzx::ResText Controller1(kContext, "controller 1", "Pwr");
qzx::ResText Acceptance0(kContext, "acceptance 0", "Setup");
qzx::ResText Acceptance1(kContext, "acceptance 1", "Ready");
qzx::ResText Acceptance2(kContext, "acceptance 2", "Always");

qzx::ResText CopyErrors(kContext, "copy errors", "Errors occurred when copying values:");

qzx::ResText ExportCsvFile(kContext, "exportCSVFile", "Select export file name");
// Two wordings of the same command: the access key is A here and S in the next one, which lets a
// menu avoid a clash.
qzx::ResTextMenu AddToSideBar(kContext, "Add2Sidebar", "&Add '$1' to sidebar");
qzx::ResTextMenu AddToSideBar2(kContext, "Add2Sidebar2", "Add '$1' to &sidebar");
qzx::ResTextMenu AddToSideBarHelp(kContext, "Add2Sidebar.help", "Append to sidebar");
} // namespace ParameterGridTexts
