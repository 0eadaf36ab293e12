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
