// The random run of the program: DREVANpc with random input under a window manager on the display of
// DISPLAY (scripts/random-input.sh starts it on an X server of its own).
//
//   random_input [--seed=N] [--session=K] [--events=N] [--seconds=S] [--window-manager=<openbox rc>]
//                [--trace] [--drive] [program arguments]
//
// --trace writes every event to standard output as it is given. --drive starts the drive stand-in
// (fake_drive_peer beside the program) on COM7 of the folder ZRP_COM_DIR names, connects the
// program to it and stops, ends, restarts and replaces it during the run.
//
// The program arguments go to DREVANpc; without a file the shipped simulator demo is opened (none
// with --drive). Exit
// status 0: the driver ended the program with File > Exit at the limit; 3: the random input ended the
// program before; 1 (or a sanitizer's status): a fault, reported on the error stream with the seed
// and the last events.
#include "FailureWatch.h"
#include "InputLog.h"
#include "RandomInputApp.h"
#include "XInput.h"
#include "gui/WindowManagerProcess.h"
#include "support/ShippedDescription.h"

#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

DREVANpc& wxGetApp()
{
    return *static_cast<DREVANpc*>(wxApp::GetInstance());
}

namespace
{
// The value of "--name=value", or null when the argument is not that option.
const char* OptionValue(const char* argument, const char* name)
{
    const size_t length = std::strlen(name);
    return std::strncmp(argument, name, length) == 0 && argument[length] == '=' ? argument + length + 1
                                                                                : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program's own entry.
    setenv("GDK_BACKEND", "x11", 0);
    setenv("GTK_OVERLAY_SCROLLING", "0", 0);

    RandomInputLimits limits;
    std::string windowManager;
    std::vector<char*> arguments{argv[0]};
    bool file = false;
    for (int i = 1; i < argc; ++i)
    {
        if (const char* value = OptionValue(argv[i], "--seed"))
            limits.seed = std::strtoull(value, nullptr, 10);
        else if (const char* value = OptionValue(argv[i], "--session"))
            limits.session = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        else if (const char* value = OptionValue(argv[i], "--events"))
            limits.events = std::strtol(value, nullptr, 10);
        else if (const char* value = OptionValue(argv[i], "--seconds"))
            limits.seconds = std::strtod(value, nullptr);
        else if (const char* value = OptionValue(argv[i], "--window-manager"))
            windowManager = value;
        else if (std::strcmp(argv[i], "--trace") == 0)
            InputLog::Get().SetTrace(true);
        else if (std::strcmp(argv[i], "--drive") == 0)
        {
            const char* ports = std::getenv("ZRP_COM_DIR");
            if (!ports || !*ports)
            {
                std::fprintf(stderr, "random input: --drive needs ZRP_COM_DIR, the folder of the ports\n");
                return 2;
            }
            limits.driveFolder = ports;
        }
        else
        {
            file = file || argv[i][0] != '-';
            arguments.push_back(argv[i]);
        }
    }
    std::string demo = testsupport::RunningProgramFolder() + "/files/@SIMULATOR@.inv";
    // With the drive stand-in the program starts without a document, as it does for a drive.
    if (!file && limits.driveFolder.empty())
        arguments.push_back(demo.data());
    arguments.push_back(nullptr);

    FailureWatch::InstallEarly();
    // The letters with accents that the random keys type.
    if (!XInput::MapLetters({{XK_adiaeresis, XK_Adiaeresis},
                             {XK_odiaeresis, XK_Odiaeresis},
                             {XK_udiaeresis, XK_Udiaeresis},
                             {XK_ssharp, XK_ssharp},
                             {XK_eacute, XK_Eacute}}))
    {
        std::fprintf(stderr, "random input: no display\n");
        return 2;
    }
    std::optional<testsupport::WindowManagerProcess> desktop;
    if (!windowManager.empty())
    {
        desktop.emplace(windowManager);
        if (!desktop->Running())
        {
            std::fprintf(stderr, "random input: the window manager (openbox) did not start\n");
            return 2;
        }
        limits.desktop = &*desktop;
    }
    wxApp::SetInstance(new RandomInputApp(limits));
    int count = static_cast<int>(arguments.size()) - 1;
    const int status = wxEntry(count, arguments.data());
    return status != 0 ? 1 : RandomInputApp::RunStatus();
}
