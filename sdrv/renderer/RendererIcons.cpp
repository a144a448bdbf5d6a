/*
 * Paints four small indicator images with Qt and keeps them as PNG bytes in memory. Each table
 * entry hands a paint lambda to a shared helper, which supplies the blank canvas and does the
 * encoding. The table is a function-local static, so the painting happens once, on the first call,
 * and later calls return the same vector.
 */
#include "sdrv/renderer/RendererIcons.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace wq {

namespace {
std::vector<unsigned char> drawIcon(const std::function<void(QPainter&)>& paint)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; without this fill the area around the drawing would
    // be noise instead of clear.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is encoded, so all drawing is finished
        // by then.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}
} // namespace

const std::vector<RendererIcon>& RendererIcons()
{
    static const std::vector<RendererIcon> icons = {
        {"MotionIcon", drawIcon([](QPainter& p) {
             // A running figure's motion: three speed lines and a filled disc.
             p.setPen(QPen(QColor(255, 200, 0), 3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(3, 10, 13, 10);
             p.drawLine(1, 16, 13, 16);
             p.drawLine(3, 22, 13, 22);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(255, 200, 0));
             p.drawEllipse(QPointF(22, 16), 8, 8);
         })},
        {"RecordingIcon", drawIcon([](QPainter& p) {
             p.setPen(QPen(Qt::white, 2));
             p.setBrush(QColor(230, 0, 0));
             p.drawEllipse(QPointF(16, 16), 12, 12);
         })},
        {"PTZIcon", drawIcon([](QPainter& p) {
             // Four arrows around a centre.
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0, 200, 255));
             // Each row is one triangle, tip first: up, down, left, right.
             const QPointF arrows[4][3] = {{{16, 1}, {10, 9}, {22, 9}},
                                           {{16, 31}, {10, 23}, {22, 23}},
                                           {{1, 16}, {9, 10}, {9, 22}},
                                           {{31, 16}, {23, 10}, {23, 22}}};
             for (const auto& arrow : arrows)
                 p.drawPolygon(arrow, 3);
             p.drawEllipse(QPointF(16, 16), 4, 4);
         })},
        {"DgtZoomIcon", drawIcon([](QPainter& p) {
             // A magnifier.
             p.setPen(QPen(QColor(0, 230, 120), 3));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(13, 13), 9, 9);
             // The ring's rim crosses the diagonal at about 13 + 9 * 0.707 = 19.4, so a handle
             // starting at 20 joins it.
             p.drawLine(QPointF(20, 20), QPointF(29, 29));
             p.drawLine(QPointF(9, 13), QPointF(17, 13));
             p.drawLine(QPointF(13, 9), QPointF(13, 17));
         })},
    };
    return icons;
}

} // namespace wq
