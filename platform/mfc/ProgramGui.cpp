#include "platform/mfc/ProgramGui.h"

#include <QApplication>

namespace wq::mfc {

struct ProgramGui::Impl {
    Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

ProgramGui::ProgramGui(int& argc, char** argv) : m_impl(std::make_unique<Impl>(argc, argv)) {}

ProgramGui::~ProgramGui() = default;

} // namespace wq::mfc
