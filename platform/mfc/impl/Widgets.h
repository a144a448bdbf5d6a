#pragma once

// Inside the layer only: the widget classes of the window kinds. Every one translates its events
// into window messages for its window (Bridged<Base>).

#include "platform/mfc/impl/WndImpl.h"

#include <QWidget>

#include <memory>

namespace wq::mfc::detail {

/** Makes the widget of a window kind; `parent` is the parent's widget (child windows) or the
 *  owner's (pop-ups, with `topFlags`). The widget owns the record. */
Bridge* MakeWidget(WndKind kind, DWORD style, QWidget* parent, Qt::WindowFlags topFlags, std::unique_ptr<WndImpl> impl);

} // namespace wq::mfc::detail
