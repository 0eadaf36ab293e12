/*
 * Turns recorded oscilloscope samples into pixel points for each channel, and answers queries by
 * time, pixel or sample number. Update is the main path: it transfers raw samples, trims them to
 * the window when rolling, and converts the new ones, or the whole stored range of an axis marked
 * dirty. Setters that move points mark the axis concerned, and the change count tells observers
 * about new settings. Samples keep their numbers when older ones are dropped, so the first
 * converted number maps a sample to its entry in the point table.
 */
#include "common.wx/base/scope/ScopeDisplayData.h"

#include "common.wx/base/formats/CsvTableSequential.h"
#include "common/FileTime.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Pixel coordinates stay far inside the int range, so that drawing code may add offsets.
constexpr double kPixelLimit = double(1 << 30);
// Units per division at least double at each step; this bounds the autoscale loop for any
// finite value range.
constexpr int kMaxScaleSteps = 4096;
// File times count 100 ns units.
constexpr double kFileTimePerSecond = 1e7;
constexpr int64_t kFileTimePerMs = 10000;
// Seconds by which a recording may exceed its rolling window before it is trimmed, and by which a
// completed recording's window stays below its length.
constexpr double kWindowSlack = 0.05;
// Seconds a sample may be later than its interval, poll and GUI delays, before it counts as overdue.
constexpr double kOverdueGrace = 0.25;
// Rounding noise of a decimal window over a decimal interval (60 / 0.02) must not cost a sample.
constexpr double kCountNoise = 1e-9;
// Offsets beyond this many units do not fit an int64_t; they are clamped.
constexpr double kInt64Limit = 9.2e18;

// A sample interval that can count a window: positive and finite, else 0.
double ValidInterval(double seconds)
{
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

int FloorPixel(double v)
{
    // NaN is caught first, because clamp lets it through and its conversion to int is undefined.
    if (std::isnan(v))
        return 0;
    return int(std::clamp(std::floor(v), -kPixelLimit, kPixelLimit));
}

int TruncPixel(double v)
{
    if (std::isnan(v))
        return 0;
    // Rounds towards zero, so -0.5 becomes 0 where FloorPixel gives -1.
    return int(std::clamp(std::trunc(v), -kPixelLimit, kPixelLimit));
}

int64_t ClampToInt64(double v)
{
    if (std::isnan(v))
        return 0;
    // The limits come before the cast, since converting a double outside the int64_t range is
    // undefined.
    if (v >= kInt64Limit)
        return std::numeric_limits<int64_t>::max();
    if (v <= -kInt64Limit)
        return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}

// Seconds between two file times, as a signed difference (a quotient rounds once, a product by
// 1e-7 twice).
double Seconds(uint64_t later, uint64_t earlier)
{
    // The unsigned difference wraps and the cast restores its sign: a time 5,000,000 units before
    // the other gives -0.5.
    return double(int64_t(later - earlier)) / kFileTimePerSecond;
}

// The sample of first ... last whose key lies nearest the target, keys rising with the sample
// number: bisects for the first key at or above the target, then takes the sample before it when
// that one lies nearer. Differences are taken in the key's own type.
template <class Key, class KeyOf>
int64_t NearestSample(int64_t first, int64_t last, Key target, KeyOf keyOf)
{
    // The range must hold at least one sample. Callers rule out a target above the last key,
    // because with unsigned keys the difference taken after the bisection would wrap.
    int64_t lo = first;
    int64_t hi = last;
    // With keys 0, 10, 20 and target 14 the bisection stops at 20; 20 - 14 = 6 is more than 14 -
    // 10 = 4, so the sample with key 10 wins. A tie keeps the later sample.
    while (lo < hi)
    {
        const int64_t mid = lo + (hi - lo) / 2;
        if (keyOf(mid) >= target)
            hi = mid;
        else
            lo = mid + 1;
    }
    // Past the bisection, the sample before lo (if any) lies before the target.
    if (lo > first && keyOf(lo) - target > target - keyOf(lo - 1))
        return lo - 1;
    return lo;
}

double NextScaleStep(double value)
{
    // Written as a negation so that NaN also restarts at 1, like zero and negative values.
    if (!(value > 0))
        return 1.0;
    if (std::isinf(value))
        return value;
    // Splits the value into a decade p and a factor r: 20 gives p = 10 and r = 2, the next step
    // above 2 is 5, and the result is 50. After 50 comes 100.
    double p = std::pow(10.0, std::floor(std::log10(value)));
    double r = value / p;
    // Guard against log10 landing one decade off.
    while (r >= 10.0)
    {
        p *= 10.0;
        r /= 10.0;
    }
    while (r < 1.0)
    {
        p /= 10.0;
        r *= 10.0;
    }
    double next = 10.0 * p;
    for (double step : {0.5, 1.0, 2.0, 5.0, 10.0})
        if (step > r)
        {
            next = step * p;
            break;
        }
    // Doubling takes over should rounding leave the computed step at or below the value.
    return next > value ? next : value * 2.0;
}

// The library's in-memory table with the caller's quote character.
class QuotedCsvTable : public qzx::CsvTableSequential
{
public:
    QuotedCsvTable(const wxString& separator, const wxString& quote)
    {
        m_separator = separator;
        m_quote = quote;
    }
};

// Appends "%f" of a value, with the decimal point of the calling thread's locale.
void AppendFixed(wxString& text, double value, const wxString& decimalPoint)
{
    char buffer[400]; // the longest double in fixed notation with six decimals fits
    // to_chars writes "." in any locale and adds no terminator, so the copy stops at r.ptr and
    // swaps the point: 1.5 becomes "1,500000" with a decimal comma.
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    for (const char* c = buffer; c < r.ptr; ++c)
    {
        if (*c == '.')
            text += decimalPoint;
        else
            text += wxChar(*c);
    }
}

const ScopeChannelInfo& DefaultChannelInfo()
{
    // A static object, so that GetChannelInfo can return a reference for a slot that does not
    // exist.
    static const ScopeChannelInfo info;
    return info;
}
} // namespace

// Keeps a reference to the raw data, which must therefore outlive this object.
ScopeDisplayData::ScopeDisplayData(qz::ScopeRawData& rawData) : m_raw(rawData)
{
    Reset();
}

ScopeDisplayData::~ScopeDisplayData() = default;

void ScopeDisplayData::Reset()
{
    // Fits the arrays to the raw data's present channel and sample counts and restores the default
    // settings. Update also comes here when those counts have changed, so channel infos, scales,
    // offsets and the comment are lost then.
    const uint32_t channels = m_raw.GetChannelCount();
    m_infos.assign(channels, ScopeChannelInfo());
    m_shown.assign(channels, 1);
    m_maximum.assign(channels, 0.0);
    m_minimum.assign(channels, 0.0);
    m_channelDirty.assign(channels, 1);
    m_perDiv.assign(channels, 1.0);
    m_yOffset.assign(channels, 0.0);
    m_rowLength = m_raw.GetMaxSamples();
    // One row of points per slot, laid end to end: with 1000 samples per row, entry 5 of slot 2 is
    // element 2005.
    const size_t points = size_t(channels) * m_rowLength;
    if (m_points.size() != points)
    {
        // Frees the old table before the new one is allocated, so that the two do not take up
        // memory together.
        m_points = std::vector<ScopePoint>();
        m_points.resize(points);
    }
    m_rolling = false;
    m_autoscale = false;
    m_xDirty = true;
    m_secondsPerDiv = kDefaultSecondsPerDiv;
    m_width = 0;
    m_height = 0;
    m_xDivisions = kDivisions;
    m_yDivisions = kDivisions;
    m_xOffset = 0.0;
    m_window = kDefaultWindow;
    m_sampleInterval = kDefaultSampleInterval;
    m_state = State::kIdle;
    m_comment.clear();
    // The count keeps running, so that an observer never mistakes new contents for what it saw.
    ++m_changeCount;
    m_seenClearCount = m_raw.GetClearCount();
    ResetConversion();
    RebuildValidChannels();
}

void ScopeDisplayData::ResetConversion()
{
    // Forgets the converted points but keeps samples and settings. A count of zero makes the next
    // Update start at the first stored sample.
    m_convertedCount = 0;
    m_convertedFirst = 0;
    m_convertedLast = 0;
    std::fill(m_channelDirty.begin(), m_channelDirty.end(), 1);
    std::fill(m_maximum.begin(), m_maximum.end(), 0.0);
    std::fill(m_minimum.begin(), m_minimum.end(), 0.0);
    m_xDirty = true;
}

void ScopeDisplayData::RebuildValidChannels()
{
    // Lists the valid slots in ascending order for conversion and export; it has to be rebuilt
    // whenever a channel id changes.
    m_validChannels.clear();
    for (uint32_t slot = 0; slot < m_raw.GetChannelCount(); ++slot)
        if (m_raw.IsChannelValid(slot))
            m_validChannels.push_back(slot);
}

double ScopeDisplayData::X0() const
{
    // The column of time zero. The added 0.5 makes the later floor round to the nearest pixel:
    // width 101, offset 5 and 10 divisions give 50.5, which is column 50.
    return (m_width - 1) * m_xOffset / m_xDivisions + 0.5;
}

double ScopeDisplayData::Y0(uint32_t slot) const
{
    // The pixel row of value zero, where a positive offset moves the trace up: height 101, offset
    // 2 and 10 divisions give 50 - 20 + 0.5 = 30.5.
    return (m_height - 1) * 0.5 - m_yOffset[slot] * (m_height - 1) / m_yDivisions + 0.5;
}

int ScopeDisplayData::PixelX(double seconds) const
{
    // With width 101, 10 divisions of 1 s and no offset, 2.5 s gives 0.5 + 25 and so column 25.
    return FloorPixel(X0() + seconds * (m_width - 1) / (m_xDivisions * m_secondsPerDiv));
}

int ScopeDisplayData::PixelY(uint32_t slot, double value) const
{
    // The factor 1 - height is negative because pixel rows count downwards: at height 101, with 10
    // divisions of 1 unit and no offset, value 2 lands on row 30.
    return FloorPixel(Y0(slot) + value * (1 - m_height) / (m_yDivisions * m_perDiv[slot]));
}

uint32_t ScopeDisplayData::Update()
{
    // Raw data reallocated behind our back: start over rather than index a stale point table.
    if (m_infos.size() != m_raw.GetChannelCount() || m_rowLength != m_raw.GetMaxSamples())
        Reset();
    m_raw.Transfer(m_rolling);
    if (m_raw.GetClearCount() != m_seenClearCount)
    {
        // The raw data was cleared since the last look, so the converted points belong to samples
        // that are gone.
        m_seenClearCount = m_raw.GetClearCount();
        ResetConversion();
    }
    if (m_raw.GetStoredCount() == 0)
        return m_changeCount;
    if (m_rolling)
    {
        if (m_state == State::kSampling)
            TrimToWindowNow();
        else
            TrimToWindow();
        if (m_raw.GetStoredCount() == 0)
            return m_changeCount;
    }

    const int64_t first = m_raw.GetFirstSampleIndex();
    const int64_t last = m_raw.GetLastSampleIndex();
    // Converted numbers beyond the newest sample cannot match the stored samples any more.
    if (m_convertedLast > last)
        ResetConversion();
    int64_t start;
    if (m_convertedCount == 0)
    {
        start = first;
        m_convertedFirst = first;
    }
    else
    {
        start = m_convertedLast + 1;
        if (first > m_convertedFirst)
        {
            // Older samples were dropped; moving the points keeps entry 0 of each valid row on the
            // first stored sample.
            ShiftPoints(first);
            // All columns are redone after a shift: they count from the store's first time, and
            // ShiftPoints moves only the rows of valid channels.
            m_xDirty = true;
        }
        // Needed when the window has moved past everything converted, where the next number in
        // line is no longer stored.
        start = std::max(start, first);
    }

    const qz::ScopeRecordBuffer& store = m_raw.GetStore();
    const uint64_t stride = store.GetRecordWords();
    const int64_t dropped = int64_t(store.GetDroppedCount());
    const uint64_t* records = store.GetData();
    // Finds a record by sample number: with 100 records dropped and 4 words per record, sample 103
    // starts at word 12. Word 0 is the time, and the channel values follow as the bits of doubles.
    auto record = [&](int64_t n) { return records + uint64_t(n - dropped) * stride; };
    const uint64_t firstTime = store.GetFirstTime();
    const uint32_t rows = uint32_t(m_infos.size());

    // A dirty time axis redoes every stored sample, otherwise only the new ones get a column.
    const int64_t xFrom = m_xDirty ? first : start;
    for (int64_t n = xFrom; n <= last; ++n)
    {
        const int x = PixelX(Seconds(record(n)[0], firstTime));
        const size_t entry = size_t(n - m_convertedFirst);
        // Rows of invalid slots get their columns too, so a slot that becomes valid later needs
        // only its y values.
        for (uint32_t row = 0; row < rows; ++row)
            m_points[size_t(row) * m_rowLength + entry].x = x;
    }
    m_xDirty = false;

    for (uint32_t slot : m_validChannels)
    {
        // Has to run before yFrom is chosen, because a wider scale marks the channel dirty and its
        // older points must then be redone.
        if (m_autoscale)
            Autoscale(slot, start, last);
        const uint32_t column = m_raw.GetColumn(slot);
        ScopePoint* row = m_points.data() + size_t(slot) * m_rowLength;
        const int64_t yFrom = m_channelDirty[slot] ? first : start;
        for (int64_t n = yFrom; n <= last; ++n)
        {
            double value;
            // Copies the bits, since reading the integer word through a double pointer would break
            // the aliasing rules.
            std::memcpy(&value, record(n) + 1 + column, sizeof value);
            row[n - m_convertedFirst].y = PixelY(slot, value);
        }
        m_channelDirty[slot] = 0;
    }

    m_convertedLast = last;
    m_convertedCount = uint64_t(last - first + 1);
    return m_changeCount;
}

void ScopeDisplayData::Autoscale(uint32_t slot, int64_t from, int64_t last)
{
    const qz::ScopeRecordBuffer& store = m_raw.GetStore();
    const uint64_t stride = store.GetRecordWords();
    const uint64_t* word =
        store.GetRecord(from - int64_t(store.GetDroppedCount())) + 1 + m_raw.GetColumn(slot);
    // The extremes carry over from earlier calls and are zero after ResetConversion, so only new
    // samples need scanning and zero always lies within the range.
    double maximum = m_maximum[slot];
    double minimum = m_minimum[slot];
    for (int64_t n = from; n <= last; ++n, word += stride)
    {
        double value;
        std::memcpy(&value, word, sizeof value);
        // An infinite extreme could never be brought into view by a larger scale.
        if (!std::isfinite(value))
            continue;
        maximum = std::max(maximum, value);
        minimum = std::min(minimum, value);
    }
    m_maximum[slot] = maximum;
    m_minimum[slot] = minimum;
    for (int step = 0; step < kMaxScaleSteps; ++step)
    {
        const double top = GetTopValue(slot);
        const double bottom = GetBottomValue(slot);
        // An edge counts only while it lies on its own side of zero, since a larger scale moves it
        // outwards only there. With 10 divisions, no offset and maximum 12, the scale goes 1, 2, 5
        // and the top 5, 10, 25.
        if (!((top < m_maximum[slot] && top > 0) || (bottom > m_minimum[slot] && bottom < 0)))
            break;
        IncreasePerDiv(slot);
        m_channelDirty[slot] = 1;
    }
}

void ScopeDisplayData::ShiftPoints(int64_t newFirst)
{
    if (m_convertedLast < newFirst)
    {
        // Nothing converted is still stored, so the conversion restarts at the new first sample.
        ResetConversion();
        m_convertedFirst = newFirst;
        m_convertedLast = newFirst;
        return;
    }
    const int64_t d = newFirst - m_convertedFirst;
    if (d <= 0)
        return;
    // With samples 100 to 109 converted and 103 the new first, d is 3 and 7 points stay.
    const size_t keep = size_t(m_convertedCount) - size_t(d);
    for (uint32_t slot : m_validChannels)
    {
        ScopePoint* row = m_points.data() + size_t(slot) * m_rowLength;
        // The two ranges may overlap, which memmove allows and memcpy does not.
        std::memmove(row, row + d, keep * sizeof(ScopePoint));
    }
    m_convertedCount = keep;
    m_convertedFirst = newFirst;
}

void ScopeDisplayData::IncreasePerDiv(uint32_t slot)
{
    ++m_changeCount;
    if (IsSlot(slot))
        m_perDiv[slot] = NextScaleStep(m_perDiv[slot]);
}

void ScopeDisplayData::SetState(State state)
{
    // Runs only on the change into kComplete. Pending samples are fetched first, so that the
    // window follows from the final one: a last time of 60.03 gives ceil(59.98) = 60.
    if (state == State::kComplete && m_state != State::kComplete)
    {
        m_raw.Transfer(m_rolling);
        if (m_rolling)
            TrimToWindow();
        // Without samples the window keeps its length instead of collapsing to nothing.
        if (m_raw.GetStoredCount())
            m_window = std::ceil(GetLastTime() - kWindowSlack);
    }
    ++m_changeCount;
    m_state = state;
}

void ScopeDisplayData::TrimToWindow()
{
    if (m_raw.GetStoredCount() == 0)
        return;
    KeepWindowSampleCount();
    const int64_t first = m_raw.GetFirstSampleIndex();
    const int64_t last = m_raw.GetLastSampleIndex();
    const double lastTime = GetSampleTime(last);
    // Within the slack nothing is trimmed by time: a window of 10 s leaves a recording of 10.04 s
    // whole.
    if (m_window + kWindowSlack > lastTime - GetSampleTime(first))
        return;
    int64_t n = FindSampleByTime(lastTime - m_window);
    if (n < 0)
        return;
    // The nearest sample may lie before the window's start. With window 10, last time 12 and
    // samples at 1.9 and 2.2, the search for 2 finds 1.9; its span of 10.1 exceeds 10.05, so 2.2
    // becomes the first.
    if (m_window + kWindowSlack < lastTime - GetSampleTime(n))
        ++n;
    m_raw.DiscardBefore(n);
}

void ScopeDisplayData::TrimToWindowNow()
{
    if (m_raw.GetStoredCount() == 0)
        return;
    const uint64_t now = m_raw.Now();
    // While the newest sample is on time its own window decides, so that the sample opening it is
    // not dropped between two polls or before the stop is seen; the clock takes over once samples
    // stop coming.
    const double late = Seconds(now, m_raw.GetSampleTime(m_raw.GetLastSampleIndex()));
    if (late <= ValidInterval(m_sampleInterval) + kOverdueGrace)
    {
        TrimToWindow();
        return;
    }
    KeepWindowSampleCount();
    if (m_window + kWindowSlack > Seconds(now, m_raw.GetFirstTime()))
        return;
    // The window in file time units, so 10 s takes 100,000,000 off the present time.
    const uint64_t target = now - uint64_t(ClampToInt64(m_window * kFileTimePerSecond));
    int64_t n = FindSampleByTimestamp(target);
    if (n < 0)
        return;
    // The same step as in TrimToWindow, but measured from the clock instead of the newest sample.
    if (m_window + kWindowSlack < Seconds(now, m_raw.GetSampleTime(n)))
        ++n;
    m_raw.DiscardBefore(n);
}

void ScopeDisplayData::KeepWindowSampleCount()
{
    const double interval = ValidInterval(m_sampleInterval);
    // Without a usable interval, or with a negative or NaN window, there is no count to keep to.
    if (interval == 0.0 || !(m_window >= 0.0))
        return;
    // The samples one window holds: window / interval + 1, whatever the jitter of their stamps.
    const double count = std::floor(m_window / interval + 1 + kCountNoise);
    // Compared as doubles, so that a count too large for int64_t never reaches the cast.
    if (count >= double(m_raw.GetStoredCount()))
        return;
    // A window of 60 s at 0.02 s holds 3001 samples; with 5000 as the last number, the first one
    // kept is 2000.
    m_raw.DiscardBefore(m_raw.GetLastSampleIndex() - int64_t(count) + 1);
}

wxString ScopeDisplayData::ExportCsv(const wxString& separator, const wxString& quote) const
{
    QuotedCsvTable table(separator, quote);
    if (m_raw.GetStoredCount() == 0)
        return table.GetText();
    const wxString point(localeconv()->decimal_point);
    // A line whose fields hold none of the characters that the table escapes or quotes goes into
    // its text as it is; any other line takes the table's field rules.
    const wxString specials = separator + table.GetLineEnd() + quote + wxS("\n'\t");
    bool plainNumbers = true;
    // Tests every character that a formatted value can contain, including the letters of "nan" and
    // "inf". A comma as both separator and decimal point, for example, sends every line through
    // AddField.
    for (wxUniChar c : point + wxS("0123456789-naif"))
        plainNumbers = plainNumbers && specials.find(c) == wxString::npos;

    // Refers to the table's own text, so the direct path and the field path fill the same buffer.
    wxString& text = table.GetText();
    const size_t fieldCount = m_validChannels.size() + 1;
    text.reserve(size_t(m_raw.GetStoredCount()) * fieldCount * 12);
    wxString field;
    const int64_t last = m_raw.GetLastSampleIndex();
    for (int64_t n = m_raw.GetFirstSampleIndex(); n <= last; ++n)
    {
        for (size_t i = 0; i < fieldCount; ++i)
        {
            // The first field is the time in seconds, followed by the valid channels in slot
            // order.
            const double value = i == 0 ? GetSampleTime(n) : GetValue(m_validChannels[i - 1], n);
            if (plainNumbers)
            {
                if (i)
                    text += separator;
                AppendFixed(text, value, point);
                continue;
            }
            field.clear();
            AppendFixed(field, value, point);
            table.AddField(field);
        }
        if (plainNumbers)
            text += table.GetLineEnd();
        else
            table.EndLine();
    }
    wxString result;
    // Takes the text out of the table without copying it.
    result.swap(text);
    return result;
}

double ScopeDisplayData::GetSampleTime(int64_t number) const
{
    if (m_raw.GetStoredCount() == 0 || number > m_raw.GetLastSampleIndex() ||
        number < m_raw.GetFirstSampleIndex())
        return 0.0;
    return Seconds(m_raw.GetSampleTime(number), m_raw.GetFirstTime());
}

int64_t ScopeDisplayData::FindSampleByTime(double seconds) const
{
    if (m_raw.GetMaxSamples() == 0 || m_raw.GetStoredCount() == 0)
        return -1;
    const int64_t first = m_raw.GetFirstSampleIndex();
    const int64_t last = m_raw.GetLastSampleIndex();
    // The negated comparison also turns away NaN, for which a plain "less than" would be false.
    if (!(seconds >= GetSampleTime(first)) || seconds > GetSampleTime(last))
        return -1;
    return NearestSample(first, last, seconds, [this](int64_t n) { return GetSampleTime(n); });
}

int64_t ScopeDisplayData::FindSampleByTimestamp(uint64_t fileTime) const
{
    if (m_raw.GetMaxSamples() == 0 || m_raw.GetStoredCount() == 0)
        return -1;
    const int64_t first = m_raw.GetFirstSampleIndex();
    const int64_t last = m_raw.GetLastSampleIndex();
    if (fileTime < m_raw.GetSampleTime(first) || fileTime > m_raw.GetSampleTime(last))
        return -1;
    return NearestSample(first, last, fileTime, [this](int64_t n) { return m_raw.GetSampleTime(n); });
}

int64_t ScopeDisplayData::FindSampleByPixelX(int px) const
{
    if (m_convertedCount == 0)
        return -1;
    if (m_validChannels.empty())
        return 0;
    // Update writes the same columns into every row, so one valid row can answer for all. The
    // result reflects the last Update, not settings changed since.
    const ScopePoint* row = m_points.data() + size_t(m_validChannels.front()) * m_rowLength;
    const int64_t count = int64_t(m_convertedCount);
    if (X0() > px || row[count - 1].x < px)
        return -1;
    // Pixel differences are taken in 64 bits: the clamped columns span more than an int.
    return m_convertedFirst +
           NearestSample(0, count - 1, int64_t(px), [row](int64_t n) { return int64_t(row[n].x); });
}

double ScopeDisplayData::GetValue(uint32_t slot, int64_t number) const
{
    if (!m_raw.IsChannelValid(slot) || number > m_raw.GetLastSampleIndex())
        return 0.0;
    return m_raw.GetSampleValue(0.0, number, slot);
}

ScopePoint ScopeDisplayData::GetOrigin(uint32_t slot) const
{
    if (!IsSlot(slot))
        return {};
    return {TruncPixel(X0()), TruncPixel(Y0(slot))};
}

double ScopeDisplayData::GetLeftTime() const
{
    // With offset 2 at 0.5 s per division, the left edge is -1 s, and with 10 divisions the right
    // edge is 4 s.
    return -m_xOffset * m_secondsPerDiv;
}

double ScopeDisplayData::GetRightTime() const
{
    return m_secondsPerDiv * (m_xDivisions - m_xOffset);
}

double ScopeDisplayData::GetLastGridTime() const
{
    const double left = GetLeftTime();
    // The grid line one division before the right edge: 3.5 s for a view from -1 s to 4 s with 10
    // divisions.
    return left + (GetRightTime() - left) * (m_xDivisions - 1) / m_xDivisions;
}

double ScopeDisplayData::GetTopValue(uint32_t slot) const
{
    // With 10 divisions, offset 2 and 0.5 units per division, the top is 1.5 and the bottom -3.5.
    return IsSlot(slot) ? (m_yDivisions / 2 - m_yOffset[slot]) * m_perDiv[slot] : 0.0;
}

double ScopeDisplayData::GetBottomValue(uint32_t slot) const
{
    return IsSlot(slot) ? (-m_yOffset[slot] - m_yDivisions / 2) * m_perDiv[slot] : 0.0;
}

double ScopeDisplayData::GetLastTime() const
{
    if (m_raw.GetStoredCount() == 0)
        return 0.0;
    return GetSampleTime(m_raw.GetLastSampleIndex());
}

wxDateTime ScopeDisplayData::GetStartTime() const
{
    if (m_raw.GetStoredCount() == 0)
        return wxDateTime();
    const uint64_t fileTime = m_raw.GetFirstTime();
    if (fileTime == qz::ScopeRecordBuffer::kEmptyTime)
        return wxDateTime();
    // wxDateTime takes milliseconds since 1970, so the file time is moved to that epoch before it
    // is divided.
    const int64_t ms = (int64_t(fileTime - kFileTimeUnixEpoch)) / kFileTimePerMs;
    return wxDateTime(wxLongLong(ms));
}

void ScopeDisplayData::SetChannelInfo(uint32_t slot, const ScopeChannelInfo& info)
{
    if (!IsSlot(slot))
        return;
    m_infos[slot] = info;
    ++m_changeCount;
}

const ScopeChannelInfo& ScopeDisplayData::GetChannelInfo(uint32_t slot) const
{
    return IsSlot(slot) ? m_infos[slot] : DefaultChannelInfo();
}

void ScopeDisplayData::SetChannelId(uint32_t slot, int32_t id)
{
    if (!IsSlot(slot))
        return;
    // The raw data must know the new id before the list of valid slots is rebuilt from it.
    m_raw.SetChannelId(slot, id);
    RebuildValidChannels();
    // The columns of the other slots may have moved.
    std::fill(m_channelDirty.begin(), m_channelDirty.end(), 1);
    ++m_changeCount;
}

int32_t ScopeDisplayData::GetChannelId(uint32_t slot) const
{
    return m_raw.GetChannelId(slot);
}

uint32_t ScopeDisplayData::GetChannelCount() const
{
    return m_raw.GetChannelCount();
}

uint32_t ScopeDisplayData::GetValidChannelCount() const
{
    return uint32_t(m_validChannels.size());
}

uint64_t ScopeDisplayData::GetStoredCount() const
{
    return m_raw.GetStoredCount();
}

const ScopePoint* ScopeDisplayData::GetPointRow(uint32_t slot) const
{
    if (!IsSlot(slot) || m_rowLength == 0)
        return nullptr;
    // The pointer holds only until Reset replaces the table.
    return m_points.data() + size_t(slot) * m_rowLength;
}

uint32_t ScopeDisplayData::GetMaxSamples() const
{
    return m_raw.GetMaxSamples();
}

void ScopeDisplayData::SetPerDiv(double value, uint32_t slot)
{
    if (!IsSlot(slot))
        return;
    if (value != m_perDiv[slot])
    {
        // Only a real change redoes the points, while the change count rises either way.
        m_perDiv[slot] = value;
        m_channelDirty[slot] = 1;
    }
    ++m_changeCount;
}

double ScopeDisplayData::GetPerDiv(uint32_t slot) const
{
    return IsSlot(slot) ? m_perDiv[slot] : 0.0;
}

void ScopeDisplayData::SetYOffset(double value, uint32_t slot)
{
    if (!IsSlot(slot) || value == m_yOffset[slot])
        return;
    m_yOffset[slot] = value;
    m_channelDirty[slot] = 1;
    ++m_changeCount;
}

double ScopeDisplayData::GetYOffset(uint32_t slot) const
{
    return IsSlot(slot) ? m_yOffset[slot] : 0.0;
}

void ScopeDisplayData::ChangeXSetting(double& setting, double value)
{
    // An unchanged value costs no conversion. A changed one affects columns alone, so the channels
    // stay as they are.
    if (value == setting)
        return;
    setting = value;
    m_xDirty = true;
    ++m_changeCount;
}

void ScopeDisplayData::SetTimePerDiv(double seconds)
{
    ChangeXSetting(m_secondsPerDiv, seconds);
}

void ScopeDisplayData::SetXOffset(double divisions)
{
    ChangeXSetting(m_xOffset, divisions);
}

void ScopeDisplayData::SetSize(int width, int height)
{
    // Columns depend on the width and pixel rows on the height, so each is redone only for its own
    // change. The change count stays as it was.
    if (width != m_width)
        m_xDirty = true;
    if (height != m_height)
        std::fill(m_channelDirty.begin(), m_channelDirty.end(), 1);
    m_width = width;
    m_height = height;
}

void ScopeDisplayData::SetShown(bool shown, uint32_t slot)
{
    if (!IsSlot(slot) || bool(m_shown[slot]) == shown)
        return;
    m_shown[slot] = shown;
    ++m_changeCount;
}

bool ScopeDisplayData::IsShown(uint32_t slot) const
{
    return IsSlot(slot) && m_shown[slot];
}

void ScopeDisplayData::SetRolling(bool on)
{
    // The mode is fixed once samples are stored; a later call is ignored without notice.
    if (m_raw.GetStoredCount() != 0)
        return;
    m_rolling = on;
    ++m_changeCount;
}

void ScopeDisplayData::SetWindow(double seconds)
{
    m_window = seconds;
    ++m_changeCount;
}

void ScopeDisplayData::SetSampleInterval(double seconds)
{
    m_sampleInterval = seconds;
    ++m_changeCount;
}

void ScopeDisplayData::SetComment(const wxString& text)
{
    m_comment = text;
    ++m_changeCount;
}

void ScopeDisplayData::SetChannelScale(uint32_t slot, double value)
{
    if (!IsSlot(slot))
        return;
    m_raw.SetScale(value, slot);
    ++m_changeCount;
}

void ScopeDisplayData::SetChannelOffset(uint32_t slot, double value)
{
    if (!IsSlot(slot))
        return;
    m_raw.SetOffset(value, slot);
    ++m_changeCount;
}

void ScopeDisplayData::ClearData()
{
    ResetConversion();
    m_raw.Clear();
    // Takes over the count that this clear produced, so that the next Update does not see it as a
    // clear from elsewhere.
    m_seenClearCount = m_raw.GetClearCount();
    ++m_changeCount;
}
