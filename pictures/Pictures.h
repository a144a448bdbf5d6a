#pragma once

// The picture files the programs read from "<program folder>/../resource/images": button states,
// panel skins, tree icons, tile backgrounds and message icons. Every picture is drawn here, so the
// build writes the same files each time (the `make-pictures` program); tests and screenshot
// programs write them into their own install folders.

#include <filesystem>
#include <string>
#include <vector>

namespace wq::pictures {

enum class Format {
    KeyedBitmap,  //< 24-bit bitmap; magenta (255, 0, 255) marks where the picture is transparent
    OpaqueBitmap, //< 24-bit bitmap drawn as it is
    Icon,         //< icon file with 16, 32 and 48 pixel pictures (32-bit colour with a mask)
    Jpeg,
};

struct PictureFile {
    std::string path; //< below the images folder, with '/' between folders
    int width = 0;    //< for an icon file, its 32-pixel picture
    int height = 0;
    Format format = Format::KeyedBitmap;
};

/** Every picture file the programs read, in a fixed order. */
const std::vector<PictureFile>& PictureFiles();

/** Writes every picture below `imagesFolder` (made when missing); false with `error` set when a
 *  file cannot be written. */
bool WritePictures(const std::filesystem::path& imagesFolder, std::string* error = nullptr);

} // namespace wq::pictures
