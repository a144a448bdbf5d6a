#pragma once

// The kernel controller's recorder connection units, in creation order, each created with its
// hidden window. Used on the user-interface thread only.

#include <functional>
#include <memory>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/units/CVantorUnit.h"

namespace wq {

/** What the controller takes from a recorder's settings row to create its unit. */
struct VantorUnitSettings {
    CString name;
    CString address;
    uint16_t port = 0;
    CString simulatorName;
    bool backgroundLog = false;
    bool connect = true;
    int32_t treeIndex = 0;
    int32_t heartbeatTimeout = 0;
    int32_t reserved1 = 0;
    int32_t reserved2 = 2;
};

class TARSELKERNEL_API CVantorUnitList {
public:
    /** The heartbeat time-out of every unit is more than this or exactly this. */
    static constexpr int32_t kMinHeartbeatTimeout = 180;

    /** `controller` and `mainWindow` are handed to every unit (either may be null). */
    explicit CVantorUnitList(IVantorUnitController* controller = nullptr, HWND mainWindow = nullptr);
    ~CVantorUnitList();
    CVantorUnitList(const CVantorUnitList&) = delete;
    CVantorUnitList& operator=(const CVantorUnitList&) = delete;

    /** Makes the element model of each unit created from now on. */
    using ElementModelFactory = std::function<std::unique_ptr<IUnitElementModel>(CVantorUnit&)>;
    void SetElementModelFactory(ElementModelFactory factory) { m_elementModels = std::move(factory); }

    /** Creates a unit with its window on the calling thread and appends it; no duplicate check. */
    CVantorUnit* AddUnit(const VantorUnitSettings& settings);
    CVantorUnit* FindByAddress(const WCHAR* address) const;
    CVantorUnit* FindByGuid(GUID guid) const;
    CVantorUnit* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_units.size()); }
    void RemoveByAddress(const WCHAR* address);
    void RemoveAll();
    /** Restarts every unit selected for connection whose broker client is neither connected nor
     *  still trying (the main program's reconnect timer); the number restarted. A restarted
     *  unit's old client is stopped first, so each unit keeps one client thread. */
    int RestartDisconnected();

private:
    std::vector<std::shared_ptr<CVantorUnit>> m_units;
    IVantorUnitController* m_controller;
    HWND m_mainWindow;
    ElementModelFactory m_elementModels;
};

} // namespace wq
