/*
 * Turns exported pictures into Motion JPEG frames with the channel name and time drawn on them and
 * writes them to numbered files through libavformat. A header record opens the file and prepares
 * the transcoder, so it has to come before the pictures; a picture is then decoded, converted into
 * the caption's bitmap, captioned, compressed and written. Impl holds this chain, and the
 * converter, the caption and the encoder all work on that one bitmap. A new picture size starts a
 * new file, while a new codec alone replaces only the transcoder. The end of the stream, or else
 * the destructor, completes the file.
 */
#include "sdrv/export/AVIExporter.h"

#include "platform/codec/MediaData.h"
#include "platform/codec/PictureConverter.h"
#include "platform/codec/VideoData.h"
#include "platform/codec/VideoDecoder.h"
#include "sdrv/export/ClipCaption.h"
#include "sdrv/export/ExportLog.h"
#include "sdrv/export/UFileProtocol.h"
#include "sdrv/stream_source/StreamData.h"

extern "C" {
#include <libavformat/avformat.h>
}
#include <turbojpeg.h>

#include <log4cpp/Category.hh>

#include <algorithm>
#include <cstring>

namespace wq {

namespace {

constexpr int kJpegQuality = 85;
// Only declared in the stream's parameters; the size of the pictures follows from kJpegQuality.
constexpr int64_t kBitRate = 512000;
constexpr int kGroupOfPictures = 12;

// TurboJPEG's handles and buffers have to go back through tjDestroy and tjFree, not delete; these
// two deleters let unique_ptr do that.
struct TjFree {
    void operator()(void* handle) const noexcept { tjDestroy(handle); }
};
struct TjBufferFree {
    void operator()(unsigned char* buffer) const noexcept { tjFree(buffer); }
};

// UNDEF_VIDEO makes initTranscoder fail before it creates a decoder.
UMC::VideoStreamType StreamTypeOf(int32_t codec)
{
    switch (codec) {
    case kCodecMjpeg: return UMC::MJPEG_VIDEO;
    case kCodecMpeg4: return UMC::MPEG4_VIDEO;
    case kCodecH264: return UMC::H264_VIDEO;
    default: return UMC::UNDEF_VIDEO;
    }
}

// Play mode and audio codec count as well: a change in one of them restarts the decoder in
// handleHeader, although file and transcoder stay.
bool SameHeader(const HeaderData& a, const HeaderData& b)
{
    return a.codec == b.codec && a.playMode == b.playMode && a.fps == b.fps && a.width == b.width &&
           a.height == b.height && a.audioCodec == b.audioCodec;
}

} // namespace

// A null format means that no file is open, which is what fileOpen tests. Once openFile has
// returned, a format that is set also has its header written.
struct AVIExporter::Impl {
    // The open file.
    AVFormatContext* format = nullptr;
    // Belongs to the format context and is freed with it, so both pointers are cleared together.
    AVStream* videoStream = nullptr;
    bool headerWritten = false;
    // Also the number, and so the timestamp, of the next frame; it starts again at 0 with each
    // file.
    int64_t framesWritten = 0;
    // The transcoder of the current stream.
    std::unique_ptr<UMC::VideoDecoder> decoder;
    UMC::VideoStreamType streamType = UMC::UNDEF_VIDEO;
    std::unique_ptr<UMC::PictureConverter> converter;
    std::unique_ptr<ClipCaption> caption;
    UMC::VideoData decoded;
    // Owns no pixels, so it must be wrapped again whenever the caption is replaced. Declared after
    // the caption, it is destroyed before it.
    UMC::VideoData overlay; //< looks at the caption's pixels
    std::unique_ptr<void, TjFree> encoder;
    std::unique_ptr<unsigned char, TjBufferFree> jpeg;
    unsigned long jpegCapacity = 0;
    // 0 means that there is no compressed picture, and writeFrame then writes nothing.
    unsigned long jpegSize = 0;
};

// Opens nothing yet: size and frame rate are known only when the first header arrives.
AVIExporter::AVIExporter(const std::string& path, const std::string& channelName, double startTime, double endTime,
                         int pictureIndex)
    : ClipExporter(startTime, endTime), m_impl(std::make_unique<Impl>()), m_path(path), m_channelName(channelName),
      m_pictureIndex(pictureIndex)
{
}

// Completes a file whose stream stopped without an end-of-stream record; without the trailer it
// would stay unfinished.
AVIExporter::~AVIExporter() { closeFile(); }

bool AVIExporter::fileOpen() const { return m_impl->format != nullptr; }

// Inserts the count before the extension: "/tmp/clip.avi" with 1 gives "/tmp//clip_1.avi", and
// "clip" with 0 gives "clip_0". The dot is looked for only in the name, so one in a folder's name
// does not split the path.
std::string AVIExporter::NumberedPath(const std::string& path, int count)
{
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    const std::string numbered = stem + "_" + std::to_string(count) + extension;
    return slash == std::string::npos ? numbered : folder + "//" + numbered;
}

bool AVIExporter::doExport(const std::shared_ptr<StreamData>& record)
{
    if (!record)
        return true;
    switch (record->type) {
    case StreamData::kHeader: {
        bool ok = true;
        handleHeader(StreamDataCast<HeaderData>(record), ok);
        return ok;
    }
    case StreamData::kVideo:
        handleVideo(*StreamDataCast<VideoData>(record));
        return true;
    case StreamData::kEndOfStream:
        // With no file open at the end, progress becomes -1.0 instead of 1.0; the export counts as
        // finished either way.
        if (fileOpen()) {
            m_progress = 1.0;
            closeFile();
            SOURCE_INFO(m_log, "[AVIExporter::doExport], close avi file, progress: %f\n", getProgress());
        } else {
            m_progress = -1.0;
            SOURCE_INFO(m_log, "[AVIExporter::doExport], get eos\n");
        }
        m_finished = true;
        return true;
    default:
        return true;
    }
}

void AVIExporter::handleHeader(const std::shared_ptr<HeaderData>& header, bool& ok)
{
    // A gap without video leaves the file, the transcoder and the last header as they are, so the
    // same stream can go on afterwards in the same file.
    if (header->codec == kCodecNoVideo)
        return;
    if (fileOpen()) {
        if (!m_lastHeader || SameHeader(*header, *m_lastHeader))
            return;
        SOURCE_INFO(m_log, "stream data were changed, start a new file");
    } else {
        m_fileCount = 0;
        m_progress = 0.0;
    }
    // The picture size is fixed in the file's header, so a change from 1280x720 to 640x480 closes
    // "clip_0.avi" and opens "clip_1.avi". A codec change at the same size stays in the file,
    // because its frames are Motion JPEG whatever the source was.
    if (!m_lastHeader || m_lastHeader->width != header->width || m_lastHeader->height != header->height) {
        closeFile();
        openFile(NumberedPath(m_path, m_fileCount), *header);
        ++m_fileCount;
    }
    if (!m_lastHeader || m_lastHeader->width != header->width || m_lastHeader->height != header->height ||
        m_lastHeader->codec != header->codec) {
        if (initTranscoder(*header)) {
            SOURCE_INFO(m_log, "[AVIExporter::doExport], initTranscoder successfully");
        } else {
            SOURCE_ERROR(m_log, "[AVIExporter::doExport], initTranscoder failed");
            ok = false;
        }
    }
    m_lastHeader = std::make_shared<HeaderData>(*header);
    // The decoder is initialised again at the next picture, even when the transcoder was kept.
    m_decoderReady = false;
    SOURCE_INFO(m_log, "[AVIExporter::doExport], get header");
}

void AVIExporter::handleVideo(const VideoData& video)
{
    const double t = video.time;
    // The first video record is taken whatever its time; the end limit applies from the second one
    // on, and an end time of -1.0 switches it off.
    if (m_firstFrame) {
        m_firstFrame = false;
    } else if (m_endTime != -1.0 && t > m_endTime) {
        progressBeyondEnd(t);
        return;
    }
    const auto& picture = video.picture(static_cast<size_t>(m_pictureIndex));
    if (picture && picture->GetDataSize() > 0) {
        // If this fails the flag stays false, so the next picture tries again.
        if (!m_decoderReady)
            m_decoderReady = initDecoder(video);
        if (transcodeVideo(video))
            writeFrame(video);
        else
            SOURCE_ERROR(m_log, "[AVIExporter::doExport], transcodeVideo failed");
    }
    // Comes after the writing, so a picture from before the clip's start is in the file and only
    // causes a warning.
    if (!progressAt(t))
        SOURCE_WARN(m_log,
                    "[AVIExporter::writeVideoFrame], (timestamp-clip_start_time_)<0, timestamp: [%f], "
                    "clip_start_time: [%f]",
                    t, m_startTime);
    SOURCE_INFO(m_log, "[AVIExporter::doExport], get progress = %f\n", getProgress());
}

bool AVIExporter::initTranscoder(const HeaderData& header)
{
    Impl& d = *m_impl;
    // Dropped first and created again only once caption, overlay and converter are ready.
    // transcodeVideo relies on this: where there is a decoder, it uses those three without testing
    // them.
    d.decoder.reset();
    d.caption = std::make_unique<ClipCaption>(header.width, header.height);
    if (!d.caption->valid()) {
        SOURCE_ERROR(m_log, "[AVIExporter] Error: CreateCompatibleBitmap failed!");
        d.caption.reset();
        return false;
    }
    const size_t pitch = d.caption->pitch();
    uint8_t* planes[1] = {d.caption->bits()};
    // Makes the caption's bitmap the target of the colour conversion, so the picture lands where
    // the caption is drawn and no further copy is needed.
    if (d.overlay.Init(header.width, header.height, UMC::RGB32, 1) != UMC::UMC_OK ||
        d.overlay.Wrap(planes, &pitch) != UMC::UMC_OK) {
        SOURCE_ERROR(m_log, "[AVIExporter] Error: Select Bitmap failed!");
        d.caption.reset();
        return false;
    }
    if (!d.converter)
        d.converter = std::make_unique<UMC::PictureConverter>();
    d.streamType = StreamTypeOf(header.codec);
    if (d.streamType == UMC::UNDEF_VIDEO)
        return false;
    d.decoder = std::make_unique<UMC::VideoDecoder>();
    if (!d.encoder)
        d.encoder.reset(tjInitCompress());
    if (!d.encoder)
        return false;
    // The worst case TurboJPEG gives for the picture, so that no picture can overrun it.
    const unsigned long capacity = tjBufSize(header.width, header.height, TJSAMP_422);
    if (capacity == static_cast<unsigned long>(-1))
        return false;
    d.jpeg.reset(tjAlloc(static_cast<int>(std::min<unsigned long>(capacity, INT32_MAX))));
    d.jpegCapacity = d.jpeg ? capacity : 0;
    d.jpegSize = 0;
    return d.jpeg != nullptr;
}

bool AVIExporter::initDecoder(const VideoData& /*video*/)
{
    Impl& d = *m_impl;
    if (!d.decoder)
        return false;
    const UMC::Status status = d.decoder->Init(d.streamType, 1);
    if (status != UMC::UMC_OK) {
        SOURCE_ERROR(m_log, "[AVIExporter] Error: failed to initialize video decoder, error = %d", static_cast<int>(status));
        return false;
    }
    return true;
}

bool AVIExporter::transcodeVideo(const VideoData& video)
{
    Impl& d = *m_impl;
    if (d.decoder) {
        const auto& picture = video.picture(static_cast<size_t>(m_pictureIndex));
        if (!picture || !picture->GetDataPointer() || !d.decoder->IsInitialized()) {
            SOURCE_ERROR(m_log, "[AVIExporter] Error: got an NULL video data!");
            return false;
        }
        UMC::MediaData input;
        input.SetBufferPointer(picture->GetDataPointer(), picture->GetDataSize());
        UMC::Status status = UMC::UMC_ERR_FAILED;
        try {
            status = d.decoder->GetFrame(&input, &d.decoded);
            // The decoder may hold a picture back until more data comes; the call without input
            // asks for what it has buffered.
            if (status == UMC::UMC_ERR_NOT_ENOUGH_DATA)
                status = d.decoder->GetFrame(nullptr, &d.decoded);
            if (status == UMC::UMC_OK)
                status = d.converter->Convert(d.decoded, d.overlay);
        } catch (...) {
            status = UMC::UMC_ERR_FAILED;
        }
        // The pixels have been converted into the overlay by now; the frame is released after a
        // failure too.
        d.decoded.ReleaseFrame();
        if (status != UMC::UMC_OK) {
            SOURCE_ERROR(m_log, "[AVIExporter::transcodeVideo], failed to decode [%d]", static_cast<int>(status));
            return false;
        }
        // Has to follow the conversion, which would otherwise paint over the text. A caption that
        // fails is logged, and the picture is still encoded.
        switch (d.caption->draw(m_channelName, video.time)) {
        case ClipCaption::Result::NameFailed:
            SOURCE_ERROR(m_log, "[AVIExporter] Error: draw channel name failed!");
            break;
        case ClipCaption::Result::TimeFailed:
            SOURCE_ERROR(m_log, "[AVIExporter] Error: time stamp failed!");
            break;
        case ClipCaption::Result::Drawn:
            break;
        }
    }
    if (d.encoder && d.caption && d.jpeg) {
        unsigned char* out = d.jpeg.get();
        unsigned long size = d.jpegCapacity;
        // TJPF_BGRX reads four bytes per pixel: blue, green, red and one ignored. TJFLAG_NOREALLOC
        // keeps TurboJPEG from replacing the buffer, which the unique_ptr owns; the comparison of
        // out with that buffer checks it.
        if (tjCompress2(d.encoder.get(), d.caption->bits(), d.caption->width(), static_cast<int>(d.caption->pitch()),
                        d.caption->height(), TJPF_BGRX, &out, &size, TJSAMP_422, kJpegQuality, TJFLAG_NOREALLOC) != 0 ||
            out != d.jpeg.get() || size > d.jpegCapacity) {
            SOURCE_ERROR(m_log, "[AVIExporter::transcodeVideo], failed to encode: %s", tjGetErrorStr2(d.encoder.get()));
            d.jpegSize = 0;
            return false;
        }
        d.jpegSize = size;
    }
    return true;
}

void AVIExporter::writeFrame(const VideoData& video)
{
    Impl& d = *m_impl;
    if (!d.format || !d.headerWritten || !d.videoStream || d.jpegSize == 0)
        return;
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return;
    // The packet only borrows the JPEG buffer: it has no buffer reference of its own, so
    // av_packet_free leaves these bytes alone.
    packet->data = d.jpeg.get();
    packet->size = static_cast<int>(d.jpegSize);
    packet->stream_index = d.videoStream->index;
    // Numbered, one frame per tick of the stream's time base (1 / frame rate).
    packet->pts = packet->dts = d.framesWritten;
    packet->duration = 1;
    if (video.isKeyFrame())
        packet->flags |= AV_PKT_FLAG_KEY;
    // Writing the file header may have changed the stream's time base, so the frame number is
    // converted. At 25 frames per second frame 50 stands for 2 seconds, which is 2000 in a time
    // base of 1/1000.
    av_packet_rescale_ts(packet, AVRational{1, d.videoStream->avg_frame_rate.num}, d.videoStream->time_base);
    if (const int error = av_write_frame(d.format, packet); error < 0)
        SOURCE_ERROR(m_log, "[AVIExporter::writeVideoFrame], write frame failed: [%d]", error);
    else
        ++d.framesWritten;
    av_packet_free(&packet);
}

// Expects that no file is open, since it overwrites the context pointer; handleHeader calls
// closeFile first. A failure is logged and leaves the format null.
void AVIExporter::openFile(const std::string& path, const HeaderData& header)
{
    Impl& d = *m_impl;
    const AVOutputFormat* format = av_guess_format(nullptr, path.c_str(), nullptr);
    if (!format) {
        SOURCE_ERROR(m_log, "[AVIExporter::initAVIfile], Could not deduce output format from file extension: using AVI");
        format = av_guess_format("avi", nullptr, nullptr);
    }
    if (!format) {
        SOURCE_ERROR(m_log, "[AVIExporter::initAVIfile], Could not deduce output format from file extension");
        return;
    }
    AVFormatContext* context = nullptr;
    if (avformat_alloc_output_context2(&context, format, nullptr, path.c_str()) < 0 || !context) {
        SOURCE_ERROR(m_log, "[AVIExporter::initAVIfile], Memory error");
        return;
    }
    d.format = context;
    d.videoStream = nullptr;
    d.headerWritten = false;
    d.framesWritten = 0;
    if (header.codec != kCodecUnknown) {
        AVStream* stream = avformat_new_stream(context, nullptr);
        if (!stream) {
            SOURCE_ERROR(m_log, "[AVIExporter::addVideoStream], could not alloc stream");
        } else {
            // Rates outside 1 to 1000 are replaced: 0 and 1200 both become 25, while 1000 is kept.
            const int fps = header.fps > 0 && header.fps <= 1000 ? header.fps : 25;
            stream->id = 0;
            AVCodecParameters* p = stream->codecpar;
            p->codec_type = AVMEDIA_TYPE_VIDEO;
            p->codec_id = AV_CODEC_ID_MJPEG;
            p->codec_tag = MKTAG('M', 'J', 'P', 'G');
            p->bit_rate = kBitRate;
            p->width = header.width;
            p->height = header.height;
            // Matches the 4:2:2 subsampling that transcodeVideo asks of the encoder.
            p->format = AV_PIX_FMT_YUVJ422P;
            p->video_delay = 0;
            stream->time_base = AVRational{1, fps};
            stream->avg_frame_rate = AVRational{fps, 1};
            stream->r_frame_rate = AVRational{fps, 1};
            (void)kGroupOfPictures; // every Motion JPEG frame is a key frame
            d.videoStream = stream;
        }
    }
    const std::string url = std::string(UFileProtocol::kPrefix) + path;
    if (const int error = UFileProtocol::OpenContext(url, &context->pb); error < 0) {
        SOURCE_ERROR(m_log, "[AVIExporter::initAVIfile], Could not open [%s]", path.c_str());
        // Nothing may be written to a file that is not open: the writer holds none.
        avformat_free_context(context);
        d.format = nullptr;
        d.videoStream = nullptr;
        return;
    }
    if (const int error = avformat_write_header(context, nullptr); error < 0) {
        SOURCE_ERROR(m_log, "[AVIExporter::initAVIfile], Invalid output format parameters");
        // avformat_free_context does not close the output, so that has to happen first, while pb
        // can still be reached.
        UFileProtocol::CloseContext(&context->pb);
        avformat_free_context(context);
        d.format = nullptr;
        d.videoStream = nullptr;
        return;
    }
    d.headerWritten = true;
}

void AVIExporter::closeFile()
{
    Impl& d = *m_impl;
    if (!d.format)
        return;
    // libavformat allows a trailer only after a header that was written successfully. It goes out
    // before the output is closed, because it still writes to it.
    if (d.headerWritten)
        av_write_trailer(d.format);
    UFileProtocol::CloseContext(&d.format->pb);
    avformat_free_context(d.format);
    d.format = nullptr;
    d.videoStream = nullptr;
    d.headerWritten = false;
}

// Nothing is stored for these lists here, so there is nothing that can fail.
bool AVIExporter::writeClipInfoData(const AmfRecQueue&, const AmfRecQueue&, const CmfRecQueue&, double, double)
{
    return true;
}

} // namespace wq
