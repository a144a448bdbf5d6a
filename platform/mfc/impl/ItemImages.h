#pragma once

// Inside the layer only: the images of tree and list items. An item shows its state image (from
// the control's state image list) and then its image (from the normal or small list), the
// selected image while it is drawn selected. The pictures are read from the lists when the item
// is painted, so a list the program changes afterwards shows its new images; a list the program
// destroyed while the control still named it draws nothing.

#include "platform/mfc/ImageList.h"

#include <QIcon>
#include <QSize>

#include <memory>

class QImage;

namespace wq::mfc::detail {

/** The picture of an image-list entry, or null for a list that is not alive or an index outside
 *  it. Valid until the list changes. */
const QImage* ImageListPicture(HIMAGELIST list, int index);
/** The image size of a live list; 0 x 0 for none. */
QSize ImageListSize(HIMAGELIST list);

/** The lists a control draws its items' images from: shared with the icons it gives its items. */
struct ItemImageLists {
    HIMAGELIST images = nullptr; //< the normal (tree) or small (list) images
    HIMAGELIST states = nullptr; //< the state images: index n of the state bits draws image n
    /** The icon size a view gives its items: the state image and the image side by side. */
    QSize IconSize() const;
    /** Width of the state part of an item's icon (0 without a state list). */
    int StateWidth() const;
};

/** What one item shows. */
struct ItemImages {
    int image = 0;
    int selectedImage = 0;
    int state = 0; //< the state image index (0: none)
    bool operator==(const ItemImages&) const = default;
};

/** The icon of an item: draws from `lists` at each paint; a null icon when neither list is set.
 *  `drawState` false leaves the state image to the view (its own check boxes). */
QIcon MakeItemIcon(const std::shared_ptr<const ItemImageLists>& lists, ItemImages images, bool drawState);

} // namespace wq::mfc::detail
