#pragma once
// The error texts of the device-description files (context "Application").
#include "common.wx/base/texts/ResTextError.h"

namespace DefinitionErrorTexts
{
extern qzx::ResTextError CannotOpen;    // E1003, $1 the path
extern qzx::ResTextError UnknownError;  // E8001, $1 the device error number
extern qzx::ResTextError ErrorsInFile;  // E8002, $1 the path
extern qzx::ResTextError ItemMissing;   // E8003, $1 the definition key
extern qzx::ResTextError LabelMissing;  // E8004, $1 the definition key
extern qzx::ResTextError DefinitionKey; // E8005, $1 the row name, $2 the index
} // namespace DefinitionErrorTexts
