#include "sdrv/export/ClipCaption.h"

#include "sdrv/renderer/VideoRenderDx9Imp.h"

#include "sdrv/viewer/FormatTimeValue.h"
#include "sdrv/viewer/ViewerDisplayOption.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>

namespace wq {

struct ClipCaption::Impl {
    QImage image;
    QFont font;
};

ClipCaption::ClipCaption(int32_t width, int32_t height) : m_impl(std::make_unique<Impl>()), m_width(width), m_height(height)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return;
    m_impl->image = QImage(width, height, QImage::Format_RGB32);
    if (m_impl->image.isNull())
        return;
    m_impl->image.fill(Qt::black);
    // The profile's user-interface face, as the GUI gave it to the renderer.
    m_impl->font.setFamily(QString::fromStdU16String(VideoRenderDx9Imp::fontFace()));
    m_impl->font.setPixelSize(std::max(1, static_cast<int>(std::trunc(0.07 * height))));
    m_impl->font.setWeight(QFont::Bold);
    m_impl->font.setStyleStrategy(QFont::PreferAntialias);
}

ClipCaption::~ClipCaption() = default;

bool ClipCaption::valid() const { return !m_impl->image.isNull(); }

uint8_t* ClipCaption::bits() { return valid() ? m_impl->image.bits() : nullptr; }

size_t ClipCaption::pitch() const { return valid() ? static_cast<size_t>(m_impl->image.bytesPerLine()) : 0; }

namespace {

QColor ColourOf(COLORREF_ c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

} // namespace

ClipCaption::Result ClipCaption::draw(const std::string& channelName, double seconds)
{
    // Fonts exist only in a GUI application; a bare process exports without captions.
    if (!valid() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Result::NameFailed;
    const DisplayOptionValues options = ViewerDisplayOption::instance().values();
    QPainter painter(&m_impl->image);
    if (!painter.isActive())
        return Result::NameFailed;
    painter.setFont(m_impl->font);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect area(5, 0, m_width - 5, m_height);
    painter.setPen(ColourOf(options.channelNameColour));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(channelName));
    const std::u16string time = FormatTimeValue(seconds, options.timeFormat);
    painter.setPen(ColourOf(options.timeStampColour));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                     QString::fromUtf16(time.data(), static_cast<qsizetype>(time.size())));
    return Result::Drawn;
}

} // namespace wq
