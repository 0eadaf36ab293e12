#pragma once
#include <string>

class wxWindow;
typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;

// Watches how the toolkit draws a window while the watch lives: a paint handler that leaves the
// drawing context in error makes the toolkit give up the drawing of the window and everything around
// it ("drawing failure for widget ..."). Failure() names the first such error, empty while none.
class ToolkitDrawing
{
public:
    explicit ToolkitDrawing(wxWindow* window);
    ~ToolkitDrawing();
    ToolkitDrawing(const ToolkitDrawing&) = delete;
    ToolkitDrawing& operator=(const ToolkitDrawing&) = delete;

    const std::string& Failure() const { return m_failure; }
    int Draws() const { return m_draws; }

private:
    static int AfterDraw(GtkWidget* widget, cairo_t* context, ToolkitDrawing* watch);

    GtkWidget* m_widget;
    unsigned long m_handler = 0;
    std::string m_failure;
    int m_draws = 0;
};
