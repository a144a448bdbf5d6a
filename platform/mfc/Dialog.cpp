/*
 * Builds dialogs from template data and runs them, over a process-wide list of resource modules
 * that hold the templates. A template is looked up in the currently selected module, its dialog
 * units are turned into pixels with its own font, and the window and its controls are created
 * before WM_INITDIALOG is sent. DoModal then spins the Qt event loop until EndDialog sets a flag
 * in the window's shared state, while a modeless dialog is shown and left to the program's loop.
 * Values move between controls and members through the DDX_ and DDV_ functions, where a failed
 * check throws and ExchangeData turns that into FALSE.
 */
#include "platform/mfc/Dialog.h"

#include "platform/mfc/Menu.h"

#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"
#include "platform/mfc/impl/GdiImpl.h"
#include "platform/mfc/impl/InputPump.h"
#include "platform/mfc/impl/WndImpl.h"
#include "platform/win/WinError.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

using namespace wq::mfc::detail;

namespace wq::mfc {

namespace {

// One registered module. `name` is the key made by ModuleKey, and `references` counts LoadLibraryW
// calls less FreeLibrary calls; it does not decide how long the module lives, since entries stay
// in the list even at zero.
struct Module {
    HINSTANCE handle;
    std::u16string name;
    std::vector<DialogTemplate> dialogs;
    int references = 0;
};

// Guards the module list. It is not recursive, so a function that holds it must not call
// RegisterResourceModule, nor ProgramModule, whose first call registers.
std::mutex& ModulesMutex()
{
    static std::mutex m;
    return m;
}

// Held by pointer so that a Module* found earlier stays valid when the vector grows.
std::vector<std::unique_ptr<Module>>& Modules()
{
    static std::vector<std::unique_ptr<Module>> modules;
    return modules;
}

// The caller holds ModulesMutex, here and in the overload below.
Module* FindModule(HINSTANCE h)
{
    for (auto& m : Modules())
        if (m->handle == h)
            return m.get();
    return nullptr;
}

// Compares exactly, so the argument must already have gone through ModuleKey.
Module* FindModule(const std::u16string& lowerName)
{
    for (auto& m : Modules())
        if (m->name == lowerName)
            return m.get();
    return nullptr;
}

/** The file name without folders, lower case: "../bin/Nimbra.dll" and "nimbra.dll" are one. */
std::u16string ModuleKey(const WCHAR* name)
{
    // A null name gives the empty key, which is the key the program's own module is registered
    // under.
    std::u16string s = afx::ToLower(name ? name : u"");
    const size_t slash = s.find_last_of(u"/\\");
    if (slash != std::u16string::npos)
        s.erase(0, slash + 1);
    return s;
}

// The selected resource module, one value for the whole process and not per thread. The first use
// sets it to the program's module, which may register that module, so it must not be called with
// ModulesMutex held.
HINSTANCE& CurrentResources()
{
    static HINSTANCE current = ProgramModule();
    return current;
}

// Puts the arguments into DialogItem's field order; notStyle keeps its default of 0.
DialogItem Item(const WCHAR* cls, const WCHAR* text, int id, DWORD style, int x, int y, int cx, int cy, DWORD ex = 0)
{
    return DialogItem{cls, id, text, style, x, y, cx, cy, ex};
}

} // namespace

// These builders add the control's type bits to the caller's style. A style passed explicitly
// replaces the default argument, so a caller that still wants the Tab key to stop at the control
// has to include WS_TABSTOP.
DialogItem PushButton(const WCHAR* t, int id, int x, int y, int cx, int cy, DWORD s) { return Item(u"BUTTON", t, id, BS_PUSHBUTTON | s, x, y, cx, cy); }
DialogItem DefPushButton(const WCHAR* t, int id, int x, int y, int cx, int cy, DWORD s) { return Item(u"BUTTON", t, id, BS_DEFPUSHBUTTON | s, x, y, cx, cy); }
DialogItem CheckBox(const WCHAR* t, int id, int x, int y, int cx, int cy, DWORD s) { return Item(u"BUTTON", t, id, BS_AUTOCHECKBOX | s, x, y, cx, cy); }
DialogItem RadioButton(const WCHAR* t, int id, int x, int y, int cx, int cy, DWORD s) { return Item(u"BUTTON", t, id, BS_AUTORADIOBUTTON | s, x, y, cx, cy); }
DialogItem GroupBox(const WCHAR* t, int id, int x, int y, int cx, int cy, DWORD s) { return Item(u"BUTTON", t, id, BS_GROUPBOX | s, x, y, cx, cy); }
DialogItem LText(const WCHAR* t, int id, int x, int y, int cx, int cy, DWORD s) { return Item(u"STATIC", t, id, SS_LEFT | s, x, y, cx, cy); }
DialogItem RText(const WCHAR* t, int id, int x, int y, int cx, int cy, DWORD s) { return Item(u"STATIC", t, id, SS_RIGHT | s, x, y, cx, cy); }
DialogItem CText(const WCHAR* t, int id, int x, int y, int cx, int cy, DWORD s) { return Item(u"STATIC", t, id, SS_CENTER | s, x, y, cx, cy); }
// The border added here, as for ListBox, is what CreateItems later turns into a sunken client
// edge.
DialogItem EditText(int id, int x, int y, int cx, int cy, DWORD s) { return Item(u"EDIT", u"", id, WS_BORDER | s, x, y, cx, cy); }
DialogItem ComboBox(int id, int x, int y, int cx, int cy, DWORD s) { return Item(u"COMBOBOX", u"", id, s, x, y, cx, cy); }
DialogItem ListBox(int id, int x, int y, int cx, int cy, DWORD s) { return Item(u"LISTBOX", u"", id, WS_BORDER | s, x, y, cx, cy); }
DialogItem Control(const WCHAR* t, int id, const WCHAR* cls, DWORD s, int x, int y, int cx, int cy, DWORD ex) { return Item(cls, t, id, s, x, y, cx, cy, ex); }
DialogItem Hidden(DialogItem item)
{
    // Clearing the bit in `style` would not do, because CreateItems adds WS_VISIBLE to each item;
    // notStyle is taken away after that.
    item.notStyle |= WS_VISIBLE;
    return item;
}

// Leaves name, position and menu bar at their defaults, so such a template is found by its id; a
// caller that needs the others sets them on the result.
DialogTemplate DialogEx(UINT id, const WCHAR* caption, DWORD style, int cx, int cy, std::vector<DialogItem> items,
                        DWORD exStyle, const WCHAR* fontFace, int pointSize)
{
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.style = style;
    t.exStyle = exStyle;
    t.cx = cx;
    t.cy = cy;
    t.fontFace = fontFace;
    t.pointSize = pointSize;
    t.items = std::move(items);
    return t;
}

HINSTANCE RegisterResourceModule(const WCHAR* moduleName, std::vector<DialogTemplate> dialogs)
{
    std::lock_guard lock(ModulesMutex());
    const std::u16string key = ModuleKey(moduleName);
    Module* m = FindModule(key);
    if (!m) {
        auto created = std::make_unique<Module>();
        // Handles are numbers, not addresses of anything: the first module gets 0x400000, the
        // second 0x410000, the third 0x420000. They stay unique because modules are never removed
        // from the list.
        created->handle = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000 + 0x10000 * Modules().size()));
        created->name = key;
        m = created.get();
        Modules().push_back(std::move(created));
    }
    // Added after the existing templates. As FindDialogTemplate takes the first match, a later
    // template with an id already present in the module does not replace the earlier one.
    for (auto& d : dialogs)
        m->dialogs.push_back(std::move(d));
    return m->handle;
}

HINSTANCE ProgramModule()
{
    // Registered once, on the first call, under the empty name and without templates.
    static HINSTANCE program = RegisterResourceModule(u"", {});
    return program;
}

// A non-null name decides alone, ignoring case, and `id` is then not looked at. The result points
// into the module's vector, so it must not be kept across a later registration for the same
// module, which may move the templates.
const DialogTemplate* FindDialogTemplate(HINSTANCE module, UINT id, const WCHAR* name)
{
    std::lock_guard lock(ModulesMutex());
    Module* m = FindModule(module);
    if (!m)
        return nullptr;
    for (const auto& d : m->dialogs) {
        if (name ? (d.name && afx::ToLower(d.name) == afx::ToLower(name)) : (d.id == id))
            return &d;
    }
    return nullptr;
}

// The previous module is read in the initializer, before the body selects the new one. Nested
// scopes must end in reverse order, or an outer module is restored too early.
ResourceScope::ResourceScope(HINSTANCE module) : m_previous(AfxGetResourceHandle()) { AfxSetResourceHandle(module); }
ResourceScope::~ResourceScope() { AfxSetResourceHandle(m_previous); }

} // namespace wq::mfc

HINSTANCE AfxGetResourceHandle() { return wq::mfc::CurrentResources(); }
void AfxSetResourceHandle(HINSTANCE module) { wq::mfc::CurrentResources() = module; }
HINSTANCE AfxGetInstanceHandle() { return wq::mfc::ProgramModule(); }

HMODULE LoadLibraryW(const WCHAR* fileName)
{
    std::lock_guard lock(wq::mfc::ModulesMutex());
    const std::u16string key = wq::mfc::ModuleKey(fileName);
    // An empty key, from a null name or a path ending in a slash, is refused here; otherwise it
    // would match the program's own module.
    wq::mfc::Module* m = key.empty() ? nullptr : wq::mfc::FindModule(key);
    if (!m) {
        SetLastError(126); // the module was not found
        return nullptr;
    }
    ++m->references;
    return m->handle;
}

HMODULE GetModuleHandleW(const WCHAR* fileName)
{
    // Answered before the lock is taken, since ProgramModule may itself lock the mutex to
    // register. Unlike LoadLibraryW, this function counts no reference.
    if (!fileName)
        return wq::mfc::ProgramModule();
    std::lock_guard lock(wq::mfc::ModulesMutex());
    wq::mfc::Module* m = wq::mfc::FindModule(wq::mfc::ModuleKey(fileName));
    return m ? m->handle : nullptr;
}

BOOL FreeLibrary(HMODULE module)
{
    std::lock_guard lock(wq::mfc::ModulesMutex());
    wq::mfc::Module* m = wq::mfc::FindModule(module);
    // A module that is registered but has no outstanding LoadLibraryW call also gives FALSE, so
    // the count never drops below zero.
    if (!m || m->references <= 0)
        return FALSE;
    --m->references; // registered modules stay: they are the libraries linked into the program
    return TRUE;
}

// ---- data exchange ----------------------------------------------------------------------------

namespace {
// Thrown by CDataExchange::Fail and caught in ExchangeData. The type is local to this file, so
// Fail belongs inside an exchange started by ExchangeData or UpdateData.
struct ExchangeFailed {};
}

void CDataExchange::Fail() { throw ExchangeFailed{}; }

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // The control is attached in the first exchange only; later ones find the window handle set
    // and leave it alone, whichever direction they run in.
    if (!control.m_hWnd)
        control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    if (dx->m_bSaveAndValidate)
        dx->m_pDlgWnd->GetDlgItemText(id, value);
    else
        dx->m_pDlgWnd->SetDlgItemText(id, value);
}

// Signed exchange. On unreadable input the operator is told and Fail leaves the function, so
// `value` keeps what it had.
void DDX_Text(CDataExchange* dx, int id, int& value)
{
    if (dx->m_bSaveAndValidate) {
        BOOL ok = FALSE;
        const UINT v = dx->m_pDlgWnd->GetDlgItemInt(id, &ok, TRUE);
        if (!ok) {
            dx->m_pDlgWnd->MessageBox(u"Please enter an integer.", nullptr, MB_ICONEXCLAMATION);
            dx->Fail();
        }
        // GetDlgItemInt returns the bits as unsigned: -5 arrives as 0xFFFFFFFB, and the cast makes
        // it -5 again.
        value = static_cast<int>(v);
    } else {
        dx->m_pDlgWnd->SetDlgItemInt(id, static_cast<UINT>(value), TRUE);
    }
}

void DDX_Text(CDataExchange* dx, int id, UINT& value)
{
    if (dx->m_bSaveAndValidate) {
        BOOL ok = FALSE;
        // FALSE asks for an unsigned reading, so text with a minus sign fails here, unlike in the
        // signed overload.
        const UINT v = dx->m_pDlgWnd->GetDlgItemInt(id, &ok, FALSE);
        if (!ok) {
            dx->m_pDlgWnd->MessageBox(u"Please enter a positive integer.", nullptr, MB_ICONEXCLAMATION);
            dx->Fail();
        }
        value = v;
    } else {
        dx->m_pDlgWnd->SetDlgItemInt(id, value, FALSE);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(dx->m_pDlgWnd->IsDlgButtonChecked(id));
    else
        dx->m_pDlgWnd->CheckDlgButton(id, static_cast<UINT>(value));
}

// Walks the siblings from the first button up to the next control with WS_GROUP. Controls whose
// type bits are not a radio button's are passed over without using up an index: for radio, label,
// radio, radio with the last one checked, the value is 2.
void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    CWnd* first = dx->m_pDlgWnd->GetDlgItem(id);
    if (!first)
        return;
    // Set beforehand, so that a group with nothing checked reads as -1. In the other direction a
    // value of -1 matches no index and unchecks them all.
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (CWnd* w = first; w; w = w->GetWindow(GW_HWNDNEXT)) {
        // The first button normally carries WS_GROUP itself, so it is exempt; without that the
        // walk would end before it began.
        if (w != first && (w->GetStyle() & WS_GROUP))
            break;
        const DWORD type = w->GetStyle() & BS_TYPEMASK;
        if (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON)
            continue;
        if (dx->m_bSaveAndValidate) {
            if (w->SendMessage(BM_GETCHECK) == BST_CHECKED)
                value = index;
        } else {
            w->SendMessage(BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++index;
    }
}

// -1 stands for no selection both ways: CB_GETCURSEL returns CB_ERR, which is -1, and CB_SETCURSEL
// with -1 clears the selection.
void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    CWnd* combo = dx->m_pDlgWnd->GetDlgItem(id);
    if (!combo)
        return;
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
    else
        combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    CWnd* combo = dx->m_pDlgWnd->GetDlgItem(id);
    if (!combo)
        return;
    if (dx->m_bSaveAndValidate) {
        // A -1 start makes the search below cover the list from its top. When no entry matches,
        // the text is set directly, which lets an editable combo box show a value that is not in
        // its list.
        combo->GetWindowText(value);
    } else if (combo->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
        combo->SetWindowText(value);
    }
}

// Tests the member, not the control, so it has to follow the DDX_Text call that loads the value. A
// length equal to the maximum passes.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars)
{
    if (dx->m_bSaveAndValidate && value.GetLength() > maxChars) {
        CString text;
        text.Format(u"Enter no more than %d characters.", maxChars);
        dx->m_pDlgWnd->MessageBox(text, nullptr, MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

// Both bounds are allowed: with 1 and 10, 10 passes and 11 is refused. Like DDV_MaxChars it does
// nothing while the controls are being filled.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum)
{
    if (dx->m_bSaveAndValidate && (value < minimum || value > maximum)) {
        CString text;
        text.Format(u"Enter an integer between %d and %d.", minimum, maximum);
        dx->m_pDlgWnd->MessageBox(text, nullptr, MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

// ---- CDialog ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()

const wq::mfc::DialogTemplate* CDialog::FindTemplate(UINT id, const WCHAR* name) const
{
    // The module is the one selected at this moment, when Create or DoModal runs, not when the
    // dialog object was constructed.
    return wq::mfc::FindDialogTemplate(AfxGetResourceHandle(), id, name);
}

namespace {
/** The modal loops running, innermost last (they nest: one runs inside the other's loop). While
 *  one runs, the windows under it take no input, as if disabled, so the keys go back to it, not
 *  to the owner of a dialog that ends above it. */
std::vector<HWND>& RunningModalDialogs()
{
    static std::vector<HWND> running;
    return running;
}

// value * unit / divisor, rounded to nearest with halves away from zero. For 7 * 6 / 4 = 10.5 it
// computes (42 + 2) / 4 = 11, and for -7 it gives -11. The product is 64-bit so that it cannot
// overflow.
int Scale(int value, int unit, int divisor)
{
    return static_cast<int>((static_cast<int64_t>(value) * unit + (value >= 0 ? divisor / 2 : -divisor / 2)) / divisor);
}
} // namespace

namespace {

HFONT TemplateFont(const wq::mfc::DialogTemplate& t)
{
    LOGFONTW lf{};
    // Points to pixels at 96 dots per inch; 8 points give (768 + 36) / 72 = 11. The minus sign
    // asks for that character height rather than a cell height.
    lf.lfHeight = -Scale(t.pointSize, 96, 72);
    lf.lfWeight = FW_NORMAL;
    // Stops one short of the array; the structure was zeroed, so the name stays terminated even
    // when it is cut.
    for (int i = 0; t.fontFace && i < LF_FACESIZE - 1 && t.fontFace[i]; ++i)
        lf.lfFaceName[i] = t.fontFace[i];
    return CreateFontIndirectW(&lf);
}

/** A rectangle in dialog units in pixels. */
RECT Pixels(QSize units, int x, int y, int cx, int cy)
{
    // The far edges are scaled from x + cx and y + cy, not from the size alone, so controls that
    // touch in dialog units also touch in pixels. At a base width of 6, x = 3 and cx = 3 give 5 to
    // 9, and a neighbour at x = 6 starts at 9.
    return RECT{Scale(x, units.width(), 4), Scale(y, units.height(), 8), Scale(x + cx, units.width(), 4), Scale(y + cy, units.height(), 8)};
}

/** The template's controls in `parent`; the default push button's id into *defId. */
void CreateItems(CWnd* parent, const wq::mfc::DialogTemplate& t, HFONT font, QSize units, int* defId)
{
    for (const auto& item : t.items) {
        // notStyle is removed last, so it wins over the WS_VISIBLE added here.
        DWORD style = (item.style | WS_CHILD | WS_VISIBLE) & ~item.notStyle;
        DWORD ex = item.exStyle;
        const std::u16string cls = wq::afx::ToLower(item.className ? item.className : u"");
        if ((style & WS_BORDER) && (cls == u"edit" || cls == u"listbox")) {
            // dialogs draw the plain border of edits and lists as a sunken client edge
            style &= ~WS_BORDER;
            ex |= WS_EX_CLIENTEDGE;
        }
        // The layer's object for the control is of its class: GetDlgControl hands it out as such.
        std::unique_ptr<CWnd> control = wq::mfc::detail::MakeOwnObject(wq::mfc::detail::KindOf(item.className, style));
        // An item that cannot be created is skipped and its object freed; the remaining items are
        // still made.
        if (!control->CreateEx(ex, item.className, item.text ? item.text : u"", style, Pixels(units, item.x, item.y, item.cx, item.cy),
                parent, static_cast<UINT>(item.id)))
            continue;
        WndImpl* ci = control->Impl();
        // From here the control's window state owns the object, so callers must not delete it.
        ci->ownObject = std::move(control);
        ::SendMessageW(ci->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // BS_DEFPUSHBUTTON is a small number that means something else in other classes' styles,
        // hence the class test. With several default buttons the last one counts.
        if (defId && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && cls == u"button")
            *defId = static_cast<int>(item.id);
    }
}

} // namespace

// The font comes first because the dialog units are measured from it. The window takes it over and
// a font it owned before is deleted; without a window nothing is created and the size is 0 by 0.
SIZE wq::mfc::CreateDialogItems(CWnd* parent, const DialogTemplate& t)
{
    WndImpl* impl = parent ? parent->Impl() : nullptr;
    if (!impl)
        return SIZE{0, 0};
    const HFONT font = TemplateFont(t);
    const QSize units = DialogBaseUnits(font);
    if (impl->ownedFont)
        DeleteObject(impl->ownedFont);
    impl->ownedFont = font;
    impl->font = font;
    impl->ApplyFont();
    CreateItems(parent, t, font, units, &impl->defId);
    const RECT size = Pixels(units, 0, 0, t.cx, t.cy);
    return SIZE{size.right, size.bottom};
}

BOOL wq::mfc::ExchangeData(CWnd* wnd, BOOL save, const std::function<void(CDataExchange*)>& exchange)
{
    CDataExchange dx(wnd, save);
    try {
        exchange(&dx);
    } catch (const ExchangeFailed&) {
        // Members stored before the failing call keep their new values; nothing is rolled back.
        // Other exceptions pass through.
        return FALSE;
    }
    return TRUE;
}

// Shared by the modeless and modal paths. It returns with the dialog still hidden, and FALSE also
// covers a window that was destroyed while WM_INITDIALOG was handled.
BOOL CDialog::CreateFromTemplate(const wq::mfc::DialogTemplate& t, CWnd* parent)
{
    const HFONT font = TemplateFont(t);
    const QSize units = DialogBaseUnits(font);
    auto px = [&](int x, int y, int cx, int cy) { return Pixels(units, x, y, cx, cy); };
    const RECT client = px(0, 0, t.cx, t.cy);
    RECT place{0, 0, client.right, client.bottom};
    // Only a child dialog uses the template's position; a top-level one starts at 0, 0 and is
    // centred below.
    if (t.style & WS_CHILD) {
        const RECT at = px(t.x, t.y, t.cx, t.cy);
        place = at;
    }
    // a dialog inside a dialog lets the keys walk through its controls
    const DWORD exStyle = t.exStyle | ((t.style & DS_CONTROL) ? WS_EX_CONTROLPARENT : 0);
    // Created without WS_VISIBLE whatever the template says, so that the controls can be made and
    // filled before the callers show the window.
    if (!CreateEx(exStyle, u"#32770", t.caption, t.style & ~WS_VISIBLE, place, parent, 0)) {
        DeleteObject(font);
        return FALSE;
    }
    WndImpl* impl = Impl();
    // The window owns the font from here on; until then a failure has to delete it, as above.
    impl->ownedFont = font;
    impl->font = font;
    impl->ApplyFont();
    if (!t.menuBar.empty() && !(t.style & WS_CHILD)) {
        const HMENU bar = ::CreateMenu();
        for (const auto& [command, text] : t.menuBar)
            ::AppendMenuW(bar, MF_STRING, command, text);
        ::SetMenu(m_hWnd, bar);
        impl->ownsMenu = true;
    }
    // a template gives the client area's size; the frame (and a menu bar) go round it
    if (!(t.style & WS_CHILD))
        SetClientSize(impl, QSize(client.right, client.bottom));
    // Centred after the resize, because the position depends on the final size.
    if (!(t.style & WS_CHILD))
        CenterWindow(parent);
    CreateItems(this, t, font, units, &impl->defId);
    // Sent once all the controls exist, so OnInitDialog can reach them. A nonzero answer asks for
    // the default focus; zero means the handler has placed the focus itself. The handler may also
    // destroy the window, hence the check of m_hWnd.
    if (SendMessage(WM_INITDIALOG, 0, 0) && m_hWnd)
        DialogFocus(m_hWnd, DialogFirstFocus(m_hWnd), true);
    return m_hWnd != nullptr;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDHelp = templateId;
    m_pParentWnd = parent;
    const auto* t = FindTemplate(templateId, nullptr);
    if (!t) {
        SetLastError(1813); // the resource type cannot be found
        return FALSE;
    }
    if (!CreateFromTemplate(*t, parent))
        return FALSE;
    if (t->style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CDialog::Create(const WCHAR* templateName, CWnd* parent)
{
    m_lpszTemplateName = templateName;
    m_pParentWnd = parent;
    // The id 0 is a filler; the name decides the lookup.
    const auto* t = FindTemplate(0, templateName);
    if (!t) {
        SetLastError(1813);
        return FALSE;
    }
    if (!CreateFromTemplate(*t, parent))
        return FALSE;
    if (t->style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CDialog::CreateIndirect(const wq::mfc::DialogTemplate& t, CWnd* parent)
{
    m_pParentWnd = parent;
    // An object that already has a window is refused, leaving that window as it is.
    if (m_hWnd || !CreateFromTemplate(t, parent))
        return FALSE;
    if (t.style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

// Keeps only the pointer. DoModal prefers this template to the id or name given to the
// constructor, and a null parent leaves the parent set earlier in place.
BOOL CDialog::InitModalIndirect(const wq::mfc::DialogTemplate* t, CWnd* parent)
{
    m_lpDialogTemplate = t;
    if (parent)
        m_pParentWnd = parent;
    return t != nullptr;
}

INT_PTR CDialog::DoModal()
{
    const auto* t = m_lpDialogTemplate ? m_lpDialogTemplate : FindTemplate(m_nIDHelp, m_lpszTemplateName);
    if (!t || m_hWnd)
        return -1;
    // A dialog opened without a parent gives the keys back, when it ends, to the window that was
    // active before it, as the window system activates the window below one that goes.
    const HWND activeBefore = ::GetForegroundWindow();
    if (!CreateFromTemplate(*t, m_pParentWnd))
        return -1;
    WndImpl* impl = Impl();
    if (!impl)
        return -1;
    impl->modal = true;
    if (!impl->dialogEnded) {
        QWidget* w = impl->Widget();
        // the program's other windows take no input while it runs: a drag of theirs ends
        ::ReleaseCapture();
        // Set before the window is shown, because Qt ignores a change of modality on a visible
        // window until it is shown again.
        w->setWindowModality(Qt::ApplicationModal);
        ShowWindow(SW_SHOW);
        // A copy, since m_hWnd may be cleared if a handler destroys the window during the loop.
        // The loop ends on that as well as on EndDialog.
        const HWND self = m_hWnd;
        RunningModalDialogs().push_back(self);
        while (IsWindow(self) && ImplOf(self) && !ImplOf(self)->dialogEnded)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::erase(RunningModalDialogs(), self);
    }
    impl = Impl();
    // No window state left means the dialog was destroyed without EndDialog being able to leave a
    // result, which counts as a cancel.
    const int result = impl ? impl->dialogResult : IDCANCEL;
    // the owner's window takes the keys back (with its focus where it was left), unless another
    // window of the program has become the active one meanwhile
    HWND owner = m_hWnd ? ::GetWindow(m_hWnd, GW_OWNER) : nullptr;
    if (!owner && activeBefore != m_hWnd)
        owner = activeBefore;
    // The result and the owner were read above because both are lost with the window.
    if (m_hWnd)
        DestroyWindow();
    // A dialog that ended over another modal dialog (a waiting dialog the frame opened while that
    // one ran) gives the keys to the modal dialog still running: its owner takes no input
    // meanwhile, and raising the owner would bury the running dialog under it.
    std::erase_if(RunningModalDialogs(), [](HWND running) { return !::IsWindow(running); });
    // The last entry is the innermost running loop. Entries of destroyed windows were dropped
    // first, so that a dead handle is not taken for it.
    if (!RunningModalDialogs().empty() && ::IsWindowVisible(RunningModalDialogs().back()))
        owner = RunningModalDialogs().back();
    if (owner && ::IsWindow(owner) && ::IsWindowVisible(owner) && ::IsWindowEnabled(owner)) {
        const HWND active = ::GetForegroundWindow();
        if (!active || !::IsWindowVisible(active))
            ::SetForegroundWindow(owner);
    }
    return result;
}

// Does not destroy the window in either case. A modal dialog's window lives on until DoModal has
// read the result; a modeless one stays hidden until someone destroys it.
void CDialog::EndDialog(int result)
{
    WndImpl* impl = Impl();
    if (!impl)
        return;
    impl->dialogResult = result;
    if (impl->modal) {
        impl->dialogEnded = true;
        if (QWidget* w = impl->Widget())
            w->hide();
    } else {
        ShowWindow(SW_HIDE);
    }
}

// Fills the controls from the members. An override that sets the focus itself should return FALSE,
// or CreateFromTemplate moves the focus to the first control.
BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // When the exchange fails the dialog stays open for the input to be corrected.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

// Runs no exchange, so the members keep the values they had.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL save)
{
    return wq::mfc::ExchangeData(this, save, [this](CDataExchange* dx) { DoDataExchange(dx); });
}

// Converts in place with the window's current font, each edge on its own. With base units of 6 by
// 13, a right edge of 57 becomes (342 + 2) / 4 = 86 and a bottom edge of 14 becomes (182 + 4) / 8
// = 23.
void CDialog::MapDialogRect(RECT* rect) const
{
    WndImpl* impl = Impl();
    if (!rect)
        return;
    const QSize units = DialogBaseUnits(impl ? impl->font : nullptr);
    *rect = RECT{Scale(rect->left, units.width(), 4), Scale(rect->top, units.height(), 8), Scale(rect->right, units.width(), 4),
        Scale(rect->bottom, units.height(), 8)};
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }

DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, FALSE); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, FALSE); }

BOOL CDialog::PreTranslateMessage(MSG* msg) { return m_hWnd && msg ? PreTranslateInput(msg) : FALSE; }

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Handled here and not passed on, so a message map entry for WM_INITDIALOG is not reached;
    // derived classes override OnInitDialog. Its return value becomes the answer that
    // CreateFromTemplate tests.
    if (message == WM_INITDIALOG) {
        if (result)
            *result = OnInitDialog();
        return TRUE;
    }
    // A dialog that opens from the keys shows at once which control has them; one opened by a
    // click shows that once the keys move the focus.
    if (message == WM_SHOWWINDOW && wParam && !(GetStyle() & WS_CHILD) && wq::mfc::detail::LastPressWasKey())
        wq::mfc::detail::ShowKeyboardCues(m_hWnd);
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, so a handler that takes IDOK or IDCANCEL there keeps OnOK or
    // OnCancel from running.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    const UINT code = HIWORD(wParam);
    // BN_CLICKED is 0, so a command that carries no notification code passes this test too.
    if (code != BN_CLICKED)
        return FALSE;
    if (LOWORD(wParam) == IDOK) {
        OnOK();
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}
