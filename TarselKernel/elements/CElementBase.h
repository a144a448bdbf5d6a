#pragma once

// The base of every object of the kernel's data model: a recorder, a camera channel, a schedule,
// a volume, an account, a group, an alarm rule, a map, a digital I/O point, the client station.
// An element has a GUID that names it across the kernel and the GUI, a display name and the
// recorder connection it belongs to; its virtual operations let the kernel clone, reset, read,
// write and compare it without knowing its class.
//
// Elements are used on the user-interface thread only and take no locks.

#include <memory>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/units/UnitElementModel.h"
#include "platform/afx/CString.h"
#include "platform/win/Guid.h"

namespace wq {

class CVantorUnit;

class TARSELKERNEL_API CElementBase : public virtual IUnitElementView {
public:
    /** New GUID, empty name, the given unit (may be null: the station and the maps have none). */
    explicit CElementBase(CVantorUnit* unit);
    ~CElementBase() override;
    CElementBase(const CElementBase&) = delete;
    CElementBase& operator=(const CElementBase&) = delete;

    GUID GetGuid() const override { return m_guid; }
    /** The 36-character lower-case form, no braces. */
    CString GetGuidStr() const;
    /** Takes the GUID from its 36-character text; any other text keeps the old GUID. */
    void SetGuid(const WCHAR* text);
    void SetGuid(const GUID& guid) { m_guid = guid; }

    CString GetName() const override { return m_name; }
    void SetName(const WCHAR* name) { m_name = name != nullptr ? name : u""; }
    CVantorUnit* GetVantorUnit() const { return m_unit; }
    void SetVantorUnit(CVantorUnit* unit) { m_unit = unit; }
    /** The name of a possibly null element (empty for null). */
    static CString GetName(const CElementBase* element) { return element != nullptr ? element->m_name : CString(); }
    /** The unit of a possibly null element (null for null). */
    static CVantorUnit* GetVantorUnit(const CElementBase* element) { return element != nullptr ? element->m_unit : nullptr; }

    /** Copies unit, GUID and name: the base half of every Clone. */
    static void CopyBaseValues(const CElementBase& from, CElementBase& to);
    /** Assigns `value` only when it is not empty: partial updates never erase known values. */
    static void UpdateStringWhithEmptyCheck(CString& target, const CString& value);

    /** The class's name, the same text as its static ClassName(). */
    virtual CString GetClassNameW() const = 0;
    /** The element itself when the GUID is its own; classes that hold elements answer for them. */
    virtual CElementBase* Find(GUID guid);
    /** A new element of the same class with the same GUID, unit, name and data. */
    virtual std::unique_ptr<CElementBase> Clone() const = 0;
    /** Empties the class's own data; GUID, unit and name stay unless the class says otherwise. */
    virtual void ResetData() = 0;
    /** Merges the parts of the recorder XML that the class recognises. */
    virtual void UpdatePartialXML(const WCHAR* xml) = 0;
    /** ResetData, then UpdatePartialXML. */
    virtual void SetXML(const WCHAR* xml);
    /** The element as the XML fragment the recorder expects in requests. */
    virtual CString GetXML() const = 0;
    virtual CString GetToolTip() const;
    /** True when `other` holds the same recorder data. */
    virtual bool IsSameData(const CElementBase* other) const = 0;

    /** Clone typed as T; null when the clone is not a T. */
    template <typename T>
    static std::unique_ptr<T> CloneAs(const T& element)
    {
        std::unique_ptr<CElementBase> copy = element.Clone();
        if (dynamic_cast<T*>(copy.get()) == nullptr)
            return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(copy.release()));
    }

private:
    GUID m_guid{};
    CVantorUnit* m_unit = nullptr;
    CString m_name;
};

} // namespace wq
