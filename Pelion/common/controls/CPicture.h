#pragma once

// One image (BMP, JPEG, GIF, PNG, ICO...) loaded from a file or a block of memory, drawn
// stretched into a rectangle of a device context. Sizes are pixels at 96 dots per inch after a
// file load, or at the context's resolution after UpdateSizeFromDC. Failures are reported in the
// program's message box (its facade, captioned "CPicture Error") and by FALSE; the object stays
// usable.
// User-interface thread only.

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

#include <memory>

class CDC;

class CPicture {
public:
    /** Where failures are shown; the program's message box unless replaced (tests). */
    using ErrorBox = void (*)(const WCHAR* text, const WCHAR* caption);

    CPicture();
    virtual ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    BOOL Load(CString path);
    BOOL LoadFromBuffer(const BYTE* data, int size);
    BOOL Draw(CDC* dc, int left, int top, int right, int bottom);
    BOOL UpdateSizeFromDC(CDC* dc);
    bool HasPicture() const { return m_picture != nullptr; }
    /** The picture's own size in hundredths of a millimetre (0 without a picture). */
    LONG HimetricWidth() const;
    LONG HimetricHeight() const;

    /** Replaces the error box; returns the one before. */
    static ErrorBox SetErrorBox(ErrorBox box);

    LONG m_Height = 0;
    LONG m_Width = 0;
    int m_Size = 0; //< bytes of the last file read

private:
    struct Picture;
    void Release();
    std::unique_ptr<Picture> m_picture;
};
