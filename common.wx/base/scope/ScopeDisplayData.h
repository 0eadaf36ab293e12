#pragma once
#include "common.wx/base/scope/ScopeChannelInfo.h"
#include "common/ScopeRawData.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// One converted sample of one channel, in diagram pixels.
struct ScopePoint
{
    int x = 0;
    int y = 0;
};

// The display state of one oscilloscope recording over its raw data: channel descriptions, scales
// and offsets, time base, diagram size, autoscale, rolling window, acquisition state and comment.
// Update converts only the samples that arrived since the last call into pixel points.
// GUI thread only; the raw data is not owned.
class ScopeDisplayData
{
public:
    // Acquisition state, set by the owner; the display gives behaviour to kSampling and kComplete.
    enum class State : int
    {
        kIdle = 1,
        kStartRequested = 2,
        kSampling = 3,
        kComplete = 4,
    };

    // Divisions of the diagram in each direction.
    static constexpr int kDivisions = 10;

    explicit ScopeDisplayData(qz::ScopeRawData& rawData);
    ~ScopeDisplayData();
    ScopeDisplayData(const ScopeDisplayData&) = delete;
    ScopeDisplayData& operator=(const ScopeDisplayData&) = delete;

    // Sizes everything for the raw data's channel count and capacity and restores the defaults
    // (the start options excepted).
    void Reset();
    // Moves received records into the store and converts the new samples; returns the change count.
    uint32_t Update();

    void SetState(State state);
    State GetState() const { return m_state; }

    // One line per stored sample: its time, then each valid channel's value, all with "%f", in the
    // CSV table form with the caller's separator and quote. The caller writes its own header lines.
    wxString ExportCsv(const wxString& separator, const wxString& quote) const;

    // Seconds from the oldest stored sample; 0 past the newest.
    double GetSampleTime(int64_t number) const;
    // Sample numbers, or -1 when the target lies outside the stored (or converted) range.
    int64_t FindSampleByTime(double seconds) const;
    int64_t FindSampleByTimestamp(uint64_t fileTime) const;
    int64_t FindSampleByPixelX(int px) const;
    double GetValue(uint32_t slot, int64_t number) const;

    ScopePoint GetOrigin(uint32_t slot) const;
    double GetLeftTime() const;
    double GetRightTime() const;
    double GetLastGridTime() const;
    double GetTopValue(uint32_t slot) const;
    double GetBottomValue(uint32_t slot) const;
    double GetLastTime() const;
    wxDateTime GetStartTime() const;

    void SetChannelInfo(uint32_t slot, const ScopeChannelInfo& info);
    const ScopeChannelInfo& GetChannelInfo(uint32_t slot) const;
    void SetChannelId(uint32_t slot, int32_t id);
    int32_t GetChannelId(uint32_t slot) const;
    uint32_t GetChannelCount() const;
    uint32_t GetValidChannelCount() const;
    uint64_t GetStoredCount() const;
    uint64_t GetConvertedCount() const { return m_convertedCount; }
    // The points of a slot: entry n is sample GetConvertedFirst() + n; null for a slot out of range.
    const ScopePoint* GetPointRow(uint32_t slot) const;
    int64_t GetConvertedFirst() const { return m_convertedFirst; }
    const std::vector<uint32_t>& GetValidChannels() const { return m_validChannels; }
    uint32_t GetMaxSamples() const;
    qz::ScopeRawData& GetRawData() { return m_raw; }
    const qz::ScopeRawData& GetRawData() const { return m_raw; }

    void SetPerDiv(double value, uint32_t slot);
    double GetPerDiv(uint32_t slot) const;
    void SetYOffset(double value, uint32_t slot);
    double GetYOffset(uint32_t slot) const;
    void SetTimePerDiv(double seconds);
    double GetTimePerDiv() const { return m_secondsPerDiv; }
    void SetXOffset(double divisions);
    double GetXOffset() const { return m_xOffset; }
    void SetSize(int width, int height);
    void SetShown(bool shown, uint32_t slot);
    bool IsShown(uint32_t slot) const;
    void SetAutoscale(bool on) { m_autoscale = on; }
    bool GetAutoscale() const { return m_autoscale; }
    void SetRolling(bool on);
    bool GetRolling() const { return m_rolling; }
    void SetWindow(double seconds);
    double GetWindow() const { return m_window; }
    void SetSampleInterval(double seconds);
    double GetSampleInterval() const { return m_sampleInterval; }
    void SetComment(const wxString& text);
    const wxString& GetComment() const { return m_comment; }
    void SetChannelScale(uint32_t slot, double value);
    void SetChannelOffset(uint32_t slot, double value);
    void ClearData();
    void SetStartOption1(bool on) { m_startOption1 = on; }
    bool GetStartOption1() const { return m_startOption1; }
    void SetStartOption2(bool on) { m_startOption2 = on; }
    bool GetStartOption2() const { return m_startOption2; }
    int GetXDivisions() const { return m_xDivisions; }

    void ResetConversion();
    void ShiftPoints(int64_t newFirst);
    // Raises a slot's units per division to the next of 1, 2, 5, 10, 20 ...
    void IncreasePerDiv(uint32_t slot);
    // Rolling: drop the samples before the window of the newest sample, or while sampling of the
    // clock once the newest sample is overdue; neither keeps more than window / interval + 1.
    void TrimToWindow();
    void TrimToWindowNow();
    void RebuildValidChannels();

private:
    static constexpr double kDefaultSecondsPerDiv = 0.1;
    static constexpr double kDefaultWindow = 1.0;          // s
    static constexpr double kDefaultSampleInterval = 0.02; // s

    double X0() const;
    double Y0(uint32_t slot) const;
    int PixelX(double seconds) const;
    int PixelY(uint32_t slot, double value) const;
    void Autoscale(uint32_t slot, int64_t from, int64_t last);
    // Sets a time-axis setting; a change marks every x for recomputing and counts.
    void ChangeXSetting(double& setting, double value);
    bool IsSlot(uint32_t slot) const { return slot < m_infos.size(); }
    // Drops the oldest samples beyond window / interval + 1.
    void KeepWindowSampleCount();

    qz::ScopeRawData& m_raw;
    std::vector<ScopeChannelInfo> m_infos;
    bool m_startOption1 = false;
    bool m_startOption2 = false;
    bool m_rolling = false;
    bool m_autoscale = false;
    std::vector<char> m_shown;
    std::vector<double> m_maximum;
    std::vector<double> m_minimum;
    std::vector<char> m_channelDirty;
    bool m_xDirty = true;
    std::vector<double> m_perDiv;
    double m_secondsPerDiv = kDefaultSecondsPerDiv;
    std::vector<ScopePoint> m_points;
    uint32_t m_rowLength = 0;
    uint64_t m_convertedCount = 0;
    int64_t m_convertedFirst = 0;
    int64_t m_convertedLast = 0;
    int m_width = 0;
    int m_height = 0;
    int m_xDivisions = kDivisions;
    int m_yDivisions = kDivisions;
    std::vector<double> m_yOffset;
    double m_xOffset = 0.0;
    std::vector<uint32_t> m_validChannels;
    double m_window = kDefaultWindow;
    double m_sampleInterval = kDefaultSampleInterval;
    State m_state = State::kIdle;
    wxString m_comment;
    uint32_t m_changeCount = 0;
    uint64_t m_seenClearCount = 0;
};
