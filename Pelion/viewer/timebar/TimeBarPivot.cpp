#include "Pelion/viewer/timebar/TimeBarPivot.h"

#include <vector>

TimeBarPivot& TimeBarPivot::Shared()
{
    static TimeBarPivot pivot;
    return pivot;
}

void TimeBarPivot::setMainRange(double a, double b)
{
    if (a >= b || a < kEarliest)
        return;
    tMainStart = a;
    tMainEnd = b;
    notify(&ITimeBarPivotListener::onPivotChanged);
}

void TimeBarPivot::shiftMainRange(double d)
{
    if (tMainStart + d < kEarliest)
        return;
    tMainStart += d;
    tMainEnd += d;
    notify(&ITimeBarPivotListener::onPivotChanged);
    notify(&ITimeBarPivotListener::onCursorChanged);
}

void TimeBarPivot::setCursor(double t)
{
    if (t <= kEarliest)
        return;
    tCursor = t;
    notify(&ITimeBarPivotListener::onCursorChanged);
}

// A listener may change the map while it is told (a bar leaving the shared pivot), so the ones to
// tell are taken first.
void TimeBarPivot::notify(void (ITimeBarPivotListener::*event)())
{
    std::vector<ITimeBarPivotListener*> active;
    for (const auto& [listener, on] : listeners)
        if (on)
            active.push_back(listener);
    for (ITimeBarPivotListener* listener : active)
        if (listeners.count(listener))
            (listener->*event)();
}
