#include "tests/app/support/scripted_user.h"

#include "platform/framework/framework.h"
#include "ui/resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace test_support {
namespace {
constexpr auto kPollInterval = std::chrono::milliseconds(5);
constexpr auto kPatience = std::chrono::seconds(30);
} // namespace

ScriptedUser::ScriptedUser() : state_(std::make_shared<State>()) {
    state_->deadline = std::chrono::steady_clock::now() + kPatience;
    SchedulePoll(state_);
}

ScriptedUser& ScriptedUser::When(Matcher matches, Action act) {
    state_->steps.push_back({std::move(matches), std::move(act)});
    return *this;
}

std::vector<std::string> ScriptedUser::messageTexts() const {
    std::vector<std::string> texts;
    for (const MessageSeen& message : state_->messages) texts.push_back(message.text);
    return texts;
}

bool ScriptedUser::IsMainWindow(QWidget* window) { return Control(window, IDC_DEVICE_LIST) != nullptr; }

bool ScriptedUser::IsAboutBox(QWidget* window) {
    return Control(window, IDOK) != nullptr && Control(window, IDC_DEVICE_LIST) == nullptr;
}

// A new timer for every poll: a timer whose handler is inside a nested modal run
// does not fire again until that run ends.
void ScriptedUser::SchedulePoll(std::weak_ptr<State> state) {
    QTimer::singleShot(kPollInterval, [state] {
        if (const std::shared_ptr<State> alive = state.lock()) {
            SchedulePoll(state);
            Poll(*alive);
        }
    });
}

void ScriptedUser::Poll(State& state) {
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr || !window->isVisible()) return;
    if (std::chrono::steady_clock::now() > state.deadline) {
        if (!state.gaveUp) ADD_FAILURE() << "the program did not reach the next step in time";
        state.gaveUp = true;
        window->close();
        return;
    }
    // A user acts on a window once it is active too, as the tests read the active window.
    if (QApplication::activeWindow() != window) return;
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        if (box->property("answered").toBool()) return;
        box->setProperty("answered", true);
        state.messages.push_back({box->text().toStdString(), box->windowTitle().toStdString(), box->icon()});
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            QTest::keyClick(box, Qt::Key_Return);
        }
        return;
    }
    if (state.gaveUp || state.steps.empty() || !state.steps.front().matches(window)) return;
    const Step step = std::move(state.steps.front());
    state.steps.pop_front();
    step.act(window);
}

QWidget* Control(QWidget* window, int id) {
    return window->findChild<QWidget*>(QString::number(id));
}

void Click(QWidget* window, int id) {
    QWidget* control = Control(window, id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    QTest::mouseClick(control, Qt::LeftButton);
}

void PressKey(QWidget* window, int id, Qt::Key key) {
    QWidget* control = Control(window, id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    control->setFocus();
    QTest::keyClick(control, key);
}

HWND MainWindowHandle() {
    CWnd* main = AfxGetApp()->m_pMainWnd;
    return main != nullptr ? main->m_hWnd : nullptr;
}

std::vector<UINT> SystemMenuCommands() {
    HMENU menu = GetSystemMenu(MainWindowHandle(), FALSE);
    std::vector<UINT> commands;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        commands.push_back(GetMenuItemID(menu, position));
    }
    return commands;
}

std::string MainWindowText(int id) {
    char text[256] = {};
    GetWindowTextA(GetDlgItem(MainWindowHandle(), id), text, sizeof text);
    return text;
}

} // namespace test_support
