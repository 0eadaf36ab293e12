// Arbitrary numbers for the instruments' geometry: dial auto-scaling, scale positions, pointer
// smoothing, bar-graph layout, XY point mapping and the anti-aliased line's pixels. The input is
// read as little-endian fields in this order (missing bytes read as 0):
//   4 doubles: limits lo and hi, control height, width of "0."
//   10 doubles and 4 uint32: a scale (start, end, angles, increment, radius, scale radius, the three
//     marker lengths; the thick, medium, thin and text factors)
//   2 doubles: two targets of the pointer
//   13 int32: bar client rectangle, text width and height, range, value, alignment and the four margins
//   6 doubles and 4 int32: an XY pair, its ranges and the plot area
//   1 int32 and 4 doubles: line width and ends
#include "common.wx/base/instruments/BarGraphLayout.h"
#include "common.wx/base/instruments/DialAutoScale.h"
#include "common.wx/base/instruments/DialScale.h"
#include "common.wx/base/instruments/PointerSmoothing.h"
#include "common.wx/base/instruments/WuLine.h"
#include "common.wx/base/instruments/XYPointMapping.h"
#include "support/FuzzEnvironment.h"

#include <cstdint>
#include <cstring>

namespace
{
class FieldReader
{
public:
    FieldReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    double Double() { return Read<double>(); }
    int32_t Int() { return Read<int32_t>(); }
    uint32_t UInt() { return Read<uint32_t>(); }

private:
    template <typename T>
    T Read()
    {
        uint8_t bytes[sizeof(T)] = {};
        for (size_t i = 0; i < sizeof(T) && m_offset < m_size; ++i)
            bytes[i] = m_data[m_offset++];
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
};

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool Inside(const qzx::LayoutRect& inner, const qzx::LayoutRect& outer)
{
    return inner.IsEmpty() || (inner.x >= outer.x && inner.y >= outer.y &&
                               int64_t(inner.x) + inner.width <= int64_t(outer.x) + outer.width &&
                               int64_t(inner.y) + inner.height <= int64_t(outer.y) + outer.height);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FieldReader in(data, size);

    const double lo = in.Double(), hi = in.Double(), height = in.Double(), zeroWidth = in.Double();
    const qzx::DialAutoScale autoScale = qzx::ComputeDialAutoScale(lo, hi, height, zeroWidth);
    Check(autoScale.hasScale || (autoScale.start == 0.0 && autoScale.end == 0.0));

    qzx::DialScaleSettings scale;
    scale.start = in.Double();
    scale.end = in.Double();
    scale.startAngle = in.Double();
    scale.endAngle = in.Double();
    scale.increment = in.Double();
    scale.radius = in.Double();
    scale.scaleRadius = in.Double();
    scale.thinLength = in.Double();
    scale.mediumLength = in.Double();
    scale.thickLength = in.Double();
    scale.thickFactor = in.UInt();
    scale.mediumFactor = in.UInt();
    scale.thinFactor = in.UInt();
    scale.textFactor = in.UInt();
    Check(qzx::ComputeDialScale(scale).size() <= qzx::kMaxScaleSteps + 2);
    for (const qzx::DialScalePosition& position : qzx::ComputeDialScale(scale))
    {
        const qzx::DialPoint point =
            qzx::PolarToPoint(scale.scaleRadius, position.angle, scale.radius, scale.radius);
        qzx::ScaleNumberOrigin(point, position.angle, 40, 12);
    }
    // The scale the meter would draw from its own auto-scaling.
    scale.start = autoScale.start;
    scale.end = autoScale.end;
    scale.increment = autoScale.increment;
    scale.thickFactor = autoScale.thickFactor;
    scale.mediumFactor = static_cast<uint32_t>(autoScale.mediumFactor);
    scale.thinFactor = static_cast<uint32_t>(autoScale.thinFactor);
    scale.textFactor = autoScale.textFactor;
    Check(qzx::ComputeDialScale(scale).size() <= qzx::kMaxScaleSteps + 2);

    qzx::PointerSmoothing pointer;
    for (int target = 0; target < 2; ++target)
    {
        pointer.SetTarget(in.Double());
        for (int step = 0; step < 64; ++step)
        {
            pointer.Step();
            if (pointer.IsSettled())
            {
                pointer.Settle();
                break;
            }
        }
    }

    const qzx::LayoutRect client{in.Int(), in.Int(), in.Int(), in.Int()};
    const int textWidth = in.Int(), textHeight = in.Int();
    qzx::BarGraphSettings bar;
    bar.range = in.Int();
    bar.value = in.Int();
    bar.textAlignment = in.Int();
    bar.borderHeight = in.Int();
    bar.centerGapHeight = in.Int();
    bar.textBorderWidth = in.Int();
    bar.barBorderWidth = in.Int();
    const qzx::BarGraphLayout layout = qzx::ComputeBarGraphLayout(client, textWidth, textHeight, bar);
    if (layout.valid)
        for (const qzx::LayoutRect* rect :
             {&layout.text, &layout.bar, &layout.top, &layout.gap, &layout.bottom, &layout.barLeft,
              &layout.barRight, &layout.textLeft, &layout.textRight})
            Check(Inside(*rect, client));

    const double x = in.Double(), y = in.Double();
    qzx::XYRange range;
    range.xMin = in.Double();
    range.xMax = in.Double();
    range.yMin = in.Double();
    range.yMax = in.Double();
    const qzx::PlotArea area{in.Int(), in.Int(), in.Int(), in.Int()};
    int px = 0, py = 0;
    if (qzx::MapXYPoint(x, y, range, area, px, py))
        Check(px >= -32000 && px <= 32000 && py >= -32000 && py <= 32000);

    const int width = static_cast<int>(in.UInt() % 8);
    const double x0 = in.Double(), y0 = in.Double(), x1 = in.Double(), y1 = in.Double();
    for (const qzx::WuPixel& pixel : qzx::ComputeWuLine(width, x0, y0, x1, y1))
        Check(pixel.coverage > 0.0 && pixel.coverage <= 1.0);
    return 0;
}
