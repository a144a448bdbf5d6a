/*
 * Shows Qt's colour dialog behind the common-dialog structure. CColorDialog fills a CHOOSECOLORW
 * that it owns, and DoModal passes it to ChooseColorW, which blocks until the dialog closes and
 * puts the result back into the same structure.
 */
#include "platform/mfc/ColorDialog.h"

#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"

#include <QColorDialog>

BOOL ChooseColorW(CHOOSECOLORW* choose)
{
    if (!choose)
        return FALSE;
    const COLORREF start = (choose->Flags & CC_RGBINIT) ? choose->rgbResult : RGB(0, 0, 0);
    QColorDialog dialog(QColor(GetRValue(start), GetGValue(start), GetBValue(start)),
        choose->hwndOwner ? wq::mfc::WidgetOf(choose->hwndOwner) : nullptr);
    if (choose->lpCustColors)
        for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i) {
            const COLORREF c = choose->lpCustColors[i];
            QColorDialog::setCustomColor(i, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    const bool accepted = dialog.exec() == QDialog::Accepted && dialog.selectedColor().isValid();
    // Custom colours are copied back before the result is checked, so they are kept on Cancel too;
    // rgbResult changes only on OK.
    if (choose->lpCustColors)
        for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i) {
            const QColor c = QColorDialog::customColor(i);
            choose->lpCustColors[i] = RGB(c.red(), c.green(), c.blue());
        }
    if (!accepted)
        return FALSE;
    const QColor chosen = dialog.selectedColor();
    choose->rgbResult = RGB(chosen.red(), chosen.green(), chosen.blue());
    return TRUE;
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.hwndOwner = parent ? parent->GetSafeHwnd() : nullptr;
    m_cc.rgbResult = initial;
    m_cc.lpCustColors = m_custom;
    // Black needs no CC_RGBINIT, because ChooseColorW starts from black without the flag.
    m_cc.Flags = flags | (initial != 0 ? CC_RGBINIT : 0);
}

INT_PTR CColorDialog::DoModal() { return ChooseColorW(&m_cc) ? IDOK : IDCANCEL; }
