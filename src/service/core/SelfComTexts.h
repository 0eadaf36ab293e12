#pragma once
// The texts of the self-commissioning wizard (context "SelfComm").
#include "common.wx/base/texts/ResText.h"

namespace SelfComTexts
{
extern qzx::ResText Title;
extern qzx::ResText Intro;   // $1 brand name
extern qzx::ResText Release; // $1 the text of drive state 3
extern qzx::ResText AssertRelease;
extern qzx::ResText ErrorRelease;
extern qzx::ResText UnknownState;
extern qzx::ResText Standstill;
extern qzx::ResText StandstillOk;
extern qzx::ResText AssertStandstill;
extern qzx::ResText Start; // $1 brand name, $2 the Next label
extern qzx::ResText Activating;
extern qzx::ResText Active;
extern qzx::ResText Init;
extern qzx::ResText Done;          // $1 brand name
extern qzx::ResText ErrorActivate; // $1 brand name
extern qzx::ResText ErrorConnection;
} // namespace SelfComTexts
