// Runs a dialog of the test resources with a small dialog procedure that records
// every message it gets; the test acts on the open dialog as a user would.
#pragma once

#include "platform/win/window.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

struct ReceivedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class DialogRun {
public:
    // What a dialog returns when the test left it open: the harness ends it then.
    static constexpr INT_PTR kLeftOpen = -2;

    // Runs once the dialog is shown and active, inside its modal loop.
    std::function<void(HWND)> whileOpen;
    // Handles a message before the harness does; no answer leaves it to the harness,
    // which answers TRUE to WM_INITDIALOG, ends the dialog on commands 1 and 2 (as
    // the framework's defaults do) and FALSE to everything else.
    std::function<std::optional<INT_PTR>(HWND, UINT, WPARAM, LPARAM)> handler;

    INT_PTR Run(int templateId, HWND parent = nullptr);
    void End(HWND dialog, INT_PTR result);

    HWND Dialog() const { return dialog_; }
    bool Ended() const { return ended_; }
    const std::vector<ReceivedMessage>& Messages() const { return messages_; }
    // The WM_COMMAND parameters received, in order.
    std::vector<WPARAM> Commands() const;
    bool Received(UINT message) const;

private:
    static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND dialog_ = nullptr;
    bool ended_ = false;
    std::vector<ReceivedMessage> messages_;
};

QWidget* WidgetOf(HWND window);

template <class Widget> Widget* ControlWidget(HWND dialog, int id) {
    return qobject_cast<Widget*>(WidgetOf(GetDlgItem(dialog, id)));
}

// Where keys go in the dialog once it is active again: its focus widget, else the
// window itself.
QWidget* FocusIn(HWND dialog);

// The modal window on top (a message box or a dialog), once it is active.
QWidget* ActiveModal();
