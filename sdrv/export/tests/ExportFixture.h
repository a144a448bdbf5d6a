#pragma once

// What the export tests share: a GUI application for the captions' fonts (offscreen), records
// made from encoded test pictures, and ffprobe's reading of a written file.

#include "platform/codec/VideoData.h"
#include "platform/codec/tests/EncodedStream.h"
#include "sdrv/stream_source/StreamData.h"

#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace wq::testing {

/** The process's GUI application (made once, offscreen). */
inline void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "sdrv_export_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

inline std::shared_ptr<HeaderData> Header(int32_t codec, int32_t width = 160, int32_t height = 120, int32_t fps = 10)
{
    return std::make_shared<HeaderData>(codec, 2, fps, width, height);
}

inline std::shared_ptr<UMC::VideoData> Bytes(const std::vector<uint8_t>& bytes)
{
    auto picture = std::make_shared<UMC::VideoData>();
    picture->CopyFrom(bytes.data(), bytes.size());
    return picture;
}

/** A video record of one picture in slot 0. */
inline std::shared_ptr<VideoData> Video(const codec::testing::EncodedPicture& picture, double time)
{
    VideoData::Pictures frames;
    frames[0] = Bytes(picture.bytes);
    return std::make_shared<VideoData>(picture.key ? kPacketVideoI : kPacketVideoP, time, MakeChannel(1, 0), frames);
}

inline std::shared_ptr<StreamData> End() { return std::make_shared<EndOfStreamData>(); }

/** A path as one shell word. */
inline std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

/** What ffprobe reads of a file's first video stream: "codec_name", "nb_read_frames", "width",
 *  "height" and the container's "duration"; empty when ffprobe cannot read it. */
inline std::map<std::string, std::string> Probe(const std::string& path)
{
    const std::string command = "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                "stream=codec_name,nb_read_frames,width,height:format=duration -of default=nw=1 " +
                                ShellQuoted(path) + " 2>/dev/null";
    std::map<std::string, std::string> fields;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return fields;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        const size_t eq = text.find('=');
        if (eq != std::string::npos)
            fields[text.substr(0, eq)] = text.substr(eq + 1);
    }
    ::pclose(pipe);
    return fields;
}

/** The first picture of a video file as 24-bit RGB (ffmpeg's decoding); `bytes` at most. */
inline std::vector<uint8_t> FirstPictureRgb(const std::string& path, size_t bytes)
{
    const std::string command =
        "ffmpeg -v error -i " + ShellQuoted(path) + " -frames:v 1 -f rawvideo -pix_fmt rgb24 - 2>/dev/null";
    std::vector<uint8_t> out(bytes);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    out.resize(std::fread(out.data(), 1, out.size(), pipe));
    ::pclose(pipe);
    return out;
}

} // namespace wq::testing
