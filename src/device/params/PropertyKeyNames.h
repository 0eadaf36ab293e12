#pragma once
// The property keys that parameter objects carry. Keys are case-sensitive and may contain blanks.
#include <array>

namespace PropertyKey
{
inline constexpr const char* Index = "index"; // index of the record (0-1023)
inline constexpr const char* Group = "group"; // group field of the record (0-31)
inline constexpr const char* Ucsel = "ucsel"; // bit 15 of the record word; adds 32 to the filter group
inline constexpr const char* GroupIndex = "group_index";     // position within the group
inline constexpr const char* PwlRd = "pwl_rd";               // access level needed to see the object
inline constexpr const char* PwlWr = "pwl_wr";               // access level needed to write the object
inline constexpr const char* Status = "status";              // status bits 6-7 of the record
inline constexpr const char* DefName = "def_name";           // the drive's name field, in the device language
inline constexpr const char* UsrName = "usr_name";           // the drive's text field
inline constexpr const char* LimitLo = "limit_lo";           // lower limit
inline constexpr const char* LimitHi = "limit_hi";           // upper limit
inline constexpr const char* Value2 = "value_2";             // value of data set 2
inline constexpr const char* CompareValue = "compare_value"; // comparison value for data set 1
inline constexpr const char* CompareValue2 = "compare_value_2"; // comparison value for data set 2
inline constexpr const char* ScaleLo = "scale_lo";              // lower end of a display scale
inline constexpr const char* ScaleHi = "scale_hi";              // upper end of a display scale
inline constexpr const char* FilterGroup =
    "filter_group"; // ucsel x 32 + group: the group a parameter is listed under
inline constexpr const char* DrevanId = "drevan_id"; // parameter number text of filter group and group index
inline constexpr const char* ValueTable = "value_table"; // value texts: pairs of a number, a colon and a text
inline constexpr const char* UnscaledValue = "unscaled_value"; // raw analog value before the slope
inline constexpr const char* MmiLimitLo = "mmi_limit_lo";      // MMI lower limit
inline constexpr const char* MmiLimitHi = "mmi_limit_hi";      // MMI upper limit
inline constexpr const char* MmiValueDef = "mmi_value_def";    // MMI default value
inline constexpr const char* MmiValue = "mmi_value";           // MMI value
inline constexpr const char* Formula = "formula"; // RPN program whose result becomes the object's value
inline constexpr const char* RequestIds =
    "request_ids"; // native ids in decimal, separated by "|", read in place of the object
inline constexpr const char* HasDependent = "has_dependent"; // some formula reads this object
inline constexpr const char* SplineIndex = "spline_index";   // characteristic curve the value passes through
inline constexpr const char* SplineDataPoints = "spline_data_points"; // points of a characteristic curve
inline constexpr const char* TimeStamp = "time_stamp";                // error-history entry: time stamp
inline constexpr const char* Zusatzdaten = "zusatzdaten";             // error-history entry: additional data
inline constexpr const char* IgbtTemp = "igbt_temp"; // error-history entry: power-stage temperature
inline constexpr const char* FSoll = "f_soll";       // error-history entry: frequency setpoint
inline constexpr const char* FMechFilter =
    "f_mech_filter";                                  // error-history entry: filtered mechanical frequency
inline constexpr const char* UZk = "u_zk";            // error-history entry: DC-link voltage
inline constexpr const char* UNetz = "u_netz";        // error-history entry: mains voltage
inline constexpr const char* IMotor = "i_motor";      // error-history entry: motor current
inline constexpr const char* UMotor = "u_motor";      // error-history entry: motor voltage
inline constexpr const char* PZk = "p_zk";            // error-history entry: DC-link power
inline constexpr const char* Innentemp = "innentemp"; // error-history entry: internal temperature
inline constexpr const char* Count = "count";         // error counter
inline constexpr const char* Helptext = "helptext";   // help text
inline constexpr const char* PhysSlop =
    "phys slop"; // slope of the conversion of a raw value to physical units
inline constexpr const char* PhysYIntercept = "phys yintercept"; // intercept of that conversion
inline constexpr const char* Infotext = "infotext";              // additional information line
inline constexpr const char* ManualOverride = "manual override"; // the PC overrides this input or output
inline constexpr const char* SpcIsStarted =
    "spc is started"; // the PC setpoint control of the drive is running
inline constexpr const char* MinValuePos =
    "min value pos"; // smallest positive setpoint magnitude a setpoint item sends
inline constexpr const char* MinValueNeg =
    "min value neg"; // smallest negative setpoint magnitude a setpoint item sends
inline constexpr const char* PermitZero = "permit zero"; // a setpoint item may send zero
inline constexpr const char* MmiData = "mmi data";       // declared, not used
inline constexpr const char* PwlUser = "pwl_user";       // access level stored with a parameter-update file
inline constexpr const char* EthercatDataTypes =
    "ethercat_data_types";                                 // value table of EtherCAT data-type names
inline constexpr const char* BitmapFile = "bitmap_file";   // image file of a push-button object
inline constexpr const char* ButtonLabel = "button_label"; // label of a push-button object
inline constexpr const char* MinVersionNumber =
    "min_version_number"; // lowest firmware version number for which an actual value exists
inline constexpr const char* MaxVersionNumber = "max_version_number"; // highest such firmware version number
inline constexpr const char* NoDataSet =
    "no_data_set"; // the parameter has one data set: value_2 mirrors value
} // namespace PropertyKey

// Every key above, in this order.
inline constexpr std::array<const char*, 58> PropertyKeyNames = {PropertyKey::Index,
                                                                 PropertyKey::Group,
                                                                 PropertyKey::Ucsel,
                                                                 PropertyKey::GroupIndex,
                                                                 PropertyKey::PwlRd,
                                                                 PropertyKey::PwlWr,
                                                                 PropertyKey::Status,
                                                                 PropertyKey::DefName,
                                                                 PropertyKey::UsrName,
                                                                 PropertyKey::LimitLo,
                                                                 PropertyKey::LimitHi,
                                                                 PropertyKey::Value2,
                                                                 PropertyKey::CompareValue,
                                                                 PropertyKey::CompareValue2,
                                                                 PropertyKey::ScaleLo,
                                                                 PropertyKey::ScaleHi,
                                                                 PropertyKey::FilterGroup,
                                                                 PropertyKey::DrevanId,
                                                                 PropertyKey::ValueTable,
                                                                 PropertyKey::UnscaledValue,
                                                                 PropertyKey::MmiLimitLo,
                                                                 PropertyKey::MmiLimitHi,
                                                                 PropertyKey::MmiValueDef,
                                                                 PropertyKey::MmiValue,
                                                                 PropertyKey::Formula,
                                                                 PropertyKey::RequestIds,
                                                                 PropertyKey::HasDependent,
                                                                 PropertyKey::SplineIndex,
                                                                 PropertyKey::SplineDataPoints,
                                                                 PropertyKey::TimeStamp,
                                                                 PropertyKey::Zusatzdaten,
                                                                 PropertyKey::IgbtTemp,
                                                                 PropertyKey::FSoll,
                                                                 PropertyKey::FMechFilter,
                                                                 PropertyKey::UZk,
                                                                 PropertyKey::UNetz,
                                                                 PropertyKey::IMotor,
                                                                 PropertyKey::UMotor,
                                                                 PropertyKey::PZk,
                                                                 PropertyKey::Innentemp,
                                                                 PropertyKey::Count,
                                                                 PropertyKey::Helptext,
                                                                 PropertyKey::PhysSlop,
                                                                 PropertyKey::PhysYIntercept,
                                                                 PropertyKey::Infotext,
                                                                 PropertyKey::ManualOverride,
                                                                 PropertyKey::SpcIsStarted,
                                                                 PropertyKey::MinValuePos,
                                                                 PropertyKey::MinValueNeg,
                                                                 PropertyKey::PermitZero,
                                                                 PropertyKey::MmiData,
                                                                 PropertyKey::PwlUser,
                                                                 PropertyKey::EthercatDataTypes,
                                                                 PropertyKey::BitmapFile,
                                                                 PropertyKey::ButtonLabel,
                                                                 PropertyKey::MinVersionNumber,
                                                                 PropertyKey::MaxVersionNumber,
                                                                 PropertyKey::NoDataSet};
