// The shipped welcome page, loaded from the folder beside the program as the main frame loads it.
#include "items/schematic/SchematicMainPanel.h"

#include "app/ToolData.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/widgets/TransparentStaticText.h"
#include "items/values/ControlItemText.h"
#include "items/decoration/ControlItemTool.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <set>

namespace
{
// Loads the shipped welcome page in two languages and at two window sizes and checks its items,
// title, scale and the pixels of its tool pictures. OpenWelcome sets the language before it makes
// the panel, because the language decides which page file is used, and then sizes the frame and
// waits for the page's window to follow. ExpectToolsInPlace works on a screen shot, so the frame
// has to be on screen first, which SetUp waits for. The language outlives a test, so TearDown puts
// the previous one back.
class WelcomeSchematicTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "welcome", FreshFramePosition(), wxSize(300, 200));
        frame->Show();
        WaitFor([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        SetLanguageId(previousLanguage);
        CloseTestWindow(frame);
    }

    SchematicMainPanel* OpenWelcome(const wxString& language, const wxSize& client = wxSize(700, 480))
    {
        SetLanguageId(language);
        // The page is opened without a document, so nothing on it may depend on parameter values.
        auto* panel = new SchematicMainPanel(wxFileName("schematics/welcome.xml"), nullptr, frame, "panel");
        frame->SetClientSize(client);
        frame->SendSizeEvent();
        // The scale follows the window size, so the size has to arrive before a test looks at the
        // items. The result of the wait is not checked here; a test that needs the size finds out
        // by its own expectations.
        WaitFor([&] { return panel->GetPaneWindow()->GetSize() == client; });
        return panel;
    }

    // Every tool of the page shows its picture: the middle of its picture differs from the page.
    void ExpectToolsInPlace(SchematicMainPanel* panel, const wxString& shotName)
    {
        // On screen once the blue band at the top of the picture shows.
        const wxImage shot =
            GrabWindow(panel, [](const wxImage& image)
                       { return image.GetWidth() > 10 && image.GetBlue(5, 3) > image.GetRed(5, 3) + 60; });
        // Saved before the checks below, so that the picture is there to look at when one of them
        // fails.
        ASSERT_TRUE(SaveShot(shot, shotName));
        std::set<wxString> tools;
        for (ControlItem* item : panel->GetItems())
            if (auto* tool = dynamic_cast<ControlItemTool*>(item))
            {
                tools.insert(tool->GetProperties().GetAsString("tool"));
                wxWindow* picture = tool->FindWindow("staticBitmap");
                ASSERT_NE(nullptr, picture);
                // The shot is of the panel, so the picture's screen position is turned into panel
                // coordinates, which are then pixel positions in the shot.
                const wxRect box(panel->ScreenToClient(picture->GetScreenPosition()), picture->GetSize());
                // This also keeps the pixel reads below inside the image. The number printed on
                // failure tells which tool it was, counted in item order.
                ASSERT_TRUE(wxRect(panel->GetSize()).Contains(box)) << tools.size();
                int coloured = 0;
                for (int y = box.y; y < box.GetBottom(); ++y)
                    for (int x = box.x; x < box.GetRight(); ++x)
                    {
                        const wxColour c = PixelAt(shot, x, y);
                        // Counts a pixel whose blue is more than 40 away from its red or its
                        // green. Grey and white have equal channels and add nothing, while (200,
                        // 120, 40) adds one, since 200 - 40 = 160.
                        coloured += std::abs(c.Red() - c.Blue()) > 40 || std::abs(c.Green() - c.Blue()) > 40;
                    }
                EXPECT_GT(coloured, 20) << tool->GetProperties().GetAsString("tool");
            }
        // Comparing whole sets finds a missing tool as well as an extra one.
        EXPECT_EQ((std::set<wxString>{"connect", "open", "help"}), tools);
    }

    qzx::MessageRecorder messages;
    // Read when the fixture is constructed, which is before a test changes the language.
    wxString previousLanguage = GetLanguageId();
    wxFrame* frame = nullptr;
};

// Takes the first text item in item order as the title. A page without one gives an empty string,
// which fails the comparison with the expected title.
wxString TitleOf(SchematicMainPanel* panel)
{
    for (ControlItem* item : panel->GetItems())
        if (auto* text = dynamic_cast<ControlItemText*>(item))
            return text->GetStaticText()->GetLabel();
    return wxString();
}
} // namespace

TEST_F(WelcomeSchematicTest, EnglishPageLoadsQuietly)
{
    SchematicMainPanel* panel = OpenWelcome("en_US");
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages()[0].message;
    EXPECT_EQ(6u, panel->GetItems().size());
    EXPECT_FALSE(panel->NeedsValues());
    EXPECT_EQ("Welcome", panel->GetName());
    EXPECT_EQ("Welcome", TitleOf(panel));
    EXPECT_TRUE(panel->IsAutomaticScaling());
    ExpectToolsInPlace(panel, "welcome-en.png");
}

TEST_F(WelcomeSchematicTest, GermanPageLoadsQuietly)
{
    SchematicMainPanel* panel = OpenWelcome("de_DE");
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages()[0].message;
    // OpenWelcome asks for "welcome.xml" in both languages; the panel itself turns that into the
    // file of the current language.
    EXPECT_TRUE(panel->GetResolvedFileName().GetFullName() == "welcome.de_DE.xml");
    EXPECT_EQ(6u, panel->GetItems().size());
    EXPECT_EQ("Willkommen", TitleOf(panel));
    ExpectToolsInPlace(panel, "welcome-de.png");
}

TEST_F(WelcomeSchematicTest, LargerWindowScalesThePageAndKeepsTheAnchors)
{
    SchematicMainPanel* panel = OpenWelcome("en_US", wxSize(1000, 680));
    EXPECT_EQ(1.5, panel->GetScale()); // the page's "maxscale"
    // At scale 1.5 this is a page of 640 x 420. The window alone would allow 1000 / 640 = 1.56
    // across and 680 / 420 = 1.62 down, so the page's limit sets the scale here, not the window.
    EXPECT_EQ(wxSize(960, 630), panel->GetSize());
    for (ControlItem* item : panel->GetItems())
    {
        const PropertyMap& map = item->GetProperties();
        const wxRect rect = item->GetRect();
        // The page gives positions unscaled. The cast drops the fraction, so an x of 101 becomes
        // 151, not 151.5.
        const wxPoint anchor(static_cast<int>(map.GetAsLong("x", 0) * 1.5),
                             static_cast<int>(map.GetAsLong("y", 0) * 1.5));
        if (map.GetAsString("anchor") == "center")
        {
            // One pixel of play, because both the halved width and the scaled anchor lose their
            // fractions.
            EXPECT_NEAR(anchor.x, rect.x + rect.width / 2, 1) << map.GetAsString("tool");
            EXPECT_NEAR(anchor.y, rect.y + rect.height / 2, 1) << map.GetAsString("tool");
        }
        else if (map.GetAsString("anchor") == "bottomright")
        {
            // GetBottomRight() is the last pixel inside the rectangle, while the anchor is the
            // edge after it: a width of 144 from x 816 ends at pixel 959 and has its edge at 960.
            EXPECT_EQ(anchor, rect.GetBottomRight() + wxPoint(1, 1));
            EXPECT_EQ(wxSize(144, 144), rect.GetSize()); // the picture item scales with the page
        }
        else
            EXPECT_EQ(anchor, rect.GetTopLeft());
    }
    GrabWindow(panel);
    ASSERT_TRUE(SaveShot(GrabWindow(panel), "welcome-scaled.png"));
}
