// Writes the programs' pictures: make-pictures <images folder>

#include "pictures/Pictures.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-pictures <images folder>\n");
        return 2;
    }
    // The picture writers come from image plugins, found through the application.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    std::string error;
    if (!wq::pictures::WritePictures(argv[1], &error)) {
        std::fprintf(stderr, "make-pictures: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
