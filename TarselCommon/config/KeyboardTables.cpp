#include "TarselCommon/config/KeyboardTables.h"

#include <cstdio>

#include "TarselCommon/config/TableAccess.h"

namespace wq {

using table::Execute;
using table::QueryInt;
using table::QueryText;
using table::UpdateBuilder;

const CMsgVmsKeyboard CMsgVmsKeyboard::null;
const CMsgVmsKeyboardTargetMonitor CMsgVmsKeyboardTargetMonitor::null;
const CMsgVmsKeyboardTargetCamera CMsgVmsKeyboardTargetCamera::null;

namespace {
template <class T>
void Take(T& field, const T& value, const T& unset)
{
    if (value != unset)
        field = value;
}
void TakeText(std::string& field, const std::string& value)
{
    Take(field, value, std::string());
}
} // namespace

// --- records ---------------------------------------------------------------------------------

void CMsgVmsKeyboard::dump() const
{
    std::printf("keyboard_id: %d, group_ip: %s, output_show: %d, keyboard_model: %s, auto_run: %d, port: %s, "
                "data_length: %s, baud_rate: %s, parity: %s, stop_bits: %s, flow_control: %s\n",
                keyboard_id, group_ip.c_str(), output_show, keyboard_model.c_str(), auto_run, port.c_str(),
                data_length.c_str(), baud_rate.c_str(), parity.c_str(), stop_bits.c_str(), flow_control.c_str());
}

int CMsgVmsKeyboard::copyModifiedMembers(const CMsgVmsKeyboard& o)
{
    Take(keyboard_id, o.keyboard_id, -1);
    Take(output_show, o.output_show, -1);
    Take(auto_run, o.auto_run, -1);
    TakeText(group_ip, o.group_ip);
    TakeText(keyboard_model, o.keyboard_model);
    TakeText(port, o.port);
    TakeText(data_length, o.data_length);
    TakeText(baud_rate, o.baud_rate);
    TakeText(parity, o.parity);
    TakeText(stop_bits, o.stop_bits);
    TakeText(flow_control, o.flow_control);
    return 1;
}

bool CMsgVmsKeyboard::complete() const
{
    return keyboard_id != -1 && output_show != -1 && auto_run != -1 && !group_ip.empty() && !keyboard_model.empty()
        && !port.empty() && !data_length.empty() && !baud_rate.empty() && !parity.empty() && !stop_bits.empty()
        && !flow_control.empty();
}

void CMsgVmsKeyboardTargetMonitor::dump() const
{
    std::printf("monitor_id: %d, keyboard_id: %d, dns: %s, physical_monitor_id: %s\n", monitor_id, keyboard_id,
                dns.c_str(), physical_monitor_id.c_str());
}

int CMsgVmsKeyboardTargetMonitor::copyModifiedMembers(const CMsgVmsKeyboardTargetMonitor& o)
{
    Take(monitor_id, o.monitor_id, -1);
    Take(keyboard_id, o.keyboard_id, -1);
    TakeText(dns, o.dns);
    TakeText(physical_monitor_id, o.physical_monitor_id);
    return 1;
}

bool CMsgVmsKeyboardTargetMonitor::complete() const
{
    return monitor_id != -1 && keyboard_id != -1 && !dns.empty() && !physical_monitor_id.empty();
}

void CMsgVmsKeyboardTargetCamera::dump() const
{
    std::printf("camera_id: %d, keyboard_id: %d, dns: %s, port: %s, channel: %s\n", camera_id, keyboard_id,
                dns.c_str(), port.c_str(), channel.c_str());
}

int CMsgVmsKeyboardTargetCamera::copyModifiedMembers(const CMsgVmsKeyboardTargetCamera& o)
{
    Take(camera_id, o.camera_id, -1);
    Take(keyboard_id, o.keyboard_id, -1);
    TakeText(dns, o.dns);
    TakeText(port, o.port);
    TakeText(channel, o.channel);
    return 1;
}

bool CMsgVmsKeyboardTargetCamera::complete() const
{
    return camera_id != -1 && keyboard_id != -1 && !dns.empty() && !port.empty() && !channel.empty();
}

// --- tbl_keyboard ----------------------------------------------------------------------------

#define WQ_KEYBOARD_COLUMN(column, type, query)                                                    \
    int CVmsTbl_Keyboard::get_##column(type& out, const int& keyboard_id)                          \
    {                                                                                              \
        return query(m_db, "SELECT " #column " FROM tbl_keyboard WHERE keyboard_id = ?", {keyboard_id}, out); \
    }                                                                                              \
    int CVmsTbl_Keyboard::set_##column(const type& value, const int& keyboard_id)                  \
    {                                                                                              \
        return Execute(m_db, "UPDATE tbl_keyboard SET " #column " = ? WHERE keyboard_id = ?", {value, keyboard_id}); \
    }

WQ_KEYBOARD_COLUMN(group_ip, std::string, QueryText)
WQ_KEYBOARD_COLUMN(output_show, int, QueryInt)
WQ_KEYBOARD_COLUMN(keyboard_model, std::string, QueryText)
WQ_KEYBOARD_COLUMN(auto_run, int, QueryInt)
WQ_KEYBOARD_COLUMN(port, std::string, QueryText)
WQ_KEYBOARD_COLUMN(data_length, std::string, QueryText)
WQ_KEYBOARD_COLUMN(baud_rate, std::string, QueryText)
WQ_KEYBOARD_COLUMN(parity, std::string, QueryText)
WQ_KEYBOARD_COLUMN(stop_bits, std::string, QueryText)
WQ_KEYBOARD_COLUMN(flow_control, std::string, QueryText)
#undef WQ_KEYBOARD_COLUMN

namespace {
constexpr const char* kKeyboardColumns = "keyboard_id,group_ip,output_show,keyboard_model,auto_run,port,data_length,"
                                         "baud_rate,parity,stop_bits,flow_control";

void ReadKeyboard(const CppSQLite3Query& q, CMsgVmsKeyboard& rec)
{
    rec.keyboard_id = q.IntColumn(0, 0);
    rec.group_ip = q.TextColumn(1, "");
    rec.output_show = q.IntColumn(2, 0);
    rec.keyboard_model = q.TextColumn(3, "");
    rec.auto_run = q.IntColumn(4, 0);
    rec.port = q.TextColumn(5, "");
    rec.data_length = q.TextColumn(6, "");
    rec.baud_rate = q.TextColumn(7, "");
    rec.parity = q.TextColumn(8, "");
    rec.stop_bits = q.TextColumn(9, "");
    rec.flow_control = q.TextColumn(10, "");
}

void ReadMonitor(const CppSQLite3Query& q, CMsgVmsKeyboardTargetMonitor& rec)
{
    rec.monitor_id = q.IntColumn(0, 0);
    rec.keyboard_id = q.IntColumn(1, 0);
    rec.dns = q.TextColumn(2, "");
    rec.physical_monitor_id = q.TextColumn(3, "");
}

void ReadCamera(const CppSQLite3Query& q, CMsgVmsKeyboardTargetCamera& rec)
{
    rec.camera_id = q.IntColumn(0, 0);
    rec.keyboard_id = q.IntColumn(1, 0);
    rec.dns = q.TextColumn(2, "");
    rec.port = q.TextColumn(3, "");
    rec.channel = q.TextColumn(4, "");
}

/** Fills rec from the first row; 0 when there is none. */
template <class Rec, class Reader>
int SelectOne(CppSQLite3DB& db, const std::string& sql, const SQLiteValues& keys, Rec& rec, Reader read)
{
    try {
        CppSQLite3Query q = db.ExecuteQuery(sql.c_str(), keys);
        if (q.AtEnd())
            return 0;
        read(q, rec);
        return 1;
    } catch (CppSQLite3Exception& e) {
        WQ_RETHROW(e);
    }
}

/** Appends every row; returns the number appended. */
template <class Rec, class Reader>
int SelectMany(CppSQLite3DB& db, const std::string& sql, const SQLiteValues& keys, std::vector<Rec>& out, Reader read)
{
    try {
        int count = 0;
        for (CppSQLite3Query q = db.ExecuteQuery(sql.c_str(), keys); !q.AtEnd(); q.Step()) {
            Rec rec;
            read(q, rec);
            out.push_back(rec);
            ++count;
        }
        return count;
    } catch (CppSQLite3Exception& e) {
        WQ_RETHROW(e);
    }
}
} // namespace

int CVmsTbl_Keyboard::select_keyboard(CMsgVmsKeyboard& rec, const int& keyboard_id)
{
    return SelectOne(m_db, std::string("SELECT ") + kKeyboardColumns + " FROM tbl_keyboard WHERE keyboard_id = ?",
                     {keyboard_id}, rec, ReadKeyboard);
}

int CVmsTbl_Keyboard::update_keyboard(const CMsgVmsKeyboard& rec, const int& keyboard_id)
{
    UpdateBuilder u;
    u.Int("keyboard_id", rec.keyboard_id);
    u.Text("group_ip", rec.group_ip);
    u.Int("output_show", rec.output_show);
    u.Text("keyboard_model", rec.keyboard_model);
    u.Int("auto_run", rec.auto_run);
    u.Text("port", rec.port);
    u.Text("data_length", rec.data_length);
    u.Text("baud_rate", rec.baud_rate);
    u.Text("parity", rec.parity);
    u.Text("stop_bits", rec.stop_bits);
    u.Text("flow_control", rec.flow_control);
    return u.Run(m_db, "tbl_keyboard", "keyboard_id = ?", {keyboard_id});
}

int CVmsTbl_Keyboard::insert_keyboard(const CMsgVmsKeyboard& rec)
{
    if (!rec.complete())
        return 0;
    return Execute(m_db, "INSERT INTO tbl_keyboard ( keyboard_id,group_ip,output_show,keyboard_model,auto_run,port,"
                         "data_length,baud_rate,parity,stop_bits,flow_control ) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                   {rec.keyboard_id, rec.group_ip, rec.output_show, rec.keyboard_model, rec.auto_run, rec.port,
                    rec.data_length, rec.baud_rate, rec.parity, rec.stop_bits, rec.flow_control});
}

int CVmsTbl_Keyboard::delete_keyboard(const int& keyboard_id)
{
    return Execute(m_db, "DELETE FROM tbl_keyboard WHERE keyboard_id = ?", {keyboard_id});
}

// --- tbl_keyboardtargetmonitor ---------------------------------------------------------------

#define WQ_TARGET_COLUMN(Class, table, key, column)                                                \
    int Class::get_##column(std::string& out, const int& id, const int& keyboard_id)               \
    {                                                                                              \
        return QueryText(m_db, "SELECT " #column " FROM " table " WHERE " key " = ? AND keyboard_id = ?", \
                         {id, keyboard_id}, out);                                                  \
    }                                                                                              \
    int Class::set_##column(const std::string& value, const int& id, const int& keyboard_id)       \
    {                                                                                              \
        return Execute(m_db, "UPDATE " table " SET " #column " = ? WHERE " key " = ? AND keyboard_id = ?", \
                       {value, id, keyboard_id});                                                  \
    }

WQ_TARGET_COLUMN(CVmsTbl_KeyboardTargetMonitor, "tbl_keyboardtargetmonitor", "monitor_id", dns)
WQ_TARGET_COLUMN(CVmsTbl_KeyboardTargetMonitor, "tbl_keyboardtargetmonitor", "monitor_id", physical_monitor_id)
WQ_TARGET_COLUMN(CVmsTbl_KeyboardTargetCamera, "tbl_keyboardtargetcamera", "camera_id", dns)
WQ_TARGET_COLUMN(CVmsTbl_KeyboardTargetCamera, "tbl_keyboardtargetcamera", "camera_id", port)
WQ_TARGET_COLUMN(CVmsTbl_KeyboardTargetCamera, "tbl_keyboardtargetcamera", "camera_id", channel)
#undef WQ_TARGET_COLUMN

namespace {
constexpr const char* kMonitorSelect = "SELECT monitor_id,keyboard_id,dns,physical_monitor_id FROM tbl_keyboardtargetmonitor";
constexpr const char* kCameraSelect = "SELECT camera_id,keyboard_id,dns,port,channel FROM tbl_keyboardtargetcamera";
} // namespace

int CVmsTbl_KeyboardTargetMonitor::select_keyboardtargetmonitor(CMsgVmsKeyboardTargetMonitor& rec, const int& monitor_id,
                                                                 const int& keyboard_id)
{
    return SelectOne(m_db, std::string(kMonitorSelect) + " WHERE monitor_id = ? AND keyboard_id = ?",
                     {monitor_id, keyboard_id}, rec, ReadMonitor);
}

int CVmsTbl_KeyboardTargetMonitor::update_keyboardtargetmonitor(const CMsgVmsKeyboardTargetMonitor& rec,
                                                                 const int& monitor_id, const int& keyboard_id)
{
    UpdateBuilder u;
    u.Int("monitor_id", rec.monitor_id);
    u.Int("keyboard_id", rec.keyboard_id);
    u.Text("dns", rec.dns);
    u.Text("physical_monitor_id", rec.physical_monitor_id);
    return u.Run(m_db, "tbl_keyboardtargetmonitor", "monitor_id = ? AND keyboard_id = ?", {monitor_id, keyboard_id});
}

int CVmsTbl_KeyboardTargetMonitor::insert_keyboardtargetmonitor(const CMsgVmsKeyboardTargetMonitor& rec)
{
    if (!rec.complete())
        return 0;
    return Execute(m_db, "INSERT INTO tbl_keyboardtargetmonitor ( monitor_id,keyboard_id,dns,physical_monitor_id ) "
                         "VALUES (?,?,?,?)",
                   {rec.monitor_id, rec.keyboard_id, rec.dns, rec.physical_monitor_id});
}

int CVmsTbl_KeyboardTargetMonitor::delete_keyboardtargetmonitor(const int& monitor_id, const int& keyboard_id)
{
    return Execute(m_db, "DELETE FROM tbl_keyboardtargetmonitor WHERE monitor_id = ? AND keyboard_id = ?",
                   {monitor_id, keyboard_id});
}

int CVmsTbl_KeyboardTargetMonitor::delete_keyboardtargetmonitor_by_monitor_id(const int& monitor_id)
{
    return Execute(m_db, "DELETE FROM tbl_keyboardtargetmonitor WHERE monitor_id = ?", {monitor_id});
}

int CVmsTbl_KeyboardTargetMonitor::delete_keyboardtargetmonitor_by_keyboard_id(const int& keyboard_id)
{
    return Execute(m_db, "DELETE FROM tbl_keyboardtargetmonitor WHERE keyboard_id = ?", {keyboard_id});
}

int CVmsTbl_KeyboardTargetMonitor::select_list(std::vector<CMsgVmsKeyboardTargetMonitor>& out, const char* where,
                                               const int& key)
{
    return SelectMany(m_db, std::string(kMonitorSelect) + " WHERE " + where + " = ?", {key}, out, ReadMonitor);
}

int CVmsTbl_KeyboardTargetMonitor::select_keyboardtargetmonitor_by_monitor_id(
    std::vector<CMsgVmsKeyboardTargetMonitor>& out, const int& monitor_id)
{
    return select_list(out, "monitor_id", monitor_id);
}

int CVmsTbl_KeyboardTargetMonitor::select_keyboardtargetmonitor_by_keyboard_id(
    std::vector<CMsgVmsKeyboardTargetMonitor>& out, const int& keyboard_id)
{
    return select_list(out, "keyboard_id", keyboard_id);
}

// --- tbl_keyboardtargetcamera ----------------------------------------------------------------

int CVmsTbl_KeyboardTargetCamera::select_keyboardtargetcamera(CMsgVmsKeyboardTargetCamera& rec, const int& camera_id,
                                                               const int& keyboard_id)
{
    return SelectOne(m_db, std::string(kCameraSelect) + " WHERE camera_id = ? AND keyboard_id = ?",
                     {camera_id, keyboard_id}, rec, ReadCamera);
}

int CVmsTbl_KeyboardTargetCamera::update_keyboardtargetcamera(const CMsgVmsKeyboardTargetCamera& rec,
                                                               const int& camera_id, const int& keyboard_id)
{
    UpdateBuilder u;
    u.Int("camera_id", rec.camera_id);
    u.Int("keyboard_id", rec.keyboard_id);
    u.Text("dns", rec.dns);
    u.Text("port", rec.port);
    u.Text("channel", rec.channel);
    return u.Run(m_db, "tbl_keyboardtargetcamera", "camera_id = ? AND keyboard_id = ?", {camera_id, keyboard_id});
}

int CVmsTbl_KeyboardTargetCamera::insert_keyboardtargetcamera(const CMsgVmsKeyboardTargetCamera& rec)
{
    if (!rec.complete())
        return 0;
    return Execute(m_db, "INSERT INTO tbl_keyboardtargetcamera ( camera_id,keyboard_id,dns,port,channel ) "
                         "VALUES (?,?,?,?,?)",
                   {rec.camera_id, rec.keyboard_id, rec.dns, rec.port, rec.channel});
}

int CVmsTbl_KeyboardTargetCamera::delete_keyboardtargetcamera(const int& camera_id, const int& keyboard_id)
{
    return Execute(m_db, "DELETE FROM tbl_keyboardtargetcamera WHERE camera_id = ? AND keyboard_id = ?",
                   {camera_id, keyboard_id});
}

int CVmsTbl_KeyboardTargetCamera::delete_keyboardtargetcamera_by_camera_id(const int& camera_id)
{
    return Execute(m_db, "DELETE FROM tbl_keyboardtargetcamera WHERE camera_id = ?", {camera_id});
}

int CVmsTbl_KeyboardTargetCamera::delete_keyboardtargetcamera_by_keyboard_id(const int& keyboard_id)
{
    return Execute(m_db, "DELETE FROM tbl_keyboardtargetcamera WHERE keyboard_id = ?", {keyboard_id});
}

int CVmsTbl_KeyboardTargetCamera::select_list(std::vector<CMsgVmsKeyboardTargetCamera>& out, const char* where,
                                              const int& key)
{
    return SelectMany(m_db, std::string(kCameraSelect) + " WHERE " + where + " = ?", {key}, out, ReadCamera);
}

int CVmsTbl_KeyboardTargetCamera::select_keyboardtargetcamera_by_camera_id(std::vector<CMsgVmsKeyboardTargetCamera>& out,
                                                                           const int& camera_id)
{
    return select_list(out, "camera_id", camera_id);
}

int CVmsTbl_KeyboardTargetCamera::select_keyboardtargetcamera_by_keyboard_id(
    std::vector<CMsgVmsKeyboardTargetCamera>& out, const int& keyboard_id)
{
    return select_list(out, "keyboard_id", keyboard_id);
}

} // namespace wq
