#include "program/core/AssertionReport.h"
#include "support/TestEnvironment.h"
#include "support/ToolkitComplaints.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/debug.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// The lines of a program's error stream that fail a test of the program, and lines that do not.
TEST(TestHarness, ErrorStreamComplaintsAreTheToolkitsFaultsAndWxAssertions)
{
    const std::string critical =
        "(DREVANpc:3909): Gtk-CRITICAL **: 17:23:39.445: gtk_widget_set_allocation: assertion "
        "'_gtk_widget_get_visible (widget) || _gtk_widget_is_toplevel (widget)' failed";
    // Criticals of GLib and of a program without a log domain, as GLib writes them.
    const std::string object = "(DREVANpc:3909): GLib-GObject-CRITICAL **: 17:23:39.446: g_object_unref: "
                               "assertion 'G_IS_OBJECT (object)' failed";
    const std::string plain = "** (DREVANpc:3909): CRITICAL **: 17:23:39.447: a critical of no domain";
    const std::string size =
        "(DREVANpc:3909): Gtk-WARNING **: 17:13:19.022: Negative content height -1 "
        "(allocation 9, extents 5x5) while allocating gadget (node button, owner GtkButton)";
    // The line the program writes for a failed wx assertion.
    const std::string assertion =
        FormatAssertionLine("./src/generic/listctrl.cpp", 3055, "OnChar", "pageSize", "no page size")
            .utf8_string();
    const std::string stream = "Switch to batch mode\n" + critical + "\n" + object + "\n\n" + plain + "\n" +
                               "(DREVANpc:3909): dconf-WARNING **: failed to commit changes to dconf\n" +
                               size + "\n" + "(DREVANpc:3909): Gtk-WARNING **: cannot open display: :99\n" +
                               "Error:  E214 ... wx assertion failed: quoted inside a line\n" + assertion +
                               "\n";
    EXPECT_EQ(testsupport::FindToolkitComplaints(stream),
              (std::vector<std::string>{critical, object, plain, size, assertion}));
    EXPECT_TRUE(testsupport::FindToolkitComplaints("").empty());
    EXPECT_TRUE(testsupport::IsToolkitSizeWarning("Negative content width -2 (allocation 1, extents 2x1)"));
    EXPECT_FALSE(testsupport::IsToolkitSizeWarning("Theme parsing error: gtk.css:1:2"));
}
