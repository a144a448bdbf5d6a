#include "Nimbra/controls/ColourChooser.h"

#include "platform/mfc/QtBridge.h"

#include <QColorDialog>

#include <mutex>

namespace nimbra {

namespace {

std::mutex g_lock;
ColourChooser g_chooser;

bool SystemChooser(CWnd* owner, COLORREF& colour)
{
    QWidget* parent = owner && owner->GetSafeHwnd() ? wq::mfc::WidgetOf(*owner) : nullptr;
    QColorDialog dialog(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return false;
    colour = RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

} // namespace

void SetColourChooser(ColourChooser chooser)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_chooser = std::move(chooser);
}

bool ChooseColour(CWnd* owner, COLORREF& colour)
{
    ColourChooser chooser;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        chooser = g_chooser;
    }
    return chooser ? chooser(owner, colour) : SystemChooser(owner, colour);
}

} // namespace nimbra
