/*
 * Defines the defaulted constructor and destructor; the behaviour comes from CXTPFrameWndBase.
 */
#include "platform/toolkit/frame/CXTPFrameWnd.h"

CXTPFrameWnd::CXTPFrameWnd() = default;

CXTPFrameWnd::~CXTPFrameWnd() = default;
