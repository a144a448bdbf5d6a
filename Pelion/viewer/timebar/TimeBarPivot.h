#pragma once

// The main range and cursor of a time bar. Each bar has its own; all bars that play in step share
// one more, process-wide. User-interface thread only.

#include <map>

/** Told when a pivot it uses changes (user-interface thread). */
class ITimeBarPivotListener {
public:
    virtual void onPivotChanged() = 0;
    virtual void onCursorChanged() = 0;

protected:
    ~ITimeBarPivotListener() = default;
};

struct TimeBarPivot {
    /** The earliest time a range or cursor may take (seconds since 1970). */
    static constexpr double kEarliest = 1000000000.0;

    /** The pivot of every bar that plays in step. */
    static TimeBarPivot& Shared();

    double tCursor = 0;
    double tMainStart = 0;
    double tMainEnd = 300;
    double tLiveLag = 0; //< wall clock less the last live timestamp (own pivot only)
    /** The bars using it; true marks the ones to notify. */
    std::map<ITimeBarPivotListener*, bool> listeners;

    /** Ignores a >= b and a start below the earliest time. */
    void setMainRange(double a, double b);
    /** Ignores a new start below the earliest time. */
    void shiftMainRange(double d);
    /** Ignores t at or below the earliest time. */
    void setCursor(double t);

private:
    void notify(void (ITimeBarPivotListener::*event)());
};
