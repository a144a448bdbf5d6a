#pragma once

// A region of interest of a viewer, as saved with the viewer and drawn on its picture. (The
// floating-point rectangle of the viewer's geometry is the pipeline's wq::FloatRect,
// sdrv/viewer/FloatRect.h.)

#include <cstdint>
#include <string>

/** Kept by value in ViewerInfo and by pointer in the viewer window; copied field by field. */
struct ViewerRoi {
    static constexpr int32_t kSubWindow = 0;    //< reported by the stream
    static constexpr int32_t kUserDrawn = 1;
    static constexpr int32_t kMultiSensor = 2;  //< drawn in multi-sensor coordinates
    static constexpr int32_t kDragWhole = 3;    //< whole picture, made for dragging
    static constexpr int32_t kProgramPlaced = 4;

    float left = 0, top = 0, right = 1, bottom = 1; //< fractions of the picture (or one sensor's)
    int32_t channel = 0;                             //< the sensor picture (0 for a single one)
    uint32_t selectedColour = 0xFFFFFF00;            //< ARGB
    uint32_t normalColour = 0xFF00FFFF;
    int32_t type = kUserDrawn;
    int32_t number = -1;      //< the stream's sub-window number for type 0
    int32_t linkedViewer = 0; //< viewer id of the region viewer showing it; 0 none
    float paramLeft = 0, paramTop = 0, paramRight = 1, paramBottom = 1; //< working and saved copy
    uint32_t currentColour = 0xFF00FFFF;
    std::u16string name;
    bool adjustable = true;
    bool marked = true;
    bool selectable = true;
    bool deletable = true;

    /** Both colours given as window-system colours (0x00BBGGRR), stored as opaque ARGB; the
     *  normal colour also becomes the current one. */
    void SetColors(uint32_t selected, uint32_t normal);
    /** Sets the working copy (left, top, right, bottom). */
    void SetParam(float l, float t, float r, float b)
    {
        paramLeft = l;
        paramTop = t;
        paramRight = r;
        paramBottom = b;
    }
    /** The drawn rectangle becomes the working copy, or the working copy the drawn rectangle. */
    void RectFromParam()
    {
        left = paramLeft;
        top = paramTop;
        right = paramRight;
        bottom = paramBottom;
    }
    void ParamFromRect() { SetParam(left, top, right, bottom); }
};
