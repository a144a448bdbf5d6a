/*
 * Builds icons that hold list handles and indexes instead of pixels, so every paint looks the
 * pictures up again. MakeItemIcon wraps the shared lists in an engine whose paint lays the state
 * part and the image part side by side. IconSize and StateWidth measure the same lists, so their
 * widths must stay in step with that layout.
 */
#include "platform/mfc/impl/ItemImages.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>

namespace wq::mfc::detail {

QSize ItemImageLists::IconSize() const
{
    const QSize image = ImageListSize(images);
    const QSize state = ImageListSize(states);
    // Images of 16 x 16 with states of 13 x 20 give 29 x 20.
    return {image.width() + state.width(), std::max(image.height(), state.height())};
}

int ItemImageLists::StateWidth() const { return ImageListSize(states).width(); }

namespace {

/** Paints the state image, then the item's image (its selected image in the selected mode),
 *  each centred vertically in its part of the rectangle. */
class ItemIconEngine final : public QIconEngine {
public:
    ItemIconEngine(std::shared_ptr<const ItemImageLists> lists, ItemImages images, bool drawState)
        : m_lists(std::move(lists)), m_images(images), m_drawState(drawState)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        int x = rect.left();
        // Pictures are not scaled: a 16 high image in a 20 high rectangle starts 2 below its top.
        // `x` moves on even when there is no picture.
        const auto place = [&](HIMAGELIST list, int index) {
            const QSize size = ImageListSize(list);
            if (const QImage* picture = ImageListPicture(list, index))
                painter->drawImage(QPoint(x, rect.top() + (rect.height() - size.height()) / 2), *picture);
            x += size.width();
        };
        if (m_lists->states) {
            // Without a state image its width is still skipped, so the images of all items line
            // up.
            if (m_drawState && m_images.state > 0)
                place(m_lists->states, m_images.state);
            else
                x += ImageListSize(m_lists->states).width();
        }
        if (m_lists->images)
            place(m_lists->images, mode == QIcon::Selected ? m_images.selectedImage : m_images.image);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap out(size);
        // A new pixmap's content is undefined, and paint leaves gaps.
        out.fill(Qt::transparent);
        QPainter painter(&out);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return out;
    }

    QIconEngine* clone() const override { return new ItemIconEngine(m_lists, m_images, m_drawState); }
    bool isNull() override { return false; }

private:
    std::shared_ptr<const ItemImageLists> m_lists;
    ItemImages m_images;
    bool m_drawState;
};

} // namespace

QIcon MakeItemIcon(const std::shared_ptr<const ItemImageLists>& lists, ItemImages images, bool drawState)
{
    // Paint relies on `lists` being non-null. A null icon returned here stays null even if a list
    // is set later.
    if (!lists || (!lists->images && !lists->states))
        return {};
    return QIcon(new ItemIconEngine(lists, images, drawState)); // NOLINT: the icon owns its engine
}

} // namespace wq::mfc::detail
