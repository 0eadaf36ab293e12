/*
 * Paints a dashed horizontal line at the mean of a curve's points on top of the base graph. The
 * base class draws first and returns the plot rectangle, which then serves to turn the mean and
 * the curve's last x into pixels. Enabling a mean or setting its range only stores settings; the
 * mean itself is computed from the curve's buffer at each call.
 */
#include "items/graphs/XYGraphWithMeanValue.h"

#include <wx/dc.h>
#include <wx/pen.h>

#include <climits>
#include <cmath>
#include <limits>

namespace
{
// Clamps before the cast, because converting a double beyond int's range is undefined: 1e9 gives
// 32000, -7.9 gives -7. NaN and both infinities give 0.
int ToPixel(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::trunc(std::fmax(-32000.0, std::fmin(32000.0, value))));
}
} // namespace

XYGraphWithMeanValue::XYGraphWithMeanValue(wxWindow* parent, const wxPoint& position, const wxSize& size,
                                           long style, const wxString& name)
    : qzx::XYGraphControl(parent, wxString(), position, size, style, name)
{
}

void XYGraphWithMeanValue::EnableMean(unsigned curve)
{
    if (curve < kCurveCount)
        m_means[curve].shown = true;
}

void XYGraphWithMeanValue::SetMeanRange(unsigned curve, int from, int to)
{
    if (curve >= kCurveCount)
        return;
    m_means[curve].from = from;
    m_means[curve].to = to;
}

double XYGraphWithMeanValue::GetMeanValue(unsigned curve, double defaultValue) const
{
    if (curve >= kCurveCount)
        return std::numeric_limits<double>::quiet_NaN();
    const Mean& mean = m_means[curve];
    const unsigned from = mean.from < 0 ? 0u : static_cast<unsigned>(mean.from);
    // A negative end, such as the default -1, becomes UINT_MAX and so sets no upper limit.
    const unsigned to = mean.to < 0 ? UINT_MAX : static_cast<unsigned>(mean.to);
    return m_curves[curve].buffer.GetMeanY(defaultValue, from, to);
}

wxRect XYGraphWithMeanValue::Draw(wxDC& dc)
{
    const wxRect plot = qzx::XYGraphControl::Draw(dc);
    for (unsigned k = 0; k < kCurveCount; ++k)
    {
        const double mean = GetMeanValue(k, std::numeric_limits<double>::quiet_NaN());
        if (!m_means[k].shown || std::isnan(mean))
            continue;
        const qzx::XYCurve& curve = m_curves[k];
        dc.SetPen(wxPen(curve.colour, curve.width, wxPENSTYLE_SHORT_DASH));
        const double yRange = curve.yMax - curve.yMin;
        const double xRange = curve.xMax - curve.xMin;
        // Pixel y grows downwards: with yMin 0, yMax 10, mean 5 and a height of 200 the line lies
        // 100 above the bottom. An empty y range would divide by zero.
        const int y = yRange != 0.0 ? ToPixel(plot.GetBottom() - (mean - curve.yMin) * plot.height / yRange)
                                    : plot.GetBottom();
        const double lastX = curve.buffer.GetMaxX(curve.xMin);
        const int right =
            xRange != 0.0 ? ToPixel(plot.x + (lastX - curve.xMin) * plot.width / xRange) : plot.GetRight();
        dc.DrawLine(plot.x, y, right, y);
    }
    return plot;
}
