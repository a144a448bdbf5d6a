#pragma once

// What a Pelco camera offers per video format: for each stream of the format, per codec, the
// image sizes, per size the frame rates, per frame rate the bit rates (kbps, highest first) with
// the GOV length range ("4~72") of the H.264 and MPEG-4 entries. The cameras do not report it;
// the tables are built in, one for the IXE30DN, one for the IXE20DN and one for every other model,
// and rebuilt from nothing each time a channel is loaded.
//
// Thread: the user-interface thread only (the table is built and read there).

#include "platform/afx/CString.h"

#include <map>
#include <utility>
#include <vector>

namespace pelion::settings::video {

/** A bit rate in kbps and the GOV length range that goes with it ("" for JPEG). */
using PelcoBitRateEntry = std::pair<CString, CString>;
using PelcoBitRateList = std::vector<PelcoBitRateEntry>;
/** Frames per second, ascending (every key a multiple of 0.5, so "%.1f" reads back exactly). */
using PelcoFrameRateMap = std::map<double, PelcoBitRateList>;
/** Image size "<width>x<height>", in ordinal text order ("1920x1080" before "640x352"). */
using PelcoResolutionMap = std::map<CString, PelcoFrameRateMap>;
/** Codec of a stream: "jpeg", "mpeg4" or "h264". */
using PelcoCodecMap = std::map<CString, PelcoResolutionMap>;
/** Video format ("h264", "jpeg-h264", ...) to its streams in order. */
using PelcoCapabilityTable = std::map<CString, std::vector<PelcoCodecMap>>;

/** Which table a model gets: its whole model text compared without regard to case. */
enum class PelcoTableKind { IXE30DN, IXE20DN, Default };
PelcoTableKind PelcoTableKindOf(const CString& model);

/** The table of a kind, built from nothing. */
PelcoCapabilityTable BuildPelcoCapabilityTable(PelcoTableKind kind);

/** The one lookup: what stream `stream` of the format holds for the codec at the size. A format,
 *  stream, codec or size the table lacks offers nothing (an empty map); the table is not changed. */
const PelcoFrameRateMap& PelcoFrameRates(const PelcoCapabilityTable& table, const CString& format, size_t stream,
                                         const CString& codec, const CString& size);
/** The sizes stream `stream` of the format holds for the codec (empty when it holds none). */
const PelcoResolutionMap& PelcoSizes(const PelcoCapabilityTable& table, const CString& format, size_t stream,
                                     const CString& codec);
/** The number of streams of a format (0 for a format the table lacks). */
size_t PelcoStreamCount(const PelcoCapabilityTable& table, const CString& format);

/** The number a text starts with ("12.5", "30", "12.5fps" give 12.5, 30, 12.5; 0 when none). */
double PelcoNumber(const CString& text);

/** A frame rate as the lists show it ("12.5", "30.0"). */
CString PelcoRateText(double fps);

/** The table as text, one line per run of a size's frame rates that carry the same bit rates and
 *  GOV range: "<format> <stream> <codec> <size> <rates> : <bit rates> [gov]". */
CString DumpPelcoCapabilityTable(const PelcoCapabilityTable& table);

} // namespace pelion::settings::video
