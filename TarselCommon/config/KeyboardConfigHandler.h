#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "TarselCommon/config/ConfigHandler.h"
#include "TarselCommon/config/KeyboardTables.h"

namespace wq {

/**
 * Handler of keyboard.db. Every operation holds the handler's lock for the whole call, throws
 * CallingSequenceException before init, passes SQLite errors on with its position added, and
 * returns the table operation's result.
 */
class TARSELCOMMON_API KeyboardConfigHandler : public ConfigHandler {
public:
    explicit KeyboardConfigHandler(ProductVersion::retval version = MakeProductVersion(2, 3, 0));
    ~KeyboardConfigHandler() override;

    bool ready() override { return true; }

    int addKeyboard(const CMsgVmsKeyboard& keyboard);
    int queryKeyboard(CMsgVmsKeyboard& keyboard, int keyboard_id);
    int updateKeyboard(const CMsgVmsKeyboard& keyboard, int keyboard_id);
    int removeKeyboard(int keyboard_id);

    int addMonitorTarget(const CMsgVmsKeyboardTargetMonitor& target);
    int queryMonitorTarget(CMsgVmsKeyboardTargetMonitor& target, int monitor_id, int keyboard_id);
    int queryMonitorTarget(std::vector<CMsgVmsKeyboardTargetMonitor>& targets, int keyboard_id);
    int updateMonitorTarget(const CMsgVmsKeyboardTargetMonitor& target, int monitor_id, int keyboard_id);
    int removeMonitorTarget(int monitor_id, int keyboard_id);
    int removeMonitorTarget(int keyboard_id);

    int addCameraTarget(const CMsgVmsKeyboardTargetCamera& target);
    int queryCameraTarget(CMsgVmsKeyboardTargetCamera& target, int camera_id, int keyboard_id);
    int queryCameraTarget(std::vector<CMsgVmsKeyboardTargetCamera>& targets, int keyboard_id);
    int updateCameraTarget(const CMsgVmsKeyboardTargetCamera& target, int camera_id, int keyboard_id);
    int removeCameraTarget(int camera_id, int keyboard_id);
    int removeCameraTarget(int keyboard_id);

    /**
     * Replaces one keyboard and all its targets in one transaction. Every record must be
     * complete: an incomplete one is refused before anything is touched (result 0). A failed
     * insert rolls everything back (result -1); an SQLite error rolls back and is passed on.
     * 1 on success.
     */
    int saveKeyboard(const CMsgVmsKeyboard& keyboard, const std::vector<CMsgVmsKeyboardTargetMonitor>& monitors,
                     const std::vector<CMsgVmsKeyboardTargetCamera>& cameras);

protected:
    void init_sql_info() override;

private:
    std::recursive_timed_mutex m_mutex;
    std::string m_keyboardTable = "Tbl_Keyboard";
    std::string m_monitorTable = "Tbl_KeyboardTargetMonitor";
    std::string m_cameraTable = "Tbl_KeyboardTargetCamera";
};

} // namespace wq
