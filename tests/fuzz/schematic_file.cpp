// Schematic files as the schematic panel reads them: the reader and the attribute parsers give
// E1001 with a line and column, or maps whose numbers stay within the window limits; never a
// crash, a hang or a huge allocation.
#include "items/core/InstrumentScaling.h"
#include "items/core/ItemGeometry.h"
#include "items/core/SchematicFile.h"
#include "items/core/SchematicScale.h"
#include "items/core/TextItemLabel.h"
#include "items/core/TimeGraphSampler.h"
#include "items/core/XYCurveCalculator.h"
#include "support/FuzzEnvironment.h"

#include <cmath>

namespace
{
// Both ends are allowed: 0 and ItemGeometry::kMaxLength pass, -1 and kMaxLength + 1 fail.
void CheckLength(int length)
{
    if (length < 0 || length > ItemGeometry::kMaxLength)
        fuzzsupport::Fail(wxString::Format("scaled length %d out of bounds", length));
}

// The attribute checks of the instrument kinds: sampling periods, buffer sizes, "ymax", the dial.
void CheckInstrumentAttributes(const PropertyMap& map)
{
    // A control without "samplingRate" is checked with the default interval, so these checks run
    // for controls of every kind.
    const double rate = map.GetAsDouble("samplingRate", TimeGraphSampler::kDefaultInterval);
    if (InstrumentScaling::PeriodMilliseconds(rate) < 1)
        fuzzsupport::Fail("a sampling period below one millisecond");
    // NaN fails the comparison and infinity fails isfinite. Such rates, and those below 0.001, are
    // tested through PeriodMilliseconds alone and never reach a sampler.
    if (rate >= 0.001 && std::isfinite(rate))
    {
        // The clock stands still at 0 because no samples are taken; the capacity is asked for once
        // rate and window are set.
        TimeGraphSampler sampler([] { return int64_t(0); }, rate);
        sampler.SetWindow(map.GetAsDouble("window", TimeGraphSampler::kDefaultWindow));
        if (sampler.GetCapacity() > TimeGraphSampler::kMaxPoints)
            fuzzsupport::Fail("a time graph buffer above its limit");
    }
    // The rule runs one way: text that parses as a reference must also be recognised as one, while
    // text that is recognised may still fail to parse.
    uint32_t id = 0;
    const wxString yMax = map.GetAsString("ymax");
    if (XYCurveCalculator::ParseParameterReference(yMax, id) &&
        !XYCurveCalculator::IsParameterReference(yMax))
        fuzzsupport::Fail("a parameter reference without its prefix");
    PropertyMap meter;
    InstrumentScaling::ApplyMeterRange(meter, 0.0, 1.0, map);
    // An absent "limit_lo" reads as -1.0, so the two sides agree only if "end angle" is present
    // exactly when the lower limit is 0.
    if (meter.Has("end angle") != (meter.GetAsDouble("limit_lo", -1.0) == 0.0))
        fuzzsupport::Fail("an end angle for a lower limit other than 0");
    // Missing attributes read as 0, so a bar whose maximum is 0 is tried as well.
    const int position =
        InstrumentScaling::BarPosition(map.GetAsDouble("value", 0.0), map.GetAsDouble("max", 0.0));
    if (position < 0)
        fuzzsupport::Fail("a negative bar position");
}

void CheckCoordinate(int coordinate)
{
    // Unlike a length, a coordinate may be negative; the bound is the same on both sides of 0.
    if (coordinate < -ItemGeometry::kMaxCoordinate || coordinate > ItemGeometry::kMaxCoordinate)
        fuzzsupport::Fail(wxString::Format("scaled coordinate %d out of bounds", coordinate));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader takes a path, so the input bytes go through a file first.
    const wxString path = fuzzsupport::WriteScratchFile("plan.xml", data, size);
    SchematicFile file;
    const SchematicFile::Status status = file.Read(path);
    // A parse error ends the run once its message and error number are checked; any other status
    // goes on to the scaling and the controls.
    if (status == SchematicFile::Status::kParseError)
    {
        const wxString text = file.FormatParseError();
        if (!text.StartsWith("E1001 Error in line ") || file.GetResults().error == 0)
            fuzzsupport::Fail("a parse error without E1001: " + text);
        return 0;
    }
    // The defaults stand where the file sets no limits, and the limits are checked whatever value
    // "automatic" gets.
    bool automatic = false;
    double minimum = SchematicScale::kDefaultMinimum;
    double maximum = SchematicScale::kDefaultMaximum;
    file.ApplyScaling(automatic, minimum, maximum);
    if (!SchematicScale::IsValidFactor(minimum) || !SchematicScale::IsValidFactor(maximum))
        fuzzsupport::Fail("a scale limit outside (0, 10]");
    const auto scale = SchematicScale::Compute(1280, 1024, 400, 300, minimum, maximum, false);
    if (scale && !SchematicScale::IsValidFactor(*scale))
        fuzzsupport::Fail("an automatic scale outside (0, 10]");
    // Compute may give no scale; the controls are then laid out at 1.0.
    const double factor = scale ? *scale : 1.0;
    for (const PropertyMap& map : file.GetControls())
    {
        const int width = ItemGeometry::ScaleLength(map.GetAsLong("width", 0), factor);
        const int height = ItemGeometry::ScaleLength(map.GetAsLong("height", 0), factor);
        CheckLength(width);
        CheckLength(height);
        CheckCoordinate(ItemGeometry::ScaleCoordinate(map.GetAsLong("x", 0), factor));
        CheckCoordinate(ItemGeometry::ScaleCoordinate(map.GetAsLong("y", 0), factor));
        // The corner is placed from the origin {0, 0}, so LayoutOrigin, given the same position,
        // factor, anchor and size, has to lead back to exactly 0, 0.
        const ItemGeometry::Point corner =
            ItemGeometry::PlaceByAnchor({0, 0}, map.GetAsLong("x", 0), map.GetAsLong("y", 0), factor,
                                        map.GetAsString("anchor"), width, height);
        const ItemGeometry::Point origin =
            ItemGeometry::LayoutOrigin(corner, map.GetAsLong("x", 0), map.GetAsLong("y", 0), factor,
                                       map.GetAsString("anchor"), width, height);
        if (origin.x != 0 || origin.y != 0)
            fuzzsupport::Fail("the layout origin is not the inverse of the placement");
        const double rescale = map.GetAsDouble("rescale", 1.0);
        // The largest length is the hardest case: with a rescale of 2 the plain product is twice
        // the limit, yet the result must still lie within it.
        if (SchematicScale::IsValidFactor(rescale))
            CheckLength(ItemGeometry::ScaleLength(ItemGeometry::kMaxLength, rescale));
        const TextItemLabel label = TextItemLabel::Parse(map.GetAsString("label"));
        // A bound label may lack a property only when its text ends with ":", where the name after
        // the colon is empty.
        if (label.valid && label.bound && label.property.empty() && !map.GetAsString("label").EndsWith(":"))
            fuzzsupport::Fail("a bound label without property");
        CheckInstrumentAttributes(map);
    }
    return 0;
}
