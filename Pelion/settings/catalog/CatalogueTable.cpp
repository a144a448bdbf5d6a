#include "Pelion/settings/catalog/CatalogueTable.h"

#include "Pelion/settings/camera/CCameraPage.h"

#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

const TitleKeys kTitleKeys1{u"@#Connection Setting@@1-24-090219", u"@#Video Setting@@1-24-090219",
                            u"@#Image Adjustment@@1-24-090219",   u"@#Motion Setup@@1-24-090219",
                            u"@#Storage@@1-24-090219",            u"@#Alarm@@1-24-090323",
                            u"@#DIO@@1-24-090219"};
const TitleKeys kTitleKeys2{u"@#Connection Setting@@1-24-090323", u"@#Video Setting@@1-24-090323",
                            u"@#Image Adjustment@@1-24-090323",   u"@#Motion Setup@@1-24-091012",
                            u"@#Storage@@1-24-090323",            u"@#Alarm@@1-24-090323",
                            u"@#DIO@@1-24-090323"};
const TitleKeys kTitleKeys3{u"@#Connection Setting@@1-24-090504", u"@#Video Setting@@1-24-090504",
                            u"@#Image Adjustment@@1-24-090504",   u"@#Motion Setup@@1-24-090504",
                            u"@#Storage@@1-24-090504",            u"@#Alarm@@1-24-090504",
                            u"@#DIO@@1-24-090219"};
const TitleKeys kTitleKeys4{u"@#Connection Setting@@1-24-090604", u"@#Video Setting@@1-24-090604",
                            u"@#Image Adjustment@@1-24-090604",   u"@#Motion Setup@@1-24-090604",
                            u"@#Storage@@1-24-090219",            u"@#Alarm@@1-24-090323",
                            u"@#DIO@@1-24-090219"};
const TitleKeys kTitleKeys5{u"@#Connection Setting@@1-24-090803", u"@#Video Setting@@1-24-090803",
                            u"@#Image Adjustment@@1-24-090803",   u"@#Motion Setup@@1-24-090803",
                            u"@#Storage@@1-24-090803",            u"@#Alarm@@1-24-090803",
                            u"@#DIO@@1-24-090803"};

const PageSlot* CatalogueTable::Slot(const char16_t* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const PageSlot& slot : slots)
        if (slot.name != nullptr && std::u16string_view(slot.name) == name)
            return &slot;
    return nullptr;
}

ElementTree* CatalogueTable::Tree(ElementTreeKind kind)
{
    for (ElementTree& tree : elements)
        if (tree.kind == kind)
            return &tree;
    return nullptr;
}

ChannelTree* CatalogueTable::Tree(wq::ChannelClass channelClass, const wq::CEleChannel* channel)
{
    for (ChannelTree& tree : channels)
        if (tree.channelClass == channelClass &&
            (tree.serves == nullptr || (channel != nullptr && tree.serves(*channel))))
            return &tree;
    return nullptr;
}

ChannelSaveBranch* CatalogueTable::Branch(const char16_t* name)
{
    for (ChannelSaveBranch& branch : saves)
        if (std::u16string_view(branch.name) == name)
            return &branch;
    return nullptr;
}

void AddVendorPageRows(CatalogueTable& table, std::span<const VendorPageRow> rows, char tab)
{
    for (const VendorPageRow& row : rows) {
        table.slots.push_back(row.slot(row.page));
        for (ChannelTree& tree : table.channels)
            if (std::u16string_view(tree.builder) == row.builder)
                tree.pages.push_back(ChannelPage{row.page, tab});
        if (ChannelSaveBranch* branch = table.Branch(row.branch))
            branch->pages.push_back(ChannelSavePage{row.page, tab});
    }
}

PageSlot CameraPageSlot(const char16_t* name, std::function<std::unique_ptr<CWnd>(wq::TarselBackground*)> make,
                        bool preview)
{
    PageSlot slot;
    slot.name = name;
    slot.make = std::move(make);
    slot.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CCameraPage&>(page).LoadFromChannel(dynamic_cast<wq::CEleChannel*>(load.element));
    };
    slot.store = [](CWnd& page, const PageStore& store) {
        static_cast<CCameraPage&>(page).SaveToChannel(dynamic_cast<wq::CEleChannel*>(store.element));
    };
    if (preview)
        slot.preview = [](CWnd& page) { static_cast<CCameraPage&>(page).UpdatePreviewOverlay(); };
    return slot;
}

} // namespace pelion::settings
