#pragma once

// An IPv4 address box: four number fields of 0 to 255 separated by dots, made over a plain
// window of a dialog template when it is taken over.

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Controls.h"

#include <array>
#include <memory>

namespace nimbra::detail {

class NIMBRA_API CIPAddressCtrl : public CWnd {
public:
    CIPAddressCtrl();
    ~CIPAddressCtrl() override;

    /** The four fields; a blank field gives 0. Returns the number of fields that are not blank. */
    int GetAddress(BYTE& a, BYTE& b, BYTE& c, BYTE& d) const;
    void SetAddress(BYTE a, BYTE b, BYTE c, BYTE d);
    /** Field `index` (0 to 3) as typed, for tests and callers that edit one field. */
    CEdit* Field(int index) { return m_fields[static_cast<size_t>(index)].get(); }

    void PreSubclassWindow() override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    void Layout();
    std::array<std::unique_ptr<CEdit>, 4> m_fields;
    std::array<std::unique_ptr<CStatic>, 3> m_dots;
};

} // namespace nimbra::detail
