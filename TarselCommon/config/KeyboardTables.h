#pragma once

// Row records and table classes of keyboard.db: the keyboards, and the mapping of their
// monitor and camera numbers to targets of the system. Unset values: -1 and "".

#include <string>
#include <vector>

#include "TarselCommon/TarselCommonApi.h"
#include "sqlite/CppSQLite3.h"

namespace wq {

struct TARSELCOMMON_API CMsgVmsKeyboard {
    int keyboard_id = -1;
    int output_show = -1;
    int auto_run = -1;
    std::string group_ip;
    std::string keyboard_model;
    std::string port;
    std::string data_length;
    std::string baud_rate;
    std::string parity;
    std::string stop_bits;
    std::string flow_control;

    virtual void dump() const;
    int copyModifiedMembers(const CMsgVmsKeyboard& other);
    /** True when every field is set (what an insert needs). */
    bool complete() const;
    static const CMsgVmsKeyboard null;
};

struct TARSELCOMMON_API CMsgVmsKeyboardTargetMonitor {
    int monitor_id = -1;
    int keyboard_id = -1;
    std::string dns;
    std::string physical_monitor_id;

    virtual void dump() const;
    int copyModifiedMembers(const CMsgVmsKeyboardTargetMonitor& other);
    bool complete() const;
    static const CMsgVmsKeyboardTargetMonitor null;
};

struct TARSELCOMMON_API CMsgVmsKeyboardTargetCamera {
    int camera_id = -1;
    int keyboard_id = -1;
    std::string dns;
    std::string port;
    std::string channel;

    virtual void dump() const;
    int copyModifiedMembers(const CMsgVmsKeyboardTargetCamera& other);
    bool complete() const;
    static const CMsgVmsKeyboardTargetCamera null;
};

/** Statements on tbl_keyboard over a connection the caller keeps open. */
class TARSELCOMMON_API CVmsTbl_Keyboard {
public:
    explicit CVmsTbl_Keyboard(CppSQLite3DB& db) : m_db(db) {}

    int get_group_ip(std::string& out, const int& keyboard_id);
    int set_group_ip(const std::string& value, const int& keyboard_id);
    int get_output_show(int& out, const int& keyboard_id);
    int set_output_show(const int& value, const int& keyboard_id);
    int get_keyboard_model(std::string& out, const int& keyboard_id);
    int set_keyboard_model(const std::string& value, const int& keyboard_id);
    int get_auto_run(int& out, const int& keyboard_id);
    int set_auto_run(const int& value, const int& keyboard_id);
    int get_port(std::string& out, const int& keyboard_id);
    int set_port(const std::string& value, const int& keyboard_id);
    int get_data_length(std::string& out, const int& keyboard_id);
    int set_data_length(const std::string& value, const int& keyboard_id);
    int get_baud_rate(std::string& out, const int& keyboard_id);
    int set_baud_rate(const std::string& value, const int& keyboard_id);
    int get_parity(std::string& out, const int& keyboard_id);
    int set_parity(const std::string& value, const int& keyboard_id);
    int get_stop_bits(std::string& out, const int& keyboard_id);
    int set_stop_bits(const std::string& value, const int& keyboard_id);
    int get_flow_control(std::string& out, const int& keyboard_id);
    int set_flow_control(const std::string& value, const int& keyboard_id);

    int select_keyboard(CMsgVmsKeyboard& rec, const int& keyboard_id);
    int update_keyboard(const CMsgVmsKeyboard& rec, const int& keyboard_id);
    int insert_keyboard(const CMsgVmsKeyboard& rec);
    int delete_keyboard(const int& keyboard_id);

private:
    CppSQLite3DB& m_db;
};

class TARSELCOMMON_API CVmsTbl_KeyboardTargetMonitor {
public:
    explicit CVmsTbl_KeyboardTargetMonitor(CppSQLite3DB& db) : m_db(db) {}

    int get_dns(std::string& out, const int& monitor_id, const int& keyboard_id);
    int set_dns(const std::string& value, const int& monitor_id, const int& keyboard_id);
    int get_physical_monitor_id(std::string& out, const int& monitor_id, const int& keyboard_id);
    int set_physical_monitor_id(const std::string& value, const int& monitor_id, const int& keyboard_id);

    int select_keyboardtargetmonitor(CMsgVmsKeyboardTargetMonitor& rec, const int& monitor_id, const int& keyboard_id);
    int update_keyboardtargetmonitor(const CMsgVmsKeyboardTargetMonitor& rec, const int& monitor_id, const int& keyboard_id);
    int insert_keyboardtargetmonitor(const CMsgVmsKeyboardTargetMonitor& rec);
    int delete_keyboardtargetmonitor(const int& monitor_id, const int& keyboard_id);
    int delete_keyboardtargetmonitor_by_monitor_id(const int& monitor_id);
    int delete_keyboardtargetmonitor_by_keyboard_id(const int& keyboard_id);
    /** Append the matching rows; return the number appended. */
    int select_keyboardtargetmonitor_by_monitor_id(std::vector<CMsgVmsKeyboardTargetMonitor>& out, const int& monitor_id);
    int select_keyboardtargetmonitor_by_keyboard_id(std::vector<CMsgVmsKeyboardTargetMonitor>& out, const int& keyboard_id);

private:
    int select_list(std::vector<CMsgVmsKeyboardTargetMonitor>& out, const char* where, const int& key);
    CppSQLite3DB& m_db;
};

class TARSELCOMMON_API CVmsTbl_KeyboardTargetCamera {
public:
    explicit CVmsTbl_KeyboardTargetCamera(CppSQLite3DB& db) : m_db(db) {}

    int get_dns(std::string& out, const int& camera_id, const int& keyboard_id);
    int set_dns(const std::string& value, const int& camera_id, const int& keyboard_id);
    int get_port(std::string& out, const int& camera_id, const int& keyboard_id);
    int set_port(const std::string& value, const int& camera_id, const int& keyboard_id);
    int get_channel(std::string& out, const int& camera_id, const int& keyboard_id);
    int set_channel(const std::string& value, const int& camera_id, const int& keyboard_id);

    int select_keyboardtargetcamera(CMsgVmsKeyboardTargetCamera& rec, const int& camera_id, const int& keyboard_id);
    int update_keyboardtargetcamera(const CMsgVmsKeyboardTargetCamera& rec, const int& camera_id, const int& keyboard_id);
    int insert_keyboardtargetcamera(const CMsgVmsKeyboardTargetCamera& rec);
    int delete_keyboardtargetcamera(const int& camera_id, const int& keyboard_id);
    int delete_keyboardtargetcamera_by_camera_id(const int& camera_id);
    int delete_keyboardtargetcamera_by_keyboard_id(const int& keyboard_id);
    int select_keyboardtargetcamera_by_camera_id(std::vector<CMsgVmsKeyboardTargetCamera>& out, const int& camera_id);
    int select_keyboardtargetcamera_by_keyboard_id(std::vector<CMsgVmsKeyboardTargetCamera>& out, const int& keyboard_id);

private:
    int select_list(std::vector<CMsgVmsKeyboardTargetCamera>& out, const char* where, const int& key);
    CppSQLite3DB& m_db;
};

} // namespace wq
