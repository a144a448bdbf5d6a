#pragma once

// A bar divided among the disks of a volume being built, each part as wide as its disk's share
// of the total size and labelled with the disk's name, with the total size below.

#include "platform/mfc/Controls.h"
#include "platform/mfc/MessageMap.h"

#include <utility>
#include <vector>

class CVolumeHdChart : public CStatic {
    DECLARE_MESSAGE_MAP()

public:
    /** One disk: its label and its size as a decimal count (only its leading whole number
     *  counts, so "931.51 GB" weighs 931). */
    using Item = std::pair<CString, CString>;

    /** Replaces the disks; `gigabytes` tells that the sizes count gigabytes, not bytes. */
    void SetItems(std::vector<Item> items, bool gigabytes);
    const std::vector<Item>& Items() const { return m_items; }
    /** The total as shown below the bar. */
    CString TotalText() const;

    afx_msg void OnPaint();

private:
    static long long SizeOf(const CString& text);

    std::vector<Item> m_items;
    bool m_gigabytes = false;
};
