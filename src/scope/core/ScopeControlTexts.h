/*
 * Declares global text objects that are defined once in ScopeControlTexts.cpp, so including this
 * header creates no copies. A new text needs both a declaration here and a definition there, or
 * linking fails where it is used. The objects are built during static initialisation, whose order
 * across files is not fixed, so static initialisers in other files must not read them.
 */
#pragma once
// The texts of the oscilloscope's control panels and frames.
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextButton.h"
#include "common.wx/base/texts/ResTextMenu.h"

namespace ScopeControlTexts
{
extern qzx::ResText Channel; // "Channel $1"
extern qzx::ResText HelpChannelSelect;
extern qzx::ResText HelpChannelScale;
extern qzx::ResText HelpChannelPosition;
extern qzx::ResTextMenu TooltipShowChannel;
extern qzx::ResText Div;
extern qzx::ResText HelpTimeScale;
extern qzx::ResText HelpTimePosition;
extern qzx::ResText Acquisition;
extern qzx::ResText Duration;
extern qzx::ResText SampleInterval;
extern qzx::ResText Samples; // "$1 Samples"
// Texts that no window shows; language files carry them.
extern qzx::ResText HelpSamplingDuration;
extern qzx::ResText HelpSamplingInterval;
extern qzx::ResText HelpButtonScaleUp;
extern qzx::ResText HelpButtonScaleDown;
extern qzx::ResText HelpButtonPositionUp;
extern qzx::ResText HelpButtonPositionDown;
extern qzx::ResText HelpButtonTimeScaleUp;
extern qzx::ResText HelpButtonTimeScaleDown;
extern qzx::ResText HelpButtonPositionLeft;
extern qzx::ResText HelpButtonPositionRight;

extern qzx::ResText RollMode;
extern qzx::ResText HelpRollMode;
extern qzx::ResText StopOnError;
extern qzx::ResText HelpStopOnError;
extern qzx::ResText StopOnVirtualOutput;
extern qzx::ResText HelpStopOnVirtualOutput;
extern qzx::ResText AutoScale;
extern qzx::ResText HelpAutoScale;
// The button labels carry a mnemonic ampersand in their wording, which the plain texts do not.
extern qzx::ResTextButton ButtonStart;
extern qzx::ResTextButton ButtonStop;
extern qzx::ResTextButton ButtonReset;
extern qzx::ResText HelpButtonStart;
extern qzx::ResText HelpButtonStop;
extern qzx::ResText HelpButtonNew;
// For the calculated number of samples; HelpSamples is for the number actually sampled.
extern qzx::ResText HelpSamplesNew;
extern qzx::ResText HelpSamples;
extern qzx::ResText ChannelOff;

extern qzx::ResText FrameName; // window title and message prefix
} // namespace ScopeControlTexts
