#pragma once
// The time graph's plot: an XY graph that also draws, per curve, a dashed line at the mean of the
// curve's points over a range of its buffer.
#include "common.wx/gui/instruments/XYGraphControl.h"

class XYGraphWithMeanValue : public qzx::XYGraphControl
{
public:
    XYGraphWithMeanValue(wxWindow* parent, const wxPoint& position, const wxSize& size, long style,
                         const wxString& name = wxS("XYGraphControl"));

    void EnableMean(unsigned curve);
    // The range of buffer indices the mean covers; to = -1 up to the last point.
    void SetMeanRange(unsigned curve, int from, int to);
    // The mean y over the curve's range; the default when it is empty, NaN for no such curve.
    double GetMeanValue(unsigned curve, double defaultValue) const;
    bool IsMeanShown(unsigned curve) const { return curve < kCurveCount && m_means[curve].shown; }

    wxRect Draw(wxDC& dc) override;

private:
    struct Mean
    {
        bool shown = false;
        int from = 0;
        int to = -1;
    };
    Mean m_means[kCurveCount];
};
