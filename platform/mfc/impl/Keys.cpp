// Keys: Qt's key codes as virtual keys, the state of every key as the input step last saw it,
// and the characters a key press makes.

#include "platform/mfc/impl/Keys.h"

#include "platform/mfc/Keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>
#include <array>

namespace wq::mfc::detail {

namespace {

struct KeyEntry {
    int qt;
    UINT vk;
};

/** Keys whose virtual key is not their character: named keys, and the punctuation of a US
 *  keyboard on the key that carries it (shifted or not). */
constexpr KeyEntry kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU}, {Qt::Key_Pause, VK_PAUSE}, {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN}, {Qt::Key_Select, VK_SELECT}, {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Printer, VK_PRINT}, {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP}, {Qt::Key_Meta, VK_LWIN}, {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN}, {Qt::Key_Menu, VK_APPS}, {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    // punctuation, by the key that carries it
    {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS}, {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA}, {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2}, {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3}, {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
    // the shifted digits
    {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
    // media and browser keys have no place here; they map to nothing
    {Qt::Key_VolumeUp, 0}, {Qt::Key_VolumeDown, 0}, {Qt::Key_VolumeMute, 0}, {Qt::Key_MediaPlay, 0},
    {Qt::Key_Back, 0},
};

/** Keys of the numeric keypad (Qt marks them with the keypad modifier). */
constexpr KeyEntry kKeypad[] = {
    {Qt::Key_0, VK_NUMPAD0}, {Qt::Key_1, VK_NUMPAD0 + 1}, {Qt::Key_2, VK_NUMPAD0 + 2},
    {Qt::Key_3, VK_NUMPAD0 + 3}, {Qt::Key_4, VK_NUMPAD0 + 4}, {Qt::Key_5, VK_NUMPAD0 + 5},
    {Qt::Key_6, VK_NUMPAD0 + 6}, {Qt::Key_7, VK_NUMPAD0 + 7}, {Qt::Key_8, VK_NUMPAD0 + 8},
    {Qt::Key_9, VK_NUMPAD9}, {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},
    {Qt::Key_Minus, VK_SUBTRACT}, {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL},
    {Qt::Key_Slash, VK_DIVIDE}, {Qt::Key_Enter, VK_RETURN},
};

/** Bit 0x80: down; bit 0x01: toggled (every press flips it). */
thread_local std::array<BYTE, 256> t_keys{};

} // namespace

UINT VirtualKey(int key, bool keypad)
{
    if (keypad)
        for (const KeyEntry& e : kKeypad)
            if (e.qt == key)
                return e.vk;
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    for (const KeyEntry& e : kKeys)
        if (e.qt == key)
            return e.vk;
    return 0;
}

UINT VirtualKey(const QKeyEvent& e) { return VirtualKey(e.key(), (e.modifiers() & Qt::KeypadModifier) != 0); }

bool IsExtendedKey(const QKeyEvent& e)
{
    if (e.modifiers() & Qt::KeypadModifier)
        return e.key() == Qt::Key_Enter || e.key() == Qt::Key_Slash;
    switch (e.key()) {
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_AltGr: return true;
    default: return false;
    }
}

WCHAR KeyCharacter(const QKeyEvent& e, UINT vk)
{
    const QString text = e.text();
    if (!text.isEmpty())
        return text[0].unicode();
    // keys that make a control character without Qt giving a text for it
    switch (vk) {
    case VK_BACK: return 0x08;
    case VK_TAB: return 0x09;
    case VK_RETURN: return 0x0D;
    case VK_ESCAPE: return 0x1B;
    default: break;
    }
    const bool letter = vk >= 'A' && vk <= 'Z';
    if ((e.modifiers() & Qt::ControlModifier) && letter)
        return static_cast<WCHAR>(vk - 'A' + 1);
    // Alt with a letter or digit still makes its character (WM_SYSCHAR), for mnemonics
    if (e.modifiers() & Qt::AltModifier) {
        if (letter)
            return static_cast<WCHAR>((e.modifiers() & Qt::ShiftModifier) ? vk : vk - 'A' + 'a');
        if (vk >= '0' && vk <= '9')
            return static_cast<WCHAR>(vk);
        if (vk == VK_SPACE)
            return u' '; // Alt+Space: the system menu
    }
    return 0;
}

void NoteKey(UINT vk, bool down)
{
    if (vk == 0 || vk > 0xFF)
        return;
    BYTE& state = t_keys[vk];
    if (down && !(state & 0x80))
        state ^= 0x01;
    state = static_cast<BYTE>(down ? (state | 0x80) : (state & ~0x80));
}

void NoteModifiers(Qt::KeyboardModifiers mods)
{
    const auto set = [](UINT vk, bool down) {
        BYTE& state = t_keys[vk];
        state = static_cast<BYTE>(down ? (state | 0x80) : (state & ~0x80));
    };
    set(VK_SHIFT, mods & Qt::ShiftModifier);
    set(VK_CONTROL, mods & Qt::ControlModifier);
    set(VK_MENU, mods & Qt::AltModifier);
}

} // namespace wq::mfc::detail

SHORT GetKeyState(int key)
{
    using wq::mfc::detail::t_keys;
    if (key == VK_LBUTTON || key == VK_RBUTTON || key == VK_MBUTTON) {
        const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
        const bool down = (key == VK_LBUTTON && (buttons & Qt::LeftButton)) || (key == VK_RBUTTON && (buttons & Qt::RightButton))
            || (key == VK_MBUTTON && (buttons & Qt::MiddleButton));
        return static_cast<SHORT>(down ? 0x8000 : 0);
    }
    if (key < 0 || key > 0xFF)
        return 0;
    UINT vk = static_cast<UINT>(key);
    if (vk == VK_LSHIFT || vk == VK_RSHIFT)
        vk = VK_SHIFT;
    else if (vk == VK_LCONTROL || vk == VK_RCONTROL)
        vk = VK_CONTROL;
    else if (vk == VK_LMENU || vk == VK_RMENU)
        vk = VK_MENU;
    const BYTE state = t_keys[vk];
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

SHORT GetAsyncKeyState(int key) { return static_cast<SHORT>(GetKeyState(key) & 0x8000); }
