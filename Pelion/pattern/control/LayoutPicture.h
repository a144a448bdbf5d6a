#pragma once

// The 43 x 43 pictures of the layouts, read from the images folder: the picker and the tour-list
// strip each keep three looks of every layout in an image list.

#include "platform/afx/CString.h"

#include <initializer_list>
#include <string>
#include <vector>

class CImageList;

namespace layout_picture {

constexpr int kSize = 43;

/** The folder of the tool bars' bitmaps, beside the program's folder. */
CString ImagesFolder();

/** A new image list for `count` layouts' pictures, magenta transparent. */
void CreateList(CImageList& list, int count);

/**
 * Adds "<images>/<folder>/<name><ending>.bmp" for each ending, in that order. All or nothing:
 * false, with nothing added, when one of them cannot be read; each file that could not be read
 * is appended to `missing` when it is given.
 */
bool AddPictures(CImageList& list, const char16_t* folder, const std::u16string& name,
                 std::initializer_list<const char16_t*> endings, std::vector<CString>* missing = nullptr);

/** Adds `count` empty pictures in `colour`, so that the layouts after one without pictures keep
 *  their places in the list. */
void AddBlanks(CImageList& list, unsigned long colour, int count);

} // namespace layout_picture
