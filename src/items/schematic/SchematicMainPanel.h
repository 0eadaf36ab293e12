#pragma once
// A schematic: a background picture with control items placed on it, read from an XML file of
// the folder "schematics", scaled to the visible area when the file asks for it. The panel lives
// in a scrolled window of its own, which is what the main frame docks.
#include "app/docview/MainPanel.h"

#include <wx/colour.h>
#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <vector>

class ControlItem;
class PropertyMap;
class wxScrolledWindow;

class SchematicMainPanel : public MainPanel
{
public:
    // Menu commands the panel takes when they are sent to it (the frame's ids of the same numbers
    // that reach it from elsewhere pass on).
    static constexpr int ID_RELOAD = 6001;
    static constexpr int ID_TOGGLE_GRID = 6002;
    static constexpr int ID_TOGGLE_FIXED_SCALE = 6003;
    static constexpr int kGridStep = 10;

    // An empty file name gives an empty panel in the workspace colour. The panel shows itself.
    SchematicMainPanel(const wxFileName& file, InverterDocument* document, wxWindow* parent,
                       const wxString& name);

    // Destroys the scrolled window, and with it the panel.
    bool Destroy() override;
    void RequestValues() override;
    void SetDocument(InverterDocument* document) override;
    wxWindow* GetPaneWindow() override;
    bool NeedsValues() override { return m_needsValues; }

    void LoadSchematic();
    // Scales picture and items to the scrolled window when automatic scaling is on.
    void Rescale();

    const std::vector<ControlItem*>& GetItems() const { return m_items; }
    const wxFileName& GetResolvedFileName() const { return m_resolvedFileName; }
    double GetScale() const { return m_scale; }
    double GetMinimumScale() const { return m_minimumScale; }
    double GetMaximumScale() const { return m_maximumScale; }
    bool IsAutomaticScaling() const { return m_automaticScaling; }
    bool IsGridShown() const { return m_gridShown; }
    bool IsFixedScale() const { return m_fixedScale; }
    const wxImage& GetScaledPicture() const { return m_scaledPicture; }
    // The page's size at its own scale (the picture's); (0, 0) without a picture.
    wxSize GetPageSize() const;
    // The item that shows what lies at the screen point: the last created whose rectangle holds it
    // (an item inside another comes after it); none there.
    ControlItem* FindItemAtScreen(const wxPoint& point) const;
    // Draws the scaled picture and, when shown, the grid.
    void DrawBackground(wxDC& dc);

private:
    void Init();
    void CreateControls(const std::vector<PropertyMap>& controls);
    void CreateControl(const PropertyMap& properties);
    // The last item (going back in creation order) whose rectangle holds the point of the panel.
    ControlItem* FindContainer(int x, int y) const;
    void SetPictureSize(const wxSize& size);
    void OnViewportSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnToggleGrid(wxCommandEvent& event);
    void OnToggleFixedScale(wxCommandEvent& event);
    // True when the menu command was sent to the panel itself.
    bool IsOwnCommand(const wxCommandEvent& event) const;

    wxScrolledWindow* m_scrolled = nullptr;
    wxFileName m_fileName;
    wxFileName m_resolvedFileName;
    std::vector<ControlItem*> m_items;
    bool m_needsValues = false;
    wxImage m_loadedPicture;
    wxImage m_scaledPicture;
    wxBitmap m_scaledBitmap;
    bool m_automaticScaling = false;
    double m_scale = 1.0;
    // False from loading until the first automatic layout of the items.
    bool m_itemsLaidOut = false;
    double m_minimumScale = 0.5;
    double m_maximumScale = 2.0;
    bool m_gridShown = false;
    wxColour m_gridColour{96, 96, 96};
    bool m_fixedScale = false;

    wxDECLARE_ABSTRACT_CLASS(SchematicMainPanel);
    wxDECLARE_EVENT_TABLE();
};
