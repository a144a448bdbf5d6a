#pragma once

// The rows of a property grid: a caption and a value text, children, a read-only and a hidden
// state, colours of the caption and value cells, choices (constraints) for a drop-down, and
// in-place buttons at the right end of the value. Categories are items too (bold, full width).
// A grid owns its items; items are made with `new` and handed to AddCategory/AddChildItem.

#include "platform/afx/CString.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/MfcTypes.h"
#include "platform/toolkit/ToolkitApi.h"

#include <memory>
#include <vector>

class CXTPPropertyGrid;
class CXTPPropertyGridItem;
namespace wq::toolkit::detail {
class GridView;
}

/** Item flags: a text editor, the "..." button, the drop-down button. */
constexpr UINT xtpGridItemHasEdit = 1;
constexpr UINT xtpGridItemHasExpandButton = 2;
constexpr UINT xtpGridItemHasComboButton = 4;

/** Identifiers of the buttons the flags add. */
constexpr UINT XTP_ID_PROPERTYGRID_EXPANDBUTTON = 100;
constexpr UINT XTP_ID_PROPERTYGRID_COMBOBUTTON = 101;

/** A colour that means "the grid's own colour". */
constexpr COLORREF XTP_GRID_COLOR_DEFAULT = 0xFF000000u;

/** Colours of one cell (caption or value) of an item. */
class WQ_TOOLKIT_API CXTPPropertyGridItemMetrics {
public:
    COLORREF m_clrBack = XTP_GRID_COLOR_DEFAULT;
    COLORREF m_clrFore = XTP_GRID_COLOR_DEFAULT;
};

class WQ_TOOLKIT_API CXTPPropertyGridItemConstraint {
public:
    CString m_strConstraint;
    DWORD_PTR m_dwData = 0;
    int m_nIndex = 0;
};

/** The choices of a drop-down item, in order. */
class WQ_TOOLKIT_API CXTPPropertyGridItemConstraints {
public:
    CXTPPropertyGridItemConstraint* AddConstraint(const WCHAR* text, DWORD_PTR data = 0);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    CXTPPropertyGridItemConstraint* GetConstraintAt(int index) const;
    CString GetAt(int index) const;
    /** Index of the choice with this text (-1 when none). */
    int FindConstraint(const WCHAR* text) const;
    /** Index of the first choice with this data (-1 when none). */
    int FindConstraint(DWORD_PTR data) const;
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<CXTPPropertyGridItemConstraint>> m_items;
};

/** A button drawn at the right end of an item's value. */
class WQ_TOOLKIT_API CXTPPropertyGridInplaceButton {
public:
    explicit CXTPPropertyGridInplaceButton(UINT id) : m_id(id) {}
    virtual ~CXTPPropertyGridInplaceButton() = default;
    UINT GetID() const { return m_id; }
    void SetCaption(const WCHAR* caption) { m_caption = caption ? caption : u""; }
    const CString& GetCaption() const { return m_caption; }
    void SetEnabled(BOOL enabled) { m_enabled = enabled != FALSE; }
    BOOL GetEnabled() const { return m_enabled; }
    /** 0: as wide as the caption needs (or a square). */
    void SetWidth(int width) { m_width = width; }
    int GetWidth() const { return m_width; }
    CXTPPropertyGridItem* GetItem() const { return m_item; }

private:
    friend class CXTPPropertyGridInplaceButtons;
    CXTPPropertyGridItem* m_item = nullptr;
    CString m_caption;
    UINT m_id;
    int m_width = 0;
    bool m_enabled = true;
};

class WQ_TOOLKIT_API CXTPPropertyGridInplaceButtons {
public:
    explicit CXTPPropertyGridInplaceButtons(CXTPPropertyGridItem* item) : m_item(item) {}
    /** Appends and takes the button; returns it. */
    CXTPPropertyGridInplaceButton* AddButton(CXTPPropertyGridInplaceButton* button);
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    CXTPPropertyGridInplaceButton* GetAt(int index) const;
    CXTPPropertyGridInplaceButton* Find(UINT id) const;
    void Remove(UINT id);
    void RemoveAll() { m_buttons.clear(); }

private:
    CXTPPropertyGridItem* m_item;
    std::vector<std::unique_ptr<CXTPPropertyGridInplaceButton>> m_buttons;
};

/** Children of an item (or the categories of a grid), in order. */
class WQ_TOOLKIT_API CXTPPropertyGridItems {
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }
    CXTPPropertyGridItem* GetAt(int index) const;
    /** The first item of this list (not of its children) with the caption, null when none. */
    CXTPPropertyGridItem* FindItem(const WCHAR* caption) const;
    /** The first item with the identifier, at any depth. */
    CXTPPropertyGridItem* FindItem(UINT id) const;
    int IndexOf(const CXTPPropertyGridItem* item) const;

private:
    friend class CXTPPropertyGridItem;
    friend class CXTPPropertyGrid;
    std::vector<std::unique_ptr<CXTPPropertyGridItem>> m_items;
};

class WQ_TOOLKIT_API CXTPPropertyGridItem {
public:
    explicit CXTPPropertyGridItem(const WCHAR* caption, const WCHAR* value = nullptr, CString* binding = nullptr);
    virtual ~CXTPPropertyGridItem();
    CXTPPropertyGridItem(const CXTPPropertyGridItem&) = delete;
    CXTPPropertyGridItem& operator=(const CXTPPropertyGridItem&) = delete;

    // ---- caption and value
    void SetCaption(const WCHAR* caption);
    const CString& GetCaption() const { return m_strCaption; }
    void SetDescription(const WCHAR* text) { m_strDescription = text ? text : u""; }
    const CString& GetDescription() const { return m_strDescription; }
    /** Sets the value text (and the bound string); the grid repaints. No notification. */
    virtual void SetValue(CString value);
    virtual CString GetValue() const { return m_strValue; }
    /** The value the item started with; a value that differs from it is drawn bold when the
     *  grid highlights changed items. */
    void SetDefaultValue(const WCHAR* value) { m_strDefaultValue = value ? value : u""; }
    virtual BOOL IsValueChanged() const { return GetValue() != m_strDefaultValue; }

    // ---- state
    void SetReadOnly(BOOL readOnly = TRUE);
    BOOL GetReadOnly() const { return m_readOnly; }
    void SetHidden(BOOL hidden);
    BOOL GetHidden() const { return m_hidden; }
    void SetID(UINT id) { m_id = id; }
    UINT GetID() const { return m_id; }
    void SetItemData(DWORD_PTR data) { m_data = data; }
    DWORD_PTR GetItemData() const { return m_data; }
    void SetFlags(UINT flags);
    UINT GetFlags() const { return m_flags; }
    /** How many text lines high the row is drawn when the grid has variable item heights (the
     *  value's CR LF breaks become line breaks); 1 by default. */
    void SetMultiLinesCount(int lines);
    int GetMultiLinesCount() const { return m_lines; }
    BOOL IsCategory() const { return m_category; }

    // ---- tree
    /** Appends and takes a child; returns it. */
    CXTPPropertyGridItem* AddChildItem(CXTPPropertyGridItem* item);
    CXTPPropertyGridItems* GetChilds() { return &m_children; }
    const CXTPPropertyGridItems* GetChilds() const { return &m_children; }
    BOOL HasChilds() const { return m_children.GetCount() > 0; }
    CXTPPropertyGridItem* GetParentItem() const { return m_parent; }
    /** Deletes the item and its children from the grid. */
    void Remove();
    void Expand();
    void Collapse();
    BOOL IsExpanded() const { return m_expanded; }
    void Select();
    BOOL IsSelected() const;
    CXTPPropertyGrid* GetGrid() const { return m_grid; }

    // ---- look
    /** The colours of the caption cell (FALSE) or the value cell (TRUE). */
    CXTPPropertyGridItemMetrics* GetMetrics(BOOL valueMetrics, BOOL create = TRUE);
    CXTPPropertyGridItemConstraints* GetConstraints() { return &m_constraints; }
    CXTPPropertyGridInplaceButtons* GetInplaceButtons() { return &m_buttons; }
    /** The value cell in the grid's client coordinates, without the in-place buttons (empty
     *  when the item is not shown). */
    virtual CRect GetValueRect();

    // ---- overridables
    /** Draws the value into the cell; FALSE leaves it to the grid. `dc` has the grid's client
     *  coordinates. */
    virtual BOOL OnDrawItemValue(CDC& dc, CRect valueRect);
    /** The user committed a new value: the base stores it and notifies the grid's owner
     *  (XTP_PGN_ITEMVALUE_CHANGED). */
    virtual void OnValueChanged(CString value);
    virtual void OnSelect();
    virtual void OnDeselect();
    /** An in-place button was clicked: the base notifies XTP_PGN_INPLACEBUTTONDOWN. */
    virtual void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button);
    /** A click on the value cell of a read-write item (check boxes toggle here). */
    virtual BOOL OnLButtonDown(UINT flags, CPoint point) { return FALSE; }
    /** The kind of editor the value takes. */
    enum class EditKind { None, Text, Number, Choice, Check };
    virtual EditKind GetEditKind() const;

protected:
    /** Tells the grid to repaint (or to rebuild its rows when the shape changed). */
    void Changed(bool shape = false);
    CString m_strCaption;
    CString m_strValue;
    CString m_strDefaultValue;
    CString m_strDescription;
    CString* m_pBindString;

private:
    friend class CXTPPropertyGrid;
    friend class CXTPPropertyGridItems;
    friend class wq::toolkit::detail::GridView;
    void Attach(CXTPPropertyGrid* grid, CXTPPropertyGridItem* parent);
    CXTPPropertyGrid* m_grid = nullptr;
    CXTPPropertyGridItem* m_parent = nullptr;
    CXTPPropertyGridItems m_children;
    CXTPPropertyGridItemConstraints m_constraints;
    CXTPPropertyGridInplaceButtons m_buttons{this};
    std::unique_ptr<CXTPPropertyGridItemMetrics> m_captionMetrics;
    std::unique_ptr<CXTPPropertyGridItemMetrics> m_valueMetrics;
    DWORD_PTR m_data = 0;
    UINT m_id = 0;
    UINT m_flags = xtpGridItemHasEdit;
    int m_lines = 1;
    bool m_readOnly = false;
    bool m_hidden = false;
    bool m_expanded = false;
    bool m_category = false;
};

/** A true/false value; with the check-box style it is drawn and toggled as a check box. */
class WQ_TOOLKIT_API CXTPPropertyGridItemBool : public CXTPPropertyGridItem {
public:
    CXTPPropertyGridItemBool(const WCHAR* caption, BOOL value = FALSE, BOOL* binding = nullptr);
    void SetBool(BOOL value);
    BOOL GetBool() const { return m_bValue; }
    void SetCheckBoxStyle(BOOL checkBox = TRUE) { m_checkBox = checkBox != FALSE; Changed(); }
    BOOL IsCheckBoxStyle() const { return m_checkBox; }
    void SetValue(CString value) override;
    void OnValueChanged(CString value) override;
    EditKind GetEditKind() const override;

private:
    BOOL m_bValue;
    BOOL* m_pBindBool;
    bool m_checkBox = false;
};

/** A whole number (32 bits); the editor takes digits and a sign only. */
class WQ_TOOLKIT_API CXTPPropertyGridItemNumber : public CXTPPropertyGridItem {
public:
    CXTPPropertyGridItemNumber(const WCHAR* caption, int32_t value = 0, int32_t* binding = nullptr);
    void SetNumber(int32_t value);
    int32_t GetNumber() const { return m_nValue; }
    void SetValue(CString value) override;
    EditKind GetEditKind() const override { return EditKind::Number; }

private:
    int32_t m_nValue;
    int32_t* m_pBindNumber;
};

/** One of its constraints, by the constraints' data; shown with a drop-down button. */
class WQ_TOOLKIT_API CXTPPropertyGridItemEnum : public CXTPPropertyGridItem {
public:
    CXTPPropertyGridItemEnum(const WCHAR* caption, int value = 0, int* binding = nullptr);
    void SetEnum(int value);
    int GetEnum() const { return m_nValue; }
    /** The text of the choice whose data is the value (choices may be added after the value). */
    CString GetValue() const override;
    void SetValue(CString value) override;
    BOOL IsValueChanged() const override { return m_nValue != m_nDefault; }

private:
    int m_nValue;
    int m_nDefault;
    int* m_pBindEnum;
};
