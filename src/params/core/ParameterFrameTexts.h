#pragma once
// Texts of the parameter frame, its new-entry question, its import and compare file dialogs and
// the list of parameters whose data sets differ.
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextMenu.h"

namespace ParameterFrameTexts
{
// Base titles and File menu titles of the four modes.
extern qzx::ResText NameNormal;
extern qzx::ResText NameAdmin;
extern qzx::ResText NameMMIAdmin;
extern qzx::ResTextMenu FileNormal;
extern qzx::ResTextMenu FileAdmin;
extern qzx::ResTextMenu FileMMIAdmin;
// New entries and imports at the highest access level.
extern qzx::ResTextMenu MenuNewParameter;
extern qzx::ResTextMenu HelpNewParameter;
extern qzx::ResTextMenu MenuImportParaConfig;
extern qzx::ResTextMenu HelpImportParaConfig;
extern qzx::ResTextMenu MenuNewMMIEntry;
extern qzx::ResTextMenu HelpNewMMIEntry;
extern qzx::ResTextMenu MenuImportHMIConfig;
extern qzx::ResTextMenu HelpImportHMIConfig;
extern qzx::ResText TitleSelectParaConfig;
extern qzx::ResText TitleSelectHMIConfig;
extern qzx::ResText ParaConfigFiles;
extern qzx::ResText HMIConfigFiles;
extern qzx::ResText TitleCompareDialog;
// The new-entry question.
extern qzx::ResText NewEntryCaption;
extern qzx::ResText NewEntryMessage;
// The list of differing data sets.
extern qzx::ResText DifferentValuesTitle;
extern qzx::ResText DifferentValuesMessage;
} // namespace ParameterFrameTexts
