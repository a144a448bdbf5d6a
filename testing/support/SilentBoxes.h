#pragma once

// For the screenshot programs: message boxes that answer at once (OK, Yes), so that pictures are
// taken without anyone to press a button. In force for the object's life; the boxes before it
// come back when it goes.

#include "TarselCommon/controls/CMessageBox.h"

namespace wq::test {

class SilentBoxes : public wq::_MessageBox::WqdMessageBoxImp {
public:
    SilentBoxes() : m_previous(wq::_MessageBox::pImp_) { wq::_MessageBox::Set(this); }
    ~SilentBoxes() { wq::_MessageBox::Set(m_previous); }
    SilentBoxes(const SilentBoxes&) = delete;
    SilentBoxes& operator=(const SilentBoxes&) = delete;

    int Show(CWnd*, const WCHAR*, const WCHAR*, unsigned int) override { return IDOK; }
    int ShowYesNo(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDYES; }
    int ShowOkCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDOK; }
    int ShowYesNoCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override
    {
        return IDYES;
    }

private:
    wq::_MessageBox::WqdMessageBoxImp* m_previous;
};

} // namespace wq::test
