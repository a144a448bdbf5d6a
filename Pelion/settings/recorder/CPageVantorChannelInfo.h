#pragma once

// The channel summary of a recorder: a read-only table of its channels in the device tree's order
// (name, id, vendor and model, firmware, address) with their count. Hidden device nodes are not
// listed.

#include "Pelion/settings/kit/CBasicPage.h"
#include "platform/toolkit/report/CXTPReportRecord.h"

#include <memory>

namespace wq {
class CEleVantor;
} // namespace wq

/** One row of the channel summary: name, channel id, vendor:model, firmware, address. */
class CChannelRecord : public CXTPReportRecord {
public:
    CChannelRecord(const CString& name, const CString& id, const CString& model, const CString& firmware,
                   const CString& address);
};

class CPageVantorChannelInfo : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageVantorChannelInfo(wq::TarselBackground* controller = nullptr);
    ~CPageVantorChannelInfo() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    bool Validate() override { return true; }
    /** Stores the flag only: nothing here is edited. */
    void EnableControls(BOOL editable) override { m_editable = editable; }

    /** Lists the recorder's visible channels (null: leaves the table). */
    void LoadFromRecorder(wq::CEleVantor* recorder);
    /** The rows' texts, in order (for the owner's tests and pictures). */
    std::vector<std::vector<CString>> Rows() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
