/*
 * Keeps the main frame's ids in one list of distinct numbers, so that menu items, tools, timers
 * and the state plan can refer to the same command. The numbers leave gaps; a new id must avoid
 * the values in use and the ranges that start at a FIRST id.
 */
#pragma once
// Command ids of the main frame: menu items, tools, tool-bar controls, timer and listener id.
// 5000 to 5059 are wxWidgets' stock ids.

namespace MainFrameIds
{
constexpr int ID_OPEN = 5000;
constexpr int ID_CLOSE = 5001;
constexpr int ID_SAVE = 5003;
constexpr int ID_SAVE_AS = 5004;
constexpr int ID_EXIT = 5006;
constexpr int ID_ABOUT = 5014;
// The recent files take the nine ids from 5051 to 5059, which are the stock ids wxID_FILE1 to
// wxID_FILE9.
constexpr int ID_RECENT_FIRST = 5051;
constexpr int ID_RECENT_LAST = 5059;
// From here on the ids lie above wxID_HIGHEST (5999), clear of the stock range.
constexpr int ID_CONNECT = 6001;
constexpr int ID_DISCONNECT = 6002;
constexpr int ID_READ = 6003;
constexpr int ID_WRITE_VALUES = 6004;
constexpr int ID_AUTO_WRITE = 6005;
constexpr int ID_DOWNLOAD = 6006;
constexpr int ID_DOWNLOAD_FILE = 6007;
constexpr int ID_FACTORY_SETTINGS = 6008;
constexpr int ID_ACTUAL_VALUES = 6012;
constexpr int ID_PARAMETERS = 6013;
constexpr int ID_ERROR_STATE = 6014;
constexpr int ID_CONTROL = 6015;
constexpr int ID_OSCILLOSCOPE = 6016;
constexpr int ID_AMORTISATION = 6036;
constexpr int ID_CUSTOM2 = 6037;
constexpr int ID_CUSTOM4 = 6039;
constexpr int ID_FIELD_GAUGE = 6040;
constexpr int ID_FIELD_WORKING = 6041;
constexpr int ID_FIELD_DRIVE_STATE = 6042;
constexpr int ID_FIELD_ACCESS_LEVEL = 6043;
constexpr int ID_SAVE_MOTOR_DATA = 8045;
constexpr int ID_SAVE_PARAMETER_UPDATE = 8046;
constexpr int ID_RECENT_FILES = 8048;
constexpr int ID_DEVICE_INFO = 8049;
constexpr int ID_PARAMETER_ADMIN = 8050;
constexpr int ID_MMI_ADMIN = 8051;
constexpr int ID_DEVICE_CLOSE = 8053;
constexpr int ID_COMMISSIONING = 8054;
constexpr int ID_FIRMWARE_UPDATE = 8055;
constexpr int ID_LANGUAGE_TEXT_DOWNLOAD = 8056;
constexpr int ID_RESET = 8057;
constexpr int ID_ACCESS_LEVEL = 8058;
constexpr int ID_LANGUAGE = 8060;
constexpr int ID_SAVE_ETHERCAT = 8061;
constexpr int ID_PROFINET_NAME = 8062;
constexpr int ID_SIDE_BAR = 8066;
constexpr int ID_TASK_BAR = 8067;
constexpr int ID_CLOSE_ALL = 8068;
constexpr int ID_MANUALS = 8069;
// Counting up from here leaves 101 ids, 8070 to 8170, before ID_REFRESH_TIMER is reached.
constexpr int ID_MANUAL_FIRST = 8070;
// PlanCommandState switches this timer through an ordinary enable step, as if it were a command.
constexpr int ID_REFRESH_TIMER = 8171;
constexpr int ID_AUTO_WRITE_CHECK = 8172;
constexpr int ID_LISTENER = 8173;
constexpr int ID_STATE_TIMER = 8174;
// The highest id of the list, so ids counted up from it meet no other id here; keep it last.
constexpr int ID_TOOL_FIRST = 8175;
} // namespace MainFrameIds
