#pragma once

// A storage volume of a recorder with its repositories (storage folders on disks or partitions)
// and its recording channels. The controller gives it the volume element of the volume list
// (SetXML) and later the volume-usage elements (UpdatePartialXML): known repositories and
// channels are merged (an attribute left out keeps its value), new ones appended, and those the
// text no longer mentions dropped. Repositories are shared between a volume and its clones.

#include <memory>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/bodies/ElementViews.h"
#include "TarselKernel/elements/CElementBase.h"
#include "platform/msxml/ComPtr.h"

class IXMLDOMNode;

namespace wq {

/** One repository of a volume; its element name stays empty. */
class TARSELKERNEL_API CEleVolmeRepository : public CElementBase {
public:
    explicit CEleVolmeRepository(CVantorUnit* unit);
    ~CEleVolmeRepository() override;

    static CString ClassName() { return u"CEleVolmeRepository"; }
    CString GetClassNameW() const override { return ClassName(); }
    /** A repository is never cloned on its own: null. */
    std::unique_ptr<CElementBase> Clone() const override { return nullptr; }
    void ResetData() override {}
    void UpdatePartialXML(const WCHAR*) override {}
    CString GetXML() const override { return CString(); }
    bool IsSameData(const CElementBase*) const override { return false; }

    CString id, base, type, status, total_space, used_space, free_space, empty, used, bad, full, earliest_data,
        latest_data, rec_total_space, rec_used_space, rec_free_space;
    /** Set while the volume reads XML: not mentioned (yet) by the text. */
    bool stale = false;
};

/** One recording channel of a volume. */
struct TARSELKERNEL_API CEleVolme_RecChannel {
    CString id; //< the channel id
    CString earliest_data, latest_data, full, used, bad, rec_used_space;
    bool stale = false;
};

class TARSELKERNEL_API CEleVolume : public CElementBase, public IUnitVolumeView, public IVolumeView {
public:
    explicit CEleVolume(CVantorUnit* unit);
    ~CEleVolume() override;

    static CString ClassName() { return u"CEleVolume"; }
    CString GetClassNameW() const override { return ClassName(); }
    /** Same repositories (shared), copies of the channel entries. */
    std::unique_ptr<CElementBase> Clone() const override;
    /** Empties id, name and state, disables, clears both lists; status and recorder GUID stay. */
    void ResetData() override;
    /** Reads the wq:volume elements, or when there are none the wq:volume_usage elements. */
    void UpdatePartialXML(const WCHAR* xml) override;
    /** The volume usage: wq:volume_usage with its repositories and channels. */
    CString GetXML() const override;
    bool IsSameData(const CElementBase*) const override { return false; }
    /** Only a volume of exactly this class counts as a volume for the unit. */
    const IUnitVolumeView* AsVolume() const override;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    CString getID() const override { return volume_id; }
    /** The id of a possibly null volume (empty for null). */
    static CString getID(const CEleVolume* volume) { return volume != nullptr ? volume->volume_id : CString(); }
    CString GetId() const override { return volume_id; }
    std::vector<CString> GetRecChannelIds() const override;

    CString volume_id;
    CString state;  //< "enable" (any case) for an enabled volume
    CString status;
    GUID recorder_guid{};
    std::vector<std::shared_ptr<CEleVolmeRepository>> repositories;
    std::vector<CEleVolme_RecChannel> channels;

private:
    void ClearSubList();
    void UpdateVol(const CComPtr<IXMLDOMNode>& node);
    void UpdateResp(const CComPtr<IXMLDOMNode>& node);

    bool m_enabled = false;
};

} // namespace wq
