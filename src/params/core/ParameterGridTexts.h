/*
 * Declares the grid's text objects for other sources, while their keys and wording stay in
 * ParameterGridTexts.cpp; a new text needs an entry in both.
 */
#pragma once
// The texts of the parameter grid (context "ParameterGrid").
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextMenu.h"

namespace ParameterGridTexts
{
// GetLabel maps every column kind to one of these labels; some kinds share one, as the choice and
// number forms of the group do.
extern qzx::ResText LabelIndex;
extern qzx::ResText LabelNumber;
extern qzx::ResText LabelGroup;
extern qzx::ResText LabelGroupIndex;
extern qzx::ResText LabelReadLevel;
extern qzx::ResText LabelWriteLevel;
extern qzx::ResText LabelController;
extern qzx::ResText LabelAcceptance;
extern qzx::ResText LabelName;
extern qzx::ResText LabelNameGerman;
extern qzx::ResText LabelNameEnglish;
extern qzx::ResText LabelUnit;
extern qzx::ResText LabelMinValue;
extern qzx::ResText LabelMaxValue;
extern qzx::ResText LabelValue;
extern qzx::ResText LabelValue2;
extern qzx::ResText LabelCompValue;
extern qzx::ResText LabelCompValue2;
extern qzx::ResText LabelDefault;

// BuildProperties stores these under "helptext"; not every label has a help counterpart.
extern qzx::ResText HelpGroup;
extern qzx::ResText HelpGroupIndex;
extern qzx::ResText HelpReadLevel;
extern qzx::ResText HelpWriteLevel;
extern qzx::ResText HelpController;
extern qzx::ResText HelpAcceptance;
extern qzx::ResText HelpNameGerman;
extern qzx::ResText HelpNameEnglish;
extern qzx::ResText HelpUnit;
extern qzx::ResText HelpMinValue;
extern qzx::ResText HelpMaxValue;

// The digits are the keys under which the value tables list these texts.
extern qzx::ResText Controller0;
extern qzx::ResText Controller1;
extern qzx::ResText Acceptance0;
extern qzx::ResText Acceptance1;
extern qzx::ResText Acceptance2;

extern qzx::ResText CopyErrors;

extern qzx::ResText ExportCsvFile;
extern qzx::ResTextMenu AddToSideBar;
extern qzx::ResTextMenu AddToSideBar2;
extern qzx::ResTextMenu AddToSideBarHelp;
} // namespace ParameterGridTexts
