/*
 * Holds a table of camera models, each row joining a model text to a control type, a profile
 * fragment and a function that fills in a channel's motion settings. SimMotionModelOf finds a row
 * by its exact model text, and the row's seed can then be run on a channel of that model. A seed
 * casts the channel to the one vendor class it knows and does nothing to a channel of another
 * class, so the model, control type and seed of a row have to agree. The table is built once and
 * only read afterwards; a seed writes to nothing but the channel it is given.
 */
#include "testing/recorder-sim/cameras/SimMotionModels.h"

#include "TarselKernel/channels/CEleChannelDynaColor.h"
#include "TarselKernel/channels/CEleChannelFlexWATCH.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "TarselKernel/channels/CEleChannelLilin.h"
#include "TarselKernel/channels/CEleChannelPelco.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/channels/CEleChannelTessar.h"

namespace wq::sim {

namespace {

// Casts by pointer, so a channel of another class gives null rather than an exception; each seed
// tests for that before it writes.
template <class Channel>
Channel* SimMotionAs(CEleChannel& channel)
{
    return dynamic_cast<Channel*>(&channel);
}

/** A grid of one character a cell: the block of cells from (top, left) to (bottom, right)
 *  inclusive is `on`, the rest `off`. */
CString SimMotionGrid(int rows, int columns, int top, int left, int bottom, int right, char16_t on = u'1',
                      char16_t off = u'0')
{
    // Cells are stored row by row: with 15 columns, cell (3, 5) is character 3 * 15 + 5 = 50. The
    // loops stop at the last row and column, which cuts off a block that reaches past them, but
    // top and left must be 0 or more.
    std::u16string grid(size_t(rows) * size_t(columns), off);
    for (int r = top; r <= bottom && r < rows; ++r)
        for (int c = left; c <= right && c < columns; ++c)
            grid[size_t(r) * size_t(columns) + size_t(c)] = on;
    return CString(grid.c_str());
}

// Counting from 0, digits 9 to 11 are row 3 and digits 12 to 14 are row 4. Both read 0F0, which
// sets columns 4 to 7. The text has to stay 24 digits long, 8 rows of 3.
void SeedSamsung(CEleChannel& c)
{
    if (auto* samsung = SimMotionAs<CEleChannelSamsung>(c)) {
        // 12 x 8 cells, three digits a row: four cells of rows 3 and 4 detect.
        samsung->mapMotion.SetAt(u"motion_block", u"0000000000F00F0000000000");
        samsung->mapMotion.SetAt(u"enabled", u"1");
        samsung->mapMotion.SetAt(u"sensitivity", u"Middle");
    }
}

void SeedTessar(CEleChannel& c)
{
    if (auto* tessar = SimMotionAs<CEleChannelTessar>(c)) {
        tessar->motion.SetAt(u"block", u"0000000000F00F0000000000");
        tessar->motion.SetAt(u"enable", u"1");
        tessar->motion.SetAt(u"enable_custom_threshold", u"0");
        tessar->motion.SetAt(u"sensitivity", u"Middle");
        tessar->motion.SetAt(u"custom_threshold", u"50");
        tessar->motion.SetAt(u"percentage", u"20");
    }
}

// The block text is a list of count/value runs over the cells, row by row. The first 100 cells are
// 4 rows of 22 and 12 more, so the first run of four starts at row 4, column 12; 18 cells later
// the second starts at the same column of row 5. The counts must fill the grid: 100 + 4 + 18 + 4 +
// 270 = 396 = 22 * 18.
void SeedHikVision(CEleChannel& c)
{
    if (auto* hik = SimMotionAs<CEleChannelHikVision>(c)) {
        // 22 x 18 cells: four cells of rows 4 and 5.
        hik->motion.SetAt(u"motion_block", u"100/0,4/1,18/0,4/1,270/0");
        hik->motion.SetAt(u"enabled", u"Y");
        hik->motion.SetAt(u"sensitivity", u"3");
    }
}

// 45 * 30 = 1350 cells at four to a digit need 337.5 digits, hence the 338.
void SeedPelco2(CEleChannel& c)
{
    if (auto* pelco = SimMotionAs<CEleChannelPelco>(c)) {
        // 45 x 30 cells as whole hexadecimal digits, none detecting.
        pelco->motion.SetAt(u"mask", CString(std::u16string(338, u'0').c_str()));
        pelco->motion.SetAt(u"enabled", u"1");
        pelco->motion.SetAt(u"sensitivity", u"50");
        pelco->motion.SetAt(u"threshold", u"100");
    }
}

void SeedLilin(CEleChannel& c)
{
    if (auto* lilin = SimMotionAs<CEleChannelLilin>(c)) {
        lilin->motion.SetAt(u"motion_block", SimMotionGrid(10, 15, 3, 5, 6, 9));
        lilin->motion.SetAt(u"enabled", u"Y");
        lilin->motion.SetAt(u"sensitivity", u"50");
    }
}

void SeedFlexWATCH(CEleChannel& c)
{
    if (auto* flex = SimMotionAs<CEleChannelFlexWATCH>(c)) {
        flex->motion.SetAt(u"blocks", SimMotionGrid(12, 12, 4, 4, 7, 7));
        flex->motion.SetAt(u"enabled", u"Y");
        flex->motion.SetAt(u"sensitivity", u"10");
    }
}

// Replaces the whole list, so seeding twice still leaves three groups. The values are positional
// and must follow the order of the group's fields.
void SeedHalden(CEleChannel& c)
{
    if (auto* halden = SimMotionAs<CEleChannelHalden>(c))
        halden->motion.groups = {{u"0", u"Y", u"Door", u"140", u"220", u"200", u"300", u"50", u"30"},
                                 {u"1", u"N", u"", u"0", u"0", u"0", u"0", u"50", u"50"},
                                 {u"2", u"N", u"", u"0", u"0", u"0", u"0", u"50", u"50"}};
}

void SeedHalden2(CEleChannel& c)
{
    if (auto* halden = SimMotionAs<CEleChannelHalden2>(c)) {
        halden->motionSetting.enabled = u"Y";
        halden->motionSetting.groups = {{u"1", u"Y", u"24", u"120", u"32", u"160", u"50", u"1000", u"20"}};
    }
}

// The mask swaps the two characters of SimMotionGrid: the grid is filled with "1" and the block
// from (6, 6) to (7, 7) is written as "0".
void SeedSanyo(CEleChannel& c)
{
    if (auto* sanyo = SimMotionAs<CEleChannelSanyo>(c)) {
        sanyo->motionSetting.mode = u"MASK";
        sanyo->motionSetting.duration = u"10";
        // "0" is a masked cell: four cells in rows 6 and 7.
        sanyo->motionSetting.masks = {{u"0", u"Y", u"3", u"OFF", SimMotionGrid(16, 16, 6, 6, 7, 7, u'0', u'1'), u"MASK"}};
        sanyo->motionSetting.areas = {{u"0", u"Y", u"3", u"OFF", u"2,2,5,5", u"DETECT"},
                                      {u"1", u"N", u"3", u"OFF", u"8,8,12,12", u"DETECT"}};
    }
}

void SeedDynaColor(CEleChannel& c)
{
    if (auto* dyna = SimMotionAs<CEleChannelDynaColor>(c)) {
        dyna->motion.sensitivity = u"5";
        dyna->motion.level = u"3";
        dyna->motion.pixel_interval = u"2";
        dyna->motion.time_interval = u"7";
        dyna->motion.groups = {{u"0", u"Y", u"20", u"20", u"120", u"100"}, {u"1", u"N", u"0", u"0", u"0", u"0"}};
    }
}

} // namespace

const std::vector<SimMotionModel>& SimMotionModels()
{
    // Built on the first call and shared by later ones, so pointers into it stay valid. A seed's
    // values and its profile's ranges are written in separate places and have to be changed
    // together: Hikvision's seeded sensitivity 3, for one, lies in its '0~5'. The two Halden rows
    // need different control types and seeds because each seed casts to its own channel class.
    static const std::vector<SimMotionModel> models = {
        {"Samsung:SNB-5004", "", "<wq:motion sensitivity='Low,Middle,High'/><wq:other gui_mode='neti'/>", &SeedSamsung},
        {"Tessar:TS-300", "", "<wq:motion sensitivity='Low,Middle,High' custom_threshold='1~100' percentage='1~100'/>",
         &SeedTessar},
        {"Hikvision:DS-2CD852F", "", "<wq:motion sensitivity='0~5'/>", &SeedHikVision},
        {"Pelco:IP110", "", "<wq:motion sensitivity='0~100' threshold='0~255'/>", &SeedPelco2},
        {"Lilin:IPS1254", "", "<wq:motion sensitivity='1~99'/>", &SeedLilin},
        {"FlexWATCH:1120-VE", "", "<wq:motion sensitivity='-100~100'/>", &SeedFlexWATCH},
        {"Halden:HD-100", "Halden", "<wq:motion/>", &SeedHalden},
        {"Halden:HD-200", "Halden2",
         "<wq:motion mvt='0~5000' sad='0~200' Sensitivity='1~100' Left='0~320' Top='0~240'/>", &SeedHalden2},
        {"Sanyo:VCC-HD2300", "",
         "<wq:motion mode='OFF,MASK,DETECT,ANALYTICS' duration='5,10,20,30' sensitivity='1~5' face_detect='ON,OFF' "
         "detect_count='1~2'/>",
         &SeedSanyo},
        {"DynaColor:DC-200", "",
         "<wq:motion left='0~351' top='0~239' sample_interval='1~4' level='1~10' sensitivity='1~10' "
         "time_interval='1~60'/>",
         &SeedDynaColor},
    };
    return models;
}

// Compares the whole text, case included, so a model that shares only its vendor with a row gives
// null. The row belongs to the table, not to the caller.
const SimMotionModel* SimMotionModelOf(const std::string& vmodel)
{
    for (const SimMotionModel& model : SimMotionModels())
        if (vmodel == model.vmodel)
            return &model;
    return nullptr;
}

} // namespace wq::sim
