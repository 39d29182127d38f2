// Windows, dialogs, controls and their messages: the user-interface calls that the
// framework and the program make. Implemented over Qt 6 Widgets in platform/qt.
// Texts passed to and from the "A" functions are UTF-8 bytes.
#pragma once

#include "platform/win/styles.h"
#include "platform/win/types.h"

// ---- Messages -------------------------------------------------------------------
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_NOTIFY = 0x004E;
// A right click over a window, or the keyboard's context menu (Shift+F10, the menu key):
// the window under the pointer or with the focus in wParam, the screen position in
// lParam, (-1, -1) from the keyboard. The dialog manager shows the system menu.
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
// The first message number that a window class may give messages of its own.
inline constexpr UINT WM_USER = 0x0400;

// WM_SIZE's first parameter: how the window changed; the second: the new client
// width and height.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;

// WM_NOTIFY: the control's number in the first parameter, this header (followed by the
// notification's own data) in the second.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};


// Button messages, states and notifications
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr WPARAM BST_UNCHECKED = 0;
inline constexpr WPARAM BST_CHECKED = 1;
inline constexpr WORD BN_CLICKED = 0;

// Static control messages
inline constexpr UINT STM_GETICON = 0x0171;

// Combo box messages, results and notifications
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_INITSTORAGE = 0x0161;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr LRESULT CB_ERRSPACE = -2;
inline constexpr WORD CBN_SELCHANGE = 1;

// List box messages and results
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;
// Sent, as WM_COMMAND, only by a list box with LBS_NOTIFY.
inline constexpr WORD LBN_DBLCLK = 2;

// System commands (WM_SYSCOMMAND's first parameter, low four bits ignored)
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_CLOSE = 0xF060;

// ---- Dialogs ----------------------------------------------------------------------
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Creates a modal dialog from a dialog template of the program's resources, sends
// WM_INITDIALOG (lParam = initParam) to dialogProc, shows it and runs a nested
// event loop until EndDialog; sends WM_DESTROY as the window goes. Every message
// goes to dialogProc first; when it returns FALSE the layer applies the default
// processing of DefDlgProcA. Returns the EndDialog result, or -1 when the dialog
// could not be created.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc,
                        LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
// Creates a modeless dialog from a template, sends WM_INITDIALOG and shows it when the
// template has WS_VISIBLE; the dialog runs in the event loop that is running, until
// DestroyWindow or until its owner goes (owned windows go first). Null when the dialog
// could not be created.
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc,
                        LPARAM initParam);
// Destroys a modeless dialog: hides it and sends it WM_DESTROY; its handle is stale
// from then on. FALSE for other windows (a modal dialog ends by EndDialog).
BOOL DestroyWindow(HWND window);
// The dialog manager's own processing of a message: SC_CLOSE sends WM_CLOSE, WM_CLOSE
// sends WM_COMMAND IDCANCEL, SC_MOVE starts an interactive move, WM_PAINT paints the
// window normally, WM_ICONERASEBKGND erases the icon's background; other messages: 0.
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Converts a rectangle in the dialog's units (its template font's) to pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);

// ---- Windows and controls -----------------------------------------------------------
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendDlgItemMessageA(HWND dialog, int controlId, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND dialog, int controlId);
int GetDlgCtrlID(HWND control);
BOOL SetWindowTextA(HWND window, LPCSTR text);
int GetWindowTextA(HWND window, LPSTR buffer, int bufferSize);
int GetWindowTextLengthA(HWND window);

// The style bits of a window (its template's, then what SetWindowLongPtrA set).
inline constexpr int GWL_STYLE = -16;
// One pointer-sized value per window that its owner may attach (the framework keeps
// its window object there).
inline constexpr int GWLP_USERDATA = -21;
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrA(HWND window, int index);

BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;
BOOL ShowWindow(HWND window, int command);
BOOL IsIconic(HWND window);

HWND GetParent(HWND window);
inline constexpr UINT GW_OWNER = 4;
HWND GetWindow(HWND window, UINT relation);
HWND GetActiveWindow();
HWND GetFocus();
HWND SetFocus(HWND window);
// Brings the top-level window to the front and activates it.
BOOL SetForegroundWindow(HWND window);

// Rectangles in pixels: window rectangles in screen coordinates, client rectangles
// with left and top 0. A minimized window's client area is the classic iconic
// window's: the icon with a two-pixel margin on every side.
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL GetWindowRect(HWND window, LPRECT rect);
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// Places a control in its dialog's client area, or a dialog on the screen.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

inline constexpr UINT SPI_GETWORKAREA = 0x0030;
BOOL SystemParametersInfoA(UINT action, UINT uiParam, LPVOID pvParam, UINT winIni);

inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
int GetSystemMetrics(int index);

// ---- The system menu ----------------------------------------------------------------
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
// A popup menu of the program's own, empty until AppendMenuA fills it.
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
// TrackPopupMenu's flags: the chosen entry's command number as the answer (0 when the
// menu was dismissed), not as WM_COMMAND to the window.
inline constexpr UINT TPM_RETURNCMD = 0x0100;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
// Shows a popup menu at x, y (screen pixels) over `window` until the user chooses or
// dismisses. With TPM_RETURNCMD, answers the chosen command; without, sends it to the
// window as WM_COMMAND and answers TRUE when one was chosen.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND window, const RECT* rect);

// With revert FALSE: the window's own, modifiable system menu (standard entries Move
// and Close for a fixed dialog, then what AppendMenuA added); with TRUE: restores the
// standard menu and returns null.
HMENU GetSystemMenu(HWND window, BOOL revert);
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR itemId, LPCSTR text);
int GetMenuItemCount(HMENU menu);
// The entry's command number; 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int bufferSize, UINT flags);

// ---- Resources of a module -----------------------------------------------------------
HICON LoadIconA(HINSTANCE instance, LPCSTR iconName);
// Copies string resource `id` (US English) into buffer, NUL-terminated and cut to fit;
// returns the number of characters copied, 0 when the string does not exist.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize);

// ---- Painting -------------------------------------------------------------------------
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// ---- Message boxes --------------------------------------------------------------------
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
// Modal over `owner` (or the active window when null); returns the number of the
// button that closed it (IDOK for the OK button).
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
