#pragma once
// The texts of the about box (context "About").
#include "common.wx/base/texts/ResText.h"

namespace AboutTexts
{
extern qzx::ResText Title;       // $1 the application name
extern qzx::ResText Version;     // $1 application name, $2 version, $3 build
extern qzx::ResText Description; // $1 product, $2 vendor
extern qzx::ResText Copyright;   // $1 vendor
} // namespace AboutTexts
