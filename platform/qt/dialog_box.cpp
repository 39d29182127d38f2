// Modal dialogs from the program's dialog templates.
#include "platform/qt/dialog_manager.h"
#include "platform/qt/dialog_window.h"
#include "platform/resources/resources.h"

#include <QApplication>

using platform::qt::DialogWindow;
using platform::qt::WindowObject;

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam) {
    namespace resources = platform::resources;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !dialogProc || !IS_INTRESOURCE(templateName))
        return -1;
    WindowObject* owner = WindowObject::FromHandle(parent);
    if (parent && !owner)
        return -1;
    const auto id = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(templateName));
    const auto dialogTemplate = resources::ParseDialog(resources::ProgramResources().Find(resources::kTypeDialog, id));
    if (!dialogTemplate)
        return -1;
    auto dialog = DialogWindow::Create(*dialogTemplate, owner ? &owner->Dialog() : nullptr, dialogProc);
    if (!dialog)
        return -1;
    platform::qt::InstallDialogManager();
    return dialog->RunModal(initParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    auto* target = dynamic_cast<DialogWindow*>(WindowObject::FromHandle(dialog));
    if (!target)
        return FALSE;
    target->End(result);
    return TRUE;
}

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* target = dynamic_cast<DialogWindow*>(WindowObject::FromHandle(dialog));
    return target ? target->DefaultDialogProcessing(message, wParam, lParam) : 0;
}
