#pragma once

// The resize base: a window's children keep their places relative to the window's edges when
// the window changes size. Each child is anchored by its top-left and bottom-right corners; an
// anchor is the share of the size change its corner follows (0 stays with the top or left edge,
// 1 moves with the bottom or right edge, 0.5 keeps the middle).

#include "platform/mfc/Wnd.h"
#include "platform/toolkit/ToolkitApi.h"

#include <vector>

struct XT_RESIZEPOINT {
    float x = 0;
    float y = 0;
};
using CXTResizePoint = XT_RESIZEPOINT;

inline constexpr XT_RESIZEPOINT SZ_TOP_LEFT{0, 0};
inline constexpr XT_RESIZEPOINT SZ_TOP_CENTER{0.5F, 0};
inline constexpr XT_RESIZEPOINT SZ_TOP_RIGHT{1, 0};
inline constexpr XT_RESIZEPOINT SZ_MIDDLE_LEFT{0, 0.5F};
inline constexpr XT_RESIZEPOINT SZ_MIDDLE_CENTER{0.5F, 0.5F};
inline constexpr XT_RESIZEPOINT SZ_MIDDLE_RIGHT{1, 0.5F};
inline constexpr XT_RESIZEPOINT SZ_BOTTOM_LEFT{0, 1};
inline constexpr XT_RESIZEPOINT SZ_BOTTOM_CENTER{0.5F, 1};
inline constexpr XT_RESIZEPOINT SZ_BOTTOM_RIGHT{1, 1};

class WQ_TOOLKIT_API CXTResize {
public:
    /** `window` is the window whose children are kept in place. */
    explicit CXTResize(CWnd* window) : m_window(window) {}
    virtual ~CXTResize() = default;
    CXTResize(const CXTResize&) = delete;
    CXTResize& operator=(const CXTResize&) = delete;

    /** Anchors the child `id` (or `child`) as it stands now; FALSE when there is no such child.
     *  Anchoring a child again replaces its anchors. */
    BOOL SetResize(int id, XT_RESIZEPOINT topLeft, XT_RESIZEPOINT bottomRight);
    BOOL SetResize(HWND child, XT_RESIZEPOINT topLeft, XT_RESIZEPOINT bottomRight);
    BOOL RemoveResize(int id);
    void RemoveAllControls();
    /** The smallest and largest client sizes the children follow (0: no bound). */
    void SetMinSize(CSize size) { m_min = size; }
    void SetMaxSize(CSize size) { m_max = size; }

    /** Remembers the window's client size as the one the anchored places belong to. */
    void InitResize();
    /** Places every anchored child for the window's current client size. */
    void Resize();

private:
    struct Anchored {
        HWND child;
        CRect start; //< at the remembered client size
        XT_RESIZEPOINT topLeft;
        XT_RESIZEPOINT bottomRight;
    };
    CSize ClientSize() const;
    CWnd* m_window;
    CSize m_start;
    bool m_started = false;
    CSize m_min;
    CSize m_max;
    std::vector<Anchored> m_children;
};
