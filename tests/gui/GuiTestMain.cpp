#include "GtkLogFailures.h"
#include "ModalAnswers.h"
#include "program/WindowRules.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <iostream>

// A log target that wx makes on demand writes to stderr. wx makes one for a message logged while it
// cleans up, after the target below is gone; its own would open a log dialog when the application
// object no longer exists.
class StderrLogTraits : public wxGUIAppTraits
{
public:
    wxLog* CreateLogTarget() override { return new wxLogStderr; }
};

// Outside the anonymous namespace: the wxGetApp that wxIMPLEMENT_APP_NO_MAIN defines for it would
// be an unused function of this file.
class GuiTestApp : public wxApp
{
public:
    bool OnInit() override { return true; }

protected:
    wxAppTraits* CreateTraits() override { return new StderrLogTraits; }
};

namespace
{
// Every test starts without pending dialog answers and must leave none unused.
class ModalAnswerListener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { ModalAnswers::Get().Reset(); }
    void OnTestEnd(const testing::TestInfo&) override
    {
        for (const auto& title : ModalAnswers::Get().TakeUnexpected())
            ADD_FAILURE() << "unexpected modal dialog: " << title;
    }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(GuiTestApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display: ctest lists them where there is none.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // Popups place themselves, which GTK allows only on X11.
    setenv("GDK_BACKEND", "x11", 0);
    // A Gtk-CRITICAL or Gtk-WARNING fails the test that runs when it comes.
    testsupport::InstallGtkLogFailures();
    const std::string config = testsupport::UsePrivateConfigFolder();
    wxApp::SetInstance(new GuiTestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    testsupport::InstallAssertFailureHandler();
    // Logged errors go to stderr: a log dialog shown after the modal hook is gone would block.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // The program's rules for its windows, as its start installs them; its dialog hook is called
    // after the answers: a dialog they end unshown never comes to it.
    InstallWindowRules();
    ModalAnswers::Get().Register();
    testing::UnitTest::GetInstance()->listeners().Append(new ModalAnswerListener);
    const int rc = RUN_ALL_TESTS();
    ModalAnswers::Get().Unregister();
    wxTheApp->OnExit();
    wxEntryCleanup();
    testsupport::RemoveTree(config);
    const std::vector<std::string> outside = testsupport::TakeGtkLogFailuresOutsideTests();
    for (const std::string& failure : outside)
        std::cerr << "outside the tests: " << failure << '\n';
    return outside.empty() ? rc : 1;
}
