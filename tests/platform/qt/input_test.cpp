// What the user does comes back to the dialog procedure as messages.
#include "tests/platform/qt/dialog_harness.h"
#include "tests/platform/qt/window_test_ids.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

namespace {

constexpr WPARAM Command(int id, WORD code) { return MAKEWPARAM(static_cast<WORD>(id), code); }

void AddEntries(HWND dialog) {
    for (const char* entry : {"Alpha", "Beta", "Gamma"})
        SendDlgItemMessageA(dialog, IDC_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    SendDlgItemMessageA(dialog, IDC_LIST, CB_SETCURSEL, 0, 0);
}

LRESULT Selection(HWND dialog) { return SendDlgItemMessageA(dialog, IDC_LIST, CB_GETCURSEL, 0, 0); }

} // namespace

TEST(Input, ChoosingAComboEntryByKeysOrMouseNotifiesTheDialog) {
    DialogRun run;
    LPARAM notifier = 0;
    run.handler = [&notifier](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<INT_PTR> {
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE)
            notifier = lParam;
        return std::nullopt;
    };
    run.whileOpen = [](HWND dialog) {
        AddEntries(dialog);
        auto* combo = ControlWidget<QComboBox>(dialog, IDC_LIST);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
        EXPECT_EQ(Selection(dialog), 1);

        combo->showPopup();
        QAbstractItemView* view = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QRect third = view->visualRect(view->model()->index(2, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, third.center());
        EXPECT_EQ(Selection(dialog), 2);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
    };
    EXPECT_EQ(run.Run(IDD_FORM), IDCANCEL);
    const auto commands = run.Commands();
    ASSERT_EQ(commands.size(), 3U);
    EXPECT_EQ(commands[0], Command(IDC_LIST, CBN_SELCHANGE));
    EXPECT_EQ(commands[1], Command(IDC_LIST, CBN_SELCHANGE));
    EXPECT_EQ(commands[2], Command(IDCANCEL, BN_CLICKED));
    EXPECT_NE(notifier, 0);
}

TEST(Input, TheWheelChoosesAComboEntryOnlyWithTheFocus) {
    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        AddEntries(dialog);
        auto* combo = ControlWidget<QComboBox>(dialog, IDC_LIST);
        // One notch down over the box. (The field under the mouse passes a real wheel
        // event on to its box; Qt delivers a sent one only where it is sent.)
        const auto turnDown = [combo] {
            const QPointF at = combo->rect().center();
            QWheelEvent wheel(at, combo->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(combo, &wheel);
        };
        SetFocus(GetDlgItem(dialog, IDC_FIRST));
        turnDown();
        EXPECT_EQ(Selection(dialog), 0);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_FIRST)) << "the wheel gives no focus";

        SetFocus(GetDlgItem(dialog, IDC_LIST));
        turnDown();
        EXPECT_EQ(Selection(dialog), 1);
    };
    run.Run(IDD_FORM);
    EXPECT_EQ(run.Commands(), (std::vector<WPARAM>{Command(IDC_LIST, CBN_SELCHANGE)}));
}

// As the dialog manager gives it, the first focus selects the combo's whole text.
TEST(Input, TheFirstFocusSelectsTheCombosText) {
    DialogRun run;
    run.handler = [](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
        if (message == WM_INITDIALOG)
            AddEntries(dialog);
        return std::nullopt;
    };
    run.whileOpen = [](HWND dialog) {
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_LIST);
        EXPECT_EQ(ControlWidget<QComboBox>(dialog, IDC_LIST)->lineEdit()->selectedText(), "Alpha");
    };
    run.Run(IDD_FORM);
}

TEST(Input, TypingInTheComboFieldNeitherAddsNorSelects) {
    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        AddEntries(dialog);
        auto* edit = ControlWidget<QComboBox>(dialog, IDC_LIST)->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, "Gamma");
        SetFocus(GetDlgItem(dialog, IDC_FIRST)); // the field's editing ends
        EXPECT_EQ(Selection(dialog), 0);
        EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_LIST, CB_GETCOUNT, 0, 0), 3);
        SetFocus(GetDlgItem(dialog, IDC_LIST));
        // Enter with the focus off the buttons presses the default button: the last
        // default push button of the template, "E&xit".
        QTest::keyClick(edit, Qt::Key_Return);
    };
    EXPECT_EQ(run.Run(IDD_FORM), IDCANCEL);
    EXPECT_EQ(run.Commands(), (std::vector<WPARAM>{Command(IDCANCEL, BN_CLICKED)}));
}

TEST(Input, ButtonsAnswerClicksMnemonicsAndEnter) {
    DialogRun run;
    run.whileOpen = [&run](HWND dialog) {
        QTest::mouseClick(ControlWidget<QPushButton>(dialog, IDC_FIRST), Qt::LeftButton);
        QTest::keyClick(WidgetOf(dialog), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(run.Commands().size(), 2U);

        // The automatic check box toggles and tells; the disabled one does neither.
        auto* live = ControlWidget<QCheckBox>(dialog, IDC_LIVE);
        QTest::mouseClick(live, Qt::LeftButton, {}, QPoint(6, live->height() / 2));
        EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_LIVE, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
        auto* bit = ControlWidget<QCheckBox>(dialog, IDC_BIT);
        QTest::mouseClick(bit, Qt::LeftButton, {}, QPoint(6, bit->height() / 2));
        EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_BIT, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));

        // Enter presses the push button with the focus.
        SetFocus(GetDlgItem(dialog, IDC_FIRST));
        QTest::keyClick(FocusIn(dialog), Qt::Key_Enter);
        QTest::keyClick(FocusIn(dialog), Qt::Key_Escape);
    };
    EXPECT_EQ(run.Run(IDD_FORM), IDCANCEL);
    EXPECT_EQ(run.Commands(), (std::vector<WPARAM>{Command(IDC_FIRST, BN_CLICKED), Command(IDC_NESTED, BN_CLICKED),
                                                   Command(IDC_LIVE, BN_CLICKED), Command(IDC_FIRST, BN_CLICKED),
                                                   Command(IDCANCEL, BN_CLICKED)}));
}

TEST(Input, TheCloseBoxIsTheSystemMenusCloseAndEndsLikeCancel) {
    DialogRun run;
    HWND exitButton = nullptr;
    run.whileOpen = [&exitButton](HWND dialog) {
        exitButton = GetDlgItem(dialog, IDCANCEL);
        WidgetOf(dialog)->close();
    };
    EXPECT_EQ(run.Run(IDD_FORM), IDCANCEL);
    std::vector<UINT> sequence;
    for (const ReceivedMessage& received : run.Messages())
        if (received.message != WM_PAINT)
            sequence.push_back(received.message);
    EXPECT_EQ(sequence,
              (std::vector<UINT>{WM_INITDIALOG, WM_QUERYDRAGICON, WM_SYSCOMMAND, WM_CLOSE, WM_COMMAND, WM_DESTROY}));
    const auto& command = *std::find_if(run.Messages().begin(), run.Messages().end(),
                                        [](const ReceivedMessage& m) { return m.message == WM_COMMAND; });
    EXPECT_EQ(command.wParam, Command(IDCANCEL, BN_CLICKED));
    EXPECT_EQ(command.lParam, reinterpret_cast<LPARAM>(exitButton));
}
