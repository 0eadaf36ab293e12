#pragma once
// The property keys that parameter objects carry. Keys are case-sensitive and may contain blanks.
#include <array>

namespace PropertyKey
{
inline constexpr const char* kIndex = "index"; // index of the record (0-1023)
inline constexpr const char* kGroup = "group"; // group field of the record (0-31)
inline constexpr const char* kUcsel = "ucsel"; // bit 15 of the record word; adds 32 to the filter group
inline constexpr const char* kGroupIndex = "group_index"; // position within the group
inline constexpr const char* kPwlRd = "pwl_rd";           // access level needed to see the object
inline constexpr const char* kPwlWr = "pwl_wr";           // access level needed to write the object
inline constexpr const char* kStatus = "status";          // status bits 6-7 of the record
inline constexpr const char* kDefName = "def_name";       // the drive's name field, in the device language
inline constexpr const char* kUsrName = "usr_name";       // the drive's text field
inline constexpr const char* kLimitLo = "limit_lo";       // lower limit
inline constexpr const char* kLimitHi = "limit_hi";       // upper limit
inline constexpr const char* kValue2 = "value_2";         // value of data set 2
inline constexpr const char* kCompareValue = "compare_value";    // comparison value for data set 1
inline constexpr const char* kCompareValue2 = "compare_value_2"; // comparison value for data set 2
inline constexpr const char* kScaleLo = "scale_lo";              // lower end of a display scale
inline constexpr const char* kScaleHi = "scale_hi";              // upper end of a display scale
inline constexpr const char* kFilterGroup =
    "filter_group"; // ucsel x 32 + group: the group a parameter is listed under
inline constexpr const char* kDrevanId = "drevan_id"; // parameter number text of filter group and group index
inline constexpr const char* kValueTable =
    "value_table"; // value texts: pairs of a number, a colon and a text
inline constexpr const char* kUnscaledValue = "unscaled_value"; // raw analog value before the slope
inline constexpr const char* kMmiLimitLo = "mmi_limit_lo";      // MMI lower limit
inline constexpr const char* kMmiLimitHi = "mmi_limit_hi";      // MMI upper limit
inline constexpr const char* kMmiValueDef = "mmi_value_def";    // MMI default value
inline constexpr const char* kMmiValue = "mmi_value";           // MMI value
inline constexpr const char* kFormula = "formula"; // RPN program whose result becomes the object's value
inline constexpr const char* kRequestIds =
    "request_ids"; // native ids in decimal, separated by "|", read in place of the object
inline constexpr const char* kHasDependent = "has_dependent"; // some formula reads this object
inline constexpr const char* kSplineIndex = "spline_index";   // characteristic curve the value passes through
inline constexpr const char* kSplineDataPoints = "spline_data_points"; // points of a characteristic curve
inline constexpr const char* kTimeStamp = "time_stamp";                // error-history entry: time stamp
inline constexpr const char* kZusatzdaten = "zusatzdaten";             // error-history entry: additional data
inline constexpr const char* kIgbtTemp = "igbt_temp"; // error-history entry: power-stage temperature
inline constexpr const char* kFSoll = "f_soll";       // error-history entry: frequency setpoint
inline constexpr const char* kFMechFilter =
    "f_mech_filter";                                   // error-history entry: filtered mechanical frequency
inline constexpr const char* kUZk = "u_zk";            // error-history entry: DC-link voltage
inline constexpr const char* kUNetz = "u_netz";        // error-history entry: mains voltage
inline constexpr const char* kIMotor = "i_motor";      // error-history entry: motor current
inline constexpr const char* kUMotor = "u_motor";      // error-history entry: motor voltage
inline constexpr const char* kPZk = "p_zk";            // error-history entry: DC-link power
inline constexpr const char* kInnentemp = "innentemp"; // error-history entry: internal temperature
inline constexpr const char* kCount = "count";         // error counter
inline constexpr const char* kHelptext = "helptext";   // help text
inline constexpr const char* kPhysSlop =
    "phys slop"; // slope of the conversion of a raw value to physical units
inline constexpr const char* kPhysYIntercept = "phys yintercept"; // intercept of that conversion
inline constexpr const char* kInfotext = "infotext";              // additional information line
inline constexpr const char* kManualOverride = "manual override"; // the PC overrides this input or output
inline constexpr const char* kSpcIsStarted =
    "spc is started"; // the PC setpoint control of the drive is running
inline constexpr const char* kMinValuePos =
    "min value pos"; // smallest positive setpoint magnitude a setpoint item sends
inline constexpr const char* kMinValueNeg =
    "min value neg"; // smallest negative setpoint magnitude a setpoint item sends
inline constexpr const char* kPermitZero = "permit zero"; // a setpoint item may send zero
inline constexpr const char* kMmiData = "mmi data";       // declared, not used
inline constexpr const char* kPwlUser = "pwl_user";       // access level stored with a parameter-update file
inline constexpr const char* kEthercatDataTypes =
    "ethercat_data_types";                                  // value table of EtherCAT data-type names
inline constexpr const char* kBitmapFile = "bitmap_file";   // image file of a push-button object
inline constexpr const char* kButtonLabel = "button_label"; // label of a push-button object
inline constexpr const char* kMinVersionNumber =
    "min_version_number"; // lowest firmware version number for which an actual value exists
inline constexpr const char* kMaxVersionNumber = "max_version_number"; // highest such firmware version number
inline constexpr const char* kNoDataSet =
    "no_data_set"; // the parameter has one data set: value_2 mirrors value
} // namespace PropertyKey

// Every key above, in this order.
inline constexpr std::array<const char*, 58> PropertyKeyNames = {PropertyKey::kIndex,
                                                                 PropertyKey::kGroup,
                                                                 PropertyKey::kUcsel,
                                                                 PropertyKey::kGroupIndex,
                                                                 PropertyKey::kPwlRd,
                                                                 PropertyKey::kPwlWr,
                                                                 PropertyKey::kStatus,
                                                                 PropertyKey::kDefName,
                                                                 PropertyKey::kUsrName,
                                                                 PropertyKey::kLimitLo,
                                                                 PropertyKey::kLimitHi,
                                                                 PropertyKey::kValue2,
                                                                 PropertyKey::kCompareValue,
                                                                 PropertyKey::kCompareValue2,
                                                                 PropertyKey::kScaleLo,
                                                                 PropertyKey::kScaleHi,
                                                                 PropertyKey::kFilterGroup,
                                                                 PropertyKey::kDrevanId,
                                                                 PropertyKey::kValueTable,
                                                                 PropertyKey::kUnscaledValue,
                                                                 PropertyKey::kMmiLimitLo,
                                                                 PropertyKey::kMmiLimitHi,
                                                                 PropertyKey::kMmiValueDef,
                                                                 PropertyKey::kMmiValue,
                                                                 PropertyKey::kFormula,
                                                                 PropertyKey::kRequestIds,
                                                                 PropertyKey::kHasDependent,
                                                                 PropertyKey::kSplineIndex,
                                                                 PropertyKey::kSplineDataPoints,
                                                                 PropertyKey::kTimeStamp,
                                                                 PropertyKey::kZusatzdaten,
                                                                 PropertyKey::kIgbtTemp,
                                                                 PropertyKey::kFSoll,
                                                                 PropertyKey::kFMechFilter,
                                                                 PropertyKey::kUZk,
                                                                 PropertyKey::kUNetz,
                                                                 PropertyKey::kIMotor,
                                                                 PropertyKey::kUMotor,
                                                                 PropertyKey::kPZk,
                                                                 PropertyKey::kInnentemp,
                                                                 PropertyKey::kCount,
                                                                 PropertyKey::kHelptext,
                                                                 PropertyKey::kPhysSlop,
                                                                 PropertyKey::kPhysYIntercept,
                                                                 PropertyKey::kInfotext,
                                                                 PropertyKey::kManualOverride,
                                                                 PropertyKey::kSpcIsStarted,
                                                                 PropertyKey::kMinValuePos,
                                                                 PropertyKey::kMinValueNeg,
                                                                 PropertyKey::kPermitZero,
                                                                 PropertyKey::kMmiData,
                                                                 PropertyKey::kPwlUser,
                                                                 PropertyKey::kEthercatDataTypes,
                                                                 PropertyKey::kBitmapFile,
                                                                 PropertyKey::kButtonLabel,
                                                                 PropertyKey::kMinVersionNumber,
                                                                 PropertyKey::kMaxVersionNumber,
                                                                 PropertyKey::kNoDataSet};
