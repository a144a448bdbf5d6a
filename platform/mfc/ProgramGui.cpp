#include "platform/mfc/ProgramGui.h"

#include "platform/mfc/impl/WindowProbe.h"
#include "platform/win/StallDetector.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPixmapCache>

namespace wq::mfc {

namespace {

/** The application, with every event it dispatches on the interface thread told to the stall
 *  detector. */
class WatchedApplication final : public QApplication {
public:
    WatchedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    // Receivers include objects of the toolkit's own private classes (a quick window's root item
    // among them), whose type information the undefined-behaviour checker cannot see, so it takes
    // their virtual call for one on a wrong object: the check is off for this one call.
#if defined(__GNUC__)
    __attribute__((no_sanitize("vptr")))
#endif
    bool notify(QObject* receiver, QEvent* event) override
    {
        const win::EventScope scope(event->type(), receiver->metaObject()->className());
        return QApplication::notify(receiver, event);
    }
};

} // namespace

constexpr int kStylePicturesKb = 2048;

struct ProgramGui::Impl {
    Impl(int& argc, char** argv) : app(argc, argv), probe(detail::StartWindowProbe())
    {
        // The style keeps the pictures of the controls it draws (button faces, frames) keyed by
        // the palette too, and every skinned window gets a palette of its own: a dialog's pictures
        // are never drawn again once it closed, so the cache only fills, up to its limit, by the
        // dialogs of a shift. What the open windows draw again fits in far less.
        QPixmapCache::setCacheLimit(kStylePicturesKb);
        // The loop's waits are no stalls: a modal loop that waits for input inside a handler is
        // back in an event loop.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { win::StallDetector::SetIdle(true); });
            QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [] { win::StallDetector::SetIdle(false); });
        }
    }
    WatchedApplication app;
    // On in every build: the interface thread's stalls are logged, and counted at the end.
    win::StallDetector stalls;
    // Only when an end-to-end test asks for it (WQ_WINDOW_PROBE); ended before the application.
    detail::WindowProbePtr probe;
};

ProgramGui::ProgramGui(int& argc, char** argv) : m_impl(std::make_unique<Impl>(argc, argv)) {}

ProgramGui::~ProgramGui() = default;

} // namespace wq::mfc
