#pragma once

// An account group of a recorder: the function rights of its members, for the recorder as a
// whole ("System"), per camera channel (keyed by channel id) and the template for a channel the
// group has no entry for yet ("DefaultDevice"). Both levels of the table are ordered by the
// case-sensitive order of their keys. The request factory writes the group's rights and members
// from it; the account pages edit clones.

#include <cstdint>
#include <map>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/bodies/ElementViews.h"
#include "TarselKernel/elements/CElementBase.h"

namespace wq {

/** One right in a group's table. */
struct TARSELKERNEL_API CPermission {
    int32_t kind = -1;   //< 0 camera, 1 alarm, 2 configuration, 3 other
    int32_t allowed = 0; //< 1 granted
    CString label;       //< translated display name
};

class TARSELKERNEL_API CEleAccountGroup : public CElementBase, public IAccountGroupView {
public:
    using Rights = std::map<CString, CPermission>;
    using PermissionTable = std::map<CString, Rights>;

    explicit CEleAccountGroup(CVantorUnit* unit);
    ~CEleAccountGroup() override;

    static CString ClassName() { return u"CEleAccountGroup"; }
    CString GetClassNameW() const override { return ClassName(); }
    /** A copy with a GUID of its own: id, name, description and the whole table. */
    std::unique_ptr<CElementBase> Clone() const override;
    /** Denies every right except those of "DefaultDevice"; keys, kinds and labels stay. */
    void ResetData() override;
    void UpdatePartialXML(const WCHAR*) override {}
    /** The group with its rights: "\r\n<wq:group id ='...'> ..." up to "</wq:group>\r\n". */
    CString GetXML() const override;
    bool IsSameData(const CElementBase*) const override { return false; }

    CString GetName() const override { return CElementBase::GetName(); }
    CString GetId() const override { return id; }
    CString GetDescription() const override { return description; }
    /** The rights and the members, closed by "</wq:group>\r\n"; the caller writes the opening. */
    CString GetXMLWithMember(const std::vector<CString>& memberIds) const override;

    /** Empties the table, then all sixteen rights denied under "System" and the five camera
     *  rights granted under "DefaultDevice". */
    void InitData();
    /** Adds the administrator group's channel keys with every right denied; keys the group has
     *  keep their rights. Nothing unless `admin` is the administrator group (id "1"). */
    void CopyAllChannelPermissionFromAdmin(const CEleAccountGroup* admin);
    /** Gives a channel the "DefaultDevice" rights, unless it has an entry already. */
    void AddDefaultChannelPermission(const WCHAR* channelId);

    CString id; //< "1": the administrator group
    PermissionTable permissions;
    CString description;

protected:
    CString GetXMLDetail() const;
    static CString GetMemberXML(const std::vector<CString>& memberIds);
};

} // namespace wq
