#pragma once

// A page whose save can write a change into a camera's element that the recorder answers on its
// own (a codec change carried by the video section): the catalogue's send of a saved channel
// asks the shown pages element by element before it sends one, and a page that claims the
// element sends it through the kernel's answered send and awaits the answer itself (a refusal is
// then the page's to put back and to explain). Every other element goes out as before.
//
// Thread: the user-interface thread only.

#include "platform/win/Guid.h"

#include <functional>

namespace wq {
class CEleChannel;
} // namespace wq

namespace pelion::settings {

class AnsweredChannelSend {
public:
    /** Sends the element's sections of `mask`; the transaction of the answered change when it
     *  left, GUID_NULL otherwise. */
    using Send = std::function<GUID(wq::CEleChannel& element, unsigned long mask)>;

    /** The catalogue is about to send `element` (the saved channel or one of its sub-channels)
     *  with `mask`: true when the page's last save wrote an answered change into it and the page
     *  has sent it through `send`; false, and nothing sent, otherwise. */
    virtual bool SendAnswered(wq::CEleChannel& element, unsigned long mask, const Send& send) = 0;

protected:
    ~AnsweredChannelSend() = default;
};

} // namespace pelion::settings
