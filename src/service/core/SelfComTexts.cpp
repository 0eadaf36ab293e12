/*
 * Defines the wizard's texts as global objects, each made from the shared context, a name of its
 * own and an English wording. The objects are built in the order written here, but no order is
 * promised against globals of other source files, so static initialisers elsewhere should not rely
 * on them. The $ placeholders and line breaks are part of the wording.
 */
#include "service/core/SelfComTexts.h"

namespace SelfComTexts
{
qzx::ResText Title("SelfComm", "title", "Self Commissioning");
qzx::ResText
    Intro("SelfComm", "intro",
          "The $1 Self Commissioning is a process that automatically sets the motor parameters.\n"
          "It will start the inverter and measure the connected motor to identify its parameters.\n\n"
          "This wizard will guide you through this process.");
// The blank at the end of the first piece matters: the compiler joins the literals, and without it
// the text would read "mustbe asserted".
qzx::ResText
    Release("SelfComm", "release",
            "To allow for measurement the inverter must be in state $1, \nthus the release input must "
            "be asserted.");
qzx::ResText AssertRelease("SelfComm", "assertrelease", "Please assert the release input!");
qzx::ResText ErrorRelease("SelfComm", "errorrelease", "Please clear faults!");
qzx::ResText UnknownState("SelfComm", "unknownstate", "Self commissioning not possible for this state");
qzx::ResText Standstill("SelfComm", "standstill", "Correct measurement is possible in standstill only.");
qzx::ResText StandstillOk("SelfComm", "standstillok", "Please make sure that the motor doesn't rotate.");
qzx::ResText AssertStandstill("SelfComm", "assertstandstill", "Please switch off the inverter!");
qzx::ResText Start("SelfComm", "start", "-");
qzx::ResText Activating("SelfComm", "activating", "Activating measurement ...\n\nPlease stand by.");
qzx::ResText Active("SelfComm", "active", "Measurement active ...\n\nPlease stand by.");
qzx::ResText Init("SelfComm", "init", "Initializing parameters ...\n\nPlease stand by.");
qzx::ResText Done("SelfComm", "done", "The $1 Self Commissioning is finished sucessfully.");
// The blank inside the name is part of it, unlike in "errorrelease".
qzx::ResText ErrorActivate("SelfComm", "error activate",
                           "ERROR:\nThe $1 Self Commissioning cannot be activated.");
qzx::ResText ErrorConnection("SelfComm", "error connection", "ERROR:\nThe connection to the device is lost!");
} // namespace SelfComTexts
