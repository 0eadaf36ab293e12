// The windows library's logic on a console application: wxInitializer without an application
// class creates a console application, so the toolkit is never initialised.
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const std::string config = testsupport::UsePrivateConfigFolder();
    int rc = 2;
    {
        wxInitializer wx;
        if (wx.IsOk())
        {
            testsupport::InstallAssertFailureHandler();
            rc = RUN_ALL_TESTS();
        }
    }
    testsupport::RemoveTree(config);
    return rc;
}
