#pragma once

// Inside the layer only: the control kinds, one maker each (impl/controls/), and the helpers
// their message handling shares.

#include "platform/mfc/impl/WndImpl.h"

#include <QString>

#include <memory>

class QAbstractScrollArea;
class QDateTime;
class QRect;

namespace wq::mfc::detail {

/** What a maker needs: the record the widget will own, the style, the parent's widget (child
 *  windows) or the owner's (pop-ups, with `topFlags`). */
struct ControlArgs {
    std::unique_ptr<WndImpl> impl;
    DWORD style = 0;
    QWidget* parent = nullptr;
    Qt::WindowFlags topFlags = Qt::Widget;
};

/** The kind of window a class name and style make ("BUTTON" with BS_GROUPBOX is a group box). */
WndKind KindOf(const WCHAR* className, DWORD style);
/** Makes the widget of a window kind; the widget owns the record. */
Bridge* MakeWidget(WndKind kind, ControlArgs args);
/** The layer's own object for a window no object of the caller's stands for: of the control
 *  class that fits its kind (CEdit for an edit...), so that it is what the caller takes it for. */
std::unique_ptr<CWnd> MakeOwnObject(WndKind kind);

Bridge* MakePlainWindow(ControlArgs& args);     //< plain windows and dialogs
Bridge* MakeStatic(ControlArgs& args);
Bridge* MakeButton(ControlArgs& args);          //< push buttons, check boxes, radio buttons
Bridge* MakeGroupBox(ControlArgs& args);
Bridge* MakeOwnerDrawButton(ControlArgs& args);
Bridge* MakeEdit(ControlArgs& args);
Bridge* MakeMultiEdit(ControlArgs& args);
Bridge* MakeComboBox(ControlArgs& args);
Bridge* MakeListBox(ControlArgs& args);
Bridge* MakeProgress(ControlArgs& args);
Bridge* MakeSlider(ControlArgs& args);
Bridge* MakeDateTime(ControlArgs& args);
/** A control made `part` late, the first time it was needed: the late-part hook hears of it. */
void LatePartMade(QWidget* control, QWidget* part);
Bridge* MakeIpAddress(ControlArgs& args);
Bridge* MakeTab(ControlArgs& args);
Bridge* MakeListView(ControlArgs& args);
Bridge* MakeHeader(ControlArgs& args);
Bridge* MakeTreeView(ControlArgs& args);
Bridge* MakeSpin(ControlArgs& args);
Bridge* MakeRichEdit(ControlArgs& args);

// ---- helpers of the message handlers

/** The text an LPARAM points to (null: empty). */
QString TextArg(LPARAM l);
/** Copies `s` into the caller's buffer of `size` characters (0-terminated, cut to fit); returns
 *  the characters copied. */
LRESULT CopyOut(const QString& s, WPARAM size, LPARAM out);
/** Copies `s` whole into a buffer the caller sized with a ..._GETTEXTLEN message. */
LRESULT CopyWhole(const QString& s, LPARAM out);
int CompareNoCase(const QString& a, const QString& b);
/** A rectangle of a scrolling view's viewport (list and tree views) in its window's client
 *  coordinates. */
RECT ViewportToClient(const QAbstractScrollArea* view, const WndImpl* impl, const QRect& r);
SYSTEMTIME ToSystemTime(const QDateTime& t);

} // namespace wq::mfc::detail
