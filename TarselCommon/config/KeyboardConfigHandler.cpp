#include "TarselCommon/config/KeyboardConfigHandler.h"

#include "TarselCommon/config/HandlerCall.h"

namespace wq {

KeyboardConfigHandler::KeyboardConfigHandler(ProductVersion::retval version) : ConfigHandler(version)
{
    init_sql_info();
}

KeyboardConfigHandler::~KeyboardConfigHandler() = default;

void KeyboardConfigHandler::init_sql_info()
{
    add_version_table_sql();
    sql_list_.emplace_back(m_keyboardTable,
                           "CREATE TABLE " + m_keyboardTable
                               + " (keyboard_id INTEGER PRIMARY KEY, group_ip TEXT, output_show INTEGER, "
                                 "keyboard_model TEXT, auto_run INTEGER, port TEXT, data_length TEXT, baud_rate TEXT, "
                                 "parity TEXT, stop_bits TEXT, flow_control TEXT);");
    sql_list_.emplace_back(m_monitorTable, "CREATE TABLE " + m_monitorTable
                                               + " (monitor_id INTEGER, keyboard_id INTEGER, dns TEXT, "
                                                 "physical_monitor_id TEXT, PRIMARY KEY(monitor_id, keyboard_id));");
    sql_list_.emplace_back(m_cameraTable, "CREATE TABLE " + m_cameraTable
                                              + " (camera_id INTEGER, keyboard_id INTEGER, dns TEXT, port TEXT, "
                                                "channel TEXT, PRIMARY KEY(camera_id, keyboard_id));");
}

int KeyboardConfigHandler::addKeyboard(const CMsgVmsKeyboard& keyboard)
{
    WQ_HANDLER_CALL(return CVmsTbl_Keyboard(db_).insert_keyboard(keyboard);)
}

int KeyboardConfigHandler::queryKeyboard(CMsgVmsKeyboard& keyboard, int keyboard_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_Keyboard(db_).select_keyboard(keyboard, keyboard_id);)
}

int KeyboardConfigHandler::updateKeyboard(const CMsgVmsKeyboard& keyboard, int keyboard_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_Keyboard(db_).update_keyboard(keyboard, keyboard_id);)
}

int KeyboardConfigHandler::removeKeyboard(int keyboard_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_Keyboard(db_).delete_keyboard(keyboard_id);)
}

int KeyboardConfigHandler::addMonitorTarget(const CMsgVmsKeyboardTargetMonitor& target)
{
    WQ_HANDLER_CALL(return CVmsTbl_KeyboardTargetMonitor(db_).insert_keyboardtargetmonitor(target);)
}

int KeyboardConfigHandler::queryMonitorTarget(CMsgVmsKeyboardTargetMonitor& target, int monitor_id, int keyboard_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_KeyboardTargetMonitor(db_).select_keyboardtargetmonitor(target, monitor_id, keyboard_id);)
}

int KeyboardConfigHandler::queryMonitorTarget(std::vector<CMsgVmsKeyboardTargetMonitor>& targets, int keyboard_id)
{
    WQ_HANDLER_CALL(
        return CVmsTbl_KeyboardTargetMonitor(db_).select_keyboardtargetmonitor_by_keyboard_id(targets, keyboard_id);)
}

int KeyboardConfigHandler::updateMonitorTarget(const CMsgVmsKeyboardTargetMonitor& target, int monitor_id, int keyboard_id)
{
    WQ_HANDLER_CALL(
        return CVmsTbl_KeyboardTargetMonitor(db_).update_keyboardtargetmonitor(target, monitor_id, keyboard_id);)
}

int KeyboardConfigHandler::removeMonitorTarget(int monitor_id, int keyboard_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_KeyboardTargetMonitor(db_).delete_keyboardtargetmonitor(monitor_id, keyboard_id);)
}

int KeyboardConfigHandler::removeMonitorTarget(int keyboard_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_KeyboardTargetMonitor(db_).delete_keyboardtargetmonitor_by_keyboard_id(keyboard_id);)
}

int KeyboardConfigHandler::addCameraTarget(const CMsgVmsKeyboardTargetCamera& target)
{
    WQ_HANDLER_CALL(return CVmsTbl_KeyboardTargetCamera(db_).insert_keyboardtargetcamera(target);)
}

int KeyboardConfigHandler::queryCameraTarget(CMsgVmsKeyboardTargetCamera& target, int camera_id, int keyboard_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_KeyboardTargetCamera(db_).select_keyboardtargetcamera(target, camera_id, keyboard_id);)
}

int KeyboardConfigHandler::queryCameraTarget(std::vector<CMsgVmsKeyboardTargetCamera>& targets, int keyboard_id)
{
    WQ_HANDLER_CALL(
        return CVmsTbl_KeyboardTargetCamera(db_).select_keyboardtargetcamera_by_keyboard_id(targets, keyboard_id);)
}

int KeyboardConfigHandler::updateCameraTarget(const CMsgVmsKeyboardTargetCamera& target, int camera_id, int keyboard_id)
{
    WQ_HANDLER_CALL(
        return CVmsTbl_KeyboardTargetCamera(db_).update_keyboardtargetcamera(target, camera_id, keyboard_id);)
}

int KeyboardConfigHandler::removeCameraTarget(int camera_id, int keyboard_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_KeyboardTargetCamera(db_).delete_keyboardtargetcamera(camera_id, keyboard_id);)
}

int KeyboardConfigHandler::removeCameraTarget(int keyboard_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_KeyboardTargetCamera(db_).delete_keyboardtargetcamera_by_keyboard_id(keyboard_id);)
}

int KeyboardConfigHandler::saveKeyboard(const CMsgVmsKeyboard& keyboard,
                                        const std::vector<CMsgVmsKeyboardTargetMonitor>& monitors,
                                        const std::vector<CMsgVmsKeyboardTargetCamera>& cameras)
{
    wait_for_queued_writes();
    std::unique_lock<std::recursive_timed_mutex> lock(m_mutex, std::defer_lock);
    if (!lock_for_operation(lock))
        return kHandlerLockFailed;
    check_initialised();
    // Checked before anything is deleted: an incomplete record would insert nothing.
    if (!keyboard.complete())
        return 0;
    for (const auto& m : monitors)
        if (!m.complete())
            return 0;
    for (const auto& c : cameras)
        if (!c.complete())
            return 0;

    CVmsTbl_Keyboard keyboards(db_);
    CVmsTbl_KeyboardTargetMonitor monitorTable(db_);
    CVmsTbl_KeyboardTargetCamera cameraTable(db_);
    try {
        db_.ExecuteUpdate("begin transaction;");
        keyboards.delete_keyboard(keyboard.keyboard_id);
        monitorTable.delete_keyboardtargetmonitor_by_keyboard_id(keyboard.keyboard_id);
        cameraTable.delete_keyboardtargetcamera_by_keyboard_id(keyboard.keyboard_id);
        bool inserted = keyboards.insert_keyboard(keyboard) >= 1;
        for (size_t i = 0; inserted && i < monitors.size(); ++i)
            inserted = monitorTable.insert_keyboardtargetmonitor(monitors[i]) >= 1;
        for (size_t i = 0; inserted && i < cameras.size(); ++i)
            inserted = cameraTable.insert_keyboardtargetcamera(cameras[i]) >= 1;
        if (!inserted) {
            db_.ExecuteUpdate("rollback transaction;");
            return -1;
        }
        db_.ExecuteUpdate("commit transaction;");
        return 1;
    } catch (CppSQLite3Exception& e) {
        try {
            db_.ExecuteUpdate("rollback transaction;");
        } catch (const CppSQLite3Exception&) {
            // nothing was open
        }
        WQ_RETHROW(e);
    }
}

} // namespace wq
