/*
 * Defines the oscilloscope's texts as global objects, built once during static initialisation from
 * a context, usually a key, and the English wording. The button texts take the wording first and
 * have no key. Code elsewhere reaches them through the extern declarations in the header, so a
 * definition and its declaration must agree in name and type.
 */
#include "scope/core/ScopeControlTexts.h"

namespace ScopeControlTexts
{
namespace
{
// Must stay above the texts: objects in one file are initialised from top to bottom, and those
// below take this string.
const wxString kContext = wxS("Oscilloscope");
}

// $1 is a placeholder for a value filled in at run time, so a changed wording must keep it.
qzx::ResText Channel(kContext, "channel", "Channel $1");
qzx::ResText HelpChannelSelect(kContext, "help.channel select", "Select signal for channel");
qzx::ResText HelpChannelScale(kContext, "help.channel scale", "Set scale per grid for channel");
qzx::ResText HelpChannelPosition(kContext, "help.channel position", "Set vertical position for channel");
qzx::ResTextMenu TooltipShowChannel(kContext, "tooltip.show channel", "Show channel");
// Used as the divText of ScopeAxis::TimeScaleUnit, this would give "s/div", and ToSeconds would
// need the same text to read the unit back.
qzx::ResText Div(kContext, "div", "div");
qzx::ResText HelpTimeScale(kContext, "help.time scale", "Set scale per grid for time axis");
qzx::ResText HelpTimePosition(kContext, "help.time position", "Set horizontal position for start time");
qzx::ResText Acquisition(kContext, "acquisition", "Acquisition");
qzx::ResText Duration(kContext, "duration", "Duration");
qzx::ResText SampleInterval(kContext, "sampleInterval", "Sample interval");
qzx::ResText Samples(kContext, "samples", "$1 Samples");
qzx::ResText HelpSamplingDuration(kContext, "help.sampling duration",
                                  "Set acquisition (memory) length of time");
qzx::ResText HelpSamplingInterval(kContext, "help.sampling interval",
                                  "Set time interval between two samples");
// The line break splits the help into the action and its effect: a larger scale per grid draws the
// signal smaller.
qzx::ResText HelpButtonScaleUp(kContext, "help.button scale up", "Increase scale\n(reduce size of signal)");
qzx::ResText HelpButtonScaleDown(kContext, "help.button scale down",
                                 "Decrease scale\n(increase size of signal)");
qzx::ResText HelpButtonPositionUp(kContext, "help.button position up", "Move signal up");
qzx::ResText HelpButtonPositionDown(kContext, "help.button position down", "Move signal down");
qzx::ResText HelpButtonTimeScaleUp(kContext, "help.button time scale up",
                                   "Increase time scale\n(reduce horizontal size of signals)");
qzx::ResText HelpButtonTimeScaleDown(kContext, "help.button time scale down",
                                     "Decrease time scale\n(increase horizontal size of signals)");
qzx::ResText HelpButtonPositionLeft(kContext, "help.button position left", "Move signals left");
qzx::ResText HelpButtonPositionRight(kContext, "help.button position right", "Move signals right");

qzx::ResText RollMode(kContext, "rollmode", "Roll mode");
qzx::ResText HelpRollMode(kContext, "help.roll mode", "Roll continuously, don't stop sampling");
qzx::ResText StopOnError(kContext, "stopOnError", "Stop on error");
qzx::ResText HelpStopOnError(kContext, "help.stopOnError", "Stop sampling on error");
// Shortened for the label; the help text below spells out the virtual output.
qzx::ResText StopOnVirtualOutput(kContext, "stopOnVirtualOutput", "Stop on v.output");
qzx::ResText HelpStopOnVirtualOutput(kContext, "help.stopOnVirtualOutput",
                                     "Stop sampling on virtual output true");
qzx::ResText AutoScale(kContext, "autoScale", "Auto scaling");
qzx::ResText HelpAutoScale(kContext, "help.auto scale",
                           "Automatically adjust scaling\nto show all channels completely");
// The ampersand marks the next letter as the keyboard mnemonic, as usual in wxWidgets labels.
qzx::ResTextButton ButtonStart("&Start", kContext);
qzx::ResTextButton ButtonStop("&Stop", kContext);
qzx::ResTextButton ButtonReset("&Reset", kContext);
qzx::ResText HelpButtonStart(kContext, "help.button start", "Start sampling channels with current settings");
qzx::ResText HelpButtonStop(kContext, "help.button stop", "Stop sampling\nKeep acquired samples in memory");
qzx::ResText HelpButtonNew(kContext, "help.button new", "Clear acquisition memory and allow for new start");
// Speaks of the count worked out beforehand, as ScopeAxis::CalcSampleCount does from duration and
// interval; HelpSamples below speaks of the samples really taken.
qzx::ResText HelpSamplesNew(kContext, "help.samples new",
                            "Number of samples calculated from\nsampling duration and sampling interval");
qzx::ResText HelpSamples(kContext, "help.samples", "Number of samples actually sampled");
qzx::ResText ChannelOff(kContext, "channelOff", "Off");

// Has a context of its own instead of kContext, so a change to kContext does not affect it.
qzx::ResText FrameName("OscilloscopeFrame", "Name", "Oscilloscope");
} // namespace ScopeControlTexts
