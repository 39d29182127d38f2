// A user at the screen during one run of the program, headless: every message box
// is read and answered with its OK button, and the steps given are carried out in
// order, each once its window is the active modal one. Steps run from the event
// loop of whichever modal run is active, so a step may open a nested one (a click
// on "&About") while the next step closes it.
#pragma once

#include "platform/win/types.h"

#include <QMessageBox>
#include <QWidget>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

struct MessageSeen {
    std::string text;
    std::string caption;
    QMessageBox::Icon icon;
};

class ScriptedUser {
public:
    using Matcher = std::function<bool(QWidget*)>;
    using Action = std::function<void(QWidget*)>;

    ScriptedUser();

    // Runs `act` with the active modal window once `matches` holds for it.
    ScriptedUser& When(Matcher matches, Action act);
    // Shorthands for the program's two windows.
    ScriptedUser& OnMainWindow(Action act) { return When(IsMainWindow, std::move(act)); }
    ScriptedUser& OnAboutBox(Action act) { return When(IsAboutBox, std::move(act)); }

    const std::vector<MessageSeen>& messages() const { return state_->messages; }
    std::vector<std::string> messageTexts() const;
    bool finished() const { return state_->steps.empty(); }

    static bool IsMainWindow(QWidget* window);
    static bool IsAboutBox(QWidget* window);

private:
    struct Step {
        Matcher matches;
        Action act;
    };
    struct State {
        std::deque<Step> steps;
        std::vector<MessageSeen> messages;
        std::chrono::steady_clock::time_point deadline;
        bool gaveUp = false;
    };
    // Polls until the user object is gone.
    static void SchedulePoll(std::weak_ptr<State> state);
    static void Poll(State& state);

    std::shared_ptr<State> state_;
};

// The widget of control `id` in `window` (its object name is the control number).
QWidget* Control(QWidget* window, int id);
// The user clicks control `id`, presses a key in it, or moves in the device list.
void Click(QWidget* window, int id);
void PressKey(QWidget* window, int id, Qt::Key key);
// The text of control `id` of the program's main window, read through the window API.
std::string MainWindowText(int id);
HWND MainWindowHandle();
// The command numbers of the entries of the main window's system menu, 0 for a separator.
std::vector<UINT> SystemMenuCommands();

} // namespace test_support
