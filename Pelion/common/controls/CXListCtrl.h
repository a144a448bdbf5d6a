#pragma once

// A report list whose cells each carry a record: check boxes, push buttons, pictures, texts
// edited in place (plainly or with masked input) and masked texts; a row whose first cell is
// disabled ignores mouse clicks and keyboard selection. Clicks and finished edits reach the
// parent as the registered messages of XListMessages.h (sent, row and column). The cells are drawn
// through the list's custom drawing; the list's header is replaced by a CXHeaderCtrl, and a list
// built sortable sorts on a column click by CompareItemData of the rows' user data. The control owns
// the rows' records (kept in each row's list parameter: callers use GetItemData/SetItemData of
// this class) and frees them with the row or the window. User-interface thread only.

#include "Pelion/common/controls/CXHeaderCtrl.h"
#include "Pelion/common/controls/XListCellData.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/ListCtrl.h"

#include <array>
#include <memory>
#include <vector>

class CXEdit;

class CXListCtrl : public CListCtrl {
    DECLARE_MESSAGE_MAP()

public:
    explicit CXListCtrl(BOOL sortable = FALSE);
    ~CXListCtrl() override;

    /** Inserts a row with `text` in column 0 and a default record for each column there is now;
     *  the new row's index, -1 when `row` is negative or the insertion fails. */
    int InsertItem(int row, const WCHAR* text);
    BOOL DeleteItem(int row);
    BOOL DeleteAllItems();
    /** The first selected row, -1 when none. */
    int GetCurSel() const;
    int GetColumns() const { return static_cast<int>(m_columns); }
    int InsertColumn(int index, const WCHAR* heading, int format = LVCFMT_LEFT, int width = -1);
    /** Removes the last column of a list without rows (a layout rebuilt); FALSE otherwise. */
    BOOL DeleteLastColumn();

    DWORD_PTR GetItemData(int row) const;
    BOOL SetItemData(int row, DWORD_PTR data);
    /** The row's four extra words; four -1 words for a bad row. */
    std::array<DWORD, 4> GetItemExtra(int row) const;
    BOOL SetItemExtra(int row, DWORD w1, DWORD w2, DWORD w3, DWORD w4);
    /** -1 for no box (or bad indices), 1 checked, any other value an empty box. */
    int GetCheckbox(int row, int column) const;
    /** Sets the state without telling the parent. */
    BOOL SetCheckbox(int row, int column, int state);
    BOOL GetEnabled(int row, int column = 0) const;
    BOOL SetEnabled(int row, BOOL enabled, int column = 0);
    /** A masked or password cell keeps `text` as its secret; its item text is only a mask. */
    BOOL SetItemText(int row, int column, const WCHAR* text);
    /** The secret of a masked or password cell; the item text of any other cell. */
    CString GetItemSecret(int row, int column) const;
    /** The item text a masked cell shows to whatever reads the list: fixed, whatever the
     *  secret's length; empty for an empty secret. */
    static CString MaskText(const CString& secret);
    /** Marks the cell as a picture cell and loads the picture (TRUE for good indices, whether
     *  or not it loaded: a picture that failed draws nothing). */
    BOOL SetItemPicture(int row, int column, const void* data, int size);
    BOOL SetItemPictureFile(int row, int column, CString path);
    /** The cell is a picture cell whose picture loaded. */
    bool HasItemPicture(int row, int column) const;
    BOOL SetButton(int row, int column);
    /** Both take the cell's text so far as its secret and leave a mask as its item text. */
    BOOL SetPasswordEdit(int row, int column);
    BOOL SetMasked(int row, int column);
    BOOL SetEdit(int row, int column);
    /** Closes an open editor without writing its text anywhere; the arguments are ignored. */
    void DestroyInPlaceEditor(NMHDR* = nullptr, LRESULT* = nullptr);

    /** The cell's rectangle; column 0 ends where the next column with a width begins. */
    BOOL GetCellRect(int row, int column, CRect& rect) const;
    void InvalidateCell(int row, int column);

    /** Compares two rows' user data for sorting; all rows are equal here. */
    virtual int CompareItemData(DWORD_PTR data1, DWORD_PTR data2);

    /** Sorts the rows by CompareItemData in a list built sortable; the header shows the column
     *  and direction once the list has rows. */
    void SortColumn(int column, BOOL ascending);
    CXHeaderCtrl& Header() { return m_header; }

    CXEdit* Editor() const { return m_editor.get(); }

    void PreSubclassWindow() override;
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnClick(NMHDR* header, LRESULT* result);
    LRESULT OnXEditKillFocus(WPARAM, LPARAM);
    LRESULT OnXEditEscape(WPARAM, LPARAM);
    /** The window probe's question (ProbeItems.h): the state of the row's first check box. */
    LRESULT OnProbeRowCheck(WPARAM row, LPARAM);
    static const UINT kProbeRowCheck;
    /** Posted behind a key: keeps the selection off disabled rows. */
    LRESULT OnKeySettled(WPARAM key, LPARAM previous);
    static const UINT kKeySettled;

private:
    using Row = std::vector<XListCellData>;

    Row* RowOf(int row) const;
    /** The cell's record, or null for bad indices, a row without records or a column added
     *  after the row. */
    XListCellData* Cell(int row, int column) const;
    bool RowEnabled(int row) const;
    /** The column of the row's cell that holds the point (its rectangle in `cell`), -1 none. */
    int ColumnAt(int row, CPoint point, CRect& cell) const;
    /** The point lies on a row that is disabled or has no records. */
    bool OverDisabledRow(CPoint point);
    void FreeRecords(int row);
    void Tell(UINT message, int row, int column);
    void BeginCellEdit(int row, int column, DWORD extraStyle);
    /** Writes the editor's text into its cell (the old text when it is empty) and tells the
     *  parent. */
    void CommitEdit();
    template <class Set>
    BOOL SetFlag(int row, int column, Set set);
    /** Makes the cell a secret one (by `set`), moving its item text into the secret. */
    template <class Set>
    BOOL SetSecretFlag(int row, int column, Set set);
    /** Makes the rows as high as a picture cell (64 pixels). */
    void UsePictureRows();
    void SubclassHeader();
    void ReadColours();
    /** The text and background a check-box or masked cell is drawn in, selection included. */
    void SelectionColours(int row, int column, COLORREF& text, COLORREF& back) const;
    void DrawCheckBox(CDC* dc, const CRect& cell, const XListCellData& data, int row, int column, COLORREF text, COLORREF back);
    void DrawButton(CDC* dc, const CRect& cell, int row, int column, COLORREF text, COLORREF back);
    void DrawMasked(CDC* dc, const CRect& cell, int row, int column, COLORREF text, COLORREF back);
    static int CompareRows(LPARAM data1, LPARAM data2, LPARAM list);

    /** The system colours the cells are drawn in. */
    struct Colours {
        COLORREF window = 0;
        COLORREF windowText = 0;
        COLORREF grayText = 0;
        COLORREF highlight = 0;
        COLORREF highlightText = 0;
        COLORREF buttonFace = 0;
    };

    BOOL m_sortable;
    CXHeaderCtrl m_header;
    BOOL m_headerSubclassed = FALSE;
    Colours m_colours;
    std::unique_ptr<CImageList> m_pictureRows; //< 1 x 64 pixels: sets the rows' height
    size_t m_columns = 0;
    std::unique_ptr<CXEdit> m_editor;
    int m_editRow = -1;
    int m_editColumn = -1;
    CString m_editInitial;
};
