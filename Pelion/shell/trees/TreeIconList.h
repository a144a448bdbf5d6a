#pragma once

// The element trees' item pictures in image-list order: each file's name and what it shows. The
// trees read the files in this order (index i is file i); the picture generator draws each file
// from what it shows. Header only, so that the generator links nothing of the trees.

#include <array>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace pelion::shell {

enum class TreeKind { Recorder, Folder, Volume, Map, Schedule, Alarm, Person, People, Camera, Point, Monitor, Other };

/** What a tree picture shows: its kind and what varies within the kind. */
struct TreeGlyph {
    TreeKind kind = TreeKind::Other;
    int a = 0; //< recorder state, folder content, volume enabled, camera family, point input...
    int b = 0; //< the variant within it
    bool alarm = false;
};

struct TreeIconFile {
    std::string name;
    TreeGlyph glyph;
};

/** A camera family and the index of its first picture; six follow, in kTreeCameraStates order. */
struct TreeCameraFamily {
    const char* name;
    int first;
};
inline constexpr std::array<TreeCameraFamily, 7> kTreeCameraFamilies{
    {{"fix", 23}, {"ptz", 29}, {"hptz", 37}, {"hd", 43}, {"sub", 49}, {"panoramic180", 63}, {"panoramic360", 69}}};
/** Video in, recording, video lost; each in alarm and not. */
inline constexpr std::array<const char*, 6> kTreeCameraStates{"-n-al", "-n-nal", "-rec-al", "-rec-nal", "-vl-al", "-vl-nal"};

inline std::vector<TreeIconFile> TreeIconFileList()
{
    using K = TreeKind;
    auto folder = [](K content, int variant = 0) { return TreeGlyph{K::Folder, int(content), variant, false}; };
    std::vector<TreeIconFile> out{
        {"vantor_node.bmp", {K::Recorder, 0}},
        {"vantor_node-d.bmp", {K::Recorder, 1}},
        {"vantor_node-logon-fail.bmp", {K::Recorder, 2}},
        {"ch_node.bmp", folder(K::Camera)},
        {"io_node.bmp", folder(K::Point, 1)},
        {"treenode_vol_enabled_normal.bmp", {K::Volume, 1, 0}},
        {"treenode_vol_enabled_warning.bmp", {K::Volume, 1, 1}},
        {"treenode_vol_enabled_damaged.bmp", {K::Volume, 1, 2}},
        {"treenode_vol_disabled_normal.bmp", {K::Volume, 0, 0}},
        {"treenode_vol_disabled_warning.bmp", {K::Volume, 0, 1}},
        {"treenode_vol_disabled_damaged.bmp", {K::Volume, 0, 2}},
        {"map_node.bmp", folder(K::Map)},
        {"map_child_node.bmp", {K::Map}},
        {"schedule_node.bmp", folder(K::Schedule)},
        {"schedule_child_node.bmp", {K::Schedule, 1}},
        {"schedule_child_rpc_node.bmp", {K::Schedule, 2}},
        {"alarm_child_node.bmp", {K::Alarm, 0}},
        {"alarm_child_node-d.bmp", {K::Alarm, 1}},
        {"alarm_node.bmp", folder(K::Alarm)},
        {"account_node.bmp", folder(K::Person)},
        {"account_group_node.bmp", folder(K::People)},
        {"account_user_group.bmp", {K::People}},
        {"account_user.bmp", {K::Person}},
    };
    out.resize(75);
    for (size_t f = 0; f < kTreeCameraFamilies.size(); ++f)
        for (size_t s = 0; s < kTreeCameraStates.size(); ++s)
            out[size_t(kTreeCameraFamilies[f].first) + s] = {std::string(kTreeCameraFamilies[f].name) + kTreeCameraStates[s] + ".bmp",
                                                             TreeGlyph{K::Camera, int(f), int(s / 2), s % 2 == 0}};
    out[35] = {"ptz-rec_lock-al.bmp", {K::Camera, 1, 3, true}};
    out[36] = {"ptz-rec_lock-nal.bmp", {K::Camera, 1, 3, false}};
    out[55] = {"di-active.bmp", {K::Point, 1, 0, false}};
    out[56] = {"di-inactive.bmp", {K::Point, 1, 1, false}};
    out[57] = {"di-active-alarm.bmp", {K::Point, 1, 0, true}};
    out[58] = {"di-inactive-alarm.bmp", {K::Point, 1, 1, true}};
    out[59] = {"di-disconnect.bmp", {K::Point, 1, 2, false}};
    out[60] = {"do-active.bmp", {K::Point, 0, 0, false}};
    out[61] = {"do-inactive.bmp", {K::Point, 0, 1, false}};
    out[62] = {"do-disconnect.bmp", {K::Point, 0, 2, false}};
    for (int i = 1; i <= 15; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "hwm%02d.bmp", i);
        out.push_back({name, {K::Monitor, i}});
    }
    return out;
}

} // namespace pelion::shell
