#include "platform/mfc/ProgramGui.h"

#include "platform/mfc/impl/WindowProbe.h"

#include <QApplication>

namespace wq::mfc {

struct ProgramGui::Impl {
    Impl(int& argc, char** argv) : app(argc, argv), probe(detail::StartWindowProbe()) {}
    QApplication app;
    // Only when an end-to-end test asks for it (WQ_WINDOW_PROBE); ended before the application.
    detail::WindowProbePtr probe;
};

ProgramGui::ProgramGui(int& argc, char** argv) : m_impl(std::make_unique<Impl>(argc, argv)) {}

ProgramGui::~ProgramGui() = default;

} // namespace wq::mfc
