#pragma once

// The edit list box: a list box whose items the user edits in place (F2 or a double click),
// adds (Insert), deletes (Delete) and moves (Alt+Up, Alt+Down), with a header strip above the
// list that shows the list's title and a button for each action. The list tells its parent
// each action as a WM_COMMAND notification (the LBN_XT_ codes) with the list's id.

#include "platform/mfc/Controls.h"
#include "platform/toolkit/ToolkitApi.h"

#include <memory>

// list-edit styles
constexpr DWORD LBS_XT_DEFAULT = 0x0000;      //< new, delete, move up and move down
constexpr DWORD LBS_XT_NOTOOLBAR = 0x0008;    //< no header strip
constexpr DWORD LBS_XT_HIDE_UP_DOWN = 0x0010; //< items are not moved
constexpr DWORD LBS_XT_ONLY_UP_DOWN = 0x0040; //< items are only moved (and edited): no new, no delete

// notifications to the parent (WM_COMMAND, HIWORD of wParam)
constexpr UINT LBN_XT_LABELEDITEND = 10031;    //< an in-place edit was committed
constexpr UINT LBN_XT_LABELEDITCANCEL = 10032; //< an in-place edit (or a new item) was given up
constexpr UINT LBN_XT_NEWITEM = 10033;         //< a new item was committed
constexpr UINT LBN_XT_PREDELETEITEM = 10034;   //< the selected item is about to be deleted
constexpr UINT LBN_XT_DELETEITEM = 10035;      //< it was deleted
constexpr UINT LBN_XT_MOVEITEMUP = 10036;
constexpr UINT LBN_XT_MOVEITEMDOWN = 10037;

class WQ_TOOLKIT_API CXTEditListBox : public CListBox {
    DECLARE_MESSAGE_MAP()

public:
    CXTEditListBox();
    ~CXTEditListBox() override;

    /** The header's title and the actions offered (LBS_XT_ styles); before Initialize. */
    void SetListEditStyle(const WCHAR* title, DWORD style = LBS_XT_DEFAULT);
    DWORD GetListEditStyle() const;
    /** Makes the header strip, which takes its room from the top of the list. FALSE before the
     *  list has a window. */
    BOOL Initialize(BOOL autoFont = TRUE);

    /** The actions of the keys and the header's buttons, on the selected item. */
    void EditItem(int index);
    void NewItem();
    void DeleteItem();
    void MoveItemUp();
    void MoveItemDown();
    /** An in-place edit is open. */
    BOOL IsEditing() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    /** A disabled list gives up its in-place edit. */
    void OnEnable(BOOL enable);

private:
    struct Impl;
    void Notify(UINT code);
    void EndEdit(bool commit);
    void MoveItem(int from, int to);
    void PlaceHeader();
    std::unique_ptr<Impl> m_impl;
};
