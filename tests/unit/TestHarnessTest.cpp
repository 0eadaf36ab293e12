#include "support/TestEnvironment.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/debug.h>

#include <cstdlib>

TEST(TestHarness, WxAssertionBecomesTestFailure)
{
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("harness check"), "harness check");
}

TEST(TestHarness, ConfigurationIsPrivate)
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(xdg, nullptr);
    EXPECT_NE(std::string(xdg).find("drevan-config"), std::string::npos);
}
